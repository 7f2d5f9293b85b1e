#include "printmodule/Datamodule.h"

#include "data/OrderQueries.h"
#include "printmodule/PdfReportStage.h"

namespace pedido {

namespace {

constexpr int32_t kPurchaseOrders = 0;

// Closing after a failure must not replace that failure with another.
void closeQuietly(TZQuery& query) noexcept {
  try {
    query.close();
  } catch (...) {
  }
}

}  // namespace

TDM::TDM(const ConnectionSettings& settings, TemplateFolder templates) : Conn(settings) {
  for (TZQuery* query : {&zqCabPedido, &zqDetPedido, &zqCabPedidoFecha, &zqDetPedidoFecha})
    query->setConnection(&Conn);
  zqCabPedido.setSQL(cabPedidoSql());
  zqDetPedido.setSQL(detPedidoSql());
  zqCabPedidoFecha.setSQL(cabPedidoFechaSql());
  zqDetPedidoFecha.setSQL(detPedidoFechaSql());
  // An order's lines are read once, first to last: the report lays out the first ones while
  // the rest are still on their way. (By date, each order's few lines are read anew.)
  zqDetPedido.setFetchInBackground(true);
  DataSource1.setDataSet(&zqCabPedidoFecha);
  zqDetPedidoFecha.setDataSource(&DataSource1);
  reportStage = std::make_unique<PdfReportStage>(*this, std::move(templates));
}

TDM::~TDM() {
  // The report stage may hold on to the queries: it goes first.
  reportStage.reset();
}

template <typename Body>
void TDM::printWith(TZQuery& header, TZQuery& lines, Body body) {
  reportErrors_ = false;
  try {
    body();
  } catch (...) {
    closeQuietly(header);
    closeQuietly(lines);
    throw;
  }
  header.close();
  lines.close();
}

void TDM::Print(int32_t TipoDoc, const std::u16string& Proveedor, int32_t Numero,
                const std::string& FileName) {
  printWith(zqCabPedido, zqDetPedido, [&] {
    if (reportStage) reportStage->setFileName(FileName);
    if (TipoDoc != kPurchaseOrders) return;
    zqCabPedido.paramByName("PROVEEDOR").setAsString(Proveedor);
    zqCabPedido.paramByName("PEDIDO").setAsInteger(Numero);
    zqCabPedido.open();
    zqDetPedido.paramByName("PROVEEDOR").setAsString(Proveedor);
    zqDetPedido.paramByName("PEDIDO").setAsInteger(Numero);
    zqDetPedido.open();
    if (reportStage) reportErrors_ = !reportStage->printByNumber();
  });
}

void TDM::PrintFecha(int32_t TipoDoc, const std::u16string& Proveedor, DateTime Fecha,
                     const std::string& FileName) {
  printWith(zqCabPedidoFecha, zqDetPedidoFecha, [&] {
    if (reportStage) reportStage->setFileName(FileName);
    if (TipoDoc != kPurchaseOrders) return;
    zqCabPedidoFecha.paramByName("PROVEEDOR").setAsString(Proveedor);
    zqCabPedidoFecha.paramByName("FECHA").setAsDateTime(Fecha);
    zqCabPedidoFecha.open();
    // Its PROVEEDOR and PEDIDO come from the current header row through DataSource1.
    zqDetPedidoFecha.open();
    if (reportStage) reportErrors_ = !reportStage->printByDate();
  });
}

}  // namespace pedido
