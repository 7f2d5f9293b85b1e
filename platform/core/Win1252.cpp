/*
 * Converts between UTF-16 and Windows-1252 one character per byte: values below 0x80 and from 0xA0
 * to 0xFF are the same in both, and only 0x80 to 0x9F go through the 32-entry table, so decoding
 * never fails while encoding gives up at the first character that has no byte.
 */
#include "platform/core/Win1252.h"

#include <array>
#include <cstdint>

namespace pedido {

namespace {

// 0x80..0x9F; the rest of the code page is ISO 8859-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

}  // namespace

std::optional<char> win1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // Linear search: a character found at table index i becomes byte 0x80 + i.
  for (size_t i = 0; i < kHighControls.size(); ++i)
    if (kHighControls[i] == c) return static_cast<char>(0x80 + i);
  return std::nullopt;
}

std::u16string decodeWin1252(std::string_view bytes) {
  std::u16string out;
  out.resize(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) {
    const uint8_t b = static_cast<uint8_t>(bytes[i]);
    out[i] = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : static_cast<char16_t>(b);
  }
  return out;
}

std::optional<std::string> encodeWin1252(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) {
    const std::optional<char> b = win1252Byte(c);
    if (!b) return std::nullopt;
    out.push_back(*b);
  }
  return out;
}

}  // namespace pedido
