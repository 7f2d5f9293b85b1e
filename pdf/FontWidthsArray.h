#pragma once

#include <span>
#include <string>

namespace pedido {

// The descendant font's width array on one line, without its line end: "/W [ ", then per used
// glyph in order of first use its id and its width in brackets ("36 [667] "), a glyph with no
// advance of its own (width -1) as "[0]", then "]". `glyphs` and `widths` run in parallel.
std::string FontWidthsArray(std::span<const int> glyphs, std::span<const int> widths);

}  // namespace pedido
