#pragma once

#include <string>

#include "report/model/TrpRectF.h"
#include "report/model/TrpTypes.h"

namespace pedido {

class TrpFrame;
class TrpFrameLine;

// Points per report unit (1/96 inch) and per millimetre.
inline constexpr double kPointsPerUnit = 0.75;
inline constexpr double kPointsPerMillimetre = 2.8346456692913384;
// The extra offset, in points per millimetre of margin, that pages carry on top of the
// margins already contained in their objects' absolute positions.
inline constexpr double kMarginOffsetPerMillimetre = 0.05;

// A prepared page's size and margins: report units for the size, millimetres for the margins.
struct PageSize {
  double Width = 0, Height = 0;
  double LeftMargin = 0, TopMargin = 0, RightMargin = 0, BottomMargin = 0;
  bool MirrorMargins = false;
};

// Where a view sits on the prepared page, in report units.
struct ViewBounds {
  double AbsLeft = 0, AbsTop = 0, Width = 0, Height = 0;
};

// The mapping of one page from report units (y down) to points (y up, origin lower left).
struct PageGeometry {
  double FWidth = 0, FHeight = 0;          // media box, points
  double FMarginLeft = 0, FMarginTop = 0;  // extra offsets, points
  TrpRectF FPageRect;                      // the printable area, points

  PageGeometry() = default;
  PageGeometry(const PageSize& page, int index);

  double x(double u) const { return FMarginLeft + kPointsPerUnit * u; }
  double y(double v) const { return FHeight - FMarginTop - kPointsPerUnit * v; }

  // The view's own rectangle (frames and text), less a drop shadow.
  TrpRectF ViewRect(const ViewBounds& view, const TrpFrame& frame) const;
  // The view rectangle widened by half of each present frame line (fills, shapes, clip).
  TrpRectF FillRect(const ViewBounds& view, const TrpFrame& frame) const;
  // The same, narrowed instead of widened.
  TrpRectF ClipRect(const ViewBounds& view, const TrpFrame& frame) const;

 private:
  TrpRectF Outset(const ViewBounds& view, const TrpFrame& frame, double sign) const;
};

// The line of one side of a frame.
const TrpFrameLine& frameSide(const TrpFrame& frame, TrpFrameType side);

// "left bottom width height" of a rectangle in points, trimmed to 3 decimals, then " re".
void appendRectangle(std::string& out, const TrpRectF& rect);

}  // namespace pedido
