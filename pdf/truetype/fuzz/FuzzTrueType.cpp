// Feeds arbitrary bytes through everything the PDF writer does with a font file: parse, choose
// a face, read its names and map, reduce it, read widths. Failures must be TrueTypeError; and
// whatever reduces must sum right and reduce again from its own output.

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "pdf/truetype/TrueTypeCollection.h"
#include "pdf/truetype/TrueTypeError.h"

using namespace pedido::truetype;

namespace {

// The document's glyphs: the first ids (letters of small fonts) and a spread over big ones.
std::vector<std::uint16_t> usedGlyphs() {
  std::vector<std::uint16_t> ids;
  for (std::uint16_t g = 0; g < 48; ++g) ids.push_back(g);
  for (std::uint32_t g = 48; g < 70000; g += 97) ids.push_back(std::uint16_t(g));
  return ids;
}

std::vector<std::uint8_t> reduce(const std::uint8_t* data, std::size_t size, bool bold) {
  TrueTypeCollection fonts;
  fonts.Initialize(data, size);
  TrueTypeFont* face = fonts.LoadFont(u"Liberation Sans", bold, false);
  if (!face) return {};
  face->GetFamilyName();
  face->GetPostScriptName();
  if (face->cmap_table) {
    // One-byte, two-byte and last codes reach every branch of the subtable formats.
    for (char16_t c : {u'A', u'\u0100', u'\uFFFF'}) face->cmap_table->glyphIndex(c);
  }
  const std::vector<std::uint8_t> out = fonts.PackFont(*face, usedGlyphs());
  face->get_GlyphWidth(36);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> out;
  try {
    out = reduce(data, size, size % 2 == 1);
  } catch (const TrueTypeError&) {
    return 0;
  }
  if (out.empty()) return 0;
  std::uint32_t sum = 0;  // the whole font sums to the magic value, as big-endian words
  for (std::size_t i = 0; i < out.size(); ++i) sum += std::uint32_t(out[i]) << (24 - 8 * (i % 4));
  if (sum != 0xB1B0AFBA) std::abort();
  try {
    reduce(out.data(), out.size(), false);
  } catch (const TrueTypeError&) {
    std::abort();  // a reduced font the reader itself refuses
  }
  return 0;
}
