#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "data/ConnectionSettings.h"
#include "printmodule/TemplateFolder.h"

namespace pedido {

// One run of the tool: scan the arguments, print by number or by date, and turn a failure
// into the line "ClassName: message" CR LF on `out`. Returns the exit status: 0 on success,
// 1 when the failure line was written, 2 when the report stage reported errors of its own.
// "--help", "--version" and "--print-template NAME" alone answer on `out` instead.
// `settings` and `templates` come from the environment, or from a test.
int runPedidoPdf(const std::vector<std::string>& args, std::ostream& out,
                 const ConnectionSettings& settings = ConnectionSettings(),
                 const TemplateFolder& templates = TemplateFolder());

}  // namespace pedido
