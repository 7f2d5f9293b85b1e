#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "data/ConnectionSettingsFromEnvironment.h"

namespace pedido {

// One run of the tool as a process starts it: the connection settings (PEDIDOPDF_DATABASE,
// ISC_USER, ISC_PASSWORD) and the template folder (PEDIDOPDF_TEMPLATES) from the environment,
// values in UTF-8, then runPedidoPdf. Returns its exit status.
int runWithEnvironment(const std::vector<std::string>& args, std::ostream& out,
                       const EnvironmentLookup& lookup);

}  // namespace pedido
