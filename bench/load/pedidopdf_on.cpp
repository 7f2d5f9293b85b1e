// The whole tool against a database other than its own: the first argument is the database
// (a path on the local server, or an alias), the others are pedidopdf's. The load runs use it
// on a throwaway database, so that they neither need nor touch the sample data.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: pedidopdf_on DATABASE [pedidopdf options]\n";
    return 64;
  }
  std::ios::sync_with_stdio(false);
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  pedido::ConnectionSettings settings;
  settings.database = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  return pedido::runPedidoPdf(args, std::cout, settings);
}
