#pragma once

#include <string_view>

#include "platform/core/Variant.h"

namespace pedido {

// An object a script can address by name (a report component) or receive as an argument
// (Sender). Properties are looked up by name, ignoring case.
class ScriptObject {
 public:
  virtual ~ScriptObject() = default;
  virtual bool hasProperty(std::u16string_view name) const = 0;
  // Both throw EScriptError-free pedido::Exception for a property the object does not have;
  // the interpreter checks hasProperty first where it can.
  virtual Variant getProperty(std::u16string_view name) const = 0;
  virtual void setProperty(std::u16string_view name, const Variant& value) = 0;
};

// A script value: a variant, or an object reference (object non-null).
struct ScriptValue {
  Variant value;
  ScriptObject* object = nullptr;

  ScriptValue() = default;
  ScriptValue(Variant v) : value(std::move(v)) {}
  explicit ScriptValue(ScriptObject* o) : object(o) {}
};

// What the script asks of the report: the value of a reference written between angle brackets
// (<Cabecera."NOMBRE">), and the assignment of a report variable.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual Variant scriptGet(std::u16string_view name) = 0;
  virtual void scriptSet(std::u16string_view name, const Variant& value) = 0;
};

}  // namespace pedido
