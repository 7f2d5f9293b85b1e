/*
 * Checks the text the page content helpers write for colours, rectangles, frame lines, brush fills
 * and shape outlines, and how PageGeometry maps report units to PDF points. Each expected output
 * is compared whole, as CR LF terminated operator lines built by lines(), so the order of
 * operators and their spacing matter as much as the numbers.
 */
#include "pdf/PageContent.h"

#include <gtest/gtest.h>

#include "pdf/PageGeometry.h"
#include "pdf/PdfColor.h"
#include "report/model/TrpFrame.h"

namespace pedido {
namespace {

std::string lines(std::initializer_list<const char*> items) {
  std::string text;
  for (const char* item : items) text += std::string(item) + "\r\n";
  return text;
}

// A4 with left and right margins of 5 mm and top and bottom margins of 10 mm.
PageGeometry a4(int index = 0, bool mirror = false) {
  // The 794 by 1123 report units become 595.5 by 842.25 points, at 0.75 points per unit.
  return PageGeometry({794, 1123, 5, 10, 5, 10, mirror}, index);
}

TrpFrame allSides(TColor color = clBlack, double width = 1) {
  TrpFrame frame;
  frame.Typ = {ftLeft, ftRight, ftTop, ftBottom};
  frame.SetColor(color);
  frame.SetWidth(width);
  return frame;
}

const ViewBounds kMemo{100, 200, 400, 40};

TEST(PdfColor, FillAndFrameColourTexts) {
  const struct {
    TColor color;
    const char* pdf;
    const char* frame;
  } cases[] = {
      {13421772, "0.8 0.8 0.8", "0.79 0.79 0.79"},
      {2005139, "0.576 0.596 0.118", "0.57 0.59 0.11"},
      {clGray, "0.502 0.502 0.502", "0.50 0.50 0.50"},
      {clWhite, "1 1 1", "1 1 1"},
      {clBlack, "0 0 0", "0 0 0"},
      {30, "0.118 0 0", "0.11 0 0"},
      {10, "0.039 0 0", "0.03 0 0"},
      {clNone, "0 0 0", "0 0 0"},
      {clWindowText, "0 0 0", "0 0 0"},
      {clWindow, "1 1 1", "1 1 1"},
  };
  // The fill form rounds each channel to three decimals and trims it, while the frame form cuts it
  // to two decimals. Value 30 gives 0.118 and 0.11, and value 10 gives 0.039 and 0.03. clNone and
  // the system colours listed come out black or white.
  for (const auto& c : cases) {
    std::string pdf, frame;
    appendPdfColor(pdf, c.color);
    appendFrameColor(frame, c.color);
    EXPECT_EQ(pdf, c.pdf) << std::hex << c.color;
    EXPECT_EQ(frame, c.frame) << std::hex << c.color;
  }
}

TEST(PageGeometry, A4MappingAndRectangles) {
  const PageGeometry page = a4();
  EXPECT_DOUBLE_EQ(page.FWidth, 595.5);
  EXPECT_DOUBLE_EQ(page.FHeight, 842.25);
  EXPECT_DOUBLE_EQ(page.FMarginLeft, 0.25);
  EXPECT_DOUBLE_EQ(page.FMarginTop, 0.5);
  // Left is 0.25 + 0.75 * 100 = 75.25 and top is 842.25 - 0.5 - 0.75 * 200 = 691.75, so y grows
  // upward from the page bottom.
  EXPECT_EQ(page.ViewRect(kMemo, TrpFrame()), TrpRectF(75.25, 691.75, 375.25, 661.75));
  // Framed on four sides with width 1: half a report unit (0.375 pt) wider on every side.
  std::string re;
  appendRectangle(re, page.FillRect(kMemo, allSides()));
  EXPECT_EQ(re, "74.875 661.375 300.75 30.75 re");
  re.clear();
  appendRectangle(re, page.ClipRect(kMemo, allSides()));
  // The clip rectangle moves in by the same 0.375 pt that the fill rectangle moves out, so its
  // width is 300 - 0.75.
  EXPECT_EQ(re, "75.625 662.125 299.25 29.25 re");
  // A shadow takes its width off the view; a double line reaches further out.
  TrpFrame shadowed;
  shadowed.DropShadow = true;
  // The shadow takes 3 pt off the right edge and lifts the bottom by 3 pt, while left and top stay
  // where they were.
  EXPECT_EQ(page.ViewRect(kMemo, shadowed), TrpRectF(75.25, 691.75, 372.25, 664.75));
  TrpFrame doubled;
  doubled.Typ = {ftLeft};
  doubled.LeftLine.Style = fsDouble;
  // The single left line is 0.75 pt wide, and the double style pushes the fill edge out by 1.8
  // times that width.
  EXPECT_FLOAT_EQ(page.FillRect(kMemo, doubled).Left, 75.25 - 0.75 * 1.8);
}

TEST(PageGeometry, MirroredMarginsSwapOnOddPages) {
  const PageGeometry even = PageGeometry({794, 1123, 20, 10, 5, 10, true}, 0);
  const PageGeometry odd = PageGeometry({794, 1123, 20, 10, 5, 10, true}, 1);
  // Index 0 keeps the 20 mm margin on the left. Index 1 swaps the two margins, so the 20 mm margin
  // moves to the right edge.
  EXPECT_FLOAT_EQ(even.FPageRect.Left, 20 * kPointsPerMillimetre + 0.5);
  EXPECT_FLOAT_EQ(odd.FPageRect.Left, 5 * kPointsPerMillimetre + 0.5);
  EXPECT_FLOAT_EQ(odd.FPageRect.Right, 595.5 - 20 * kPointsPerMillimetre + 0.5);
}

TEST(PageContent, FramedMemoWritesBottomLeftTopRight) {
  std::string out;
  const PageGeometry page = a4();
  // Each side is a separate stroked path that repeats dash, width, cap and colour. The sides are
  // drawn bottom, left, top, right inside one q/Q pair.
  writeFrame(out, allSides(), page.ViewRect(kMemo, allSides()));
  const auto side = [](const char* from, const char* to) {
    return lines({"[] 0 d", "0.75 w", "2 J", "0 0 0 RG", from, to, "S"});
  };
  EXPECT_EQ(out, "q\r\n" + side("75.25 661.75 m", "375.25 661.75 l") +
                     side("75.25 661.75 m", "75.25 691.75 l") +
                     side("75.25 691.75 m", "375.25 691.75 l") +
                     side("375.25 661.75 m", "375.25 691.75 l") + "Q\r\n");
}

TEST(PageContent, FrameLinesThatDrawNothingAreSkipped) {
  const TrpRectF rect(10, 20, 30, 5);
  std::string out;
  // With no colour or a zero width only the empty q/Q bracket is written. A frame without sides
  // writes nothing at all.
  writeFrame(out, allSides(clNone), rect);
  EXPECT_EQ(out, "q\r\nQ\r\n");
  out.clear();
  writeFrame(out, allSides(clBlack, 0), rect);
  EXPECT_EQ(out, "q\r\nQ\r\n");
  out.clear();
  writeFrame(out, TrpFrame(), rect);
  EXPECT_EQ(out, "");
  // One side only, in its own colour.
  TrpFrame top;
  top.Typ = {ftTop};
  top.TopLine.Color = 30;
  top.TopLine.Width = 2;
  // Width 2 gives 1.50 because widths and coordinates use two fixed decimals here. The line runs
  // along Top from Left to Right.
  writeFrame(out, top, rect);
  EXPECT_EQ(out, lines({"q", "[] 0 d", "1.50 w", "2 J", "0.11 0 0 RG", "10.00 20.00 m",
                        "30.00 20.00 l", "S", "Q"}));
}

TEST(PageContent, BrushFill) {
  std::string out;
  writeBrushFill(out, 13421772, bsSolid, "10 5 20 15 re");
  EXPECT_EQ(out, lines({"q", "0.8 0.8 0.8 rg", "10 5 20 15 re", "f", "Q"}));
  out.clear();
  writeBrushFill(out, clNone, bsSolid, "10 5 20 15 re");
  writeBrushFill(out, clNone, bsClear, "10 5 20 15 re");
  EXPECT_EQ(out, "");
}

TEST(PageContent, ShapeOutlineIsNotBracketed) {
  const PageGeometry page = a4();
  TrpFrame frame;  // no sides: the outline runs over the bounds
  frame.SetColor(clWhite);
  std::string out;
  std::string re;
  appendRectangle(re, page.FillRect(kMemo, frame));
  // The outline gets no q/Q bracket and sets its colour before its width, unlike a frame line.
  // With no sides, the fill rectangle equals the view bounds.
  writeShapeOutline(out, frame, re);
  EXPECT_EQ(out, lines({"[] 0 d", "1 1 1 RG", "0.75 w", "75.25 661.75 300 30 re", "S"}));
  out.clear();
  // Zero width is still written as 0 w, where a frame would skip the line. Only clNone drops the
  // outline.
  frame.SetWidth(0);
  frame.SetColor(2005139);
  writeShapeOutline(out, frame, "0 0 10 10 re");
  EXPECT_EQ(out, lines({"[] 0 d", "0.576 0.596 0.118 RG", "0 w", "0 0 10 10 re", "S"}));
  out.clear();
  frame.SetColor(clNone);
  writeShapeOutline(out, frame, "0 0 10 10 re");
  EXPECT_EQ(out, "");
}

}  // namespace
}  // namespace pedido
