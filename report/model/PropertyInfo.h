#pragma once

#include <bit>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "report/model/TrpTypes.h"

namespace pedido {

class TrpComponent;

// The kinds of published property. Integer-like kinds (Integer, Int64, Boolean, Enum, Set,
// Color) share one 64-bit accessor pair; String is UTF-8 (names, identifiers), Text and Lines
// are report text.
enum class PropKind : uint8_t {
  Integer,
  Int64,
  Boolean,
  Enum,
  Set,
  Color,
  Double,
  String,
  Text,
  Lines,
  Custom
};

// True for the kinds whose values travel through getInt and setInt.
constexpr bool isIntegerKind(PropKind kind) {
  switch (kind) {
    case PropKind::Integer:
    case PropKind::Int64:
    case PropKind::Boolean:
    case PropKind::Enum:
    case PropKind::Set:
    case PropKind::Color:
      return true;
    case PropKind::Double:
    case PropKind::String:
    case PropKind::Text:
    case PropKind::Lines:
    case PropKind::Custom:
      return false;
  }
  return false;
}

// One published property of a class: its stored name, kind, default and accessors. Each class
// declares its properties once; storing, loading, copying, comparing and rebuilding all walk
// the same table (PropertyTable.h).
struct PropertyInfo {
  using Lines = std::vector<std::u16string>;

  const char* name = "";
  PropKind kind = PropKind::Integer;
  // False for derived views of other properties (a view's Color, a memo's Text): neither
  // stored nor compared, since the property they mirror already is.
  bool stored = true;
  std::span<const char* const> valueNames;  // Enum and Set

  int64_t intDefault = 0;
  double doubleDefault = 0;
  // The values a stored template may give a Double property; any finite value by default.
  double minValue = -std::numeric_limits<double>::max();
  double maxValue = std::numeric_limits<double>::max();
  const char* textDefault = "";  // UTF-8, for String and Text

  int64_t (*getInt)(const TrpComponent&) = nullptr;
  void (*setInt)(TrpComponent&, int64_t) = nullptr;
  double (*getDouble)(const TrpComponent&) = nullptr;
  void (*setDouble)(TrpComponent&, double) = nullptr;
  const std::string& (*getString)(const TrpComponent&) = nullptr;
  void (*setString)(TrpComponent&, std::string_view) = nullptr;
  const std::u16string& (*getText)(const TrpComponent&) = nullptr;
  void (*setText)(TrpComponent&, std::u16string_view) = nullptr;
  const Lines& (*getLines)(const TrpComponent&) = nullptr;
  void (*setLines)(TrpComponent&, const Lines&) = nullptr;

  // Custom kind: the value travels as UTF-8 text.
  bool (*customEqual)(const TrpComponent&, const TrpComponent&) = nullptr;
  std::string (*customToText)(const TrpComponent&) = nullptr;
  void (*customFromText)(TrpComponent&, std::string_view) = nullptr;

  // Direct copy and comparison for properties backed by a data member (the common case), so
  // copying an object does not go through the typed accessors.
  void (*copy)(TrpComponent& dst, const TrpComponent& src) = nullptr;
  bool (*equal)(const TrpComponent&, const TrpComponent&) = nullptr;

