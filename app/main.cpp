#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/ProcessEnd.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The run has detached and closed its document by the time it returns.
  pedido::endProcess(pedido::runPedidoPdf(args, std::cout));
}
