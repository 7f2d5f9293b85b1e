#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Past a file-size limit, or into a pipe its reader has closed, a write fails with its
  // error, which the export reports and cleans up after; the signals' default would kill the
  // run and leave its temporary file.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return pedido::runPedidoPdf(args, std::cout);
}
