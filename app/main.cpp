#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/ProcessEnd.h"
#include "app/RunWithEnvironment.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Past a file-size limit, or into a pipe its reader has closed, a write fails with its
  // error, which the export reports and cleans up after; the signals' default would kill the
  // run and leave its temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto lookup = [](const char* name) -> const char* { return std::getenv(name); };
  // The run has detached and closed its document by the time it returns.
  pedido::endProcess(pedido::runWithEnvironment(args, std::cout, lookup));
}
