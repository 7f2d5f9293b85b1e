#pragma once

#include <string_view>
#include <vector>

#include "platform/fonts/FontFace.h"
#include "platform/fonts/FontTypes.h"

namespace pedido {

// Shapes a line of text with one face, in four steps: split it into runs of one script and
// one bidi embedding level (the paragraph is right-to-left when `rightToLeft`), put the runs
// in visual order, map each run to glyphs, and place them with integer advances and offsets
// at an em of 1000 units. Kerning is off; simple scripts (Latin, Greek, Cyrillic) get one
// glyph per character, without ligatures. The face's shaping data is made once and kept.
std::vector<ShapedRun> shapeText(const FontFace& face, std::u16string_view text, bool rightToLeft);

}  // namespace pedido
