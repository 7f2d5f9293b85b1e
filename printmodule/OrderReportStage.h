#pragma once

#include <string>

namespace pedido {

// The report half of a print: prepares a template over the module's open queries and exports
// it through the PDF filter to the file name set before. The module's own is PdfReportStage;
// tests put a stand-in in its place.
class OrderReportStage {
 public:
  virtual ~OrderReportStage() = default;
  // First thing in every print, whatever the document type, before any query opens.
  virtual void setFileName(const std::string& fileName) = 0;
  // `rpPedido` over `Cabecera` / `Detalle`, with `zqCabPedido` and `zqDetPedido` open.
  // False when the engine met errors while preparing or exporting; it has shown them itself.
  virtual bool printByNumber() = 0;
  // `rpPedidoFecha` over `CabeceraFecha` / `DetalleFecha`, with their queries open.
  virtual bool printByDate() = 0;
};

}  // namespace pedido
