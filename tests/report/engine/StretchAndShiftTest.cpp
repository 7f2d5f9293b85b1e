/*
 * Builds DetailData1 by hand from memos with given bounds and stretch modes, runs the order
 * template over one line whose description has four lines, and checks where the placed memos end
 * up and how tall the band is. Views below a growing memo move down by its growth; views beside
 * it, or set not to shift, stay where they are. A stretched band grows to its lowest bottom, and
 * an unstretched one keeps its design height. The last test splits Footer1 over the space that a
 * fixed-height detail row leaves.
 */
#include <gtest/gtest.h>

#include "tests/report/engine/EngineFixture.h"

namespace pedido::testing {
namespace {

// A stretched band of memos laid out by hand: which views move when others grow.
class StretchAndShift : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    detail = &find<TrpDataBand>("DetailData1");
    detail->Clear();
    // The script is replaced by one whose DetailData1OnBeforePrint only counts rows.
    report.ScriptText = {u"var Contador: Integer;",
                         u"procedure DetailData1OnBeforePrint(Sender: TrpComponent);",
                         u"begin",
                         u"  Contador := Contador + 1;",
                         u"end;",
                         u"begin end."};
    header.SetRows({order(1)});
    // Four lines separated by CR LF, so a memo showing this field grows from 20 to 63.
    lines.SetRows({line(1, u"R", u"A", u"uno\r\ndos\r\ntres\r\ncuatro")});
  }
  TrpMemoView* memo(const char* name, double left, double top, double width, double height,
                    const char16_t* text, TrpStretchMode mode = smDontStretch) {
    auto* m = new TrpMemoView();
    m->Name = name;
    m->SetBounds(left, top, width, height);
    m->SetText(text);
    m->StretchMode = mode;
    m->SetParent(detail);
    return m;
  }
  // Finds the named memo in page 0's first DetailData1; if there is no such band it returns the
  // page's first band itself.
  const TrpComponent& placed(const char* name) {
    for (const PlacedBand& b : bands(0)) {
      if (b.name == "DetailData1") return *child(b, name);
    }
    return *bands(0).front().band;
  }
  TrpDataBand* detail = nullptr;
};

TEST_F(StretchAndShift, ViewsBelowAGrowingViewFollowIt) {
  detail->Stretched = false;
  // Four lines of 10 pt need 4 x 15.28 + 2, rounded: 63.
  memo("Grows", 0, 0, 200, 20, u"[Detalle.\"ARTICULODESCPROVEEDOR\"]", smActualHeight);
  memo("Below", 50, 30, 100, 20, u"debajo");
  memo("Beside", 300, 0, 100, 20, u"al lado");
  memo("Fixed", 0, 60, 100, 20, u"fijo")->ShiftMode = smDontShift;
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  EXPECT_EQ(placed("Grows").Height(), 63);
  // Below lies under Grows, so it moves down by the growth, 63 - 20 = 43.
  EXPECT_EQ(placed("Below").Top(), 30 + 43);
  // Beside is to the right of Grows, so its top stays at 0.
  EXPECT_EQ(placed("Beside").Top(), 0);
  // Fixed lies below Grows too, but smDontShift keeps it at 60.
  EXPECT_EQ(placed("Fixed").Top(), 60);
  EXPECT_EQ(bands(0)[2].height, 26.45686866);  // not Stretched: the design height stays
}

TEST_F(StretchAndShift, ViewBelowTwoGrowingViewsFollowsTheLowerOne) {
  detail->Stretched = true;
  memo("Short", 0, 0, 200, 20, u"una\r\ndos", smActualHeight);  // 2 lines: 33, grows 13
  memo("Long", 250, 0, 200, 20, u"[Detalle.\"ARTICULODESCPROVEEDOR\"]",
       smActualHeight);  // 4 lines: 63, grows 43
  memo("Under", 0, 40, 450, 20, u"debajo de las dos");
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  EXPECT_EQ(placed("Short").Height(), 33);
  // Under lies below both memos and moves by the larger growth, 43, not by Short's 13.
  EXPECT_EQ(placed("Under").Top(), 40 + 43);
  EXPECT_EQ(bands(0)[2].height, 40 + 43 + 20);  // Stretched: the lowest bottom
}

