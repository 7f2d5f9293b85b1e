#pragma once

#include <string>

namespace pedido {

// The report half of a print: prepares a template over the module's open queries and exports
// it through the PDF filter to the file name set before. The report engine supplies it; until
// then the module runs without one and a print only opens and closes its queries.
class OrderReportStage {
 public:
  virtual ~OrderReportStage() = default;
  // Step 2 of both prints, for every document type.
  virtual void setFileName(const std::string& fileName) = 0;
  // `rpPedido` over `Cabecera` / `Detalle`, with `zqCabPedido` and `zqDetPedido` open.
  // False when the engine met errors while preparing or exporting; it has shown them itself.
  virtual bool printByNumber() = 0;
  // `rpPedidoFecha` over `CabeceraFecha` / `DetalleFecha`, with their queries open.
  virtual bool printByDate() = 0;
};

}  // namespace pedido
