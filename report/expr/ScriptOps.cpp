/*
 * Defines how script values convert and combine. The conversions turn a Variant into a declared
 * type or throw a "Could not convert" Exception. binaryOp and unaryOp deal with Null first, then
 * pass to comparison, logical or arithmetic helpers. Integer operands keep integer results, 32-bit
 * while they fit unless an operand is Int64, and every other numeric mix works in doubles.
 */
#include "report/expr/ScriptOps.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "report/expr/DateRange.h"
#include "report/expr/ValueText.h"

namespace pedido::script {

namespace {

using VT = Variant::Type;

const char* typeName(VT t) {
  switch (t) {
    case VT::Null:
      return "Null";
    case VT::Boolean:
      return "Boolean";
    case VT::Integer:
      return "Integer";
    case VT::Int64:
      return "Int64";
    case VT::Double:
      return "Double";
    case VT::DateTime:
      return "Date";
    case VT::String:
      return "String";
  }
  return "Unknown";
}

[[noreturn]] void cannotConvert(const Variant& v, const char* target) {
  throw Exception(std::string("Could not convert variant of type (") + typeName(v.type()) +
                  ") into type (" + target + ")");
}

bool isIntegral(VT t) { return t == VT::Integer || t == VT::Int64; }

// A text read as a number: blanks around it are allowed, the decimal separator is a comma or
// a full stop.
bool parseNumber(const std::u16string& text, double& out) {
  std::string s;
  for (char16_t c : text) {
    // A non-ASCII character makes the text non-numeric; a comma becomes a full stop, so '1,5'
    // reads as 1.5.
    if (c > 0x7F) return false;
    s.push_back(c == u',' ? '.' : static_cast<char>(c));
  }
  // Only blanks and tabs are trimmed, and an all-blank text is no number. A leading '+' is dropped
  // because from_chars rejects it, and the whole trimmed rest must be consumed.
  const size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return false;
  const size_t e = s.find_last_not_of(" \t");
  const char* first = s.data() + b;
  const char* last = s.data() + e + 1;
  if (*first == '+') ++first;
  const auto r = std::from_chars(first, last, out);
  return r.ec == std::errc() && r.ptr == last;
}

int64_t roundHalfEven(double d, const Variant& from, const char* target) {
  // nearbyint under the default rounding mode sends halves to even: 2.5 gives 2, 3.5 gives 4. The
  // range test keeps the cast within int64 and rejects NaN, since comparisons with NaN are false.
  const double r = std::nearbyint(d);
  if (!(r >= -9.2233720368547758e18 && r < 9.2233720368547758e18)) cannotConvert(from, target);
  return static_cast<int64_t>(r);
}

double numeric(const Variant& v) {
  switch (v.type()) {
    case VT::Integer:
      return v.asInteger();
    case VT::Int64:
      return static_cast<double>(v.asInt64());
    case VT::Double:
      return v.asDouble();
    case VT::DateTime:
      return v.asDateTime().days;
    default:
      return toDouble(v);
  }
}

Variant integerResult(int64_t r, bool wide) {
  // Narrows to Integer only when no operand was Int64 and the value fits: Integer 2000000000 +
  // 2000000000 gives Int64 4000000000.
  if (!wide && r >= INT32_MIN && r <= INT32_MAX) return Variant(static_cast<int32_t>(r));
  return Variant(r);
}

Variant arithmetic(Op op, const Variant& a, const Variant& b) {
  const VT ta = a.type(), tb = b.type();
  // Divide is left out so '/' always yields a Double: 7 / 2 gives 3.5.
  if (isIntegral(ta) && isIntegral(tb) && op != Op::Divide) {
    const int64_t x = toInt64(a), y = toInt64(b);
    const bool wide = ta == VT::Int64 || tb == VT::Int64;
    int64_t r = 0;
    switch (op) {
      case Op::Add:
        if (__builtin_add_overflow(x, y, &r)) throw Exception("Integer overflow");
        return integerResult(r, wide);
      case Op::Sub:
        if (__builtin_sub_overflow(x, y, &r)) throw Exception("Integer overflow");
        return integerResult(r, wide);
      case Op::Mul:
        if (__builtin_mul_overflow(x, y, &r)) throw Exception("Integer overflow");
        return integerResult(r, wide);
      case Op::IntDiv:
      case Op::Mod:
        if (y == 0) throw Exception("Division by zero");
        // INT64_MIN divided by -1 is the one quotient that does not fit in 64 bits.
        if (x == INT64_MIN && y == -1) throw Exception("Integer overflow");
        return integerResult(op == Op::IntDiv ? x / y : x % y, wide);
      default:
        break;
    }
  }
  // Non-integral operands of div and mod are first rounded half to even and then take the integer
  // path: 7.5 div 2 becomes 8 div 2 = 4, as Int64.
  if (op == Op::IntDiv || op == Op::Mod) {
    const int64_t x = toInt64(a), y = toInt64(b);
    return arithmetic(op, Variant(x), Variant(y));
  }
  const double x = numeric(a), y = numeric(b);
  double r = 0;
  switch (op) {
    case Op::Add:
      r = x + y;
      break;
    case Op::Sub:
      r = x - y;
      break;
    case Op::Mul:
      r = x * y;
      break;
    case Op::Divide:
      if (y == 0) throw Exception("Division by zero");
      r = x / y;
      break;
    default:
      throw Exception("Invalid operation");
  }
  // A date moved by a number of days stays a date, and one the system can show.
  if ((ta == VT::DateTime) != (tb == VT::DateTime) && (op == Op::Add || op == Op::Sub)) {
    return Variant(checkedDate(r));
  }
  return Variant(r);
}

Variant logical(Op op, const Variant& a, const Variant& b) {
  // Booleans combine logically and integers bitwise; a Boolean mixed with an integer, or any other
  // mix, is a type mismatch.
  if (a.type() == VT::Boolean && b.type() == VT::Boolean) {
    const bool x = a.asBool(), y = b.asBool();
    return Variant(op == Op::And ? (x && y) : op == Op::Or ? (x || y) : (x != y));
  }
  if (isIntegral(a.type()) && isIntegral(b.type())) {
    const int64_t x = toInt64(a), y = toInt64(b);
    const int64_t r = op == Op::And ? (x & y) : op == Op::Or ? (x | y) : (x ^ y);
    return integerResult(r, a.type() == VT::Int64 || b.type() == VT::Int64);
  }
  throw Exception("Type mismatch");
}

// -1, 0 or 1; throws when the two cannot be ordered.
int compare(const Variant& a, const Variant& b) {
  const VT ta = a.type(), tb = b.type();
  // Strings compare by UTF-16 code unit, so case matters: 'a' orders after 'B'.
  if (ta == VT::String && tb == VT::String) {
    const int c = a.asString().compare(b.asString());
    return (c > 0) - (c < 0);
  }
  // False orders before True; a Boolean cannot be ordered against any other type.
  if (ta == VT::Boolean && tb == VT::Boolean) return int(a.asBool()) - int(b.asBool());
  if (ta == VT::Boolean || tb == VT::Boolean) throw Exception("Type mismatch");
  if (isIntegral(ta) && isIntegral(tb)) {
    const int64_t x = toInt64(a), y = toInt64(b);
    return (x > y) - (x < y);
  }
  const double x = numeric(a), y = numeric(b);
  return (x > y) - (x < y);
}

}  // namespace

namespace {

int64_t toInt64As(const Variant& v, const char* target) {
  switch (v.type()) {
    case VT::Integer:
      return v.asInteger();
    case VT::Int64:
      return v.asInt64();
    case VT::Double:
      return roundHalfEven(v.asDouble(), v, target);
    case VT::DateTime:
      return roundHalfEven(v.asDateTime().days, v, target);
    case VT::Boolean:
      return v.asBool() ? -1 : 0;
    case VT::String: {
      double d = 0;
      if (!parseNumber(v.asString(), d)) cannotConvert(v, target);
      return roundHalfEven(d, v, target);
    }
    case VT::Null:
      break;
  }
  cannotConvert(v, target);
}

}  // namespace

int64_t toInt64(const Variant& v) { return toInt64As(v, "Int64"); }

int32_t toInteger(const Variant& v) {
  // Anything but an Integer goes through the 64-bit conversion and is then range-checked, so
  // Double 3e9 throws "Integer overflow" rather than a conversion error.
  if (v.type() == VT::Integer) return v.asInteger();
  const int64_t r = toInt64As(v, "Integer");
  if (r < INT32_MIN || r > INT32_MAX) throw Exception("Integer overflow");
  return static_cast<int32_t>(r);
}

double toDouble(const Variant& v) {
  switch (v.type()) {
    case VT::String: {
      double d = 0;
      if (!parseNumber(v.asString(), d)) cannotConvert(v, "Double");
      return d;
    }
    case VT::Boolean:
      return v.asBool() ? -1 : 0;
    case VT::Null:
      // Null cannot become a number; cannotConvert never returns, so nothing falls through.
      cannotConvert(v, "Double");
    default:
      return numeric(v);
  }
}

bool toBoolean(const Variant& v) {
  switch (v.type()) {
    case VT::Boolean:
      return v.asBool();
    case VT::Integer:
    case VT::Int64:
      return toInt64(v) != 0;
    case VT::String:
      // Only the words True and False convert, in any case; '1', Double and DateTime all throw.
      if (sameTextIgnoreCase(v.asString(), u"True")) return true;
      if (sameTextIgnoreCase(v.asString(), u"False")) return false;
      break;
    default:
      break;
  }
  cannotConvert(v, "Boolean");
}

std::u16string toText(const Variant& v) { return valueToText(v); }

ScriptValue convertTo(const ScriptValue& v, Type type) {
  if (type == Type::Variant) return v;
  if (type == Type::Object) {
    // Object accepts an object reference or a null value; anything else is a type mismatch.
    if (v.object || v.value.isNull()) return v;
    throw Exception("Type mismatch");
  }
  if (v.object) throw Exception("Type mismatch");
  switch (type) {
    case Type::Integer:
      return Variant(toInteger(v.value));
    case Type::Int64:
      return Variant(toInt64(v.value));
    case Type::Double:
      return Variant(toDouble(v.value));
    case Type::String:
      // String and DateTime return a value already of that type unchanged; other values reach
      // DateTime through their day number and checkedDate.
      if (v.value.type() == VT::String) return v;
      return Variant(toText(v.value));
    case Type::Boolean:
      return Variant(toBoolean(v.value));
    case Type::DateTime:
      if (v.value.type() == VT::DateTime) return v;
      return Variant(checkedDate(toDouble(v.value)));
    case Type::Variant:
    case Type::Object:
      break;
  }
  return v;
}

ScriptValue initialValue(Type type) {
  switch (type) {
    case Type::Integer:
      return Variant(int32_t{0});
    case Type::Int64:
      return Variant(int64_t{0});
    case Type::Double:
      return Variant(0.0);
    case Type::String:
      return Variant(std::u16string());
    case Type::Boolean:
      return Variant(false);
    case Type::DateTime:
      return Variant(DateTime{});
    case Type::Variant:
    case Type::Object:
      break;
  }
  return {};
}

Variant binaryOp(Op op, const Variant& a, const Variant& b) {
  switch (op) {
    case Op::Eq:
    case Op::Ne: {
      const bool eq = variantsEqual(a, b);
      return Variant(op == Op::Eq ? eq : !eq);
    }
    case Op::Lt:
    case Op::Le:
    case Op::Gt:
    case Op::Ge: {
      // Ordering with Null on either side is false, not an error, while = treats two Nulls as
      // equal and Null against a value as unequal.
      if (a.isNull() || b.isNull()) return Variant(false);
      const int c = compare(a, b);
      return Variant(op == Op::Lt ? c < 0 : op == Op::Le ? c <= 0 : op == Op::Gt ? c > 0 : c >= 0);
    }
    case Op::And:
    case Op::Or:
    case Op::Xor:
      return logical(op, a, b);
    default:
      break;
  }
  // Arithmetic with Null yields Null: Null + 1 is Null.
  if (a.isNull() || b.isNull()) return Variant();
  // + concatenates only two strings; '1' + 2 goes to arithmetic and gives Double 3.
  if (op == Op::Add && a.type() == VT::String && b.type() == VT::String) {
    std::u16string r;
    r.reserve(a.asString().size() + b.asString().size());
    r += a.asString();
    r += b.asString();
    return Variant(std::move(r));
  }
  if (a.type() == VT::Boolean || b.type() == VT::Boolean) throw Exception("Type mismatch");
  return arithmetic(op, a, b);
}

Variant unaryOp(Op op, const Variant& a) {
  if (a.isNull()) return a;
  if (op == Op::Not) {
    if (a.type() == VT::Boolean) return Variant(!a.asBool());
    // Not on integers is bitwise: not 0 gives -1.
    if (a.type() == VT::Integer) return Variant(~a.asInteger());
    if (a.type() == VT::Int64) return Variant(~a.asInt64());
    throw Exception("Type mismatch");
  }
  // Integer negation stays Integer except for INT32_MIN, which becomes Int64 on the next line.
  // INT64_MIN has no positive counterpart and ends in "Integer overflow".
  if (a.type() == VT::Integer && a.asInteger() != INT32_MIN) return Variant(-a.asInteger());
  if (isIntegral(a.type()) && toInt64(a) != INT64_MIN) return Variant(-toInt64(a));
  if (a.type() == VT::Double) return Variant(-a.asDouble());
  if (a.type() == VT::DateTime) return Variant(checkedDate(-a.asDateTime().days));
  if (a.type() == VT::String) return Variant(-toDouble(a));
  throw Exception(a.type() == VT::Boolean ? "Type mismatch" : "Integer overflow");
}

bool variantsEqual(const Variant& a, const Variant& b) {
  if (a.isNull() || b.isNull()) return a.isNull() && b.isNull();
  return compare(a, b) == 0;
}

bool valuesEqual(const ScriptValue& a, const ScriptValue& b) {
  // Object references compare by identity, and an object never equals a plain value.
  if (a.object || b.object) return a.object == b.object;
  return variantsEqual(a.value, b.value);
}

}  // namespace pedido::script
