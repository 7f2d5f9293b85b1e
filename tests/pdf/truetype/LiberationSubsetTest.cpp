// Reduction of a real face: Liberation Sans, long 'loca', 2620 glyphs, 'post' 2.0 with names.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "pdf/truetype/TrueTypeCollection.h"
#include "tests/pdf/truetype/FontBuilder.h"
#include "tests/pdf/truetype/FontTools.h"

namespace pedido::truetype {
namespace {

using namespace test;

// Read from the system font directory; SetUp skips every test when the file is absent.
const std::string kRegular = kLiberationDir + "LiberationSans-Regular.ttf";

// Glyph ranges of a font by its own long-format 'loca'.
std::vector<std::pair<std::uint32_t, std::uint32_t>> glyphRanges(const ByteVec& font) {
  const auto dir = readDirectory(font);
  const Record* loca = findRecord(dir, "loca");
  std::vector<std::pair<std::uint32_t, std::uint32_t>> ranges;
  // Each long 'loca' entry is 4 bytes and glyph i spans entries i and i+1, so n+1 entries give n
  // ranges, relative to the start of 'glyf'.
  for (std::uint32_t i = 0; i + 4 < loca->length + 0u; i += 4) {
    ranges.emplace_back(get32(font, loca->offset + i), get32(font, loca->offset + i + 4));
  }
  return ranges;
}

class LiberationSubset : public ::testing::Test {
 protected:
  void SetUp() override {
    source = readFile(kRegular);
    // GTEST_SKIP returns from SetUp, so a missing file skips the test body and never reaches
    // Initialize.
    if (source.empty()) GTEST_SKIP() << "missing " << kRegular;
    fonts.Initialize(source);
    // The face is owned by `fonts`, so the pointer stays valid for the fixture's life.
    face = fonts.LoadFont(u"Liberation Sans", false, false);
    ASSERT_NE(face, nullptr);
  }

  ByteVec pack(std::vector<std::uint16_t> glyphs) { return fonts.PackFont(*face, glyphs); }

