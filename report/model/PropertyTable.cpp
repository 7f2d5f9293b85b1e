/*
 * Implements the generic operations over published-property tables: building a derived class's
 * table, lookup by name, and per-property compare, default test, copy and reset. Each operation
 * prefers a property's direct copy, equal or isDefault function when it has one. Otherwise it
 * dispatches on the property's kind to the typed getter and setter. The difference-record code
 * relies on propertyEquals, copyProperty and assignProperties.
 */
#include "report/model/PropertyTable.h"

#include <cstring>

#include "platform/core/Utf.h"
#include "report/model/ClassDefinition.h"
#include "report/model/TrpComponent.h"

namespace pedido {

// The table holds pointers into `own`, so that storage must outlive every table built from it.
// Base entries keep their order with dropped names removed, and own entries follow, so base-class
// properties come first.
PropertyTable extendTable(const PropertyTable& base, std::span<const PropertyInfo> own,
                          std::initializer_list<const char*> drop) {
  PropertyTable table;
  table.reserve(base.size() + own.size());
  for (const PropertyInfo* p : base) {
    bool dropped = false;
    // Each base name is tested against every dropped name; a dropped name missing from the base
    // table removes nothing.
    for (const char* name : drop) dropped = dropped || std::strcmp(name, p->name) == 0;
    if (!dropped) table.push_back(p);
  }
  for (const PropertyInfo& p : own) table.push_back(&p);
  return table;
}

namespace props {

PropertyInfo intAccessor(const char* name, PropKind kind, int64_t defaultValue,
                         int64_t (*get)(const TrpComponent&), void (*set)(TrpComponent&, int64_t),
                         std::span<const char* const> valueNames) {
  PropertyInfo info;
  info.name = name;
  info.kind = kind;
  info.intDefault = defaultValue;
  info.getInt = get;
  info.setInt = set;
  info.valueNames = valueNames;
  return info;
}

PropertyInfo doubleAccessor(const char* name, double defaultValue,
                            double (*get)(const TrpComponent&),
                            void (*set)(TrpComponent&, double)) {
  PropertyInfo info;
  info.name = name;
  info.kind = PropKind::Double;
  info.doubleDefault = defaultValue;
  info.getDouble = get;
  info.setDouble = set;
  return info;
}

PropertyInfo notStored(PropertyInfo info) {
  info.stored = false;
  return info;
}

PropertyInfo within(PropertyInfo info, double minValue, double maxValue) {
  info.minValue = minValue;
  info.maxValue = maxValue;
  return info;
}

PropertyInfo offset(PropertyInfo info) { return within(info, -kMaxReportUnits, kMaxReportUnits); }

PropertyInfo extent(PropertyInfo info) { return within(info, 0, kMaxReportUnits); }

}  // namespace props

// A linear search that returns the first exact match, or -1 if there is none.
int propertyIndex(const PropertyTable& table, std::string_view name) {
  for (size_t i = 0; i < table.size(); ++i) {
    if (name == table[i]->name) return static_cast<int>(i);
  }
  return -1;
}

const PropertyInfo* findProperty(const TrpComponent& obj, std::string_view name) {
  const PropertyTable& table = obj.ClassInfo().properties();
  const int i = propertyIndex(table, name);
  return i < 0 ? nullptr : table[i];
}

bool propertyEquals(const PropertyInfo& p, const TrpComponent& a, const TrpComponent& b) {
  // A data-member comparison wins when present; otherwise values are read back through the kind's
  // getters. Kinds not listed compare equal.
  if (p.equal != nullptr) return p.equal(a, b);
  if (isIntegerKind(p.kind)) return p.getInt(a) == p.getInt(b);
  switch (p.kind) {
    case PropKind::Double: {
      // Bitwise, so that -0.0 and NaN payloads survive a copy.
      const double x = p.getDouble(a), y = p.getDouble(b);
      // For example, 0.0 and -0.0 differ here, while a NaN equals a NaN with the same bits.
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case PropKind::String:
      return p.getString(a) == p.getString(b);
    case PropKind::Text:
      return p.getText(a) == p.getText(b);
    case PropKind::Lines:
      return p.getLines(a) == p.getLines(b);
    case PropKind::Custom:
      return p.customEqual(a, b);
    default:
      return true;
  }
}

bool propertyIsDefault(const PropertyInfo& p, const TrpComponent& obj) {
  // The override lets a frame line count as default while it equals its frame's value.
  if (p.isDefault != nullptr) return p.isDefault(obj);
  if (isIntegerKind(p.kind)) return p.getInt(obj) == p.intDefault;
  switch (p.kind) {
    case PropKind::Double: {
      const double v = p.getDouble(obj);
      return std::memcmp(&v, &p.doubleDefault, sizeof v) == 0;
    }
    case PropKind::String:
      return p.getString(obj) == p.textDefault;
    case PropKind::Text:
      return p.getText(obj) == utf8ToUtf16(p.textDefault);
    case PropKind::Lines:
      // Lines and Custom have no stored default, so only an empty list or empty text counts as
      // default.
      return p.getLines(obj).empty();
    case PropKind::Custom:
      return p.customToText(obj).empty();
    default:
      return true;
  }
}

void copyProperty(const PropertyInfo& p, TrpComponent& dst, const TrpComponent& src) {
  if (p.copy != nullptr) return p.copy(dst, src);
  if (isIntegerKind(p.kind)) return p.setInt(dst, p.getInt(src));
  switch (p.kind) {
    case PropKind::Double:
      return p.setDouble(dst, p.getDouble(src));
    case PropKind::String:
      return p.setString(dst, p.getString(src));
    case PropKind::Text:
      return p.setText(dst, p.getText(src));
    case PropKind::Lines:
      return p.setLines(dst, p.getLines(src));
    case PropKind::Custom:
      // Custom values are copied through their text form.
      return p.customFromText(dst, p.customToText(src));
    default:
      return;
  }
}

void resetProperty(const PropertyInfo& p, TrpComponent& obj) {
  // Reset always goes through the setters, never through copy, so setter side effects run;
  // isDefault overrides are not consulted.
  if (isIntegerKind(p.kind)) return p.setInt(obj, p.intDefault);
  switch (p.kind) {
    case PropKind::Double:
      return p.setDouble(obj, p.doubleDefault);
    case PropKind::String:
      return p.setString(obj, p.textDefault);
    case PropKind::Text:
      return p.setText(obj, utf8ToUtf16(p.textDefault));
    case PropKind::Lines:
      return p.setLines(obj, {});
    case PropKind::Custom:
      return p.customFromText(obj, "");
    default:
      return;
  }
}

void assignProperties(TrpComponent& dst, const TrpComponent& src) {
  const PropertyTable& dstTable = dst.ClassInfo().properties();
  const PropertyTable& srcTable = src.ClassInfo().properties();
  const bool sameClass = &dstTable == &srcTable;
  // Walking Dst's table in order keeps setters that reset other properties ahead of those
  // properties. Non-stored views are skipped, since the properties they mirror are copied.
  for (const PropertyInfo* p : dstTable) {
    if (!p->stored) continue;
    // For another class, only properties whose name also appears in Src's table are copied.
    if (!sameClass && propertyIndex(srcTable, p->name) < 0) continue;
    copyProperty(*p, dst, src);
  }
}

}  // namespace pedido
