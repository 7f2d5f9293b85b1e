#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pedido {

// The order database talks Windows-1252 (lc_ctype WIN1252, or NONE with the same bytes), and
// PDF font names are written in it. The five bytes the code page leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the C1 control of the same value, so every byte survives a round trip.
std::u16string decodeWin1252(std::string_view bytes);

// The bytes of `text` in Windows-1252, or nothing when a character has no byte there: a
// replacement byte such as '?' could match a value it was never meant to.
std::optional<std::string> encodeWin1252(std::u16string_view text);

// The byte of one character, or nothing when the code page has none.
std::optional<char> win1252Byte(char16_t c);

}  // namespace pedido
