/*
 * Builds a font's PDF name. It picks the requested face name or the embedded face's family
 * (converted to Windows-1252), escapes the delimiters, and appends a style suffix unless the face
 * simulates that style. Bytes above 127 are escaped as "#" and hex last.
 */
#include "pdf/PdfFontName.h"

#include <algorithm>

#include "pdf/FontFeatures.h"
#include "platform/core/Win1252.h"

namespace pedido {

namespace {

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

void escapeDelimiters(std::string& name) {
  static constexpr std::pair<char, const char*> kEscapes[] = {
      {' ', "#20"}, {'(', "#28"}, {')', "#29"}, {'%', "#25"}, {'<', "#3C"}, {'>', "#3E"},
      {'[', "#5B"}, {']', "#5D"}, {'{', "#7B"}, {'}', "#7D"}, {'/', "#2F"}};
  // Each delimiter gets its own pass. No replacement text contains a listed delimiter, so a later
  // pass never rewrites an earlier one's output.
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
  // Each UTF-16 unit yields exactly one byte.
  for (const char16_t c : text) out += win1252Byte(c).value_or('?');
  return out;
}

std::string GetFontName(std::string_view faceName, std::u16string_view parsedFamily,
                        bool substituted, bool bold, bool italic) {
  const std::string family = toWindows1252(parsedFamily);
  std::string name = isAscii(faceName) ? std::string(faceName) : family;
  // A '?' means a character had no Windows-1252 byte, so that family is not used.
  if (substituted && !family.empty() && family.find('?') == std::string::npos) name = family;
  escapeDelimiters(name);

  const TFontFeatures& features = FontFeatures(faceName);
  std::string suffix;
  if (bold && !features.BoldSimulated) suffix += "Bold";
  if (italic && !features.ItalicSimulated) suffix += "Italic";
  if (!suffix.empty()) name += "," + suffix;
  // For example, a byte 0xE9 taken from the family becomes "#E9".
  return escapeHighBytes(name);
}

}  // namespace pedido
