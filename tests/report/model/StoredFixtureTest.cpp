/*
 * Loads a stored order template from a fixture file and checks its pages, script, data sets and
 * several memos. It then checks that aligning the page's children gives full-precision positions,
 * and that the stored text survives another load and store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "report/model/StoredTemplate.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"

namespace pedido {
namespace {

std::string readFixture(const char* name) {
  // A missing file gives empty text, which loadReport refuses as not well-formed.
  std::ifstream in(std::string(PEDIDOPDF_SOURCE_DIR) + "/tests/report/model/fixtures/" + name,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(StoredFixture, OrderFooterLoadsAlignsAndRoundTrips) {
  TrpReport report;
  loadReport(report, readFixture("OrderFooter.xml"));

  ASSERT_EQ(report.PagesCount(), 2);
  EXPECT_TRUE(report.GetPages(0)->Is<TrpDataPage>());
  auto& page = static_cast<TrpReportPage&>(*report.GetPages(1));
  EXPECT_EQ(page.PaperSize(), 9);
  EXPECT_EQ(page.Width(), 794);
  EXPECT_EQ(report.ScriptText.size(), 4u);
  EXPECT_EQ(report.DataSets.size(), 2u);

  auto& count = static_cast<TrpMemoView&>(*report.FindObject("memo5"));
  // The stored text comes back with the trailing CRLF that SetText adds.
  EXPECT_EQ(count.Text(), u"[Detalle.\"CANTIDAD\"]\r\n");
  EXPECT_EQ(count.Font().Size(), 9);
  EXPECT_EQ(count.Frame.Typ, TrpFrameTypes{ftBottom});
  EXPECT_EQ(count.Top(), 0.00017331000000001);
  const auto& pageNumber = static_cast<TrpMemoView&>(*report.FindObject("Memo15"));
  EXPECT_EQ(pageNumber.Formats.size(), 2u);
  EXPECT_EQ(pageNumber.Text(), u"Página: [Page] / [TotalPages#]\r\n");

  // Alignment gives the full-precision positions (the stored Top has 15 digits only).
  const std::string stored = storeReport(report);
  page.AlignChildren();
  // Alignment computes these positions in float precision, beyond the 15 digits kept in the stored
  // Top.
  EXPECT_EQ(report.FindObject("Memo13")->Top(), 22.677178673095703);
  EXPECT_EQ(report.FindObject("Memo15")->Left(), 548.031855859375);

  TrpReport again;
  loadReport(again, stored);
  EXPECT_EQ(storeReport(again), stored);
}

}  // namespace
}  // namespace pedido
