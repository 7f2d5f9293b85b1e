/*
 * Checks the text ToUnicodeCMap returns for a font name and two parallel lists, in which glyph i
 * maps to Unicode value i. The output has a fixed CMap frame, the name with its comma turned into
 * a plus, and one bfchar entry per pair in the order given, all in CRLF-ended lines. Tests compare
 * the whole text or search it for fragments.
 */
#include "pdf/ToUnicodeCMap.h"

#include <gtest/gtest.h>

#include <vector>

namespace pedido {
namespace {

// Joins the items with CRLF after each one, the last included, to match the line ends
// ToUnicodeCMap writes; an empty list gives an empty string.
std::string lines(std::initializer_list<const char*> items) {
  std::string text;
  for (const char* item : items) text += std::string(item) + "\r\n";
  return text;
}

// Glyph 1114 is 0x45A and glyph 49 is 0x31, so the entries read <045A> then <0031>. They keep
// vector order, and each glyph is paired by index with its Unicode value.
TEST(ToUnicodeCMap, OneEntryPerGlyphInOrderOfFirstUse) {
  // N then º: glyph 49 before glyph 1114, as first used, not sorted.
  const std::vector<int> glyphs{1114, 49};
  const std::vector<int> unicodes{0xBA, 0x4E};
  EXPECT_EQ(ToUnicodeCMap("Arial,Bold", glyphs, unicodes),
            lines({"/CIDInit /ProcSet findresource begin",
                   "12 dict begin",
                   "begincmap",
                   "/CIDSystemInfo",
                   "<< /Registry (Adobe)",
                   "/Ordering (Identity)",
                   "/Supplement 0",
                   ">> def",
                   "/CMapName /Arial+Bold def",
                   "/CMapType 2 def",
                   "1 begincodespacerange",
                   "<0000> <FFFF>",
                   "endcodespacerange",
                   "2 beginbfchar",
                   "<045A> <00BA>",
                   "<0031> <004E>",
                   "endbfchar",
                   "endcmap",
                   "CMapName currentdict /CMap defineresource pop",
                   "end",
                   "end"}));
}

TEST(ToUnicodeCMap, EveryCommaOfTheNameAndWideValues) {
  const std::vector<int> glyphs{36, 0x12345};
  const std::vector<int> unicodes{0x41, 0x20AC};
  // The five-digit glyph 0x12345 comes out as <12345>, while 36 pads to <0024>; the #20 sequences
  // in the name pass through unchanged.
  const std::string map = ToUnicodeCMap("Times#20New#20Roman,BoldItalic", glyphs, unicodes);
  EXPECT_NE(map.find("/CMapName /Times#20New#20Roman+BoldItalic def\r\n"), std::string::npos);
  // Four digits at least, more when the value needs them; all entries in one block.
  EXPECT_NE(map.find("2 beginbfchar\r\n<0024> <0041>\r\n<12345> <20AC>\r\nendbfchar\r\n"),
            std::string::npos);
}

TEST(ToUnicodeCMap, NoGlyphsGivesAnEmptyBlock) {
  // Empty lists still give a bfchar block, with a count of 0 and no entries.
  EXPECT_NE(ToUnicodeCMap("Arial", {}, {}).find("0 beginbfchar\r\nendbfchar\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace pedido
