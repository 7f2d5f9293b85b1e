// Reduction rules on small synthetic fonts: widths, composites, both 'loca' formats, the
// tables left out and the directory header.

#include <gtest/gtest.h>

#include "pdf/truetype/TrueTypeCollection.h"
#include "tests/pdf/truetype/FontBuilder.h"
#include "tests/pdf/truetype/FontTools.h"

namespace pedido::truetype {
namespace {

using namespace test;

// Glyph lengths of a reduced font, by its own 'loca'.
std::vector<std::uint32_t> glyphLengths(const ByteVec& font, bool shortLoca) {
  const auto dir = readDirectory(font);
  const Record* loca = findRecord(dir, "loca");
  std::vector<std::uint32_t> entries;
  for (std::uint32_t at = 0; at < loca->length; at += shortLoca ? 2 : 4) {
    entries.push_back(shortLoca ? get16(font, loca->offset + at) * 2u
                                : get32(font, loca->offset + at));
  }
  std::vector<std::uint32_t> lengths;
  for (std::size_t g = 0; g + 1 < entries.size(); ++g)
    lengths.push_back(entries[g + 1] - entries[g]);
  return lengths;
}

// 0: empty at the start of 'glyf'; 1, 2: outlines; 3: empty further on; 4: composite of the
// composite 5, which draws 2; 6: outline. Only glyphs 0-3 have full metrics.
FontRecipe widthsFont(std::int16_t locaFormat) {
  FontRecipe r;
  r.glyphs = {{},           simpleGlyph(),       simpleGlyph(),
              {},           compositeGlyph({5}), compositeGlyph({2}),
              simpleGlyph()};
  r.advances = {100, 200, 300, 400};
  r.unitsPerEm = 2048;
  r.xAvgCharWidth = -1000;
  r.indexToLocFormat = locaFormat;
  return r;
}

class Widths : public ::testing::TestWithParam<std::int16_t> {};

TEST_P(Widths, FollowTheGlyphKindAndKeepNestedComponents) {
  const FontRecipe recipe = widthsFont(GetParam());
  const ByteVec source = buildFont(recipe);
  TrueTypeCollection fonts;
  fonts.Initialize(source);
  TrueTypeFont* face = fonts.LoadFont(u"Tiny", false, false);
  const ByteVec out = fonts.PackFont(*face, std::vector<std::uint16_t>{6, 4, 3, 0});

  // Components come before their composite; nested ones are followed too.
  EXPECT_EQ(face->Indices, (std::vector<std::uint16_t>{0, 3, 5, 2, 4, 6}));
  auto w = [](int units) { return units * 1000 / 2048; };
  EXPECT_EQ(face->get_GlyphWidth(0), -488);    // average width, truncated toward zero
  EXPECT_EQ(face->get_GlyphWidth(3), w(400));  // empty, but not at the start: its advance
  EXPECT_EQ(face->get_GlyphWidth(5), w(400));  // past the full metrics: the last advance
  EXPECT_EQ(face->get_GlyphWidth(2), w(300));
  EXPECT_EQ(face->get_GlyphWidth(6), w(400));
  EXPECT_EQ(face->get_GlyphWidth(1), 0);  // not kept

  const std::vector<std::uint32_t> lengths = glyphLengths(out, GetParam() == 0);
  const std::uint32_t simple = std::uint32_t(simpleGlyph().size());
  EXPECT_EQ(lengths,
            (std::vector<std::uint32_t>{0, 0, simple, 0, std::uint32_t(recipe.glyphs[4].size()),
                                        std::uint32_t(recipe.glyphs[5].size()), simple}));
  EXPECT_EQ(sum32(out, 0, out.size()), 0xB1B0AFBAu);

  // The source stays readable: reducing again gives the same font.
  EXPECT_EQ(fonts.PackFont(*face, std::vector<std::uint16_t>{}), out);

  if (!fontToolsAvailable()) GTEST_SKIP() << "python3 fontTools not installed";
  const std::string src = tempPath("widths-source.ttf"), reduced = tempPath("widths.ttf");
  writeFile(src, source);
  writeFile(reduced, out);
  EXPECT_EQ(runFontTools(reduced, src, 0, {0, 2, 3, 4, 5, 6}), "ok");
}

INSTANTIATE_TEST_SUITE_P(LocaFormats, Widths, ::testing::Values(0, 1));

TEST(Reduction, EmptyGlyph1639HasNoWidth) {
  FontRecipe r;
  r.glyphs.assign(1641, ByteVec{});
  r.glyphs[0] = simpleGlyph();
  r.advances = {500};
  TrueTypeCollection fonts;
  fonts.Initialize(buildFont(r));
  TrueTypeFont* face = fonts.LoadFont(u"Tiny", false, false);
  fonts.PackFont(*face, std::vector<std::uint16_t>{1639, 1640});
  EXPECT_EQ(face->get_GlyphWidth(1639), 0);
  EXPECT_EQ(face->get_GlyphWidth(1640), 500);
}

TEST(Reduction, LeavesOutBitmapsDeviceMetricsAndSignature) {
  FontRecipe r;
  r.glyphs = {simpleGlyph()};
  r.advances = {500};
  for (const char* tag : {"DSIG", "EBDT", "EBLC", "VDMX", "hdmx"})
    r.extra.push_back({tag, ByteVec(8, 1)});
  r.extra.push_back({"zzzz", ByteVec{1, 2, 3, 4, 5}});  // unknown: copied
  TrueTypeCollection fonts;
  fonts.Initialize(buildFont(r));
  const ByteVec out =
      fonts.PackFont(*fonts.LoadFont(u"Tiny", false, false), std::vector<std::uint16_t>{0});

  const auto dir = readDirectory(out);
  ASSERT_EQ(dir.size(), 10u);
  for (const char* tag : {"DSIG", "EBDT", "EBLC", "VDMX", "hdmx"})
    EXPECT_EQ(findRecord(dir, tag), nullptr);
  const Record* unknown = findRecord(dir, "zzzz");
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(unknown->length, 5u);
  // Search fields for 10 tables, not the source's 15.
  EXPECT_EQ(get16(out, 6), 128);
  EXPECT_EQ(get16(out, 8), 3);
  EXPECT_EQ(get16(out, 10), 32);
  EXPECT_EQ(sum32(out, 0, out.size()), 0xB1B0AFBAu);
}

}  // namespace
}  // namespace pedido::truetype
