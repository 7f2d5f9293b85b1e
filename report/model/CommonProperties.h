/*
 * Builds the property lists that several component classes share, one for a frame member and one
 * for a fill, as vectors of PropertyInfo that the classes splice into their tables. Entries whose
 * setters replace or reset other state come before the entries they affect, because tables are
 * applied in order. Entries made by intAccessor or doubleAccessor have no copy or equal function.
 * Copying and comparing them goes through their getters and setters, and in freshDifference the
 * first of them that differs from a new object starts the full walk.
 */
#pragma once

// Private to report/model: the property groups that several classes share (frame, fill).

#include <vector>

#include "report/model/PropertyInfo.h"
#include "report/model/TrpFill.h"
#include "report/model/TrpFrame.h"

namespace pedido::props {

// Frame.Typ, Frame.Color, Frame.Style, Frame.Width, shadow, then the four lines. The frame's
// setters come first because they reset the lines; a line is stored only where it differs
// from the frame.
template <class C, TrpFrame C::*F>
std::vector<PropertyInfo> frameProperties() {
  using P = Path<F>;
  // P::get casts the component to the class that owns F and returns its frame. The accessor
  // lambdas capture nothing, so they convert to the plain function pointers that PropertyInfo
  // holds.
  std::vector<PropertyInfo> list = {
      field<F, &TrpFrame::Typ>("Frame.Typ", TrpFrameTypes{}, TrpFrameTypeNames),
      intAccessor(
          "Frame.Color", PropKind::Color, clBlack,
          [](const TrpComponent& c) -> int64_t { return P::get(c).Color(); },
          [](TrpComponent& c, int64_t v) { P::get(c).SetColor(static_cast<TColor>(v)); }),
      intAccessor(
          "Frame.Style", PropKind::Enum, fsSolid,
          [](const TrpComponent& c) -> int64_t { return P::get(c).Style(); },
          [](TrpComponent& c, int64_t v) { P::get(c).SetStyle(static_cast<TrpFrameStyle>(v)); },
          TrpFrameStyleNames),
      extent(doubleAccessor(
          "Frame.Width", 1, [](const TrpComponent& c) { return P::get(c).Width(); },
          [](TrpComponent& c, double v) { P::get(c).SetWidth(v); })),
      field<F, &TrpFrame::DropShadow>("Frame.DropShadow", false),
      extent(field<F, &TrpFrame::ShadowWidth>("Frame.ShadowWidth", 4.0)),
      field<F, &TrpFrame::ShadowColor>("Frame.ShadowColor", clBlack),
  };
  // This is a template lambda, so each line member L is a compile-time value that the isDefault
  // lambdas can use without a capture. It must be called through operator() with an explicit
  // argument, because L cannot be deduced.
  auto addLine = [&list]<TrpFrameLine TrpFrame::*L>(const char* color, const char* style,
                                                    const char* width) {
    PropertyInfo c = field<F, L, &TrpFrameLine::Color>(color, clBlack);
    // A line counts as default while it equals its frame's own value, not the fixed clBlack. For
    // example, with a red frame a red left line is default and a black one is not.
    c.isDefault = [](const TrpComponent& o) { return (P::get(o).*L).Color == P::get(o).Color(); };
    PropertyInfo s = field<F, L, &TrpFrameLine::Style>(style, fsSolid, TrpFrameStyleNames);
    s.isDefault = [](const TrpComponent& o) { return (P::get(o).*L).Style == P::get(o).Style(); };
    PropertyInfo w = extent(field<F, L, &TrpFrameLine::Width>(width, 1.0));
    w.isDefault = [](const TrpComponent& o) { return (P::get(o).*L).Width == P::get(o).Width(); };
    list.push_back(c);
    list.push_back(s);
    list.push_back(w);
  };
  // Lines are appended left, top, right, bottom, after the frame's setters, so when a table is
  // applied the line values come after the setters that reset them.
  addLine.template operator()<&TrpFrame::LeftLine>("Frame.LeftLine.Color", "Frame.LeftLine.Style",
                                                   "Frame.LeftLine.Width");
  addLine.template operator()<&TrpFrame::TopLine>("Frame.TopLine.Color", "Frame.TopLine.Style",
                                                  "Frame.TopLine.Width");
  addLine.template operator()<&TrpFrame::RightLine>(
      "Frame.RightLine.Color", "Frame.RightLine.Style", "Frame.RightLine.Width");
  addLine.template operator()<&TrpFrame::BottomLine>(
      "Frame.BottomLine.Color", "Frame.BottomLine.Style", "Frame.BottomLine.Width");
  return list;
}

// FillType first (it replaces the fill), then the values of each fill kind; a value of another
// kind than the current fill reads as its default and is not written.
template <class C>
std::vector<PropertyInfo> fillProperties() {
  // FillType must stay the first entry, since setting it replaces the fill object. Fill values
  // applied before it would be lost, or ignored if another kind were current.
  std::vector<PropertyInfo> list = {
      intAccessor(
          "FillType", PropKind::Enum, ftBrush,
          [](const TrpComponent& c) -> int64_t { return static_cast<const C&>(c).FillType(); },
          [](TrpComponent& c, int64_t v) {
            static_cast<C&>(c).SetFillType(static_cast<TrpFillType>(v));
          },
          TrpFillTypeNames),
  };
// Each expansion appends one integer property of one fill kind. The getter returns the member only
// when the current fill is of Type, and the downcast relies on that check; otherwise it returns
// Default. The setter writes only in that case, so on a gradient fill Fill.BackColor reads clNone
// and setting it changes nothing.
#define PEDIDO_FILL_INT(Name, Kind, Class, Type, Member, Default, Names)                        \
  list.push_back(intAccessor(                                                                   \
      Name, Kind, Default,                                                                      \
      [](const TrpComponent& c) -> int64_t {                                                    \
        const auto& f = static_cast<const C&>(c).Fill();                                        \
        return f.FillType() == Type ? static_cast<int64_t>(static_cast<const Class&>(f).Member) \
                                    : static_cast<int64_t>(Default);                            \
      },                                                                                        \
      [](TrpComponent& c, int64_t v) {                                                          \
        auto& f = static_cast<C&>(c).Fill();                                                    \
        if (f.FillType() == Type)                                                               \
          static_cast<Class&>(f).Member = static_cast<decltype(Class::Member)>(v);              \
      },                                                                                        \
      Names))
  PEDIDO_FILL_INT("Fill.BackColor", PropKind::Color, TrpBrushFill, ftBrush, BackColor, clNone, {});
  PEDIDO_FILL_INT("Fill.ForeColor", PropKind::Color, TrpBrushFill, ftBrush, ForeColor, clBlack, {});
  PEDIDO_FILL_INT("Fill.Style", PropKind::Enum, TrpBrushFill, ftBrush, Style, bsSolid,
                  TBrushStyleNames);
  PEDIDO_FILL_INT("Fill.StartColor", PropKind::Color, TrpGradientFill, ftGradient, StartColor,
                  clWhite, {});
  PEDIDO_FILL_INT("Fill.EndColor", PropKind::Color, TrpGradientFill, ftGradient, EndColor, clBlack,
                  {});
  PEDIDO_FILL_INT("Fill.GradientStyle", PropKind::Enum, TrpGradientFill, ftGradient, GradientStyle,
                  gsHorizontal, TrpGradientStyleNames);
  PEDIDO_FILL_INT("Fill.Color", PropKind::Color, TrpGlassFill, ftGlass, Color, clWhite, {});
  PEDIDO_FILL_INT("Fill.Hatch", PropKind::Boolean, TrpGlassFill, ftGlass, Hatch, false, {});
  PEDIDO_FILL_INT("Fill.Orientation", PropKind::Enum, TrpGlassFill, ftGlass, Orientation,
                  foHorizontal, TrpFillOrientationNames);
#undef PEDIDO_FILL_INT
  // Blend goes through doubleAccessor, not the integer macro, because its value is fractional.
  // Like the macro entries, it reads 0.3 and ignores writes unless the fill is a glass fill.
  list.push_back(doubleAccessor(
      "Fill.Blend", 0.3,
      [](const TrpComponent& c) {
        const auto& f = static_cast<const C&>(c).Fill();
        return f.FillType() == ftGlass ? static_cast<const TrpGlassFill&>(f).Blend : 0.3;
      },
      [](TrpComponent& c, double v) {
        auto& f = static_cast<C&>(c).Fill();
        if (f.FillType() == ftGlass) static_cast<TrpGlassFill&>(f).Blend = v;
      }));
  return list;
}

}  // namespace pedido::props
