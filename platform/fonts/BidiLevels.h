#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace pedido {

// One character of a line: its code point and where it starts in the UTF-16 text.
struct CodePoint {
  char32_t value;
  uint32_t offset;
};

// The bidi embedding level of every character of a paragraph (`chars`, decoded from `text`);
// odd levels are right-to-left. `rightToLeft` is the paragraph direction. With `quick`, a
// left-to-right paragraph without a character that can raise a level is all level 0 without
// the full analysis, which gives the same.
void bidiLevels(std::u16string_view text, const std::vector<CodePoint>& chars, bool rightToLeft,
                bool quick, std::vector<uint8_t>& levels);

}  // namespace pedido
