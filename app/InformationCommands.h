#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace pedido {

// The command lines for a person rather than the ERP, each only when it is the whole command
// line: "--help", "--version" and "--print-template" with "rpPedido" or "rpPedidoFecha". Writes
// the answer on `out` and returns the exit status (0, or 1 when `out` could not take it);
// nothing for any other command line, which prints orders as it always has. None of them
// touches the database.
std::optional<int> runInformationCommand(const std::vector<std::string>& args, std::ostream& out);

}  // namespace pedido
