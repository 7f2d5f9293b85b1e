#include "printmodule/PdfReportStage.h"

#include "pdf/OrderPrintSettings.h"
#include "printmodule/Datamodule.h"
#include "templates/OrderTemplates.h"

namespace pedido {

namespace {

void bind(TrpDBDataset& source, const char* name, TZQuery& query, TrpReport& report) {
  source.Name = name;
  source.UserName = name;
  source.SetDataSet(&query);
  // Its "Field not found" lines go to the report that reads it.
  source.Report = &report;
  report.BindDataSet(source);
}

}  // namespace

PdfReportStage::PdfReportStage(TDM& dm) {
  loadOrderTemplate(rpPedido, OrderTemplate::ByNumber);
  loadOrderTemplate(rpPedidoFecha, OrderTemplate::ByDate);
  bind(Cabecera, "Cabecera", dm.zqCabPedido, rpPedido);
  bind(Detalle, "Detalle", dm.zqDetPedido, rpPedido);
  bind(CabeceraFecha, "CabeceraFecha", dm.zqCabPedidoFecha, rpPedidoFecha);
  bind(DetalleFecha, "DetalleFecha", dm.zqDetPedidoFecha, rpPedidoFecha);
  applyOrderPrintSettings(PDFExport);
}

PdfReportStage::~PdfReportStage() = default;

void PdfReportStage::setFileName(const std::string& fileName) { PDFExport.FileName = fileName; }

bool PdfReportStage::printByNumber() { return prepareAndExport(rpPedido); }

bool PdfReportStage::printByDate() { return prepareAndExport(rpPedidoFecha); }

bool PdfReportStage::prepareAndExport(TrpReport& report) {
  // The engine has already shown its errors; what was prepared is exported all the same, so
  // the reader gets the pages that came through.
  const bool prepared = report.PrepareReport(true);
  const bool exported = report.Export(PDFExport);
  return prepared && exported;
}

}  // namespace pedido
