// The tool's run in this process, with connection settings of the test's own: a fixture
// database, a closed port, a stand-in client library.
#pragma once

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "tests/integration/PdfReadBack.h"

namespace pedido::testing {

// Exit status, standard output and what the run wrote to standard error.
inline ToolRun runInProcess(const std::vector<std::string>& args,
                            const ConnectionSettings& settings) {
  std::ostringstream out, err;
  std::streambuf* saved = std::cerr.rdbuf(err.rdbuf());
  const int status = runPedidoPdf(args, out, settings);
  std::cerr.rdbuf(saved);
  return {status, out.str(), err.str()};
}

}  // namespace pedido::testing