  ByteVec source;
  TrueTypeCollection fonts;
  TrueTypeFont* face = nullptr;
};

TEST_F(LiberationSubset, KeepsOnlyTheUsedGlyphsUnderTheirIds) {
  // The list is unsorted and names 3 twice; Indices below comes out sorted with each id once.
  const ByteVec out = pack({68, 3, 36, 3});
  EXPECT_TRUE(face->FSubstitutionName.empty());

  const auto before = glyphRanges(source);
  const auto after = glyphRanges(out);
  // Equal range counts mean 'loca' still has an entry for every id, so glyphs keep their ids.
  ASSERT_EQ(after.size(), before.size());
  const auto srcDir = readDirectory(source);
  const auto outDir = readDirectory(out);
  const Record* srcGlyf = findRecord(srcDir, "glyf");
  const Record* outGlyf = findRecord(outDir, "glyf");
  std::uint32_t total = 0;
  for (std::uint32_t g = 0; g < after.size(); ++g) {
    const auto [start, end] = after[g];
    const std::uint32_t length = end - start;
    if (g == 36 || g == 68) {
      ASSERT_EQ(length, before[g].second - before[g].first) << g;
      EXPECT_TRUE(std::equal(out.begin() + outGlyf->offset + start,
                             out.begin() + outGlyf->offset + end,
                             source.begin() + srcGlyf->offset + before[g].first))
          << g;
    } else {
      EXPECT_EQ(length, 0u) << "glyph " << g;  // 0 and the space (3) included
    }
    total += length;
  }
  // 'glyf' holds exactly the kept outlines back to back, with no bytes for the dropped ids.
  EXPECT_EQ(outGlyf->length, total);

  // maxp still counts every glyph; the reduced font is far smaller.
  EXPECT_EQ(get16(out, findRecord(outDir, "maxp")->offset + 4), 2620);
  EXPECT_LT(out.size(), source.size() / 2);

  // Widths are advance * 1000 / 2048, truncated; ids never kept have none.
  EXPECT_EQ(face->get_GlyphWidth(36), 1366 * 1000 / 2048);
  EXPECT_EQ(face->get_GlyphWidth(3), 569 * 1000 / 2048);
  EXPECT_EQ(face->get_GlyphWidth(68), 1139 * 1000 / 2048);
  EXPECT_EQ(face->get_GlyphWidth(37), 0);
  EXPECT_EQ(face->Indices, (std::vector<std::uint16_t>{3, 36, 68}));
}

TEST_F(LiberationSubset, WritesAConsistentFontFile) {
  const ByteVec out = pack({3, 36, 68});
  EXPECT_EQ(sum32(out, 0, out.size()), 0xB1B0AFBAu);

  const auto srcDir = readDirectory(source);
  const auto dir = readDirectory(out);
  // The source has none of the skipped tables: same tables, same header.
  ASSERT_EQ(dir.size(), srcDir.size());
  // Bytes 4-11 hold numTables, searchRange, entrySelector and rangeShift, so equal bytes confirm
  // the same table count.
  EXPECT_TRUE(std::equal(out.begin() + 4, out.begin() + 12, source.begin() + 4));
  for (std::size_t i = 1; i < dir.size(); ++i) EXPECT_LT(dir[i - 1].tag, dir[i].tag);

  auto byOffset = [](std::vector<Record> r) {
    std::sort(r.begin(), r.end(), [](auto& a, auto& b) { return a.offset < b.offset; });
    std::vector<std::string> tags;
    for (auto& x : r) tags.push_back(x.tag);
    return tags;
  };
  EXPECT_EQ(byOffset(dir), byOffset(srcDir));

  // The first table must start right after the 12-byte header and 16-byte records, each next one
  // at the previous end rounded up to four, and the file ends at the last padded end.
  std::uint32_t end = 12 + 16 * dir.size();
  std::vector<Record> laid = dir;
  std::sort(laid.begin(), laid.end(), [](auto& a, auto& b) { return a.offset < b.offset; });
  for (const Record& r : laid) {
    EXPECT_EQ(r.offset, end) << r.tag;  // packed, each on a 4-byte boundary
    end = (r.offset + r.length + 3) & ~3u;
    if (r.tag == "head") continue;  // sums its adjustment as 0
    EXPECT_EQ(r.checkSum, sum32(out, r.offset, r.length)) << r.tag;
  }
  EXPECT_EQ(end, out.size());

  // 'post' becomes its 3.0 header; 'prep' keeps its own (unaligned) length and bytes.
  const Record* post = findRecord(dir, "post");
  EXPECT_EQ(post->length, 32u);
  EXPECT_EQ(get32(out, post->offset), 0x00030000u);
  const Record* srcPost = findRecord(srcDir, "post");
  // Bytes 4-31 of the source's 'post' header are copied; only the version changes and whatever
  // followed the header is dropped.
  EXPECT_TRUE(std::equal(out.begin() + post->offset + 4, out.begin() + post->offset + 32,
                         source.begin() + srcPost->offset + 4));
  const Record* prep = findRecord(dir, "prep");
  EXPECT_EQ(prep->length, findRecord(srcDir, "prep")->length);
  // A length of 3 mod 4 shows the record keeps the true length while padding only goes between
  // tables.
  EXPECT_EQ(prep->length % 4, 3u);
}

TEST_F(LiberationSubset, CompositeKeepsItsComponents) {
  const std::uint16_t aacute = face->cmap_table->glyphIndex(u'\u00C1');
  // 131 is the id this file's cmap gives U+00C1.
  ASSERT_EQ(aacute, 131);
  const ByteVec out = pack({aacute});
  // A (36) and the capital acute (2335) are drawn by Aacute though never used alone.
  EXPECT_EQ(face->Indices, (std::vector<std::uint16_t>{36, 2335, 131}));
  const auto ranges = glyphRanges(out);
  for (std::uint16_t g : {36, 2335, 131}) EXPECT_GT(ranges[g].second, ranges[g].first) << g;
  // Glyph 37, next to A but never used, stays empty.
  EXPECT_EQ(ranges[37].second, ranges[37].first);
  // Its width equals A's, 1366 units at 2048 per em.
  EXPECT_EQ(face->get_GlyphWidth(131), 1366 * 1000 / 2048);
}

TEST_F(LiberationSubset, ReaderAcceptsTheResult) {
  if (!fontToolsAvailable()) GTEST_SKIP() << "python3 fontTools not installed";
  const ByteVec out = pack({3, 36, 68, 131});
  const std::string path = tempPath("liberation-subset.ttf");
  writeFile(path, out);
  // The kept list given to the checker adds the component 2335, which pack was not given, and
  // leaves out the space 3.
  EXPECT_EQ(runFontTools(path, kRegular, 0, {36, 68, 131, 2335}), "ok");
}

}  // namespace
}  // namespace pedido::truetype
