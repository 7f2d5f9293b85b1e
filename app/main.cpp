#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/Application.h"
#include "data/ConnectionSettingsFromEnvironment.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  const char* templates = std::getenv("PEDIDOPDF_TEMPLATES");
  const auto lookup = [](const char* name) -> const char* { return std::getenv(name); };
  return pedido::runPedidoPdf(
      args, std::cout, pedido::connectionSettingsFromEnvironment(lookup),
      templates ? pedido::TemplateFolder(templates) : pedido::TemplateFolder());
}
