// Faces taken out of collections: the fixture is a collection made by fontTools (two cut-down
// Liberation Sans faces sharing tables), so table offsets count from the collection's start.

#include <gtest/gtest.h>

#include "pdf/truetype/TrueTypeCollection.h"
#include "pdf/truetype/TrueTypeError.h"
#include "tests/pdf/truetype/FontBuilder.h"
#include "tests/pdf/truetype/FontTools.h"

namespace pedido::truetype {
namespace {

using namespace test;

// The fixture lives in the source tree, so its path is built from PEDIDOPDF_SOURCE_DIR rather than
// from the working directory.
const std::string kPair =
    std::string(PEDIDOPDF_SOURCE_DIR) + "/tests/pdf/truetype/fixtures/liberation-pair.ttc";

TEST(Collection, FaceComesOutAsAStandaloneFont) {
  TrueTypeCollection fonts;
  fonts.Initialize(readFile(kPair));
  ASSERT_EQ(fonts.fonts_collection.size(), 2u);

  TrueTypeFont* regular = fonts.LoadFont(u"Liberation Sans", false, false);
  // Asking for the same family with bold set picks the second face; the empty FSubstitutionName
  // below shows it matched without falling back to another face.
  TrueTypeFont* bold = fonts.LoadFont(u"Liberation Sans", true, false);
  EXPECT_EQ(regular, fonts.fonts_collection[0].get());
  ASSERT_EQ(bold, fonts.fonts_collection[1].get());
  EXPECT_TRUE(bold->FSubstitutionName.empty());
  EXPECT_EQ(bold->GetFamilyName(), u"Liberation Sans");
  EXPECT_EQ(bold->GetPostScriptName(), u"LiberationSans-Bold");

  const std::uint16_t aacute = bold->cmap_table->glyphIndex(u'\u00C1');
  // The packed face must start with the single-font version instead of 'ttcf', and every record
  // must lie inside the output, so offsets that counted from the collection's start have been
  // rebased.
  const ByteVec out = fonts.PackFont(*bold, std::vector<std::uint16_t>{aacute});
  EXPECT_EQ(get32(out, 0), 0x00010000u);
  EXPECT_EQ(sum32(out, 0, out.size()), 0xB1B0AFBAu);
  for (const Record& r : readDirectory(out)) EXPECT_LE(r.offset + r.length, out.size()) << r.tag;
  ASSERT_EQ(bold->Indices.size(), 3u);  // Aacute and its two components

  if (!fontToolsAvailable()) GTEST_SKIP() << "python3 fontTools not installed";
  const std::string path = tempPath("pair-bold.ttf");
  writeFile(path, out);
  // The checker is given face index 1 of the collection as its reference, and the ids the packer
  // kept, components included.
  EXPECT_EQ(runFontTools(path, kPair, 1, {bold->Indices.begin(), bold->Indices.end()}), "ok");
}

TEST(Collection, ReadsBothHeaderVersions) {
  FontRecipe a, b;
  a.glyphs = b.glyphs = {simpleGlyph()};
  a.advances = b.advances = {500};
  a.names = {{1, u"First"}, {4, u"First"}};
  b.names = {{1, u"Second"}, {4, u"Second"}};
  // A 2.0 header carries 12 more bytes after the offset list, which buildCollection leaves zero,
  // so every face directory sits 12 bytes later; face 1 must be found and packed either way.
  for (std::uint32_t version : {0x00010000u, 0x00020000u}) {
    TrueTypeCollection fonts;
    fonts.Initialize(buildCollection({fontTables(a), fontTables(b)}, version));
    TrueTypeFont* face = fonts.LoadFont(u"Second", false, false);
    ASSERT_EQ(face, fonts.fonts_collection[1].get()) << std::hex << version;
    const ByteVec out = fonts.PackFont(*face, std::vector<std::uint16_t>{0});
    EXPECT_EQ(sum32(out, 0, out.size()), 0xB1B0AFBAu);
  }
}

}  // namespace
}  // namespace pedido::truetype
