// Character lookups in the Windows Unicode subtable of 'cmap', and reductions that never depend
// on it: the writer takes glyph ids from shaping, so no cmap can fail an export.

#include <gtest/gtest.h>

#include "pdf/truetype/TrueTypeCollection.h"
#include "pdf/truetype/TrueTypeError.h"
#include "tests/pdf/truetype/FontBuilder.h"

namespace pedido::truetype {
namespace {

using namespace test;

// A 'cmap' whose only record is (3,1), pointing at `subtable` right after the header.
Table cmapTable(const ByteVec& subtable) {
  ByteVec t;
  for (int v : {0, 1, 3, 1}) put16(t, v);
  put32(t, 12);
  t.insert(t.end(), subtable.begin(), subtable.end());
  return {"cmap", t};
}

ByteVec subtableHeader(std::uint16_t format, std::size_t length) {
  ByteVec s;
  put16(s, format);
  put16(s, std::uint32_t(length));
  put16(s, 0);  // language
  return s;
}

// 'A' (and only it, among the codes below 256) maps to glyph 36.
ByteVec byteEncoding() {
  ByteVec s = subtableHeader(0, 262);
  s.resize(262, 0);
  s[6 + 'A'] = 36;
  return s;
}

// One-byte codes 0x20-0x22 through sub-header 0 (glyphs 10, 11 and 0), byte 0x01 leads the
// two-byte codes 0x0100-0x0101 through sub-header 1 (glyphs 7 and 8, moved by a delta of 5).
ByteVec highByteMapping() {
  ByteVec s = subtableHeader(2, 6 + 512 + 16 + 10);
  for (int high = 0; high < 256; ++high) put16(s, high == 1 ? 8 : 0);
  // firstCode, entryCount, idDelta, idRangeOffset (from the field to the glyph array part)
  for (int v : {0x20, 3, 0, 10}) put16(s, v);
  for (int v : {0x00, 2, 5, 8}) put16(s, v);
  for (int g : {10, 11, 0, 7, 8}) put16(s, g);
  return s;
}

// 'A'-'C' by delta, 'a'-'b' through the glyph array, then the closing 0xFFFF segment.
ByteVec segmentMapping() {
  ByteVec s = subtableHeader(4, 0);
  for (int v : {6, 4, 1, 2}) put16(s, v);  // segCountX2, searchRange, entrySelector, rangeShift
  for (int v : {int('C'), int('b'), 0xFFFF}) put16(s, v);
  put16(s, 0);  // reserved pad
  for (int v : {int('A'), int('a'), 0xFFFF}) put16(s, v);
  for (int v : {36 - 'A', 0, 1}) put16(s, std::uint16_t(v));
  for (int v : {0, 4, 0}) put16(s, v);  // 'a' -> the first glyph array entry
  for (int g : {68, 0}) put16(s, g);
  set16(s, 2, std::uint32_t(s.size()));
  return s;
}

// 'A'-'C' to glyphs 36-38.
ByteVec trimmedTable() {
  ByteVec s = subtableHeader(6, 16);
  for (int v : {int('A'), 3, 36, 37, 38}) put16(s, v);
  return s;
}

ByteVec fontWithCmap(const ByteVec& subtable) {
  FontRecipe r;
  r.glyphs = {{}, {}, {}, simpleGlyph()};
  r.advances = {500, 250, 600, 600};
  r.extra.push_back(cmapTable(subtable));
  return buildFont(r);
}

TEST(Cmap, LooksUpCharactersInEachFormat) {
  const struct {
    const char* format;
    ByteVec subtable;
    std::vector<std::pair<char16_t, std::uint16_t>> lookups;
  } cases[] = {
      {"0", byteEncoding(), {{u'A', 36}, {u'B', 0}, {u'\u0141', 0}}},
      {"2",
       highByteMapping(),
       {{u' ', 10},
        {u'!', 11},
        {u'"', 0},  // glyph 0 stays missing
        {u'#', 0},
        {u'\u0001', 0},  // a lead byte alone
        {u'\u0100', 12},
        {u'\u0101', 13},
        {u'\u0102', 0},
        {u'\u0200', 0}}},
      {"4", segmentMapping(), {{u'A', 36}, {u'C', 38}, {u'D', 0}, {u'a', 68}, {u'b', 0}}},
      {"6", trimmedTable(), {{u'@', 0}, {u'A', 36}, {u'C', 38}, {u'D', 0}}},
      {"12 (not read)", subtableHeader(12, 6), {{u'A', 0}}},
  };
  for (const auto& c : cases) {
    TrueTypeCollection fonts;
    fonts.Initialize(fontWithCmap(c.subtable));
    TrueTypeFont* face = fonts.LoadFont(u"Tiny", false, false);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->cmap_table, nullptr);
    for (const auto& [ch, glyph] : c.lookups) {
      EXPECT_EQ(face->cmap_table->glyphIndex(ch), glyph)
          << "format " << c.format << ", U+" << std::hex << int(ch);
    }
  }
}

// Whatever the subtable holds, the face reduces; only a lookup reads the damage.
TEST(Cmap, NoSubtableFailsAReduction) {
  ByteVec pastTheEnd = trimmedTable();
  set16(pastTheEnd, 8, 0x7FFF);  // entryCount far beyond the table
  const ByteVec subtables[] = {byteEncoding(), highByteMapping(), trimmedTable(), pastTheEnd,
                               subtableHeader(8, 6)};
  for (const ByteVec& subtable : subtables) {
    TrueTypeCollection fonts;
    fonts.Initialize(fontWithCmap(subtable));
    TrueTypeFont* face = fonts.LoadFont(u"Tiny", false, false);
    ASSERT_NE(face, nullptr);
    const ByteVec out = fonts.PackFont(*face, std::vector<std::uint16_t>{3});
    EXPECT_EQ(sum32(out, 0, out.size()), 0xB1B0AFBAu) << "format " << get16(subtable, 0);
  }

  TrueTypeCollection fonts;
  fonts.Initialize(fontWithCmap(pastTheEnd));
  TrueTypeFont* face = fonts.LoadFont(u"Tiny", false, false);
  EXPECT_THROW(face->cmap_table->glyphIndex(u'\u7000'), TrueTypeError);
}

}  // namespace
}  // namespace pedido::truetype
