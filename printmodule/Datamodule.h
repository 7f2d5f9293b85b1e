#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/ConnectionSettings.h"
#include "data/TDataSource.h"
#include "data/TZConnection.h"
#include "data/TZQuery.h"
#include "platform/core/Variant.h"
#include "printmodule/OrderReportStage.h"
#include "printmodule/TemplateFolder.h"

namespace pedido {

// The order print module: the connection, the four order queries with their master link,
// and the report stage, with the two print operations. Creating it touches no database; the
// connection opens with the first query.
class TDM {
 public:
  // `settings` are the system's own unless the environment or a test says otherwise; a template
  // in `templates` replaces the built-in one of the same name.
  explicit TDM(const ConnectionSettings& settings = ConnectionSettings(),
               TemplateFolder templates = TemplateFolder());
  ~TDM();
  TDM(const TDM&) = delete;
  TDM& operator=(const TDM&) = delete;

  // One order by supplier and number. Document types other than 0 print nothing.
  void Print(int32_t TipoDoc, const std::u16string& Proveedor, int32_t Numero,
             const std::string& FileName);
  // All of the supplier's orders of one day.
  void PrintFecha(int32_t TipoDoc, const std::u16string& Proveedor, DateTime Fecha,
                  const std::string& FileName);

  // Components. The connection is declared first so that it outlives its queries.
  TZConnection Conn;
  TZQuery zqCabPedido{u"zqCabPedido"};
  TZQuery zqDetPedido{u"zqDetPedido"};
  TZQuery zqCabPedidoFecha{u"zqCabPedidoFecha"};
  TZQuery zqDetPedidoFecha{u"zqDetPedidoFecha"};
  TDataSource DataSource1{u"DataSource1"};

  // The report half of both prints: the two templates, their data sources over the queries
  // above and the PDF filter. Declared after the queries, so it goes before them.
  std::unique_ptr<OrderReportStage> reportStage;

  // True when the report stage of the last print reported errors of its own (it shows them
  // itself; the print goes on), so the run can still end with a failure status.
  bool reportErrors() const { return reportErrors_; }

 private:
  template <typename Body>
  void printWith(TZQuery& header, TZQuery& lines, Body body);

  bool reportErrors_ = false;
};

}  // namespace pedido
