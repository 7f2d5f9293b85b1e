/*
 * Exposes a report component's position, size, visibility, name and memo text to scripts by
 * property name. Names are matched ignoring case; Text is found only on TrpCustomMemoView
 * components, and an unmatched name makes hasProperty false and getProperty and setProperty throw.
 * Length setters go through a range check before touching the layout.
 */
#include "report/expr/ComponentScriptObject.h"

#include <cmath>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "report/expr/ScriptOps.h"
#include "report/expr/ValueText.h"
#include "report/model/TrpMemoView.h"

namespace pedido {

namespace {

// None marks an unknown name, and also Text asked of a component that is not a memo.
enum class Prop { None, Name, Visible, Left, Top, Width, Height, Text };

Prop find(const TrpComponent& c, std::u16string_view name) {
  static constexpr struct {
    std::u16string_view name;
    Prop prop;
  } kProps[] = {{u"Text", Prop::Text},    {u"Visible", Prop::Visible}, {u"Name", Prop::Name},
                {u"Left", Prop::Left},    {u"Top", Prop::Top},         {u"Width", Prop::Width},
                {u"Height", Prop::Height}};
  for (const auto& p : kProps) {
    if (!sameTextIgnoreCase(name, p.name)) continue;
    // This check is what makes the memo casts in getProperty and setProperty valid.
    if (p.prop == Prop::Text && !c.Is<TrpCustomMemoView>()) return Prop::None;
    return p.prop;
  }
  return Prop::None;
}

// A script may move and size a component within the reach a template has (10 m either way):
// NaN, an infinity or an absurd length would overflow the integer arithmetic of the layout
// and the output.
double length(std::u16string_view name, const Variant& value) {
  // A NaN fails this comparison and reaches the throw; a value of exactly kMaxReportUnits is
  // accepted.
  const double v = script::toDouble(value);
  if (std::fabs(v) <= kMaxReportUnits) return v;
  throw Exception("Invalid value " + utf16ToUtf8(floatToText(v)) + " for property " +
                  utf16ToUtf8(name) + ": lengths lie within 10 m");
}

// Being noreturn lets getProperty end after its switch without returning a value.
[[noreturn]] void unknown(std::u16string_view name) {
  throw Exception("Unknown property '" + utf16ToUtf8(name) + "'");
}

}  // namespace

bool ComponentScriptObject::hasProperty(std::u16string_view name) const {
  // True for Name as well, although setting it throws.
  return find(component_, name) != Prop::None;
}

Variant ComponentScriptObject::getProperty(std::u16string_view name) const {
  switch (find(component_, name)) {
    case Prop::Name:
      return Variant(utf8ToUtf16(component_.Name));
    case Prop::Visible:
      return Variant(component_.Visible());
    case Prop::Left:
      return Variant(component_.Left());
    case Prop::Top:
      return Variant(component_.Top());
    case Prop::Width:
      return Variant(component_.Width());
    case Prop::Height:
      return Variant(component_.Height());
    case Prop::Text:
      return Variant(static_cast<const TrpCustomMemoView&>(component_).Text());
    case Prop::None:
      break;
  }
  // Reached only for Prop::None, and it throws, so no value is returned.
  unknown(name);
}

void ComponentScriptObject::setProperty(std::u16string_view name, const Variant& value) {
  switch (find(component_, name)) {
    case Prop::Name:
      // Name is found but cannot be set, so this throws instead of reporting it unknown.
      throw Exception("Property 'Name' is read only");
    case Prop::Visible:
      // Any script value is accepted and converted to a boolean.
      component_.SetVisible(script::toBoolean(value));
      return;
    case Prop::Left:
      component_.SetLeft(length(name, value));
      return;
    case Prop::Top:
      component_.SetTop(length(name, value));
      return;
    case Prop::Width:
      component_.SetWidth(length(name, value));
      return;
    case Prop::Height:
      component_.SetHeight(length(name, value));
      return;
    case Prop::Text:
      // A string value is passed on unchanged; any other type is first turned into text by
      // script::toText.
      static_cast<TrpCustomMemoView&>(component_)
          .SetText(value.type() == Variant::Type::String ? value.asString()
                                                         : script::toText(value));
      return;
    case Prop::None:
      break;
  }
  unknown(name);
}

}  // namespace pedido
