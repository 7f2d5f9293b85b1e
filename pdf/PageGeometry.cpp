/*
 * Converts report coordinates to page points and derives a page's rectangles. The constructor sets
 * the page size, margins and printable rectangle. ViewRect gives a view's box less its drop
 * shadow, and FillRect and ClipRect grow or shrink that box by how far each drawn frame side
 * reaches. appendRectangle writes a rectangle as the operands of "re".
 */
#include "pdf/PageGeometry.h"

#include "pdf/PdfNumber.h"
#include "report/model/TrpFrame.h"

namespace pedido {

namespace {}  // namespace

const TrpFrameLine& frameSide(const TrpFrame& frame, TrpFrameType side) {
  switch (side) {
    case ftLeft:
      return frame.LeftLine;
    case ftRight:
      return frame.RightLine;
    case ftTop:
      return frame.TopLine;
    case ftBottom:
      return frame.BottomLine;
  }
  // Reached only for a value outside the four sides.
  return frame.LeftLine;
}

namespace {

double shadowSize(const TrpFrame& frame) { return frame.DropShadow ? frame.ShadowWidth : 0; }

// How far a present side reaches beyond the view's bounds: half its width, and the gap and
// second line of a double line.
double sideReach(const TrpFrame& frame, TrpFrameType side) {
  if (!frame.Typ.contains(side)) return 0;
  const TrpFrameLine& line = frameSide(frame, side);
  double reach = line.Width / 2;
  // A double line also covers a 0.3 gap and its second line: width 1 reaches 0.5 + 0.3 + 1 = 1.8.
  if (line.Style == fsDouble) reach += 0.3 + line.Width;
  return reach;
}

}  // namespace

PageGeometry::PageGeometry(const PageSize& page, int index) {
  FWidth = page.Width * kPointsPerUnit;
  FHeight = page.Height * kPointsPerUnit;
  FMarginLeft = page.LeftMargin * kMarginOffsetPerMillimetre;
  FMarginTop = page.TopMargin * kMarginOffsetPerMillimetre;
  double left = page.LeftMargin;
  double right = page.RightMargin;
  // With mirrored margins, odd indexes swap the left and right margins.
  if (page.MirrorMargins && index % 2 == 1) std::swap(left, right);
  // Top is measured down from the page height and bottom is the bottom margin, so top lies above
  // bottom in point coordinates.
  FPageRect = TrpRectF(
      left * kPointsPerMillimetre + 0.5, FHeight - page.TopMargin * kPointsPerMillimetre,
      FWidth - right * kPointsPerMillimetre + 0.5, page.BottomMargin * kPointsPerMillimetre);
}

TrpRectF PageGeometry::ViewRect(const ViewBounds& view, const TrpFrame& frame) const {
  const double s = shadowSize(frame);
  return TrpRectF(x(view.AbsLeft), y(view.AbsTop), x(view.AbsLeft + view.Width - s),
                  y(view.AbsTop + view.Height - s));
}

// A sign of 1 pushes each edge out by its side's reach and -1 pulls it in; the shadow is taken off
// the right and bottom edges either way.
TrpRectF PageGeometry::Outset(const ViewBounds& view, const TrpFrame& frame, double sign) const {
  const double s = shadowSize(frame);
  const double left = sign * sideReach(frame, ftLeft);
  const double top = sign * sideReach(frame, ftTop);
  const double right = sign * sideReach(frame, ftRight);
  const double bottom = sign * sideReach(frame, ftBottom);
  return TrpRectF(x(view.AbsLeft - left), y(view.AbsTop - top),
                  x(view.AbsLeft + view.Width + right - s),
                  y(view.AbsTop + view.Height + bottom - s));
}

TrpRectF PageGeometry::FillRect(const ViewBounds& view, const TrpFrame& frame) const {
  return Outset(view, frame, 1);
}

TrpRectF PageGeometry::ClipRect(const ViewBounds& view, const TrpFrame& frame) const {
  return Outset(view, frame, -1);
}

// The operands are left, bottom, width and height: a rectangle with Left 10, Top 100, Right 60 and
// Bottom 40 is written "10 40 50 60 re".
void appendRectangle(std::string& out, const TrpRectF& rect) {
  const double left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
  appendPdfNumber(out, left, 3, PdfNumberStyle::Trimmed);
  out += ' ';
  appendPdfNumber(out, bottom, 3, PdfNumberStyle::Trimmed);
  out += ' ';
  appendPdfNumber(out, right - left, 3, PdfNumberStyle::Trimmed);
  out += ' ';
  appendPdfNumber(out, top - bottom, 3, PdfNumberStyle::Trimmed);
  out += " re";
}

}  // namespace pedido
