#include "templates/OrderTemplates.h"

#include <string>

#include "platform/core/Utf.h"
#include "report/model/PropertyTable.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpReport.h"
#include "templates/EmbeddedFile.h"

namespace pedido {

namespace {

std::string_view embedded(const char* name) {
  const std::string_view* bytes = embeddedFile(name);
  if (bytes == nullptr) throw ETemplateError(std::string("Missing stored template file ") + name);
  return *bytes;
}

}  // namespace

void loadOrderTemplate(TrpReport& report, OrderTemplate which) {
  const bool byDate = which == OrderTemplate::ByDate;
  loadReport(report, embedded(byDate ? "rpPedidoFecha.xml" : "rpPedido.xml"));
  // The script lives in its own file only, where it can be read and tested as a script.
  report.ScriptText =
      splitTextLines(utf8ToUtf16(embedded(byDate ? "PedidoFecha.pas" : "PedidoNumero.pas")));
}

}  // namespace pedido
