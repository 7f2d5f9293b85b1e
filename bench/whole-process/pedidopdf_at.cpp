// pedidopdf on another database of the sample server, for the whole-process benchmark: the
// tool itself reaches only `tessilia`, and the 20,000-line order lives in a throwaway database
// the benchmark creates. Everything but the database name is the tool's own path.
//
//   pedidopdf_at DATABASE [pedidopdf arguments]
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ProcessEnd.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: pedidopdf_at DATABASE [pedidopdf arguments]\n";
    return 2;
  }
  std::ios::sync_with_stdio(false);
  pedido::ConnectionSettings settings;
  settings.database = argv[1];
  const std::vector<std::string> args(argv + 2, argv + argc);
  pedido::endProcess(pedido::runPedidoPdf(args, std::cout, settings));
}
