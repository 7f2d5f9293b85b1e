#include "app/InformationCommands.h"

#include "app/HelpText.h"
#include "app/VersionText.h"
#include "templates/EmbeddedFile.h"

namespace pedido {

namespace {

// The stored form compiled into the program, for a template name; nullptr for any other.
const std::string_view* builtInTemplate(const std::string& name) {
  if (name != "rpPedido" && name != "rpPedidoFecha") return nullptr;
  return embeddedFile(name + ".xml");
}

int written(std::ostream& out, std::string_view text) {
  out << text;
  out.flush();
  // A full disk behind a redirection must not pass for a written template.
  return out ? 0 : 1;
}

}  // namespace

std::optional<int> runInformationCommand(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() == 1 && args[0] == "--help") return written(out, helpText());
  if (args.size() == 1 && args[0] == "--version") return written(out, versionText());
  if (args.size() == 2 && args[0] == "--print-template") {
    if (const std::string_view* xml = builtInTemplate(args[1])) return written(out, *xml);
  }
  return std::nullopt;
}

}  // namespace pedido