// Splitting the by-date footer (AllowSplit) by the free space F left above the page footer: a
// fixed-height row leaves exactly F.
TEST_F(StretchAndShift, FooterSplitsByTheSpaceLeft) {
  // kFooterTop less the page header and the master: 725.6697893 free under the master.
  const double freeBelowMaster = 1046.92981 - 45.35436 - 260.78755535 - 15.11810535;
  auto& footer = find<TrpBand>("Footer1");
  footer.AllowSplit = true;
  detail->Stretched = false;
  header.SetRows({order(1)});
  lines.SetRows({line(1, u"R", u"A", u"x")});
  const std::string stored = storeReport(report);
  struct Case {
    double F;
    std::vector<double> firstPageParts;  // heights of the footer parts on page 1
    std::vector<double> secondPageParts;
    double memoTopOnSecondPage;
  };
  const double memoHeight = 18.89765;
  // A detail row of free - F leaves F for Footer1, which is 56.69295 tall in full. With F = 60 it
  // fits whole; with 45 the page-1 part ends under Memo17, at 19 + 18.89765; with 30 that bottom
  // is past F, so page 1 keeps an empty part and Memo17 opens page 2's part at 0; with 10 page 2's
  // part has 9 above the memo.
  for (const Case& c : {Case{60, {56.69295}, {}, 0}, Case{45, {19 + memoHeight}, {}, 0},
                        Case{30, {0}, {memoHeight}, 0}, Case{10, {0}, {9 + memoHeight}, 9}}) {
    SCOPED_TRACE(c.F);
    // Reloaded and bound again for each case, because the case changes the detail height on the
    // template.
    loadReport(report, stored);
    report.BindDataSet(header);
    report.BindDataSet(lines);
    static_cast<TrpBand&>(*report.FindObject("DetailData1")).SetHeight(freeBelowMaster - c.F);
    ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
    std::vector<double> parts[2];
    double memoTop = -1;
    for (int p = 0; p < pageCount() && p < 2; ++p) {
      for (const PlacedBand& b : bands(p)) {
        if (b.name != "Footer1") continue;
        parts[p].push_back(b.height);
        if (p == 1 && child(b, "Memo17") != nullptr) memoTop = child(b, "Memo17")->Top();
      }
    }
    ASSERT_EQ(parts[0].size(), c.firstPageParts.size());
    for (size_t i = 0; i < parts[0].size(); ++i)
      EXPECT_NEAR(parts[0][i], c.firstPageParts[i], 1e-6);
    ASSERT_EQ(parts[1].size(), c.secondPageParts.size());
    for (size_t i = 0; i < parts[1].size(); ++i) {
      EXPECT_NEAR(parts[1][i], c.secondPageParts[i], 1e-6);
      // memoTop is checked only when page 2 has a part, which is where it gets set.
      EXPECT_NEAR(memoTop, c.memoTopOnSecondPage, 1e-6);
    }
  }

  // F = 37: the one line fits in F - 19 = 18, so it prints here and an empty remainder follows.
  loadReport(report, stored);
  report.BindDataSet(header);
  report.BindDataSet(lines);
  static_cast<TrpBand&>(*report.FindObject("DetailData1")).SetHeight(freeBelowMaster - 37);
  ASSERT_TRUE(report.PrepareReport(true)) << report.Errors.Text();
  ASSERT_EQ(pageCount(), 2);
  const PlacedBand part = bands(0)[3];
  ASSERT_EQ(part.name, "Footer1");
  EXPECT_NEAR(part.height, 37, 1e-6);
  EXPECT_EQ(memoText(part, "Memo17"), "Total productos solicitados: 1");
  EXPECT_EQ(bands(1)[1].name, "Footer1");
  EXPECT_EQ(bands(1)[1].top, 260.78755535);
}

}  // namespace
}  // namespace pedido::testing
