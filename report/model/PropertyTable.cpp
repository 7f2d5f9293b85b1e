#include "report/model/PropertyTable.h"

#include <charconv>
#include <cstring>

#include "platform/core/Utf.h"
#include "report/model/ClassDefinition.h"
#include "report/model/TColor.h"
#include "report/model/TrpComponent.h"

namespace pedido {

namespace {

bool isIntegerKind(PropKind kind) {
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

[[noreturn]] void badValue(const PropertyInfo& p, std::string_view text) {
  throw ETemplateError("Invalid value \"" + std::string(text) + "\" for property " + p.name);
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool parseInt64(std::string_view text, int64_t& value) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

std::string doubleToText(double value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, ec == std::errc() ? end : buffer);
}

struct NamedColor {
  const char* name;
  TColor value;
};
constexpr NamedColor kNamedColors[] = {
    {"clNone", clNone},     {"clDefault", clDefault},
    {"clBlack", clBlack},   {"clWhite", clWhite},
    {"clGray", clGray},     {"clSilver", clSilver},
    {"clRed", clRed},       {"clWindowText", clWindowText},
    {"clWindow", clWindow}, {"clBtnFace", clBtnFace},
};

std::string enumText(const PropertyInfo& p, int64_t value) {
  if (value >= 0 && static_cast<size_t>(value) < p.valueNames.size()) return p.valueNames[value];
  return std::to_string(value);
}

int64_t enumValue(const PropertyInfo& p, std::string_view text) {
  text = trim(text);
  for (size_t i = 0; i < p.valueNames.size(); ++i) {
    if (text == p.valueNames[i]) return static_cast<int64_t>(i);
  }
  int64_t value = 0;
  if (!parseInt64(text, value) || value < 0 || value > 255) badValue(p, text);
  return value;
}

// Varint and value coding of the binary difference records.
void putVarint(std::vector<uint8_t>& out, uint64_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

void putText(std::vector<uint8_t>& out, std::u16string_view text) {
  putVarint(out, text.size());
  const size_t at = out.size();
  out.resize(at + text.size() * 2);
  if (!text.empty()) std::memcpy(out.data() + at, text.data(), text.size() * 2);
}

void putBytes(std::vector<uint8_t>& out, std::string_view text) {
  putVarint(out, text.size());
  out.insert(out.end(), text.begin(), text.end());
}

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
  bool atEnd() const { return p_ == end_; }
  uint64_t varint() {
    uint64_t v = 0;
    for (int shift = 0; shift < 64; shift += 7) {
      need(1);
      const uint8_t b = *p_++;
      v |= static_cast<uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) return v;
    }
    fail();
  }
  double number() {
    need(8);
    double v;
    std::memcpy(&v, p_, 8);
    p_ += 8;
    return v;
  }
  std::u16string text() {
    const uint64_t n = varint();
    if (n > static_cast<uint64_t>(end_ - p_) / 2) fail();
    std::u16string s(n, u'\0');
    if (n != 0) std::memcpy(s.data(), p_, n * 2);
    p_ += n * 2;
    return s;
  }
  std::string_view bytes() {
    const uint64_t n = varint();
    need(n);
    std::string_view s(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }

 private:
  void need(uint64_t n) {
    if (n > static_cast<uint64_t>(end_ - p_)) fail();
  }
  [[noreturn]] static void fail() { throw ETemplateError("Corrupt prepared object record"); }
  const uint8_t* p_;
  const uint8_t* end_;
};

uint64_t zigzag(int64_t v) {
  return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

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

}  // namespace

PropertyTable extendTable(const PropertyTable& base, std::span<const PropertyInfo> own,
                          std::initializer_list<const char*> drop) {
  PropertyTable table;
  table.reserve(base.size() + own.size());
  for (const PropertyInfo* p : base) {
    bool dropped = false;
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

}  // namespace props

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
  if (p.equal != nullptr) return p.equal(a, b);
  if (isIntegerKind(p.kind)) return p.getInt(a) == p.getInt(b);
  switch (p.kind) {
    case PropKind::Double: {
      // Bitwise, so that -0.0 and NaN payloads survive a copy.
      const double x = p.getDouble(a), y = p.getDouble(b);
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
      return p.customFromText(dst, p.customToText(src));
    default:
      return;
  }
}

void resetProperty(const PropertyInfo& p, TrpComponent& obj) {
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
      if (p.kind == PropKind::Integer && (value < INT32_MIN || value > INT32_MAX))
        badValue(p, text);
      return p.setInt(obj, value);
    }
    case PropKind::Boolean: {
      const std::string_view t = trim(text);
      if (sameTextIgnoreCase(t, "True") || t == "1") return p.setInt(obj, 1);
      if (sameTextIgnoreCase(t, "False") || t == "0") return p.setInt(obj, 0);
      badValue(p, text);
    }
    case PropKind::Enum:
      return p.setInt(obj, enumValue(p, text));
    case PropKind::Set: {
      std::string_view rest = trim(text);
      if (rest.size() >= 2 && rest.front() == '[' && rest.back() == ']') {
        rest = rest.substr(1, rest.size() - 2);
      }
      int64_t bits = 0;
      while (!trim(rest).empty()) {
        const size_t comma = rest.find(',');
        const std::string_view item = trim(rest.substr(0, comma));
        const int64_t v = enumValue(p, item);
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
      if (!parseInt64(t, value) || value < INT32_MIN || value > UINT32_MAX) badValue(p, text);
      return p.setInt(obj, static_cast<TColor>(value));
    }
    case PropKind::Double: {
      const std::string_view t = trim(text);
      double value = 0;
      const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
      if (ec != std::errc() || end != t.data() + t.size() || t.empty()) badValue(p, text);
      return p.setDouble(obj, value);
    }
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

void assignProperties(TrpComponent& dst, const TrpComponent& src) {
  const PropertyTable& dstTable = dst.ClassInfo().properties();
  const PropertyTable& srcTable = src.ClassInfo().properties();
  const bool sameClass = &dstTable == &srcTable;
  for (const PropertyInfo* p : dstTable) {
    if (!p->stored) continue;
    if (!sameClass && propertyIndex(srcTable, p->name) < 0) continue;
    copyProperty(*p, dst, src);
  }
}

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

void writeDiff(const TrpComponent& obj, const TrpComponent& base, std::vector<uint8_t>& out) {
  const PropertyTable& table = obj.ClassInfo().properties();
  for (size_t i = 0; i < table.size(); ++i) {
    const PropertyInfo& p = *table[i];
    if (!p.stored || propertyEquals(p, obj, base)) continue;
    putVarint(out, i);
    if (isIntegerKind(p.kind)) {
      putVarint(out, zigzag(p.getInt(obj)));
      continue;
    }
    switch (p.kind) {
      case PropKind::Double: {
        const double v = p.getDouble(obj);
        const size_t at = out.size();
        out.resize(at + 8);
        std::memcpy(out.data() + at, &v, 8);
        break;
      }
      case PropKind::String:
        putBytes(out, p.getString(obj));
        break;
      case PropKind::Text:
        putText(out, p.getText(obj));
        break;
      case PropKind::Lines: {
        const auto& lines = p.getLines(obj);
        putVarint(out, lines.size());
        for (const auto& line : lines) putText(out, line);
        break;
      }
      case PropKind::Custom:
        putBytes(out, p.customToText(obj));
        break;
      default:
        break;
    }
  }
}

namespace {

// Reads the value of one record and sets it.
void applyRecord(const PropertyInfo& p, TrpComponent& obj, Reader& in, size_t size) {
  if (isIntegerKind(p.kind)) return p.setInt(obj, unzigzag(in.varint()));
  switch (p.kind) {
    case PropKind::Double:
      return p.setDouble(obj, in.number());
    case PropKind::String:
      return p.setString(obj, in.bytes());
    case PropKind::Text:
      return p.setText(obj, in.text());
    case PropKind::Lines: {
      const uint64_t n = in.varint();
      if (n > size) throw ETemplateError("Corrupt prepared object record");
      PropertyInfo::Lines lines;
      lines.reserve(n);
      for (uint64_t k = 0; k < n; ++k) lines.push_back(in.text());
      return p.setLines(obj, lines);
    }
    case PropKind::Custom:
      return p.customFromText(obj, in.bytes());
    default:
      return;
  }
}

}  // namespace

void applyDiff(TrpComponent& obj, const uint8_t* data, size_t size) {
  const PropertyTable& table = obj.ClassInfo().properties();
  Reader in(data, size);
  while (!in.atEnd()) {
    const uint64_t index = in.varint();
    if (index >= table.size()) throw ETemplateError("Corrupt prepared object record");
    applyRecord(*table[index], obj, in, size);
  }
}

void assignWithDiff(TrpComponent& obj, const TrpComponent& base, const uint8_t* data, size_t size) {
  const PropertyTable& table = obj.ClassInfo().properties();
  if (&base.ClassInfo().properties() != &table) {
    assignProperties(obj, base);
    return applyDiff(obj, data, size);
  }
  // One walk in table order: a recorded property takes the record's value, any other the
  // base's, so no property is set twice and setters still run in their order.
  Reader in(data, size);
  uint64_t next = in.atEnd() ? table.size() : in.varint();
  for (size_t i = 0; i < table.size(); ++i) {
    const PropertyInfo& p = *table[i];
    if (i == next) {
      applyRecord(p, obj, in, size);
      const uint64_t following = in.atEnd() ? table.size() : in.varint();
      if (following <= next) throw ETemplateError("Corrupt prepared object record");
      next = following;
    } else if (p.stored) {
      copyProperty(p, obj, base);
    }
  }
  if (next < table.size() || !in.atEnd()) throw ETemplateError("Corrupt prepared object record");
}

}  // namespace pedido
