#include "printmodule/PdfReportStage.h"

#include <algorithm>

#include "pdf/FontProgramDeflate.h"
#include "pdf/OrderPrintSettings.h"
#include "platform/fonts/FontService.h"
#include "printmodule/Datamodule.h"
#include "report/model/PropertyTable.h"
#include "report/model/TrpMemoView.h"
#include "report/prepared/LivePageExport.h"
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

// The faces the templates' texts are drawn in, found while the queries wait for the server.
void preloadFonts(std::initializer_list<TrpReport*> reports) {
  std::vector<FontService::FaceRequest> faces;
  for (TrpReport* report : reports) {
    for (TrpComponent* c : report->AllObjects()) {
      if (dynamic_cast<TrpCustomMemoView*>(c) == nullptr) continue;
      const TrpFont& font = c->Font();
      FontService::FaceRequest face{font.Name, font.bold(), font.italic()};
      if (std::none_of(faces.begin(), faces.end(), [&](const FontService::FaceRequest& f) {
            return f.family == face.family && f.bold == face.bold && f.italic == face.italic;
          }))
        faces.push_back(std::move(face));
    }
  }
  // Then the fixed tables of their programs, for the document's fonts.
  FontService::instance().preload(std::move(faces), [](const FontFace& face) {
    FontProgramDeflate::instance().prepare(face.fileBytes(), face.faceIndex());
  });
}

}  // namespace

PdfReportStage::PdfReportStage(TDM& dm, TemplateFolder templates)
    : dm_(dm), templates_(std::move(templates)) {
  loadOrderTemplate(rpPedido, OrderTemplate::ByNumber);
  loadOrderTemplate(rpPedidoFecha, OrderTemplate::ByDate);
  bind(Cabecera, "Cabecera", dm.zqCabPedido, rpPedido);
  bind(Detalle, "Detalle", dm.zqDetPedido, rpPedido);
  bind(CabeceraFecha, "CabeceraFecha", dm.zqCabPedidoFecha, rpPedidoFecha);
  bind(DetalleFecha, "DetalleFecha", dm.zqDetPedidoFecha, rpPedidoFecha);
  applyOrderPrintSettings(PDFExport);
  preloadFonts({&rpPedido, &rpPedidoFecha});
}

// The faces it started finding are complete before the run can end.
PdfReportStage::~PdfReportStage() { FontService::instance().waitForPreload(); }

void PdfReportStage::setFileName(const std::string& fileName) { PDFExport.FileName = fileName; }

bool PdfReportStage::printByNumber() {
  return prepareAndExport(rpPedido, "rpPedido", dm_.zqDetPedido);
}

bool PdfReportStage::printByDate() {
  return prepareAndExport(rpPedidoFecha, "rpPedidoFecha", dm_.zqDetPedidoFecha);
}

bool PdfReportStage::useOutsideTemplate(TrpReport& report, std::string_view name) {
  try {
    templates_.loadInto(report, name);
    return true;
  } catch (const ETemplateError& e) {
    // Shown like the engine's own errors. Nothing is exported, so a document written earlier
    // under the same name stays as it was.
    report.Errors.Clear();
    report.Errors.Add(e.message());
    report.ShowErrors();
    return false;
  }
}

bool PdfReportStage::prepareAndExport(TrpReport& report, std::string_view name, TZQuery& lines) {
  if (!useOutsideTemplate(report, name)) return false;
  // Pages are written as the engine completes them, on a second thread.
  LivePageExport live(report, PDFExport);
  // The engine has already shown its errors; what was prepared is exported all the same, so
  // the reader gets the pages that came through.
  const bool prepared = report.PrepareReport(true);
  // Lines that stopped coming because the server failed make no document: the failure is
  // the run's, as if the query had failed to open, and a document written earlier stays (the
  // live export is abandoned).
  lines.checkFetched();
  // Everything the report reads is in: the server is let go of while the document is finished.
  dm_.Conn.releaseInBackground();
  const bool exported = live.Active() ? live.End() : report.Export(PDFExport);
  return prepared && exported;
}

}  // namespace pedido
