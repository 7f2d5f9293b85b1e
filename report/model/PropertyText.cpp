/*
 * Converts component properties to and from template text by each PropertyInfo's kind, and hands
 * custom kinds to the property's own handlers. propertyToText and propertyFromText form a pair, so
 * each kind's output reads back through the matching parse. Parsing throws ETemplateError naming
 * the property before any setter runs. diffText uses both to list, as XML attributes, the stored
 * properties of one component that differ from another.
 */
#include "report/model/PropertyTable.h"

#include <charconv>
#include <limits>

#include "platform/core/Utf.h"
#include "report/model/TColor.h"
#include "report/model/TrpComponent.h"

namespace pedido {

namespace {

// Quotes the raw, untrimmed text and names the property; readProperties adds the element when it
// rethrows.
[[noreturn]] void badValue(const PropertyInfo& p, std::string_view text) {
  throw ETemplateError("Invalid value \"" + std::string(text) + "\" for property " + p.name);
}

// Strips only spaces and tabs, not line breaks, so an all-blank string becomes empty.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Allows one leading '+', which from_chars rejects, plus surrounding blanks, so " +42 " gives 42.
// Empty text, trailing characters ("4x") or an int64 overflow return false.
bool parseInt64(std::string_view text, int64_t& value) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// to_chars with no format gives the shortest text that reads back as the same double, so 0.1 gives
// "0.1". On failure the result is empty.
std::string doubleToText(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

struct NamedColor {
  const char* name;
  TColor value;
};
// Names match exactly and case-sensitively. When printing, the first entry with a given value
// wins.
constexpr NamedColor kNamedColors[] = {
    {"clNone", clNone},     {"clDefault", clDefault},
    {"clBlack", clBlack},   {"clWhite", clWhite},
    {"clGray", clGray},     {"clSilver", clSilver},
    {"clRed", clRed},       {"clWindowText", clWindowText},
    {"clWindow", clWindow}, {"clBtnFace", clBtnFace},
};

// An index outside valueNames, including a negative one, prints as a decimal number.
std::string enumText(const PropertyInfo& p, int64_t value) {
  if (value >= 0 && static_cast<size_t>(value) < p.valueNames.size()) return p.valueNames[value];
  return std::to_string(value);
}

// A name is matched first. Otherwise a decimal from 0 to 255 is taken as the ordinal even past the
// end of valueNames, so "7" gives 7 with three names.
int64_t enumValue(const PropertyInfo& p, std::string_view text) {
  text = trim(text);
  for (size_t i = 0; i < p.valueNames.size(); ++i) {
    if (text == p.valueNames[i]) return static_cast<int64_t>(i);
  }
  int64_t value = 0;
  if (!parseInt64(text, value) || value < 0 || value > 255) badValue(p, text);
  return value;
}

// Escapes text for a double-quoted attribute. CR and LF become character references because XML
// parsing turns literal line breaks in attributes into spaces.
void appendXmlEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\n':
        out += "&#10;";
        break;
      default:
        out += c;
    }
  }
}

bool hasLimits(const PropertyInfo& p) {
  return p.minValue != -std::numeric_limits<double>::max() ||
         p.maxValue != std::numeric_limits<double>::max();
}

// A finite number within the property's limits: NaN, infinities and a length far outside any
// paper never reach a setter or the integer arithmetic behind it.
double doubleValue(const PropertyInfo& p, std::string_view text) {
  const std::string_view t = trim(text);
  double value = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  if (ec != std::errc() || end != t.data() + t.size() || t.empty()) badValue(p, text);
  // NaN fails both comparisons; infinities lie beyond every limit.
  if (value >= p.minValue && value <= p.maxValue) return value;
  // Without declared limits only NaN and the infinities fail the range test, so the plain message
  // fits.
  if (!hasLimits(p)) badValue(p, text);
  throw ETemplateError("Invalid value \"" + std::string(text) + "\" (not within " +
                       doubleToText(p.minValue) + " to " + doubleToText(p.maxValue) +
                       ") for property " + p.name);
}

}  // namespace

// Breaks at CR, LF or a CRLF pair, so "a\r\nb\r\n" gives ["a", "b"]. A final break adds no empty
// line and empty text gives no lines, which reverses the Lines output of propertyToText. "a\n\nb"
// keeps its empty middle line.
std::vector<std::u16string> splitTextLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of(u"\r\n", start);
    if (end == std::u16string_view::npos) end = text.size();
    lines.emplace_back(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == u'\r') ++start;
    if (start < text.size() && text[start] == u'\n') ++start;
  }
  return lines;
}

