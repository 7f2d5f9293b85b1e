/*
 * Implements the script's system routines. A table looked up ignoring case gives each name its
 * Builtin, its allowed argument counts and whether it yields a value. callPureBuiltin evaluates
 * the routines that need no interpreter state, converting through the ScriptOps helpers, so bad
 * input throws the same conversion errors as an assignment.
 */
#include <charconv>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "report/expr/ScriptEnvironment.h"
#include "report/expr/ScriptOps.h"
#include "report/expr/ValueText.h"

namespace pedido::script {

namespace {

// Columns are name, routine, minimum and maximum argument count, and whether it is a function; Inc
// and Dec take an optional second argument and, with Set, yield no value.
constexpr BuiltinInfo kBuiltins[] = {
    {u"IntToStr", Builtin::IntToStr, 1, 1, true},
    {u"StrToInt", Builtin::StrToInt, 1, 1, true},
    {u"FloatToStr", Builtin::FloatToStr, 1, 1, true},
    {u"Trim", Builtin::Trim, 1, 1, true},
    {u"TrimLeft", Builtin::TrimLeft, 1, 1, true},
    {u"TrimRight", Builtin::TrimRight, 1, 1, true},
    {u"Length", Builtin::Length, 1, 1, true},
    {u"UpperCase", Builtin::UpperCase, 1, 1, true},
    {u"LowerCase", Builtin::LowerCase, 1, 1, true},
    {u"Copy", Builtin::Copy, 3, 3, true},
    {u"Pos", Builtin::Pos, 2, 2, true},
    {u"Inc", Builtin::Inc, 1, 2, false},
    {u"Dec", Builtin::Dec, 1, 2, false},
    {u"Get", Builtin::Get, 1, 1, true},
    {u"Set", Builtin::Set, 2, 2, false},
};

// Characters of code 32 or below are what Trim removes.
std::u16string trimmed(const std::u16string& s, bool left, bool right) {
  size_t b = 0, e = s.size();
  if (left) {
    while (b < e && s[b] <= u' ') ++b;
  }
  if (right) {
    while (e > b && s[e - 1] <= u' ') --e;
  }
  return s.substr(b, e - b);
}

// Leading blanks and one plus sign are allowed, then the whole rest must be a decimal integer: '
// 42' gives 42, while '4.2', '42 ' and '' throw EConvertError.
int64_t strictInteger(const std::u16string& text) {
  const std::string s = utf16ToUtf8(text);
  const char* first = s.data();
  const char* last = s.data() + s.size();
  while (first < last && *first == ' ') ++first;
  if (first < last && *first == '+') ++first;
  int64_t v = 0;
  const auto r = std::from_chars(first, last, v);
  if (r.ec != std::errc() || r.ptr != last || first == last) {
    throw EConvertError("'" + s + "' is not a valid integer value");
  }
  return v;
}

}  // namespace

const BuiltinInfo* findBuiltin(std::u16string_view name) {
  for (const BuiltinInfo& b : kBuiltins) {
    if (sameTextIgnoreCase(name, b.name)) return &b;
  }
  return nullptr;
}

Variant callPureBuiltin(Builtin builtin, const std::vector<ScriptValue>& args) {
  for (const ScriptValue& a : args) {
    if (a.object) throw Exception("Type mismatch");
  }
  // args[0] is read without a check; the table's minimum of one argument is what guarantees it
  // exists.
  const Variant& a = args[0].value;
  switch (builtin) {
    case Builtin::IntToStr:
      return Variant(integerToText(toInt64(a)));
    case Builtin::StrToInt: {
      // Parsed as 64-bit and then range-checked, so '3000000000' fails with the same message as
      // bad text instead of wrapping.
      const int64_t v = strictInteger(toText(a));
      if (v < INT32_MIN || v > INT32_MAX)
        throw EConvertError("'" + utf16ToUtf8(toText(a)) + "' is not a valid integer value");
      return Variant(static_cast<int32_t>(v));
    }
    case Builtin::FloatToStr:
      return Variant(floatToText(toDouble(a)));
    case Builtin::Trim:
      return Variant(trimmed(toText(a), true, true));
    case Builtin::TrimLeft:
      return Variant(trimmed(toText(a), true, false));
    case Builtin::TrimRight:
      return Variant(trimmed(toText(a), false, true));
    case Builtin::Length:
      return Variant(static_cast<int32_t>(toText(a).size()));
    case Builtin::UpperCase:
    case Builtin::LowerCase: {
      std::u16string s = toText(a);
      for (char16_t& c : s) {
        // Only ASCII letters change case; 32 is the distance between 'a' and 'A'.
        if (builtin == Builtin::UpperCase && c >= u'a' && c <= u'z') c -= 32;
        if (builtin == Builtin::LowerCase && c >= u'A' && c <= u'Z') c += 32;
      }
      return Variant(std::move(s));
    }
    case Builtin::Copy: {
      const std::u16string s = toText(a);
      // Index is 1-based and clamped up to 1: Copy('abcdef', 0, 2) gives 'ab', Copy('abc', 4, 1)
      // gives ''; substr trims a count that runs past the end.
      const int64_t index = std::max<int64_t>(1, toInt64(args[1].value));
      const int64_t count = toInt64(args[2].value);
      if (count <= 0 || index > static_cast<int64_t>(s.size())) return Variant(std::u16string());
      return Variant(s.substr(static_cast<size_t>(index - 1), static_cast<size_t>(count)));
    }
    case Builtin::Pos: {
      const std::u16string sub = toText(a);
      // Arguments are substring, then text; the result is 1-based, and 0 when absent or empty:
      // Pos('c', 'abc') gives 3.
      const size_t at = sub.empty() ? std::u16string::npos : toText(args[1].value).find(sub);
      return Variant(static_cast<int32_t>(at == std::u16string::npos ? 0 : at + 1));
    }
    case Builtin::Inc:
    case Builtin::Dec:
    case Builtin::Get:
    case Builtin::Set:
      break;
  }
  // Inc, Dec, Get and Set reach this throw, so the interpreter must handle them before calling
  // here.
  throw Exception("Invalid call");
}

}  // namespace pedido::script
