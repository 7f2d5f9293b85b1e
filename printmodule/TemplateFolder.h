#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pedido {

class TrpReport;

// A company's own templates: the folder that PEDIDOPDF_TEMPLATES names. A file there named after
// a template ("rpPedido.xml", "rpPedidoFecha.xml") is used instead of the built-in stored form of
// that template, so the address block or the column titles change without a build.
class TemplateFolder {
 public:
  // No folder: the built-in templates only.
  TemplateFolder() = default;
  explicit TemplateFolder(std::string path) : path_(std::move(path)) {}

  bool given() const { return path_.has_value(); }

  // Replaces the template in `report` with the folder's file for `templateName`, when the
  // folder has one. A file without a script of its own keeps the report's script, so a changed
  // layout still runs the built-in handlers. Throws ETemplateError, naming the folder or the
  // file, when the folder is missing, the file cannot be read or is no sound template; the
  // report is left as it was then.
  void loadInto(TrpReport& report, std::string_view templateName) const;

 private:
  std::optional<std::string> path_;
};

}  // namespace pedido
