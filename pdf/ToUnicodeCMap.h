#pragma once

#include <span>
#include <string>
#include <string_view>

namespace pedido {

// The body of a font's ToUnicode map: one "bfchar" entry per used glyph, in order of first
// use, mapping the glyph id (the character code of an Identity-H font) to its UTF-16 value.
// `fontName` is the font's PDF name; its commas become "+" in the map's name. Every line ends
// with CR LF. `glyphs` and `unicodes` run in parallel.
std::string ToUnicodeCMap(std::string_view fontName, std::span<const int> glyphs,
                          std::span<const int> unicodes);

}  // namespace pedido
