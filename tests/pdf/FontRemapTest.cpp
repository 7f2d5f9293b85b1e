// Lines of text turned into glyphs of a document font: registration order, widths, Unicode
// values, marks, ligatures and Arial's hidden glyph.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "pdf/TrpExportFont.h"
#include "platform/fonts/FontService.h"
#include "tests/pdf/truetype/FontBuilder.h"

namespace pedido {
namespace {

TrpFont fontNamed(const char* name, TFontStyles style = {}) {
  TrpFont font;
  font.Name = name;
  font.Style = style;
  return font;
}

// A shaper that gives fixed glyphs per character (one glyph each unless `glyphsFor` says
// otherwise) with an advance that depends on whether the character stands alone.
struct FakeShaper {
  std::function<std::vector<ShapedGlyph>(std::u16string_view)> glyphsFor;
  bool rtl = false;
  std::vector<ShapedRun> operator()(std::u16string_view text, bool rightToLeft) const {
    ShapedRun run;
    run.length = static_cast<uint32_t>(text.size());
    run.level = rtl && rightToLeft ? 1 : 0;
    run.glyphs = glyphsFor(text);
    return {run};
  }
};

ShapedGlyph glyph(uint16_t id, int advance, int xOffset = 0, bool diacritic = false) {
  ShapedGlyph g;
  g.glyphId = id;
  g.advance = advance;
  g.xOffset = xOffset;
  g.diacritic = diacritic;
  return g;
}

// A small face whose family is `family`, with glyph ids up to 700, written where the font
// service can open it.
std::shared_ptr<const FontFace> syntheticFace(const std::u16string& family,
                                              int16_t indexToLocFormat = 0) {
  using namespace truetype::test;
  FontRecipe recipe;
  recipe.glyphs.resize(700);
  recipe.glyphs[3] = simpleGlyph();
  recipe.advances.assign(700, 500);
  recipe.names = {{1, family}, {4, family}};
  recipe.indexToLocFormat = indexToLocFormat;
  const auto dir = std::filesystem::path(PEDIDOPDF_BINARY_DIR) / "test-output" / "pdf";
  std::filesystem::create_directories(dir);
  const auto path = dir / ("synthetic-" + std::to_string(family.size()) + "-" +
                           std::to_string(indexToLocFormat) + ".ttf");
  const ByteVec bytes = buildFont(recipe);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  return FontService::instance().openFile(path.string(), 0);
}

TEST(FontRemap, RealFaceRegistersGlyphsInOrderOfFirstUse) {
  TrpExportFont font(fontNamed("Arial"));
  const FontFace& face = font.Face();
  const int T = face.glyphIndex(U'T'), A = face.glyphIndex(U'A'), space = face.glyphIndex(U' ');
  const TRemapedString rs = font.SoftRemapString(u"TA A", false);
  ASSERT_EQ(rs.Data, (std::u16string{char16_t(T), char16_t(A), char16_t(space), char16_t(A)}));
  EXPECT_EQ(font.UsedAlphabet, (std::vector<int>{T, A, space}));
  EXPECT_EQ(font.UsedAlphabetUnicode, (std::vector<int>{'T', 'A', ' '}));
  // Thousandths of an em: Arial's metrics, which its substitute shares.
  EXPECT_EQ(font.Widths, (std::vector<int>{611, 667, 278}));
  EXPECT_EQ(rs.CharWidth, (std::vector<int>{611, 667, 278, 667}));
  EXPECT_EQ(rs.Width, 611 + 667 + 278 + 667);
  EXPECT_EQ(rs.SpacesCount, 1);
  EXPECT_FALSE(rs.IsHasLigatures);

  // Later lines add only what is new; the Spanish letters map to themselves.
  font.SoftRemapString(u"Nº ñÁ€", false);
  EXPECT_EQ(font.UsedAlphabetUnicode,
            (std::vector<int>{'T', 'A', ' ', 'N', 0xBA, 0xF1, 0xC1, 0x20AC}));
  // Glyph 667 of a substitute is an ordinary glyph: only Arial's own face hides it.
  if (face.familyName() == "Arial") {
    GTEST_SKIP() << "a real Arial is installed, which hides its glyph 667 (the synthetic faces "
                    "of Glyph667IsHiddenOnlyInArialsOwnFace show both cases)";
  }
  EXPECT_EQ(font.SoftRemapString(u"\u029B", false, true).Data, u"\u029B");
  EXPECT_EQ(font.UsedAlphabet.back(), 667);
}

TEST(FontRemap, EmptyLineRegistersNothingAndSpacesCountAllFour) {
  TrpExportFont font(fontNamed("Arial"));
  const TRemapedString empty = font.SoftRemapString(u"", false);
  EXPECT_TRUE(empty.Data.empty());
  EXPECT_EQ(empty.Width, 0);
  EXPECT_TRUE(font.UsedAlphabet.empty());

  const TRemapedString rs = font.SoftRemapString(u"a b\u00A0c\u202Fd\u2060e-f\tg", false);
  EXPECT_EQ(rs.SpacesCount, 4);
  EXPECT_EQ(rs.IsSpace, (std::vector<bool>{0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0}));
}

TEST(FontRemap, Glyph667IsHiddenOnlyInArialsOwnFace) {
  // Both faces shape "xyz" to glyphs 36, 667 and 37.
  const FakeShaper shaper{[](std::u16string_view text) {
    std::vector<ShapedGlyph> glyphs;
    for (char16_t c : text) glyphs.push_back(glyph(c == u'y' ? 667 : c - u'x' + 36, 500));
    return glyphs;
  }};
  const struct {
    std::u16string family;
    std::u16string data;
    std::vector<int> used;
  } cases[] = {
      {u"Arial", u"\x24\x26", {36, 38}},
      {u"Liberation Sans", u"\x24\x029B\x26", {36, 667, 38}},
  };
  for (const auto& c : cases) {
    TrpExportFont font(fontNamed("Arial"), syntheticFace(c.family));
    font.Shaper = shaper;
    const TRemapedString rs = font.SoftRemapString(u"xyz", false);
    EXPECT_EQ(rs.Data, c.data);
    EXPECT_EQ(font.UsedAlphabet, c.used);
    // Its advance still counts.
    EXPECT_EQ(rs.Width, 1500);
    EXPECT_EQ(rs.CharWidth, (std::vector<int>{500, 500, 500}));
  }
}

TEST(FontRemap, AFontFileTheSubsetterCannotReadIsAClearError) {
  std::shared_ptr<const FontFace> face;
  try {
    face = syntheticFace(u"Broken", 2);
  } catch (const EFontError&) {
    GTEST_SKIP() << "the font service already refuses the file";
  }
  TrpExportFont font(fontNamed("Broken"), face);
  font.Shaper = FakeShaper{[](std::u16string_view) { return std::vector{glyph(3, 500)}; }};
  try {
    font.SoftRemapString(u"x", false);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.message().rfind("Unsupported Index to Location format", 0), 0u) << e.message();
  }
}

TEST(FontRemap, SingleCharacterWidthFacesKeepTheWidthAGlyphHasAlone) {
  // 'A' is 700 wide alone and 600 next to another letter.
  const FakeShaper shaper{[](std::u16string_view text) {
    std::vector<ShapedGlyph> glyphs;
    for (char16_t c : text) glyphs.push_back(glyph(c - u'A' + 36, text.size() == 1 ? 700 : 600));
    return glyphs;
  }};
  const struct {
    const char* face;
    std::vector<int> widths;
    int lineWidth;
  } cases[] = {
      {"Arial", {700, 700}, 1400},  // in the feature table
      {"Verdana", {600}, 1200},     // not in it: contextual widths
  };
  for (const auto& c : cases) {
    TrpExportFont font(fontNamed(c.face));
    font.Shaper = shaper;
    const TRemapedString rs = font.SoftRemapString(u"AB", false);
    EXPECT_EQ(rs.Width, c.lineWidth) << c.face;
    EXPECT_EQ(font.Widths.front(), c.widths.front()) << c.face;
  }
}

TEST(FontRemap, MarksDrawOverTheGlyphBefore) {
  TrpExportFont font(fontNamed("Verdana"));
  font.Shaper = FakeShaper{[](std::u16string_view) {
    return std::vector<ShapedGlyph>{glyph(72, 556), glyph(771, 0, -300, true), glyph(73, 556)};
  }};
  const TRemapedString rs = font.SoftRemapString(u"e\u0301f", false);
  EXPECT_TRUE(font.FLigatureFound);
  EXPECT_EQ(rs.CharWidth, (std::vector<int>{556, -1, 556}));
  EXPECT_EQ(rs.Width, 1112);
  EXPECT_EQ(font.Widths, (std::vector<int>{556, -1, 556}));
}

TEST(FontRemap, LigaturesOfLigatureFreeFacesBecomeSeparateCharacters) {
  // "fi" shapes to one ligature glyph, each letter alone to its own glyph.
  const FakeShaper shaper{[](std::u16string_view text) {
    if (text == u"fi") return std::vector<ShapedGlyph>{glyph(1000, 550)};
    return std::vector<ShapedGlyph>{glyph(text[0] == u'f' ? 73 : 76, text[0] == u'f' ? 300 : 250)};
  }};
  TrpExportFont free(fontNamed("Calibri"));
  free.Shaper = shaper;
  const TRemapedString separate = free.SoftRemapString(u"fi", false);
  EXPECT_EQ(separate.Data, u"\x49\x4C");
  EXPECT_EQ(separate.Width, 550);
  EXPECT_FALSE(separate.IsHasLigatures);

  TrpExportFont ligating(fontNamed("Verdana"));
  ligating.Shaper = shaper;
  const TRemapedString joined = ligating.SoftRemapString(u"fi", false);
  EXPECT_EQ(joined.Data, u"\x03E8");
  EXPECT_TRUE(joined.IsHasLigatures);
  // A ligature stands for no single character: the face's default character.
  EXPECT_EQ(ligating.UsedAlphabetUnicode.back(), ligating.Metrics().defaultChar);
}

TEST(FontRemap, RightToLeftSlotsRunFromTheEnd) {
  TrpExportFont font(fontNamed("Verdana"));
  font.Shaper = FakeShaper{[](std::u16string_view text) {
                             std::vector<ShapedGlyph> glyphs;
                             for (size_t i = text.size(); i-- > 0;)
                               glyphs.push_back(glyph(text[i], 100 * (text[i] - u'0')));
                             return glyphs;
                           },
                           true};
  const TRemapedString rs = font.SoftRemapString(u"123", true);
  EXPECT_EQ(rs.Data, u"321");
  EXPECT_EQ(rs.CharWidth, (std::vector<int>{100, 200, 300}));
  // Glyphs come in display order; each maps back to the character of its slot.
  EXPECT_EQ(font.UsedAlphabet, (std::vector<int>{'3', '2', '1'}));
  EXPECT_EQ(font.UsedAlphabetUnicode, (std::vector<int>{'3', '2', '1'}));
}

}  // namespace
}  // namespace pedido
