#pragma once

#include <string>

#include "data/TrpDBDataset.h"
#include "pdf/TrpPDFExport.h"
#include "printmodule/OrderReportStage.h"
#include "printmodule/TemplateFolder.h"
#include "report/model/TrpReport.h"

namespace pedido {

class TDM;

// The module's report side: the two purchase-order templates, the four data sources over the
// module's queries, and the PDF filter both prints export through, with the module's stored
// export settings. A template found in `templates` replaces the built-in one when it prints.
class PdfReportStage : public OrderReportStage {
 public:
  // The data sources read the module's queries; the module outlives this stage.
  explicit PdfReportStage(TDM& dm, TemplateFolder templates = TemplateFolder());
  ~PdfReportStage() override;

  void setFileName(const std::string& fileName) override;
  bool printByNumber() override;
  bool printByDate() override;

  TrpReport rpPedido;
  TrpReport rpPedidoFecha;
  TrpDBDataset Cabecera;
  TrpDBDataset Detalle;
  TrpDBDataset CabeceraFecha;
  TrpDBDataset DetalleFecha;
  TrpPDFExport PDFExport;

 private:
  bool useOutsideTemplate(TrpReport& report, std::string_view name);
  // `lines`: the query whose rows may still be arriving while the report reads them.
  bool prepareAndExport(TrpReport& report, std::string_view name, TZQuery& lines);

  TDM& dm_;
  TemplateFolder templates_;
};

}  // namespace pedido
