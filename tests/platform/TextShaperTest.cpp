#include "platform/fonts/TextShaper.h"

#include <gtest/gtest.h>

#include "platform/fonts/FontFaceImpl.h"
#include "platform/fonts/FontService.h"
#include "platform/fonts/SimpleGlyphs.h"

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

TEST(TextShaper, SoftHyphenKeepsTheFaceGlyphItIsMeasuredWith) {
  // Not the space glyph the shaper puts in its place: the document's text would then read one
  // of the two characters as the other.
  const auto runs = shapeText(arial(), u"a\u00ADb c", false);
  ASSERT_EQ(runs.size(), 1u);
  ASSERT_EQ(runs[0].glyphs.size(), 5u);
  const ShapedGlyph& shy = runs[0].glyphs[1];
  EXPECT_EQ(shy.cluster, 1u);
  EXPECT_NE(shy.glyphId, runs[0].glyphs[3].glyphId);
  EXPECT_EQ(shy.glyphId, arial().glyphIndex(0x00AD));
  EXPECT_EQ(shy.advance, 333);  // Arial's hyphen width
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

// Everything a shaped line carries, to compare two shapings of it.
std::string describe(const std::vector<ShapedRun>& runs) {
  std::string out;
  for (const auto& r : runs) {
    out += "[" + std::to_string(r.start) + "," + std::to_string(r.length) + " level " +
           std::to_string(r.level) + " script " + std::to_string(r.script) + ":";
    for (const auto& g : r.glyphs) {
      out += " " + std::to_string(g.glyphId) + "/" + std::to_string(g.advance) + "/" +
             std::to_string(g.xOffset) + "/" + std::to_string(g.yOffset) + "@" +
             std::to_string(g.cluster) + (g.diacritic ? "d" : "");
    }
    out += "]";
  }
  return out;
}

// Faces with and without ligatures, marks and kerning in their tables.
const char* const kFaces[] = {"Arial", "Times New Roman", "DejaVu Sans", "DejaVu Serif",
                              "Liberation Mono"};

TEST(TextShaper, FastPathGivesExactlyWhatTheFullPathGives) {
  const std::u16string texts[] = {
      u"Tejido de algod\u00F3n peinado, ancho 150 cm, color n\u00BA 12",
      u"A\u00F1o \u00AA \u20AC 1.234,50 \u00C1\u00C9\u00CD\u00D3\u00DA\u00FC \u00BF? \u00A1!",
      u"office ffi ffl fl fi AV To Wa \uFB01",    // ligature-capable sequences, kerning pairs
      u"x\u0301 e\u0301\u0327 n\u0303o A\u030A",  // combining marks
      u"\u05E9\u05DC\u05D5\u05DD 123 abc",        // Hebrew with numbers and Latin
      u"\u0645\u0631\u062D\u0628\u0627 12.5% \u0661\u0662",  // Arabic, Arabic-Indic digits
      u"a\U0001D400b \U0001F600 \xD83D end",                 // surrogate pairs and a lone half
      u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC "
      u"\u041A\u0438\u0440\u0438\u043B\u043B\u0438\u0446\u0430",
      u"a\u200Db\u200Cc \u00AD d\u2060e\u202Ff\u2009g \u202Bx\u202C \u200Fy",  // format, spaces
      u"1\u20442 \uFF9E 40,00 -- \u2011",
      u"\u0915\u094D\u0937 \u0E17\u0E14 \u4E2D\u6587",
  };
  for (const char* name : kFaces) {
    const FontFace& face = *FontService::instance().findFace(name, false, false);
    for (const auto& text : texts) {
      for (const bool rtl : {false, true}) {
        EXPECT_EQ(describe(shapeText(face, text, rtl)),
                  describe(shapeText(face, text, rtl, ShapingPath::Full)))
            << name << (rtl ? " right-to-left" : "");
      }
    }
  }
}

// Every character a face's table holds, among the others of its block, shaped both ways.
TEST(TextShaper, EveryTableGlyphMatchesTheShaperInContext) {
  for (const char* name : kFaces) {
    const FontFace& face = *FontService::instance().findFace(name, false, false);
    const SimpleGlyphs simple(face.impl().shapingFont(), face.unitsPerEm());
    std::u16string text;
    size_t held = 0;
    for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
      SimpleGlyphs::Glyph glyph;
      if (simple.find(c, HB_SCRIPT_LATIN, glyph) || simple.find(c, HB_SCRIPT_GREEK, glyph) ||
          simple.find(c, HB_SCRIPT_CYRILLIC, glyph) || simple.find(c, HB_SCRIPT_COMMON, glyph)) {
        text += static_cast<char16_t>(c);
        ++held;
      }
      if (text.size() == 48 || (c == 0xFFFF && !text.empty())) {
        EXPECT_EQ(describe(shapeText(face, text, false)),
                  describe(shapeText(face, text, false, ShapingPath::Full)))
            << name;
        text.clear();
      }
    }
    // The table holds the letters of Spanish orders, or the fast path would never be taken.
    EXPECT_GT(held, 150u) << name;
    for (const char16_t c : std::u16string_view(u"Aa\u00F1\u00D1\u00BA\u00AA\u20AC\u00C1 0,.")) {
      SimpleGlyphs::Glyph glyph;
      EXPECT_TRUE(simple.find(c, HB_SCRIPT_LATIN, glyph)) << name << " U+" << std::hex << int(c);
    }
  }
}

}  // namespace
}  // namespace pedido
