/*
 * Checks the exact content stream the export writes for single views on one A4 page: fills, clip
 * rectangles and frame strokes in page units, and objects that leave the stream empty. Most tests
 * go through pageContent, which calls Start, StartPage, ExportObject, FinishPage and Finish in
 * that order against an in-memory output. It also checks that the whole file is a valid PDF.
 */
#include <gtest/gtest.h>

#include "pdf/TrpPDFExport.h"
#include "report/model/TrpBand.h"
#include "tests/pdf/PdfExportFixture.h"

namespace pedido {
namespace {

using namespace pedido::testing;

std::string lines(std::initializer_list<const char*> items) {
  std::string text;
  for (const char* item : items) text += std::string(item) + "\r\n";
  return text;
}

// The content of one page holding the views `build` adds, after the margin offset of 5 mm and
// 10 mm that the export loop gives a prepared page.
template <class Build>
std::string pageContent(Build build) {
  auto page = a4Page();
  // Views are placed in report units. A view added at 100 − 5 × rp01cm lands at 100 once this left
  // offset is added, which the memo test relies on.
  page->SetLeft(5 * rp01cm);
  page->SetTop(10 * rp01cm);
  build(*page);
  auto filter = debugFilter();
  PdfOutput out;
  filter->SetTargetStream(&out);
  filter->Start();
  filter->StartPage(*page, 0);
  for (TrpComponent* obj : page->AllObjects()) filter->ExportObject(*obj);
  // Read after the last object and before FinishPage, so the stream holds only what StartPage and
  // the objects drew.
  const std::string content = filter->PageContent();
  filter->FinishPage(*page, 0);
  filter->Finish();
  expectValidPdf(out.bytes());
  return content;
}

TEST(TrpPDFExportContent, FramedFilledMemo) {
  const std::string content = pageContent([](TrpReportPage& page) {
    auto& memo = addView<TrpMemoView>(page, 100 - 5 * rp01cm, 200 - 10 * rp01cm, 400, 40);
    memo.Frame.Typ = {ftLeft, ftRight, ftTop, ftBottom};
    // 13421772 is 0xCCCCCC, and each channel of 204 gives 204 / 255 = 0.8 in the rg fill below.
    memo.SetColor(13421772);
  });
  // Each frame side is its own stroked path, with the dash reset, width 0.75, cap style 2 and a
  // black stroke.
  const auto side = [](const char* from, const char* to) {
    return lines({"[] 0 d", "0.75 w", "2 J", "0 0 0 RG", from, to, "S"});
  };
  // The 400 × 40 memo at (100, 200) maps to x = 0.25 + 75 = 75.25 and a top of y = 841.75 − 150 =
  // 691.75. Fill and clip grow by half the 0.75 line width: 75.25 − 0.375 = 74.875, and the width
  // is 300 + 0.75 = 300.75. Sides are drawn bottom, left, top, right.
  EXPECT_EQ(content, lines({"q", "0.8 0.8 0.8 rg", "74.875 661.375 300.75 30.75 re", "f", "Q", "q",
                            "74.875 661.375 300.75 30.75 re", "W", "n", "Q", "q"}) +
                         side("75.25 661.75 m", "375.25 661.75 l") +
                         side("75.25 661.75 m", "75.25 691.75 l") +
                         side("75.25 691.75 m", "375.25 691.75 l") +
                         side("375.25 661.75 m", "375.25 691.75 l") + "Q\r\n");
}

TEST(TrpPDFExportContent, ShapesWithFillAndOutline) {
  const std::string content = pageContent([](TrpReportPage& page) {
    // The 40 × 20 shape scales to 30 × 15, so the rectangle's bottom is 813.404 − 15 = 798.404.
    // Its white outline is stroked with no 2 J and outside any q/Q.
    auto& shape = addView<TrpShapeView>(page, 0, 0, 40, 20);
    shape.SetColor(clWhite);
    shape.Frame.SetColor(clWhite);
  });
  // At the page's top left corner: x = 0.25 + 0.75 × 18.89765, y = 841.75 − 0.75 × 37.7953.
  EXPECT_EQ(content, lines({"q", "1 1 1 rg", "14.423 798.404 30 15 re", "f", "Q", "[] 0 d",
                            "1 1 1 RG", "0.75 w", "14.423 798.404 30 15 re", "S"}));
}

TEST(TrpPDFExportContent, ObjectsThatDrawNothing) {
  const std::string content = pageContent([](TrpReportPage& page) {
    // Together these add nothing: a band with a top frame, a memo whose Visibility is {vsPreview,
    // vsPrint}, an ellipse, a picture view and a shape whose frame colour is clNone.
    auto* band = new TrpBand();
    band->SetParent(&page);
    band->SetBounds(0, 0, 700, 50);
    band->Frame.Typ = {ftTop};
    auto& hidden = addView<TrpMemoView>(page, 0, 0, 10, 10);
    hidden.Visibility = {vsPreview, vsPrint};
    hidden.SetColor(clGray);
    auto& ellipse = addView<TrpShapeView>(page, 0, 0, 10, 10);
    ellipse.Shape = skEllipse;
    addView<TrpPictureView>(page, 0, 0, 10, 10).SetColor(clGray);
    addView<TrpShapeView>(page, 0, 0, 10, 10).Frame.SetColor(clNone);
  });
  EXPECT_EQ(content, "");
}

TEST(TrpPDFExportContent, NotPrintableViewsWithExportNotPrintable) {
  auto page = a4Page();
  auto& memo = addView<TrpMemoView>(*page, 0, 0, 10, 10);
  memo.Visibility = {vsPreview};
  auto filter = debugFilter();
  PdfOutput out;
  filter->SetTargetStream(&out);
  filter->ExportNotPrintable = true;
  filter->Start();
  filter->StartPage(*page, 0);
  filter->ExportObject(memo);
  // With ExportNotPrintable set, the preview-only memo is still written. Having no colour or
  // frame, it leaves only its clip: 10 × 10 becomes 7.5 × 7.5 at x 0.25 and y 841.75 − 7.5 =
  // 834.25, with no margin offset here.
  EXPECT_EQ(filter->PageContent(), lines({"q", "0.25 834.25 7.5 7.5 re", "W", "n", "Q"}));
  filter->FinishPage(*page, 0);
  filter->Finish();
}

TEST(TrpPDFExportContent, PageFrameAndBackground) {
  auto page = a4Page();
  page->Frame.Typ = {ftBottom};
  page->Color = clWhite;
  auto filter = debugFilter();
  filter->Background = true;
  PdfOutput out;
  filter->SetTargetStream(&out);
  filter->Start();
  filter->StartPage(*page, 0);
  // With Background set, StartPage alone fills the page colour and strokes the bottom frame. The
  // rectangle is written with three decimals and the stroke coordinates with two.
  EXPECT_EQ(filter->PageContent(),
            lines({"q", "1 1 1 rg", "14.673 28.346 567.154 785.557 re", "f", "Q", "q", "[] 0 d",
                   "0.75 w", "2 J", "0 0 0 RG", "14.67 28.35 m", "581.83 28.35 l", "S", "Q"}));
  filter->FinishPage(*page, 0);
  filter->Finish();
}

}  // namespace
}  // namespace pedido
