#pragma once

#include <memory>

#include "report/model/TColor.h"
#include "report/model/TrpTypes.h"

namespace pedido {

// The background of a view or band. Only the brush fill is drawn by this system; the
// gradient and glass fills exist so that a template naming them can be read.
class TrpCustomFill {
 public:
  virtual ~TrpCustomFill() = default;
  virtual TrpFillType FillType() const = 0;
  virtual std::unique_ptr<TrpCustomFill> Clone() const = 0;
  virtual bool Equals(const TrpCustomFill& other) const = 0;
};

class TrpBrushFill final : public TrpCustomFill {
 public:
  TColor BackColor = clNone;
  TColor ForeColor = clBlack;
  TBrushStyle Style = bsSolid;

  TrpFillType FillType() const override { return ftBrush; }
  std::unique_ptr<TrpCustomFill> Clone() const override;
  bool Equals(const TrpCustomFill& other) const override;
  // No background at all: no colour and a solid (or clear) brush.
  bool IsTransparent() const {
    return BackColor == clNone && (Style == bsSolid || Style == bsClear);
  }
};

class TrpGradientFill final : public TrpCustomFill {
 public:
  TColor StartColor = clWhite;
  TColor EndColor = clBlack;
  TrpGradientStyle GradientStyle = gsHorizontal;

  TrpFillType FillType() const override { return ftGradient; }
  std::unique_ptr<TrpCustomFill> Clone() const override;
  bool Equals(const TrpCustomFill& other) const override;
};

class TrpGlassFill final : public TrpCustomFill {
 public:
  TColor Color = clWhite;
  double Blend = 0.3;
  bool Hatch = false;
  TrpFillOrientation Orientation = foHorizontal;

  TrpFillType FillType() const override { return ftGlass; }
  std::unique_ptr<TrpCustomFill> Clone() const override;
  bool Equals(const TrpCustomFill& other) const override;
};

// A new fill of the given type with its defaults.
std::unique_ptr<TrpCustomFill> createFill(TrpFillType type);

// Insets of a band's background, report units.
struct TrpFillGaps {
  int Top = 0;
  int Left = 0;
  int Bottom = 0;
  int Right = 0;
  friend bool operator==(const TrpFillGaps&, const TrpFillGaps&) = default;
};

}  // namespace pedido
