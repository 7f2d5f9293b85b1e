// The module's report stage: which source reads which query for which template.
#include "printmodule/PdfReportStage.h"

#include <gtest/gtest.h>

#include "printmodule/Datamodule.h"

namespace pedido {
namespace {

TEST(PdfReportStageTest, EachTemplateReadsItsOwnQueries) {
  ConnectionSettings offline;
  offline.clientLibraries = {"/nonexistent/libfbclient.so"};
  TDM dm(offline);
  auto* stage = dynamic_cast<PdfReportStage*>(dm.reportStage.get());
  ASSERT_NE(stage, nullptr);
  const struct {
    TrpReport& report;
    TrpDBDataset& source;
    const char* name;
    TZQuery& query;
  } cases[] = {
      {stage->rpPedido, stage->Cabecera, "Cabecera", dm.zqCabPedido},
      {stage->rpPedido, stage->Detalle, "Detalle", dm.zqDetPedido},
      {stage->rpPedidoFecha, stage->CabeceraFecha, "CabeceraFecha", dm.zqCabPedidoFecha},
      {stage->rpPedidoFecha, stage->DetalleFecha, "DetalleFecha", dm.zqDetPedidoFecha},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.source.UserName, c.name);
    EXPECT_EQ(c.source.GetDataSet(), &c.query);
    EXPECT_EQ(c.report.FindDataSet(c.name), &c.source);
  }
  // Only the by-date lines follow a master row.
  EXPECT_TRUE(stage->DetalleFecha.HasMaster());
  EXPECT_FALSE(stage->Detalle.HasMaster());
  EXPECT_EQ(stage->rpPedido.FindDataSet("CabeceraFecha"), nullptr);

  // The file name is the filter's, for every print, even one that prints nothing.
  dm.PrintFecha(1, u"000123", DateTime{45419}, "later.pdf");
  EXPECT_EQ(stage->PDFExport.FileName, "later.pdf");
  EXPECT_TRUE(stage->PDFExport.EmbeddedFonts);
  EXPECT_FALSE(stage->PDFExport.ShowDialog);
}

}  // namespace
}  // namespace pedido
