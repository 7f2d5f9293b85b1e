#pragma once

#include <string>
#include <vector>

namespace pedido {

// One line of text turned into glyphs of a document font.
struct TRemapedString {
  std::u16string Data;           // glyph ids in display order, one 16-bit unit per glyph
  int Width = 0;                 // sum of the advances, thousandths of an em
  int SpacesCount = 0;           // U+0020, U+00A0, U+202F and U+2060 in the source text
  bool IsValidCharWidth = true;  // every advance was below 65535
  std::vector<int> CharWidth;    // advance of each glyph (-1: no advance of its own)
  bool IsHasLigatures = false;   // the glyph count differs from the character count
  std::vector<bool> IsSpace;     // per source character
};

// The characters that count as spaces of a line.
inline bool isRemapSpace(char16_t c) {
  return c == 0x0020 || c == 0x00A0 || c == 0x202F || c == 0x2060;
}

}  // namespace pedido
