/*
 * Implements the three fill kinds. Each one clones itself by copy construction and compares equal
 * only to a fill of the same kind with equal fields. createFill makes a default fill for a fill
 * type.
 */
#include "report/model/TrpFill.h"

namespace pedido {

namespace {

// Shared by the Equals methods; the field comparison runs only after the cast has succeeded.
template <class T>
bool sameFill(const T& a, const TrpCustomFill& other, auto&& equal) {
  // The dynamic_cast makes a fill of another kind compare unequal.
  const auto* b = dynamic_cast<const T*>(&other);
  return b != nullptr && equal(a, *b);
}

}  // namespace

std::unique_ptr<TrpCustomFill> TrpBrushFill::Clone() const {
  return std::make_unique<TrpBrushFill>(*this);
}
bool TrpBrushFill::Equals(const TrpCustomFill& other) const {
  return sameFill(*this, other, [](const TrpBrushFill& a, const TrpBrushFill& b) {
    return a.BackColor == b.BackColor && a.ForeColor == b.ForeColor && a.Style == b.Style;
  });
}

std::unique_ptr<TrpCustomFill> TrpGradientFill::Clone() const {
  return std::make_unique<TrpGradientFill>(*this);
}
bool TrpGradientFill::Equals(const TrpCustomFill& other) const {
  return sameFill(*this, other, [](const TrpGradientFill& a, const TrpGradientFill& b) {
    return a.StartColor == b.StartColor && a.EndColor == b.EndColor &&
           a.GradientStyle == b.GradientStyle;
  });
}

std::unique_ptr<TrpCustomFill> TrpGlassFill::Clone() const {
  return std::make_unique<TrpGlassFill>(*this);
}
bool TrpGlassFill::Equals(const TrpCustomFill& other) const {
  return sameFill(*this, other, [](const TrpGlassFill& a, const TrpGlassFill& b) {
    return a.Color == b.Color && a.Blend == b.Blend && a.Hatch == b.Hatch &&
           a.Orientation == b.Orientation;
  });
}

std::unique_ptr<TrpCustomFill> createFill(TrpFillType type) {
  switch (type) {
    case ftBrush:
      return std::make_unique<TrpBrushFill>();
    case ftGradient:
      return std::make_unique<TrpGradientFill>();
    case ftGlass:
      return std::make_unique<TrpGlassFill>();
  }
  // A type value that matches none of the cases falls back to a brush fill.
  return std::make_unique<TrpBrushFill>();
}

}  // namespace pedido
