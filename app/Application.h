#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "data/ConnectionSettings.h"

namespace pedido {

// One run of the tool: scan the arguments, print by number or by date, and turn a failure
// into the line "ClassName: message" CR LF on `out`. Returns the exit status: 0 on success,
// 1 when the failure line was written, 2 when the report stage reported errors of its own.
// `settings` are the system's own outside tests.
int runPedidoPdf(const std::vector<std::string>& args, std::ostream& out,
                 const ConnectionSettings& settings = ConnectionSettings());

}  // namespace pedido
