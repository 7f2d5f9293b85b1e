// One whole page of each template, as its content stream, against a reviewed copy: any change
// of layout, geometry or text output shows as a readable diff. The document's date and
// identity are fixed, so the same data always gives the same bytes.
//
// After a deliberate layout change: run with PEDIDOPDF_UPDATE_GOLDEN=1, render the page
// (pdftoppm -r 100 -png) and look at it, then review the diff of tests/integration/golden/.
#include <gtest/gtest.h>

#include <cstdlib>

#include "printmodule/Datamodule.h"
#include "printmodule/PdfReportStage.h"
#include "tests/integration/PdfReadBack.h"

namespace pedido {
namespace {

using namespace pedido::testing;

DocumentStamp fixedStamp() {
  DocumentStamp stamp;
  stamp.year = 2024;
  stamp.month = 5;
  stamp.day = 7;
  stamp.hour = 9;
  stamp.minute = 30;
  stamp.utcOffsetMinutes = 120;
  stamp.guidText = "{0E1D2C3B-4A59-6877-8695-A4B3C2D1E0F0}";
  return stamp;
}

// The decompressed content stream of page `page` (from 1), line ends as LF.
std::string pageContent(const fs::path& pdf, int page, const fs::path& scratch) {
  const fs::path qdf = scratch / "page.qdf";
  const CommandResult r = runCommand("qpdf --qdf --object-streams=disable --normalize-content=n " +
                                     quoted(pdf.string()) + " " + quoted(qdf.string()) + " 2>&1");
  EXPECT_EQ(r.status, 0) << r.out;
  const std::string text = readFile(qdf);
  const std::string marker = "%% Contents for page " + std::to_string(page) + "\n";
  size_t at = text.find(marker);
  if (at == std::string::npos) return "<no page " + std::to_string(page) + ">";
  at = text.find("stream\n", at) + 7;
  const size_t end = text.find("endstream", at);
  std::string content;
  for (char c : text.substr(at, end - at)) {
    if (c != '\r') content += c;
  }
  return content;
}

TEST(GoldenPageTest, OnePagePerTemplate) {
  const struct {
    const char* golden;
    bool byDate;
    int page;
  } cases[] = {
      // The three-line order: every header view, lines with a hidden reference and remarks.
      {"rpPedido-4711-page1.txt", false, 1},
      // By date, the page where the second order starts, and a header of its own.
      {"rpPedidoFecha-2024-05-07-page2.txt", true, 2},
  };
  ScratchDir scratch("pedidopdf-golden");
  const bool update = std::getenv("PEDIDOPDF_UPDATE_GOLDEN") != nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    TDM dm;
    auto stage = std::make_unique<PdfReportStage>(dm);
    stage->PDFExport.StampSource = fixedStamp;
    dm.reportStage = std::move(stage);
    const fs::path golden = fs::path(PEDIDOPDF_SOURCE_DIR) / "tests/integration/golden" / c.golden;
    // A second print on the same module starts again from the stored template.
    for (int run = 1; run <= 2; ++run) {
      SCOPED_TRACE("print " + std::to_string(run));
      const fs::path pdf = scratch / ("golden-" + std::to_string(run) + ".pdf");
      if (c.byDate) {
        dm.PrintFecha(0, u"000123", DateTime{45419}, pdf.string());
      } else {
        dm.Print(0, u"000123", 4711, pdf.string());
      }
      EXPECT_FALSE(dm.reportErrors());
      const std::string content = pageContent(pdf, c.page, scratch.path());
      if (update) writeFile(golden, content);
      const fs::path actual = fs::path(PEDIDOPDF_BINARY_DIR) / c.golden;
      if (content != readFile(golden)) {
        writeFile(actual, content);
        ADD_FAILURE() << "page differs from its reviewed copy: diff " << golden << " " << actual;
      }
    }
    // With the date and identity fixed, the whole file comes out the same.
    EXPECT_TRUE(readFile(scratch / "golden-1.pdf") == readFile(scratch / "golden-2.pdf"));
  }
}

}  // namespace
}  // namespace pedido
