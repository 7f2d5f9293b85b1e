#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/fonts/FontFace.h"
#include "platform/fonts/FontTypes.h"

namespace pedido {

// Any: runs that need no shaping take their glyphs from the face's table of simple glyphs,
// and a left-to-right paragraph without right-to-left characters skips the bidi analysis;
// both give exactly what the full path gives. Full: every step for every run, as a reference.
enum class ShapingPath { Any, Full };

// Shapes a line of text with one face, in four steps: split it into runs of one script and
// one bidi embedding level (the paragraph is right-to-left when `rightToLeft`), put the runs
// in visual order, map each run to glyphs, and place them with integer advances and offsets
// at an em of 1000 units. Kerning is off; simple scripts (Latin, Greek, Cyrillic) get one
// glyph per character, without ligatures. The face's shaping data is made once and kept.
std::vector<ShapedRun> shapeText(const FontFace& face, std::u16string_view text, bool rightToLeft,
                                 ShapingPath path = ShapingPath::Any);

// Working space for shaping, kept by a caller that shapes line after line on one thread at a
// time, so that the buffers are not made again for each line.
class ShapingScratch {
 public:
  ShapingScratch();
  ~ShapingScratch();
  ShapingScratch(const ShapingScratch&) = delete;
  ShapingScratch& operator=(const ShapingScratch&) = delete;
  struct Buffers;
  Buffers& buffers() { return *buffers_; }

 private:
  std::unique_ptr<Buffers> buffers_;
};
std::vector<ShapedRun> shapeText(const FontFace& face, std::u16string_view text, bool rightToLeft,
                                 ShapingPath path, ShapingScratch& scratch);

}  // namespace pedido