std::string propertyToText(const PropertyInfo& p, const TrpComponent& obj) {
  switch (p.kind) {
    case PropKind::Integer:
    case PropKind::Int64:
      return std::to_string(p.getInt(obj));
    case PropKind::Boolean:
      return p.getInt(obj) != 0 ? "True" : "False";
    case PropKind::Enum:
      return enumText(p, p.getInt(obj));
    case PropKind::Set: {
      // Bit i stands for value i, and only bits 0 to 31 are read. Names are joined by commas
      // without brackets, so 0b101 gives the names of values 0 and 2.
      const uint64_t bits = static_cast<uint64_t>(p.getInt(obj));
      std::string text;
      for (int i = 0; i < 32; ++i) {
        if ((bits >> i) & 1u) {
          if (!text.empty()) text += ',';
          text += enumText(p, i);
        }
      }
      return text;
    }
    // A value equal to a named constant prints as the name, so "255" loads as clRed and is stored
    // back as "clRed".
    case PropKind::Color: {
      const auto value = static_cast<TColor>(p.getInt(obj));
      for (const auto& c : kNamedColors) {
        if (c.value == value) return c.name;
      }
      return std::to_string(value);
    }
    case PropKind::Double:
      return doubleToText(p.getDouble(obj));
    case PropKind::String:
      return p.getString(obj);
    case PropKind::Text:
      return utf16ToUtf8(p.getText(obj));
    case PropKind::Lines: {
      std::string text;
      for (const auto& line : p.getLines(obj)) {
        text += utf16ToUtf8(line);
        text += "\r\n";
      }
      return text;
    }
    case PropKind::Custom:
      return p.customToText(obj);
  }
  return {};
}

void propertyFromText(const PropertyInfo& p, TrpComponent& obj, std::string_view text) {
  switch (p.kind) {
    case PropKind::Integer:
    case PropKind::Int64: {
      int64_t value = 0;
      if (!parseInt64(text, value)) badValue(p, text);
      // The Integer kind must also fit int32, so "3000000000" passes parseInt64 but is rejected
      // here.
      if (p.kind == PropKind::Integer && (value < INT32_MIN || value > INT32_MAX))
        badValue(p, text);
      return p.setInt(obj, value);
    }
    case PropKind::Boolean: {
      const std::string_view t = trim(text);
      // badValue never returns, so control cannot fall through into the Enum case.
      if (sameTextIgnoreCase(t, "True") || t == "1") return p.setInt(obj, 1);
      if (sameTextIgnoreCase(t, "False") || t == "0") return p.setInt(obj, 0);
      badValue(p, text);
    }
    case PropKind::Enum:
      return p.setInt(obj, enumValue(p, text));
    case PropKind::Set: {
      std::string_view rest = trim(text);
      // Brackets are optional, so "[a, b]" and "a,b" load alike. A blank list gives 0. A trailing
      // comma ends the loop, while an empty item between commas fails in enumValue.
      if (rest.size() >= 2 && rest.front() == '[' && rest.back() == ']') {
        rest = rest.substr(1, rest.size() - 2);
      }
      int64_t bits = 0;
      while (!trim(rest).empty()) {
        const size_t comma = rest.find(',');
        const std::string_view item = trim(rest.substr(0, comma));
        const int64_t v = enumValue(p, item);
        // enumValue allows ordinals up to 255, but only 32 bits are printed back.
        if (v >= 32) badValue(p, text);
        bits |= int64_t{1} << v;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
      }
      return p.setInt(obj, bits);
    }
    case PropKind::Color: {
      const std::string_view t = trim(text);
      for (const auto& c : kNamedColors) {
        if (t == c.name) return p.setInt(obj, c.value);
      }
      int64_t value = 0;
      // The cast wraps negative values, so "-1" stores 0xFFFFFFFF.
      if (!parseInt64(t, value) || value < INT32_MIN || value > UINT32_MAX) badValue(p, text);
      return p.setInt(obj, static_cast<TColor>(value));
    }
    case PropKind::Double:
      return p.setDouble(obj, doubleValue(p, text));
    case PropKind::String:
      return p.setString(obj, text);
    case PropKind::Text:
      return p.setText(obj, utf8ToUtf16(text));
    case PropKind::Lines:
      return p.setLines(obj, splitTextLines(utf8ToUtf16(text)));
    case PropKind::Custom:
      return p.customFromText(obj, text);
  }
}

// Each attribute is emitted as ' name="value"' with a leading space, so the result can follow an
// element name directly. A property that base's table also has is compared with base. Any other
// property is written unless it holds its default.
std::string diffText(const TrpComponent& obj, const TrpComponent& base) {
  const PropertyTable& table = obj.ClassInfo().properties();
  const PropertyTable& baseTable = base.ClassInfo().properties();
  const bool sameClass = &table == &baseTable;
  std::string text;
  for (const PropertyInfo* p : table) {
    if (!p->stored) continue;
    if (sameClass || propertyIndex(baseTable, p->name) >= 0) {
      if (propertyEquals(*p, obj, base)) continue;
    } else if (propertyIsDefault(*p, obj)) {
      continue;
    }
    text += ' ';
    text += p->name;
    text += "=\"";
    appendXmlEscaped(text, propertyToText(*p, obj));
    text += '"';
  }
  return text;
}

}  // namespace pedido
