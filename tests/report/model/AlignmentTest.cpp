/*
 * Tests the report model's layout: AlignChildren placing views by their Align value, the state a
 * memo saves in BeforePrint and gets back in AfterPrint, absolute positions with page margins, and
 * the paper setters. Views are built with add, which sets their bounds and hands them to a parent
 * through SetParent. Exact equality is used where expected values carry float rounding, so these
 * checks pin the precision the model keeps.
 */
#include <gtest/gtest.h>

#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"

namespace pedido {
namespace {

// A template page as the purchase orders use it: A4, margins 5/5/10/10 mm.
std::unique_ptr<TrpReportPage> orderPage() {
  auto page = std::make_unique<TrpReportPage>();
  page->LeftMargin = page->RightMargin = 5;
  page->TopMargin = page->BottomMargin = 10;
  return page;
}

// Align is set only on TrpView types; if constexpr skips the assignment for other types, which
// need not have that field.
template <class T>
T* add(TrpComponent& parent, double left, double top, double width, double height,
       TrpAlign align = baNone) {
  auto* obj = new T();
  obj->SetBounds(left, top, width, height);
  if constexpr (std::is_base_of_v<TrpView, T>) obj->Align = align;
  obj->SetParent(&parent);
  return obj;
}

TEST(AlignChildren, PageFooterValuesCarryFloatRounding) {
  auto page = orderPage();
  auto* footer = add<TrpPageFooter>(*page, 0, 548.03185, 0, 45.35436);
  auto* company = add<TrpMemoView>(*footer, 0, 0, 755.906, 22.67718, baBottom);
  auto* pageNumber = add<TrpMemoView>(*footer, 0, 0, 207.87415, 18.89765, baRight);

  page->AlignChildren();

  EXPECT_EQ(page->Width(), 755.906);
  EXPECT_DOUBLE_EQ(page->Height(), 1046.92981);
  EXPECT_EQ(footer->Width(), 755.906);
  // company is bottom-aligned: the footer height 45.35436 minus 22.67718, worked through float,
  // gives 22.677178673095703.
  EXPECT_EQ(company->Top(), 22.677178673095703);
  // pageNumber is right-aligned: 755.906 - 207.87415 = 548.03185, again carrying float rounding.
  EXPECT_EQ(pageNumber->Left(), 548.031855859375);
  EXPECT_EQ(footer->Top(), 548.03185);  // bands keep Top and Height
  EXPECT_EQ(footer->Height(), 45.35436);
}

TEST(AlignChildren, LeftAndRightFindTheNearestOverlappingView) {
  // Four rows of views that overlap only within their row.
  TrpBand band;
  band.SetBounds(0, 0, 500, 100);
  // The rows span y 0-20, 30-40, 50-60 and 70-80; only views whose vertical ranges overlap block
  // one another.
  auto* fixed = add<TrpMemoView>(band, 10, 0, 100, 20);
  auto* leftAfterFixed = add<TrpMemoView>(band, 300, 0, 30, 20, baLeft);
  auto* leftAlone = add<TrpMemoView>(band, 200, 30, 30, 10, baLeft);
  auto* rightAlone = add<TrpMemoView>(band, 20, 50, 40, 10, baRight);
  auto* rightBeforeRight = add<TrpMemoView>(band, 150, 70, 60, 10, baRight);
  auto* right = add<TrpMemoView>(band, 400, 70, 50, 10);

  band.AlignChildren();

  EXPECT_EQ(leftAfterFixed->Left(), 110);  // fixed's right edge
  // leftAlone has no view in its row, so it goes to the band edge, and rightAlone goes to 500 - 40
  // = 460.
  EXPECT_EQ(leftAlone->Left(), 0);
  EXPECT_EQ(rightAlone->Left(), 460);
  // right sits at 400 in the same row, so rightBeforeRight ends there at 400 - 60 = 340; right
  // itself has no Align and stays put.
  EXPECT_EQ(rightBeforeRight->Left(), 340);
  EXPECT_EQ(right->Left(), 400);
  EXPECT_EQ(fixed->Left(), 10);
}

TEST(AlignChildren, CenterWidthClientAndHidden) {
  TrpBand band;
  band.SetBounds(0, 0, 300, 50);
  auto* left = add<TrpMemoView>(band, 0, 0, 50, 50);
  auto* right = add<TrpMemoView>(band, 250, 0, 50, 50);
  auto* width = add<TrpMemoView>(band, 100, 10, 10, 10, baWidth);
  auto* center = add<TrpMemoView>(band, 0, 0, 100, 10, baCenter);
  auto* hidden = add<TrpMemoView>(band, 7, 7, 7, 7, baHidden);
  auto* client = add<TrpMemoView>(band, 5, 5, 5, 5, baClient);

  band.AlignChildren();

  // baWidth stretches between the nearest views on each side, from 50 to 250.
  EXPECT_EQ(width->Left(), left->Left() + left->Width());
  EXPECT_EQ(width->Width(), right->Left() - width->Left());
  // A view 100 wide, centred in a 300 band, starts at (300 - 100) / 2 = 100.
  EXPECT_EQ(center->Left(), 100);
  // baHidden leaves the bounds untouched.
  EXPECT_EQ(hidden->Left(), 7);
  EXPECT_EQ(client->Left(), 0);
  EXPECT_EQ(client->Width(), 300);
  EXPECT_EQ(client->Height(), 50);
}

TEST(AlignChildren, IgnoreInvisibleLeavesHiddenViewsOut) {
  TrpBand band;
  band.SetBounds(0, 0, 300, 50);
  auto* blocker = add<TrpMemoView>(band, 0, 0, 80, 50);
  blocker->SetVisible(false);
  auto* left = add<TrpMemoView>(band, 150, 0, 10, 10, baLeft);
  // With true the invisible blocker is skipped and left reaches 0; with false it still blocks and
  // left stops at its right edge, 80.
  band.AlignChildren(true);
  EXPECT_EQ(left->Left(), 0);
  band.AlignChildren(false);
  EXPECT_EQ(left->Left(), 80);
}

TEST(PrintSaveRestore, BoundsComeBackAsFloats) {
  TrpBand band;
  auto* memo = add<TrpMemoView>(band, 689.37044, 0.00017331000000001, 60.4724263, 22.67716535);
  memo->SetText(u"design");
  memo->BeforePrint();
  memo->SetBounds(1, 2, 3, 4);
  memo->SetText(u"row value");
  memo->AfterPrint();
  // The bounds saved by BeforePrint come back through float, so 0.00017331000000001 returns as the
  // nearest float and the height 22.67716535 returns as 22.677165985107422.
  EXPECT_EQ(memo->Top(), static_cast<double>(0.00017331f));
  EXPECT_EQ(memo->Height(), 22.677165985107422);
  EXPECT_EQ(memo->Left(), static_cast<double>(static_cast<float>(689.37044)));
  // The design text is restored as well, with a CR LF now at its end.
  EXPECT_EQ(memo->Text(), u"design\r\n");
}

TEST(PrintSaveRestore, VisibilityAndFrameAreNotRestored) {
  TrpMemoView memo;
  memo.TagStr = u"tag";
  memo.BeforePrint();
  memo.SetVisible(false);
  memo.Frame.Typ = {ftLeft};
  memo.TagStr = u"changed";
  memo.AfterPrint();
  // Only TagStr comes back; visibility and frame keep the values set during printing.
  EXPECT_FALSE(memo.Visible());
  EXPECT_EQ(memo.Frame.Typ, TrpFrameTypes{ftLeft});
  EXPECT_EQ(memo.TagStr, u"tag");
}

TEST(Geometry, AbsolutePositionAndMarginOffset) {
  auto page = orderPage();
  auto* band = add<TrpMasterData>(*page, 0, 100, 0, 20);
  auto* memo = add<TrpMemoView>(*band, 15, 3, 10, 10);
  // With offset 0 the page's Left and Top equal its left and top margins in rp01cm units.
  page->SetMarginOffset(0);
  EXPECT_EQ(page->Left(), 5 * rp01cm);
  EXPECT_EQ(page->Top(), 10 * rp01cm);
  // AbsTop adds the band's Top of 100 to the memo's 3, on top of the page's top margin.
  EXPECT_DOUBLE_EQ(memo->AbsLeft(), 18.89765 + 15);
  EXPECT_DOUBLE_EQ(memo->AbsTop(), 37.7953 + 103);

  page->RightMargin = 7;
  page->MirrorMargins = true;
  // With mirrored margins, offset 1 uses RightMargin, 7, as the left edge.
  page->SetMarginOffset(1);
  EXPECT_EQ(page->Left(), 7 * rp01cm);
  // Once the margin is cleared, AbsLeft is just the memo's own 15, since the band's Left is 0.
  page->ClearMarginOffset();
  EXPECT_EQ(memo->AbsLeft(), 15);
}

TEST(Paper, SettersFollowThePaperRule) {
  TrpReportPage page;
  EXPECT_EQ(page.Width(), 794);
  EXPECT_EQ(page.Height(), 1123);
  // A width that matches no known paper switches the page to custom, and the width is rounded to
  // eight decimals: 100.123456789 becomes 100.12345679.
  page.SetPaperWidth(100.123456789);
  EXPECT_EQ(page.PaperSize(), TrpReportPage::kCustomPaper);
  EXPECT_EQ(page.PaperWidth(), 100.12345679);
  page.SetPaperWidth(210);
  page.SetPaperHeight(297);
  page.SetPaperSize(9);
  EXPECT_EQ(page.PaperSize(), 9);
  EXPECT_EQ(page.Width(), 794);

  // Landscape swaps the paper dimensions along with the page's Width.
  page.SetOrientation(poLandscape);
  EXPECT_EQ(page.PaperWidth(), 297);
  EXPECT_EQ(page.Width(), 1123);
  page.SetPaperSize(11);  // A5, kept landscape
  EXPECT_EQ(page.PaperWidth(), 210);
  EXPECT_EQ(page.PaperHeight(), 148);
}

}  // namespace
}  // namespace pedido
