/*
 * Checks how PrepareReport reports failures. For each arranged fault it returns false, leaves an
 * error line that starts with the expected text, keeps the pages made before the failure, and
 * gives back the template as it was arranged. A second test shows re-throw mode raising the
 * collected text as one exception.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/report/engine/EngineFixture.h"

namespace pedido::testing {
namespace {

class RunErrors : public EngineFixture {};

// Every failure becomes an error line of the run; the pages prepared before it stay, the
// template comes back as stored, and nothing escapes PrepareReport.
TEST_F(RunErrors, EachFailureIsAnErrorLineAndTheTemplateIsRestored) {
  struct Case {
    const char* what;
    std::function<void(RunErrors&)> arrange;
    std::string line;  // the start of the error line
    int pages;
  };
  // Adds a new band under Page1 at the given top, giving the template a band it cannot place.
  const auto addBand = [](RunErrors& t, TrpBand* band, const char* name, double top) {
    band->Name = name;
    band->SetTop(top);
    band->SetParent(t.report.FindObject("Page1"));
  };
  const Case cases[] = {
      {"unbound data source", [](RunErrors& t) { t.report.DataSets[1].DataSet = nullptr; },
       "Dataset \"Detalle\" does not exist", 0},
      {"band over an unknown source",
       [](RunErrors& t) { t.find<TrpDataBand>("DetailData1").DataSetName = "Lineas"; },
       "Dataset \"Lineas\" does not exist", 0},
      {"script that does not compile",
       [](RunErrors& t) {
         // The assignment has no right-hand side, so Compile fails before any page is made.
         t.report.ScriptText = {u"begin", u"  Contador := ;", u"end."};
       },
       "Script error at ", 0},
      {"header with no data band below",
       [&](RunErrors& t) { addBand(t, new TrpHeader(), "Header1", 500); },
       "Unconnected header/footer Header1", 0},
      {"detail band above every master",
       [&](RunErrors& t) { addBand(t, new TrpDetailData(), "DetailData2", 300); },
       "Incorrect band position: DetailData2", 0},
      {"unknown name in a memo",
       [](RunErrors& t) { t.find<TrpMemoView>("Memo6").SetText(u"[Sinnombre]"); }, "Memo6: ", 1},
      {"script failing at run time",
       [](RunErrors& t) { t.report.ScriptText[4] = u"  Contador := 1 div Contador;"; }, "", 1},
      {"source failing while it moves", [](RunErrors& t) { t.lines.failOnRow = 2; },
       "Lost connection to the database", 1},
  };
  header.SetRows({order(4711)});
  std::vector<Row> rows;
  // There are 60 rows, so a source set to fail on row 2 fails after some rows have been placed.
  for (int i = 0; i < 60; ++i) rows.push_back(line(4711, u"R", u"A", u"x"));
  const std::string stored = storeReport(report);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the stored template, with the sources bound again and reset, so no
    // case's change reaches the next one.
    loadReport(report, stored);
    report.BindDataSet(header);
    report.BindDataSet(lines);
    lines.SetRows(rows);
    lines.failOnRow = -1;
    c.arrange(*this);
    // After the run, the template must match the arranged one, not the stored one.
    const std::string arranged = storeReport(report);
    EXPECT_FALSE(report.PrepareReport(true));
    ASSERT_FALSE(report.Errors.Empty());
    // This local lines hides the fixture's lines source; from here on it holds the error lines.
    const auto& lines = report.Errors.Lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
      // rfind at position 0 finds c.line only at the start, so this is a prefix test; the empty
      // prefix of the run-time script case matches any line.
      return l.rfind(c.line, 0) == 0;
    })) << report.Errors.Text();
    EXPECT_EQ(pageCount(), c.pages);
    EXPECT_EQ(storeReport(report), arranged);
  }
}

TEST_F(RunErrors, ReThrowModeRaisesTheCollectedText) {
  report.EngineOptions.NewSilentMode = simReThrow;
  report.DataSets[0].DataSet = nullptr;
  try {
    report.PrepareReport(true);
    FAIL() << "no exception";
  } catch (const Exception& e) {
    // A fixed first line comes first, and every error line ends with CR LF.
    EXPECT_EQ(e.message(),
              "The following error(s) have occured:\r\nDataset \"Cabecera\" does not exist\r\n");
  }
}

}  // namespace
}  // namespace pedido::testing
