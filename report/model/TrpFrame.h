#pragma once

#include "report/model/TColor.h"
#include "report/model/TrpTypes.h"

namespace pedido {

class TrpFrame;

// One side of a frame. Its values start as copies of the frame's and are stored only where
// they differ from the frame's.
class TrpFrameLine {
 public:
  TColor Color = clBlack;
  TrpFrameStyle Style = fsSolid;
  double Width = 1;

  bool sameAsFrame(const TrpFrame& frame) const;
  friend bool operator==(const TrpFrameLine& a, const TrpFrameLine& b) {
    return a.Color == b.Color && a.Style == b.Style && a.Width == b.Width;
  }
};

// A view's border: which sides are drawn (Typ), and per side colour, style and width. Setting the
// frame's Color, Style or Width sets all four lines.
class TrpFrame {
 public:
  TrpFrameLine LeftLine, TopLine, RightLine, BottomLine;
  bool DropShadow = false;
  double ShadowWidth = 4;
  TColor ShadowColor = clBlack;
  TrpFrameTypes Typ;

  TColor Color() const { return color_; }
  TrpFrameStyle Style() const { return style_; }
  double Width() const { return width_; }
  void SetColor(TColor value);
  void SetStyle(TrpFrameStyle value);
  void SetWidth(double value);

  // The line of a side, for callers that walk the sides.
  TrpFrameLine& Line(TrpFrameType side);
  const TrpFrameLine& Line(TrpFrameType side) const;

  // Nothing drawn: no sides and no shadow.
  bool IsEmpty() const { return Typ.empty() && !DropShadow; }

  friend bool operator==(const TrpFrame&, const TrpFrame&) = default;

 private:
  TColor color_ = clBlack;
  TrpFrameStyle style_ = fsSolid;
  double width_ = 1;
};

}  // namespace pedido
