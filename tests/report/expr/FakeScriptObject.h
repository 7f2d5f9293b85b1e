/*
 * Gives expression tests a scriptable object and a script host built from plain maps. Property
 * names match without regard to ASCII case. The host answers names from one table, stores
 * assignments in another, and logs every lookup.
 */
#pragma once

#include <map>
#include <string>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "report/expr/ScriptObject.h"

namespace pedido::testing {

// A stand-in for a report component: a bag of named properties.
class FakeScriptObject : public ScriptObject {
 public:
  std::map<std::u16string, Variant> props{{u"TEXT", Variant(u"")}, {u"VISIBLE", Variant(true)}};

  // Upper-cases only a to z; every other character, accented letters included, stays as it is.
  static std::u16string key(std::u16string_view name) {
    std::u16string k(name);
    for (char16_t& c : k) {
      if (c >= u'a' && c <= u'z') c -= 32;
    }
    return k;
  }
  bool hasProperty(std::u16string_view name) const override { return props.count(key(name)); }
  // std::map::at throws std::out_of_range for an unknown name.
  Variant getProperty(std::u16string_view name) const override { return props.at(key(name)); }
  void setProperty(std::u16string_view name, const Variant& value) override {
    props[key(name)] = value;
  }
};

// Answers value references from a table; records the references it was asked for.
class FakeScriptHost : public ScriptHost {
 public:
  std::map<std::u16string, Variant> values;
  std::map<std::u16string, Variant> set;
  std::vector<std::u16string> asked;

  // Every name is logged in asked, known or not; an unknown one reads as an empty Variant.
  Variant scriptGet(std::u16string_view name) override {
    asked.emplace_back(name);
    const auto it = values.find(std::u16string(name));
    return it == values.end() ? Variant() : it->second;
  }
  // Assignments go to set, not to values, so a later scriptGet does not see them.
  void scriptSet(std::u16string_view name, const Variant& value) override {
    set[std::u16string(name)] = value;
  }
};

}  // namespace pedido::testing
