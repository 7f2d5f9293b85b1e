/*
 * Keeps a frame's four side lines in step with the frame's overall colour, style and width, and
 * picks a side's line by its type. Each setter stores the frame value and then overwrites all four
 * lines, so any side that differed before the call matches the frame afterwards.
 */
#include "report/model/TrpFrame.h"

namespace pedido {

// Compares against the frame's stored values, not another line, so a side left at the frame's
// values counts as unchanged.
bool TrpFrameLine::sameAsFrame(const TrpFrame& frame) const {
  return Color == frame.Color() && Style == frame.Style() && Width == frame.Width();
}

void TrpFrame::SetColor(TColor value) {
  color_ = value;
  LeftLine.Color = TopLine.Color = RightLine.Color = BottomLine.Color = value;
}

void TrpFrame::SetStyle(TrpFrameStyle value) {
  style_ = value;
  LeftLine.Style = TopLine.Style = RightLine.Style = BottomLine.Style = value;
}

void TrpFrame::SetWidth(double value) {
  width_ = value;
  LeftLine.Width = TopLine.Width = RightLine.Width = BottomLine.Width = value;
}

TrpFrameLine& TrpFrame::Line(TrpFrameType side) {
  switch (side) {
    case ftLeft:
      return LeftLine;
    case ftRight:
      return RightLine;
    case ftTop:
      return TopLine;
    case ftBottom:
      return BottomLine;
  }
  // Reached only for a value outside the four named sides; it then falls back to the left line.
  return LeftLine;
}

const TrpFrameLine& TrpFrame::Line(TrpFrameType side) const {
  // Shares the non-const overload's switch, so both return the same member for a side.
  return const_cast<TrpFrame*>(this)->Line(side);
}

}  // namespace pedido
