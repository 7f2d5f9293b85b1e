#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace pedido {

// A date-time as the system counts it: days since 1899-12-30, the time of day as the fraction.
struct DateTime {
  double days = 0;
  friend bool operator==(DateTime, DateTime) = default;
};

// The value of a field, a parameter, an expression or a script variable.
class Variant {
 public:
  enum class Type { Null, Boolean, Integer, Int64, Double, DateTime, String };

  Variant() = default;
  Variant(bool v) : value_(v) {}
  Variant(int32_t v) : value_(v) {}
  Variant(int64_t v) : value_(v) {}
  Variant(double v) : value_(v) {}
  Variant(DateTime v) : value_(v) {}
  Variant(std::u16string v) : value_(std::move(v)) {}
  Variant(const char16_t* v) : value_(std::u16string(v)) {}

  Type type() const { return static_cast<Type>(value_.index()); }
  bool isNull() const { return type() == Type::Null; }

  bool asBool() const { return std::get<bool>(value_); }
  int32_t asInteger() const { return std::get<int32_t>(value_); }
  int64_t asInt64() const { return std::get<int64_t>(value_); }
  double asDouble() const { return std::get<double>(value_); }
  DateTime asDateTime() const { return std::get<DateTime>(value_); }
  const std::u16string& asString() const { return std::get<std::u16string>(value_); }

  friend bool operator==(const Variant&, const Variant&) = default;

 private:
  std::variant<std::monostate, bool, int32_t, int64_t, double, DateTime, std::u16string> value_;
};

}  // namespace pedido
