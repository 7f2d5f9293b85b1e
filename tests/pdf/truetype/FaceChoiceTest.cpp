// Choosing the face of a file for a font's face name and style.

#include <gtest/gtest.h>

#include "pdf/truetype/TrueTypeCollection.h"
#include "tests/pdf/truetype/FontBuilder.h"

namespace pedido::truetype {
namespace {

using namespace test;

std::vector<Table> namedFace(std::u16string full, std::u16string family) {
  FontRecipe r;
  r.glyphs = {simpleGlyph()};
  r.advances = {500};
  r.names = {{1, family}, {4, full}};
  return fontTables(r);
}

struct ChoiceCase {
  std::u16string name;
  bool bold, italic;
  std::size_t face;
  std::u16string substitution;
};

TEST(FaceChoice, ByFullNameFamilyNameAndAlias) {
  const ByteVec file = buildCollection(
      {namedFace(u"Alpha", u"Alpha"), namedFace(u"Beta Bold", u"Beta"),
       namedFace(u"MS Gothic", u"MS Gothic"), namedFace(u"Gamma Sans Regular", u"Gamma Sans")});
  const ChoiceCase cases[] = {
      {u"Beta", true, false, 1, u""},                   // full name with the style suffix
      {u"Beta", false, false, 1, u""},                  // family name
      {u"Gamma Sans", false, false, 3, u""},            // family name
      {u"ＭＳ ゴシック", true, false, 2, u""},          // alias, which takes no suffix
      {u"@ＭＳ ゴシック", false, false, 2, u""},        // alias of the name without '@'
      {u"@Beta", true, false, 1, u""},                  // name without '@', with suffix
      {u"beta", true, false, 0, u"beta Bold - Alpha"},  // names compare with case
      {u"Alpha", true, true, 0, u"Alpha Bold Italic - Alpha"},
  };
  for (const ChoiceCase& c : cases) {
    TrueTypeCollection fonts;
    fonts.Initialize(file);
    const TrueTypeFont* face = fonts.LoadFont(c.name, c.bold, c.italic);
    const std::string label(c.name.begin(), c.name.end());  // enough to tell the cases apart
    EXPECT_EQ(face, fonts.fonts_collection[c.face].get()) << label;
    EXPECT_EQ(face->FSubstitutionName, c.substitution) << label;
  }
}

TEST(FaceChoice, FaceWithoutNamesMatchesNothing) {
  TrueTypeCollection fonts;
  fonts.Initialize(buildCollection({namedFace(u"", u""), namedFace(u"Delta", u"Delta")}));
  EXPECT_EQ(fonts.LoadFont(u"Delta", false, false), fonts.fonts_collection[1].get());
}

TEST(FaceChoice, NameLookupPrefersTheWantedRecord) {
  FontRecipe r;
  r.glyphs = {simpleGlyph()};
  r.advances = {500};
  r.names = {{1, u"Fam A"}, {4, u"Full"}, {1, u"Fam B"}, {1, u"Fam C"}};
  TrueTypeCollection fonts;
  fonts.Initialize(buildFont(r));
  TrueTypeFont* face = fonts.LoadFont(u"Full", false, false);
  EXPECT_EQ(face->GetName(1), u"Fam A");            // first record
  EXPECT_EQ(face->GetName(1, u"fam b"), u"Fam B");  // equal ignoring case
  EXPECT_EQ(face->GetName(1, u"none"), u"Fam C");   // otherwise the last
  EXPECT_EQ(face->GetName(6), u"");
}

}  // namespace
}  // namespace pedido::truetype
