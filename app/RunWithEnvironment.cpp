/*
 * Reads the template folder from the lookup and passes it, with the connection settings from the
 * environment, to runPedidoPdf; when it is unset, the built-in folder is used.
 */
#include "app/RunWithEnvironment.h"

#include "app/Application.h"

namespace pedido {

int runWithEnvironment(const std::vector<std::string>& args, std::ostream& out,
                       const EnvironmentLookup& lookup) {
  const char* templates = lookup("PEDIDOPDF_TEMPLATES");
  return runPedidoPdf(args, out, connectionSettingsFromEnvironment(lookup),
                      templates ? TemplateFolder(templates) : TemplateFolder());
}

}  // namespace pedido
