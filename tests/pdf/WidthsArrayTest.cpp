#include <gtest/gtest.h>

#include <vector>

#include "pdf/FontWidthsArray.h"

namespace pedido {
namespace {

TEST(FontWidthsArray, GlyphsInOrderOfFirstUse) {
  const struct {
    std::vector<int> glyphs, widths;
    const char* expected;
  } cases[] = {
      {{36, 3}, {667, 278}, "/W [ 36 [667] 3 [278] ]"},
      // T, space, A: the order of first use, not sorted.
      {{55, 3, 36}, {611, 278, 667}, "/W [ 55 [611] 3 [278] 36 [667] ]"},
      // A glyph drawn over the one before it has no advance of its own.
      {{68, 771}, {556, -1}, "/W [ 68 [556] 771 [0] ]"},
      {{}, {}, "/W [ ]"},
  };
  for (const auto& c : cases) EXPECT_EQ(FontWidthsArray(c.glyphs, c.widths), c.expected);
}

}  // namespace
}  // namespace pedido