  // Overrides the comparison with the default (a frame line's default is its frame's value).
  bool (*isDefault)(const TrpComponent&) = nullptr;
};

// A class's properties in application order: base class first, and a property whose setter
// resets others (FillType, Frame.Color, PaperSize) before those others.
using PropertyTable = std::vector<const PropertyInfo*>;

namespace props {

template <class T>
struct MemberOf;
template <class C, class T>
struct MemberOf<T C::*> {
  using Class = C;
  using Type = T;
};

template <auto First, auto... Rest>
constexpr auto& follow(auto& object) {
  auto& member = object.*First;
  if constexpr (sizeof...(Rest) == 0) {
    return member;
  } else {
    return follow<Rest...>(member);
  }
}

template <auto First, auto... Rest>
struct Path {
  using Owner = typename MemberOf<decltype(First)>::Class;
  using Type = std::remove_cvref_t<decltype(follow<First, Rest...>(std::declval<Owner&>()))>;
  static auto& get(const TrpComponent& c) {
    return follow<First, Rest...>(static_cast<const Owner&>(c));
  }
  static auto& get(TrpComponent& c) { return follow<First, Rest...>(static_cast<Owner&>(c)); }
};

template <class T>
struct IsSet : std::false_type {};
template <class E>
struct IsSet<TrpSet<E>> : std::true_type {};

// A property backed by a (possibly nested) data member: field<&TrpMemoView::GapX>("GapX", 2).
// The kind follows from the member's type; enumerations and sets take their value names.
template <auto... P>
PropertyInfo field(const char* name, auto defaultValue,
                   std::span<const char* const> valueNames = {}) {
  using A = Path<P...>;
  using T = typename A::Type;
  PropertyInfo info;
  info.name = name;
  info.valueNames = valueNames;
  info.copy = [](TrpComponent& dst, const TrpComponent& src) { A::get(dst) = A::get(src); };
  if constexpr (std::is_same_v<T, double>) {
    // Bitwise, so that -0.0 and NaN payloads count as values of their own.
    info.equal = [](const TrpComponent& a, const TrpComponent& b) {
      return std::bit_cast<uint64_t>(A::get(a)) == std::bit_cast<uint64_t>(A::get(b));
    };
  } else {
    info.equal = [](const TrpComponent& a, const TrpComponent& b) {
      return A::get(a) == A::get(b);
    };
  }
  if constexpr (std::is_same_v<T, double>) {
    info.kind = PropKind::Double;
    info.doubleDefault = static_cast<double>(defaultValue);
    info.getDouble = [](const TrpComponent& c) { return A::get(c); };
    info.setDouble = [](TrpComponent& c, double v) { A::get(c) = v; };
  } else if constexpr (std::is_same_v<T, std::string>) {
    info.kind = PropKind::String;
    info.textDefault = defaultValue;
    info.getString = [](const TrpComponent& c) -> const std::string& { return A::get(c); };
    info.setString = [](TrpComponent& c, std::string_view v) { A::get(c) = std::string(v); };
  } else if constexpr (std::is_same_v<T, std::u16string>) {
    info.kind = PropKind::Text;
    info.textDefault = defaultValue;
    info.getText = [](const TrpComponent& c) -> const std::u16string& { return A::get(c); };
    info.setText = [](TrpComponent& c, std::u16string_view v) { A::get(c) = std::u16string(v); };
  } else if constexpr (std::is_same_v<T, std::vector<std::u16string>>) {
    info.kind = PropKind::Lines;
    info.getLines = [](const TrpComponent& c) -> const PropertyInfo::Lines& { return A::get(c); };
    info.setLines = [](TrpComponent& c, const PropertyInfo::Lines& v) { A::get(c) = v; };
  } else if constexpr (IsSet<T>::value) {
    info.kind = PropKind::Set;
    info.intDefault = T(defaultValue).bits();
    info.getInt = [](const TrpComponent& c) -> int64_t { return A::get(c).bits(); };
    info.setInt = [](TrpComponent& c, int64_t v) {
      A::get(c) = T::fromBits(static_cast<uint32_t>(v));
    };
  } else {
    if constexpr (std::is_same_v<T, bool>) {
      info.kind = PropKind::Boolean;
    } else if constexpr (std::is_enum_v<T>) {
      info.kind = PropKind::Enum;
    } else if constexpr (std::is_same_v<T, uint32_t>) {
      info.kind = PropKind::Color;
    } else if constexpr (std::is_same_v<T, int64_t>) {
      info.kind = PropKind::Int64;
    } else {
      static_assert(std::is_same_v<T, int>, "unsupported property type");
      info.kind = PropKind::Integer;
    }
    info.intDefault = static_cast<int64_t>(defaultValue);
    info.getInt = [](const TrpComponent& c) -> int64_t { return static_cast<int64_t>(A::get(c)); };
    info.setInt = [](TrpComponent& c, int64_t v) { A::get(c) = static_cast<T>(v); };
  }
  return info;
}

// A property read and written through functions (setters with side effects, derived values).
PropertyInfo intAccessor(const char* name, PropKind kind, int64_t defaultValue,
                         int64_t (*get)(const TrpComponent&), void (*set)(TrpComponent&, int64_t),
                         std::span<const char* const> valueNames = {});
PropertyInfo doubleAccessor(const char* name, double defaultValue,
                            double (*get)(const TrpComponent&), void (*set)(TrpComponent&, double));
PropertyInfo notStored(PropertyInfo info);
// Limits what a stored template may give a Double property (a length within a paper, say).
PropertyInfo within(PropertyInfo info, double minValue, double maxValue);
// Report-unit lengths: an offset (a position, a gap) within 10 m either way, an extent (a
// width, a height) from 0 to 10 m.
PropertyInfo offset(PropertyInfo info);
PropertyInfo extent(PropertyInfo info);

}  // namespace props

}  // namespace pedido
