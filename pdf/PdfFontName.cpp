#include "pdf/PdfFontName.h"

#include <algorithm>

#include "pdf/FontFeatures.h"

namespace pedido {

namespace {

// Characters of Windows-1252 bytes 0x80..0x9F; 0 where the code page has none.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char toByte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] != 0 && kHighControls[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void escapeDelimiters(std::string& name) {
  static constexpr std::pair<char, const char*> kEscapes[] = {
      {' ', "#20"}, {'(', "#28"}, {')', "#29"}, {'%', "#25"}, {'<', "#3C"}, {'>', "#3E"},
      {'[', "#5B"}, {']', "#5D"}, {'{', "#7B"}, {'}', "#7D"}, {'/', "#2F"}};
  for (const auto& [from, to] : kEscapes) {
    std::string out;
    for (const char c : name) {
      if (c == from)
        out += to;
      else
        out += c;
    }
    name = std::move(out);
  }
}

std::string escapeHighBytes(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
      continue;
    }
    out += '#';
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

}  // namespace

std::string toWindows1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char16_t c : text) out += toByte(c);
  return out;
}

std::string GetFontName(std::string_view faceName, std::u16string_view parsedFamily,
                        bool substituted, bool bold, bool italic) {
  const std::string family = toWindows1252(parsedFamily);
  std::string name = isAscii(faceName) ? std::string(faceName) : family;
  if (substituted && !family.empty() && family.find('?') == std::string::npos) name = family;
  escapeDelimiters(name);

  const TFontFeatures& features = FontFeatures(faceName);
  std::string suffix;
  if (bold && !features.BoldSimulated) suffix += "Bold";
  if (italic && !features.ItalicSimulated) suffix += "Italic";
  if (!suffix.empty()) name += "," + suffix;
  return escapeHighBytes(name);
}

}  // namespace pedido
