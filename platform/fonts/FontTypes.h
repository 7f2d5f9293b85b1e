#pragma once

#include <cstdint>
#include <vector>

namespace pedido {

// Face-wide metrics scaled to an em of 1000 units, rounded to integers (halves away from zero).
// `ascent` and `descent` are the face's cell (OS/2 usWinAscent and usWinDescent, or hhea when
// the face has no OS/2 table); the typographic values come from OS/2 sTypo*.
struct OutlineMetrics {
  int32_t ascent = 0;           // above the baseline, positive
  int32_t descent = 0;          // below the baseline, negative (as a PDF descriptor wants it)
  int32_t cellHeight = 0;       // ascent - descent
  int32_t internalLeading = 0;  // cellHeight - 1000
  int32_t typoAscender = 0;
  int32_t typoDescender = 0;  // negative
  int32_t lineGap = 0;
  int32_t capHeight = 0;  // OS/2 sCapHeight, 0 when the table is too old to have it
  int32_t bboxLeft = 0, bboxBottom = 0, bboxRight = 0, bboxTop = 0;
  int32_t italicAngle = 0;  // tenths of a degree, negative for a face slanted to the right
  int32_t avgCharWidth = 0;
  int32_t maxCharWidth = 0;
  int32_t weight = 400;      // OS/2 usWeightClass
  char16_t defaultChar = 0;  // stands for a glyph that maps to no single character
  bool fixedPitch = false;
  bool isTrueType = false;  // glyf outlines (not CFF)
};

// One glyph of a shaped run. Advances and offsets are integers at an em of 1000 units.
struct ShapedGlyph {
  uint16_t glyphId = 0;
  int32_t advance = 0;
  int32_t xOffset = 0;
  int32_t yOffset = 0;
  uint32_t cluster = 0;    // UTF-16 index, in the shaped string, of the glyph's first character
  bool diacritic = false;  // a combining mark that sits on the glyph before it
};

// A run of one script and one embedding level. Runs come in visual order, and the glyphs of
// a run are in visual order too (a right-to-left run starts with its logically last glyph).
struct ShapedRun {
  uint32_t start = 0;  // UTF-16 range of the run in the shaped string
  uint32_t length = 0;
  uint8_t level = 0;    // bidi embedding level; odd is right-to-left
  uint32_t script = 0;  // ISO 15924 tag as four bytes, 'Latn' = 0x4C61746E
  std::vector<ShapedGlyph> glyphs;

  bool rightToLeft() const { return (level & 1) != 0; }
};

}  // namespace pedido
