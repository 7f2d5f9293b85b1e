#include "platform/fonts/TextShaper.h"

#include <gtest/gtest.h>

#include "platform/fonts/FontService.h"

namespace pedido {
namespace {

constexpr uint32_t kLatin = 0x4C61746E;   // 'Latn'
constexpr uint32_t kHebrew = 0x48656272;  // 'Hebr'

const FontFace& arial() { return *FontService::instance().findFace("Arial", false, false); }

std::vector<int32_t> advances(const ShapedRun& run) {
  std::vector<int32_t> out;
  for (const auto& g : run.glyphs) out.push_back(g.advance);
  return out;
}

TEST(TextShaper, LatinTextIsOneGlyphPerCharacterAtTheThousandEm) {
  EXPECT_TRUE(shapeText(arial(), u"", false).empty());

  const auto runs = shapeText(arial(), u"A\u00F1o fi AV", false);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].script, kLatin);
  EXPECT_EQ(runs[0].level, 0);
  EXPECT_EQ(runs[0].length, 9u);
  // No ligature for "fi" and no kerning for "AV": Arial's own widths, one per character.
  EXPECT_EQ(advances(runs[0]), (std::vector<int32_t>{667, 556, 556, 278, 278, 222, 278, 667, 667}));
  for (uint32_t k = 0; k < runs[0].glyphs.size(); ++k) EXPECT_EQ(runs[0].glyphs[k].cluster, k);
  EXPECT_EQ(runs[0].glyphs[0].glyphId, 36);  // Arial's glyph order: A is 36
}

TEST(TextShaper, RunsComeInVisualOrderWithRightToLeftGlyphsReversed) {
  // "ab ALEF BET GIMEL cd" in a left-to-right paragraph: three runs, Hebrew in the middle.
  const auto runs = shapeText(arial(), u"ab \u05D0\u05D1\u05D2 cd", false);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].script, kLatin);
  EXPECT_EQ(runs[1].script, kHebrew);
  EXPECT_TRUE(runs[1].rightToLeft());
  EXPECT_EQ(runs[1].start, 3u);
  EXPECT_EQ(runs[1].length, 3u);
  ASSERT_EQ(runs[1].glyphs.size(), 3u);
  EXPECT_EQ(runs[1].glyphs[0].cluster, 5u);  // the logically last letter comes first
  EXPECT_EQ(runs[1].glyphs[2].cluster, 3u);

  // In a right-to-left paragraph the same runs come in the opposite order.
  const auto rtl = shapeText(arial(), u"\u05D0\u05D1 ab", true);
  ASSERT_EQ(rtl.size(), 2u);
  EXPECT_EQ(rtl[0].script, kLatin);
  EXPECT_EQ(rtl[0].level, 2);
  EXPECT_EQ(rtl[1].level, 1);
}

TEST(TextShaper, CombiningMarkIsADiacriticWithAnOffset) {
  const auto runs = shapeText(arial(), u"x\u0301", false);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].glyphs.size(), 2u);
  EXPECT_FALSE(runs[0].glyphs[0].diacritic);
  EXPECT_TRUE(runs[0].glyphs[1].diacritic);
  EXPECT_EQ(runs[0].glyphs[1].advance, 0);
  EXPECT_NE(runs[0].glyphs[1].xOffset, 0);
}

}  // namespace
}  // namespace pedido
