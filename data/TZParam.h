#pragma once

#include <string>

#include "platform/core/Variant.h"

namespace pedido {

// A named query parameter. It holds a value and, with it, its type; the query converts the
// value to the type the server wants when it binds it.
class TZParam {
 public:
  explicit TZParam(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  const Variant& value() const { return value_; }

  void setAsString(std::u16string value) { value_ = Variant(std::move(value)); }
  void setAsInteger(int32_t value) { value_ = Variant(value); }
  void setAsDateTime(DateTime value) { value_ = Variant(value); }
  void setValue(Variant value) { value_ = std::move(value); }
  void clear() { value_ = Variant(); }

 private:
  std::string name_;
  Variant value_;
};

}  // namespace pedido
