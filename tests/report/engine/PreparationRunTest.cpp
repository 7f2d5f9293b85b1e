/*
 * Runs the order template through PrepareReport over in-memory order and line rows, then checks
 * which bands land on each prepared page, where they sit, how tall they are and what their memos
 * read. The tests cover the layout of one order, macro text that arrives in the data, the page
 * break and its tolerance, empty data, several orders, a row limit, a band hidden by script, a
 * second run on the same report, and a row taller than a page. Each test sets the rows of the
 * fixture's header and lines sources before it calls PrepareReport.
 */
#include <gtest/gtest.h>

#include "tests/report/engine/EngineFixture.h"

namespace pedido::testing {
namespace {

// Height of PageHeader1, and so the top of the first band placed below it on every page.
constexpr double kHeaderHeight = 260.78755535;
// Top of PageFooter1; it equals 1046.92981 - 45.35436, the same difference the fit tests start
// from.
constexpr double kFooterTop = 1001.57545;
// Long enough to wrap to two lines in the description memo Memo7, which makes its detail row 30
// tall instead of about 22.677.
const std::u16string kTwoLines =
    u"Tornillo de cabeza hexagonal galvanizado en caliente, rosca métrica completa, con arandela "
    u"plana y tuerca autoblocante incluidas";

using Placed = std::vector<std::string>;

class PreparationRun : public EngineFixture {};

TEST_F(PreparationRun, HeightsAndPositionsOfOneOrder) {
  header.SetRows({order(4711, u"Urgente")});
  lines.SetRows({line(4711, u"R1", u"A1", u"Arandela"), line(4711, u"A2", u"A2", kTwoLines),
                 line(4711, u"R3", u"A3", u"Tuerca")});
  // PrepareReport returns false when the run fails; Errors.Text() then says why.
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  ASSERT_EQ(pageCount(), 1);
  const auto b = bands(0);
  ASSERT_EQ(bandNames(0), (Placed{"PageHeader1", "MasterData1", "DetailData1", "DetailData1",
                                  "DetailData1", "Footer1", "PageFooter1"}));
  EXPECT_EQ(b[0].top, 0);
  EXPECT_EQ(b[0].height, kHeaderHeight);
  EXPECT_EQ(b[1].top, kHeaderHeight);
  EXPECT_EQ(b[1].height, 17);  // one line of remarks
  EXPECT_EQ(b[2].top, kHeaderHeight + 17);
  EXPECT_DOUBLE_EQ(b[2].height, 22.67733866);         // design bounds on the first row
  EXPECT_NEAR(b[3].height, 30.00017331, 1e-7);        // two lines of description
  EXPECT_DOUBLE_EQ(b[4].height, 22.677339295114507);  // float-rounded bounds from row 2 on
  // Rows 2 and 3 and the footer each start where the band above them ends, so stacked bands leave
  // no gap.
  for (int i = 3; i <= 5; ++i) EXPECT_DOUBLE_EQ(b[i].top, b[i - 1].top + b[i - 1].height);
  EXPECT_EQ(b[5].height, 56.69295);
  // The page footer has a fixed top rather than following the footer band: 260.788 + 17 + three
  // rows + 56.693 ends near 409.8, far above 1001.57545.
  EXPECT_DOUBLE_EQ(b[6].top, kFooterTop);

  // The wrapped description reaches the band's bottom; the cells beside it keep their height.
  EXPECT_NEAR(child(b[3], "Memo7")->Height(), 30, 1e-9);
  EXPECT_DOUBLE_EQ(child(b[3], "Memo5")->Height(), 22.677165985107422);
  // Memo4 hides itself where the reference is the article: absent, and back on the next row.
  EXPECT_EQ(memoText(b[2], "Memo4"), "R1");
  EXPECT_EQ(memoText(b[3], "Memo4"), "-");
  EXPECT_EQ(memoText(b[4], "Memo4"), "R3");
  EXPECT_EQ(memoText(b[5], "Memo17"), "Total productos solicitados: 3");
  // [TotalPages#] stays as macro text while pages are prepared; it is filled in at output, as the
  // next test shows.
  EXPECT_EQ(memoText(b[6], "Memo15"), "Página: 1 / [TotalPages#]");
  EXPECT_EQ(memoText(b[0], "Memo3"), " Nº ALBARÁN ENTREGA: 4711");
}

// Macro text that arrives with the data is data: only the template's own page-count macro is
// filled in when the pages are output.
TEST_F(PreparationRun, MacroTextInDataIsNotFilledIn) {
  header.SetRows({order(4711, u"Página [TotalPages#]")});
  lines.SetRows({line(4711, u"R1", u"A1", u"[totalpages#] [CopyName#]"),
                 line(4711, u"R2", u"A2", u"Arandela")});
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  const auto b = bands(0);
  ASSERT_EQ(bandNames(0), (Placed{"PageHeader1", "MasterData1", "DetailData1", "DetailData1",
                                  "Footer1", "PageFooter1"}));
  // Imitates the output of one memo: it gives the memo a page total of 7 and fills in its macros.
  // child returns a const view, so the cast is needed before ExtractMacros can be called on the
  // placed memo.
  auto output = [](const PlacedBand& band, const char* name) {
    auto* memo =
        const_cast<TrpCustomMemoView*>(static_cast<const TrpCustomMemoView*>(child(band, name)));
    memo->FTotalPages = 7;
    memo->ExtractMacros();
    return memoText(band, name);
  };
  // The remarks and the first description are data, so their macro text comes out as it arrived,
  // in either letter case.
  EXPECT_EQ(output(b[1], "Memo8"), "Página [TotalPages#]");
  EXPECT_EQ(output(b[2], "Memo7"), "[totalpages#] [CopyName#]");
  // The next line's description is an expression again.
  EXPECT_EQ(output(b[3], "Memo7"), "Arandela");
  // Only the page footer's template text gets the total: 1 / 7.
  EXPECT_EQ(output(b[5], "Memo15"), "Página: 1 / 7");
}

TEST_F(PreparationRun, MasterWithoutRemarksTakesItsMemosHeight) {
  header.SetRows({order(4711)});
  lines.SetRows({line(4711, u"R1", u"A1", u"Arandela")});
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  EXPECT_EQ(bands(0)[1].name, "MasterData1");
  // Without remarks, the master keeps a height smaller than the 17 that one line of remarks gives
  // it.
  EXPECT_EQ(bands(0)[1].height, 15.11810535);
  EXPECT_EQ(memoText(bands(0)[1], "Memo8"), "");
}

TEST_F(PreparationRun, RowsThatDoNotFitContinueUnderTheNextPagesHeader) {
  header.SetRows({order(4711)});
  std::vector<Row> rows;
  // 40 rows of about 22.677 cannot fit under one header: 31 go on page 1 and 9 on page 2.
  for (int i = 0; i < 40; ++i) rows.push_back(line(4711, u"R", u"A", u"Linea"));
  lines.SetRows(rows);
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  ASSERT_EQ(pageCount(), 2);
  // 740.78789465 free below the header, less the master's 15.11810535: 31 rows of ~22.677.
  const auto first = bands(0), second = bands(1);
  const Placed names = bandNames(0);
  // Row 1 is 22.67733866 and the rest 22.677339295, so a 32nd row would end at 725.6749 below the
  // master, while only 725.6698 is free.
  EXPECT_EQ(std::count(names.begin(), names.end(), "DetailData1"), 31);
  EXPECT_EQ(first.back().name, "PageFooter1");
  EXPECT_DOUBLE_EQ(first.back().top, kFooterTop);
  ASSERT_EQ(second[0].name, "PageHeader1");
  EXPECT_EQ(memoText(second[0], "Memo3"), " Nº ALBARÁN ENTREGA: 4711");
  // The master is not repeated: the detail rows continue directly under the page header.
  EXPECT_EQ(second[1].name, "DetailData1");
  EXPECT_EQ(second[1].top, kHeaderHeight);
  EXPECT_EQ(second[second.size() - 2].name, "Footer1");
  // The footer counts every row of the order, the 31 on the previous page included.
  EXPECT_EQ(memoText(second[second.size() - 2], "Memo17"), "Total productos solicitados: 40");
  EXPECT_EQ(memoText(second.back(), "Memo15"), "Página: 2 / [TotalPages#]");
}

// The fit test allows 0.0001: a fixed-height row over the free space by 0.00005 stays.
TEST_F(PreparationRun, FitToleranceDecidesThePageBreak) {
  // 1046.92981 - 45.35436 is kFooterTop, so this is the space left under the master on the first
  // page: 725.6697893.
  const double freeBelowMaster = 1046.92981 - 45.35436 - kHeaderHeight - 15.11810535;
  // A row 0.00005 over the free space is within the 0.0001 tolerance, so it stays on page 0 under
  // the master. At 0.0002 over it moves to page 1, right under the page header.
  for (const auto& [over, expectedPage] : {std::pair{0.00005, 0}, std::pair{0.0002, 1}}) {
    SCOPED_TRACE(over);
    // A fresh report is loaded for each case because the case changes the template's DetailData1;
    // it binds the fixture's own header and lines sources.
    TrpReport fresh;
    loadReport(fresh, readEngineFixture("Order.xml"));
    fresh.EngineOptions.NewSilentMode = simSilent;
    fresh.BindDataSet(header);
    fresh.BindDataSet(lines);
    header.SetRows({order(4711)});
    lines.SetRows({line(4711, u"R1", u"A1", u"Arandela")});
    auto& detail = static_cast<TrpDataBand&>(*fresh.FindObject("DetailData1"));
    // Not stretched, so the band keeps exactly the height set below instead of following its
    // memos.
    detail.Stretched = false;
    detail.SetHeight(freeBelowMaster + over);
    ASSERT_TRUE(fresh.PrepareReport(true)) << fresh.Errors.Text();
    TrpPreviewPages& pages = TrpPreviewPages::Of(fresh);
    int found = -1;
    for (int p = 0; p < pages.GetCount(); ++p) {
      for (const TrpComponent* c : pages.GetPage(p)->Objects()) {
        if (c->Name == "DetailData1") {
          found = p;
          EXPECT_EQ(c->Top(), expectedPage == 0 ? kHeaderHeight + 15.11810535 : kHeaderHeight);
        }
      }
    }
    // found holds the last page that has a DetailData1, or -1 if there is none; with one line
    // there is only one such band.
    EXPECT_EQ(found, expectedPage);
  }
}

TEST_F(PreparationRun, EmptyDataGivesOnePageWithHeaderAndFooterOnly) {
  struct Case {
    const char* what;
    std::vector<Row> headers;
    std::string header;
  };
  // A missing order prints 0 as its number. An order without lines places no master, detail or
  // footer band at all.
  for (const Case& c : {Case{"no order", {}, " Nº ALBARÁN ENTREGA: 0"},
                        Case{"order without lines", {order(4713)}, " Nº ALBARÁN ENTREGA: 4713"}}) {
    SCOPED_TRACE(c.what);
    header.SetRows(c.headers);
    lines.SetRows({});
    ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
    ASSERT_EQ(pageCount(), 1);
    EXPECT_EQ(bandNames(0), (Placed{"PageHeader1", "PageFooter1"}));
    EXPECT_EQ(memoText(bands(0)[0], "Memo3"), c.header);
  }
}

// By date: a footer after every order, every order after the first on a new page, an order
// without lines skipped.
TEST_F(PreparationRun, SeveralOrdersEachStartANewPage) {
  // FooterAfterEach puts Footer1 after each order's lines. The handler named here is set on the
  // master as well.
  auto& master = find<TrpDataBand>("MasterData1");
  master.FooterAfterEach = true;
  master.OnBeforePrint = "MasterData1OnBeforePrint";
  header.SetRows({order(4711), order(4712), order(4713)});
  lines.SetRows({line(4711, u"R1", u"A1", u"Uno"), line(4711, u"R2", u"A2", u"Dos"),
                 line(4713, u"R3", u"A3", u"Tres")});
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  // Two pages, not three: order 4712 has no lines and leaves nothing behind.
  ASSERT_EQ(pageCount(), 2);
  EXPECT_EQ(bandNames(0), (Placed{"PageHeader1", "MasterData1", "DetailData1", "DetailData1",
                                  "Footer1", "PageFooter1"}));
  EXPECT_EQ(bandNames(1),
            (Placed{"PageHeader1", "MasterData1", "DetailData1", "Footer1", "PageFooter1"}));
  EXPECT_EQ(memoText(bands(0)[4], "Memo17"), "Total productos solicitados: 2");
  EXPECT_EQ(memoText(bands(1)[3], "Memo17"), "Total productos solicitados: 1");
  EXPECT_EQ(memoText(bands(1)[0], "Memo3"), " Nº ALBARÁN ENTREGA: 4713");
  // On the new page the master sits right under the page header.
  EXPECT_EQ(bands(1)[1].top, kHeaderHeight);
}

TEST_F(PreparationRun, RowCountStopsAfterThatManyRows) {
  // With 5 matching rows and RowCount 3, only 3 detail rows print, so the footer is at index 5,
  // after header, master and three rows.
  find<TrpDataBand>("DetailData1").RowCount = 3;
  header.SetRows({order(1)});
  std::vector<Row> rows(5, line(1, u"R", u"A", u"x"));
  lines.SetRows(rows);
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  EXPECT_EQ(memoText(bands(0)[5], "Memo17"), "Total productos solicitados: 3");
}

TEST_F(PreparationRun, BandHiddenByItsHandlerTakesNoSpace) {
  // Only DetailData1's handler does anything here: it hides the row whose CANTIDAD is 0.
  report.ScriptText = {u"var Contador: Integer;",
                       u"procedure DetailData1OnBeforePrint(Sender: TrpComponent);",
                       u"begin",
                       u"  DetailData1.Visible := <Detalle.\"CANTIDAD\"> <> 0;",
                       u"end;",
                       u"procedure Memo4OnBeforePrint(Sender: TrpComponent);",
                       u"begin",
                       u"end;",
                       u"begin end."};
  header.SetRows({order(1)});
  // The rows carry 1, 0 and 2 as their last value, so only R2 is hidden.
  lines.SetRows({line(1, u"R1", u"A", u"uno", 1), line(1, u"R2", u"A", u"dos", 0),
                 line(1, u"R3", u"A", u"tres", 2)});
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  const auto b = bands(0);
  ASSERT_EQ(bandNames(0), (Placed{"PageHeader1", "MasterData1", "DetailData1", "DetailData1",
                                  "Footer1", "PageFooter1"}));
  EXPECT_EQ(memoText(b[3], "Memo4"), "R3");
  // The hidden row leaves no gap: R3 starts where R1 ends.
  EXPECT_DOUBLE_EQ(b[3].top, b[2].top + b[2].height);
}

TEST_F(PreparationRun, SecondRunStartsFromAnEmptyStoreAndTheRestoredTemplate) {
  header.SetRows({order(4711)});
  // The first row's reference equals its article, so Memo4 is hidden during that row.
  lines.SetRows({line(4711, u"A1", u"A1", u"uno"), line(4711, u"R2", u"A2", u"dos")});
  // The template as it stands before any run, kept to compare with after each run.
  const std::string stored = storeReport(report);
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
    EXPECT_EQ(pageCount(), 1);
    // The count is 2 on both runs, so the second run does not add to what the first one counted.
    EXPECT_EQ(memoText(bands(0)[4], "Memo17"), "Total productos solicitados: 2");
    // The handler hid Memo4 on the last row it saw as hidden; the template has it back.
    EXPECT_TRUE(find("Memo4").Visible());
    EXPECT_EQ(storeReport(report), stored);
  }
}

TEST_F(PreparationRun, RowTallerThanAPageIsSplitAndTheRunEnds) {
  header.SetRows({order(1)});
  std::u16string text;
  for (int i = 1; i <= 120; ++i)
    text += (i > 1 ? u"\r\n" : u"") + (u"linea " + utf8ToUtf16(std::to_string(i)));
  lines.SetRows({line(1, u"R1", u"A1", text)});
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  ASSERT_GE(pageCount(), 2);
  // Every line lands once, in order, across the parts.
  std::string all;
  for (int p = 0; p < pageCount(); ++p) {
    for (const PlacedBand& b : bands(p)) {
      if (b.name != "DetailData1") continue;
      std::string part = memoText(b, "Memo7");
      // Drops the CR of each CR LF so that the parts compare with LF-separated text.
      for (size_t at; (at = part.find("\r\n")) != std::string::npos;) part.erase(at, 1);
      all += part + "\n";
      // Each part ends on or above the page footer's top, within 1e-6.
      EXPECT_LE(b.top + b.height, kFooterTop + 1e-6) << b.top << " " << b.height;
    }
  }
  std::string expected;
  for (int i = 1; i <= 120; ++i) expected += "linea " + std::to_string(i) + "\n";
  EXPECT_EQ(all, expected);

  // A single line taller than any page cannot be cut: it is placed whole, and the run ends.
  find<TrpMemoView>("Memo7").Font().Height = -1400;
  lines.SetRows({line(1, u"R1", u"A1", u"enorme")});
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  // The run stops instead of adding pages without end: at most 3.
  EXPECT_LE(pageCount(), 3);
}

}  // namespace
}  // namespace pedido::testing
