// Fonts the writer cannot use fail with the message the user sees; broken bytes give an error,
// never a crash or a read outside the buffer (the sanitizer build checks the sweeps).

#include <gtest/gtest.h>

#include <functional>

#include "pdf/truetype/TrueTypeCollection.h"
#include "pdf/truetype/TrueTypeError.h"
#include "tests/pdf/truetype/FontBuilder.h"

namespace pedido::truetype {
namespace {

using namespace test;

FontRecipe smallFont() {
  FontRecipe r;
  r.glyphs = {simpleGlyph(), {}, simpleGlyph(), compositeGlyph({0, 2})};
  r.advances = {500, 250, 600, 600};
  return r;
}

// Runs the whole use of a font file; the message of the failure, or "" when it went through.
std::string reduce(const ByteVec& file, std::vector<std::uint16_t> used = {0, 1, 2, 3}) {
  try {
    TrueTypeCollection fonts;
    fonts.Initialize(file);
    TrueTypeFont* face = fonts.LoadFont(u"Tiny", false, false);
    if (face) fonts.PackFont(*face, used);
    return "";
  } catch (const TrueTypeError& e) {
    return e.what();
  }
}

ByteVec withTable(const std::string& tag, std::function<void(ByteVec&)> change) {
  auto tables = fontTables(smallFont());
  for (Table& t : tables) {
    if (t.tag == tag) change(t.data);
  }
  return buildSfnt(tables);
}

TEST(CorruptFont, FailsWithTheMessageOfItsFault) {
  auto withoutGlyf = [] {
    auto tables = fontTables(smallFont());
    std::erase_if(tables, [](const Table& t) { return t.tag == "glyf"; });
    return buildSfnt(tables);
  };
  ByteVec badCollection = buildCollection({fontTables(smallFont())});
  badCollection[5] = 3;  // version 3.0
  ByteVec badFaceSignature = buildCollection({fontTables(smallFont())});
  badFaceSignature[16] = 'X';  // the face's own sfnt version
  auto twoHeads = [] {
    auto tables = fontTables(smallFont());
    tables.push_back({"head", ByteVec(32, 0)});
    return buildSfnt(tables);
  };
  ByteVec pastEnd = buildFont(smallFont());
  pastEnd[12 + 8] = 0x7F;  // first table's offset beyond the file

  const std::pair<ByteVec, std::string> cases[] = {
      {ByteVec{'w', 'O', 'F', 'F', 0, 0, 0, 0}, "TrueType font format error"},
      {ByteVec{0, 1, 0}, "TrueType font format error"},
      {badCollection, "Unknown font collection version"},
      {badFaceSignature, "TrueType font format error"},
      {withTable("head", [](ByteVec& t) { set16(t, 50, 2); }),
       "Unsupported Index to Location format"},
      {withoutGlyf(), "Glyph table not found"},
      {pastEnd, "TrueType font format error"},
      {twoHeads(), "TrueType font format error"},
      {withTable("head", [](ByteVec& t) { set16(t, 18, 0); }), "TrueType font format error"},
      {withTable("glyf", [](ByteVec& t) { t.erase(t.end() - 4, t.end()); }),
       "TrueType font format error"},
      // The composite's last record announces one more, past the glyph's end.
      {withTable("glyf", [](ByteVec& t) { set16(t, 60 + 16, 0x0022); }),
       "TrueType font format error"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(reduce(cases[i].first), cases[i].second) << "case " << i;
  }

  // Glyphs 0 and 2 both claim the whole 'glyf' (glyph 1 runs backwards): kept data beyond what
  // the table holds is refused rather than multiplied.
  const ByteVec overlapping = withTable("loca", [](ByteVec& t) {
    const std::uint16_t all = get16(t, t.size() - 2);
    t.clear();
    for (std::uint32_t e : {0u, 1u * all, 0u, 1u * all, 1u * all}) put16(t, e);
  });
  EXPECT_EQ(reduce(overlapping, {0, 2}), "TrueType font format error");
}

TEST(CorruptFont, PostScriptOutlinesGiveNoFace) {
  TrueTypeCollection fonts;
  fonts.Initialize(ByteVec{'O', 'T', 'T', 'O', 0, 0, 0, 0});
  EXPECT_EQ(fonts.LoadFont(u"Tiny", false, false), nullptr);
}

TEST(CorruptFont, EveryTruncationAndByteChangeIsHandled) {
  const ByteVec font = buildFont(smallFont());
  ASSERT_EQ(reduce(font), "");
  for (std::size_t n = 0; n < font.size(); ++n) {
    reduce(ByteVec(font.begin(), font.begin() + n));
    for (std::uint8_t v : {0x00, 0x7F, 0xFF}) {
      ByteVec changed = font;
      changed[n] = v;
      reduce(changed);
    }
  }
}

}  // namespace
}  // namespace pedido::truetype
