/*
 * Builds small TrueType files byte by byte and reads their directories back. A FontRecipe goes
 * through fontTables into a list of Table blobs in tag order, which a test may change or extend
 * before buildSfnt or buildCollection lays them out. appendDirectory writes the header and records
 * with offsets and checksums, and appendTables must then append the same tables in the same order
 * for those offsets to hold. Numbers are big-endian, and get16, get32 and set16 go through at(),
 * so a reach past the buffer throws std::out_of_range.
 */
#pragma once

// Small synthetic fonts for the tests: a few glyphs, the tables the subsetter reads, and
// whatever extra or broken tables a case needs.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace pedido::truetype::test {

using ByteVec = std::vector<std::uint8_t>;

inline void put16(ByteVec& b, std::uint32_t v) {
  b.push_back(std::uint8_t(v >> 8));
  b.push_back(std::uint8_t(v));
}
inline void put32(ByteVec& b, std::uint32_t v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}
inline std::uint16_t get16(const ByteVec& b, std::size_t at) {
  return std::uint16_t(b.at(at) << 8 | b.at(at + 1));
}
inline std::uint32_t get32(const ByteVec& b, std::size_t at) {
  return std::uint32_t(get16(b, at)) << 16 | get16(b, at + 2);
}
inline void set16(ByteVec& b, std::size_t at, std::uint32_t v) {
  b.at(at) = std::uint8_t(v >> 8);
  b.at(at + 1) = std::uint8_t(v);
}

// Adds the bytes as big-endian 32-bit words counted from `at`, wrapping modulo 2^32; a tail
// shorter than four bytes counts as if zero-padded, e.g. bytes 01 02 03 04 05 sum to 0x06020304.
inline std::uint32_t sum32(const ByteVec& b, std::size_t at, std::size_t length) {
  std::uint32_t s = 0;
  for (std::size_t i = 0; i < length; ++i) s += std::uint32_t(b.at(at + i)) << (24 - 8 * (i % 4));
  return s;
}

// A missing or unreadable file gives an empty vector, which the fixtures check to skip.
inline ByteVec readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return ByteVec(std::istreambuf_iterator<char>(in), {});
}

inline const std::string kLiberationDir = "/usr/share/fonts/truetype/liberation2/";

struct Table {
  std::string tag;
  ByteVec data;
};

// One directory record as read back from a font file.
struct Record {
  std::string tag;
  std::uint32_t checkSum, offset, length;
};

// Reads numTables at at+4 and the 16-byte records after the 12-byte header; `at` allows reading a
// face directory inside a collection, and offsets come back unchanged, relative to the file's
// start.
inline std::vector<Record> readDirectory(const ByteVec& font, std::size_t at = 0) {
  std::vector<Record> records;
  for (std::uint16_t i = 0; i < get16(font, at + 4); ++i) {
    const std::size_t r = at + 12 + 16 * i;
    records.push_back({std::string(font.begin() + r, font.begin() + r + 4), get32(font, r + 4),
                       get32(font, r + 8), get32(font, r + 12)});
  }
  return records;
}

// The returned pointer is only valid while `records` lives; nullptr when no record has the tag.
inline const Record* findRecord(const std::vector<Record>& records, const std::string& tag) {
  for (const Record& r : records) {
    if (r.tag == tag) return &r;
  }
  return nullptr;
}

// Directory header and records for `tables` laid out from `tableStart`, in the given order.
inline void appendDirectory(ByteVec& out, const std::vector<Table>& tables, std::size_t tableStart,
                            std::uint32_t version = 0x00010000) {
  put32(out, version);
  put16(out, std::uint32_t(tables.size()));
  // sel ends as floor(log2(numTables)): for 9 tables it stops at 3, giving searchRange 128,
  // entrySelector 3 and rangeShift 9*16-128 = 16.
  std::uint32_t sel = 0;
  while ((2u << sel) <= tables.size()) ++sel;
  put16(out, 16u << sel);
  put16(out, sel);
  put16(out, std::uint32_t(tables.size() * 16 - (16u << sel)));
  std::size_t at = tableStart;
  for (const Table& t : tables) {
    out.insert(out.end(), t.tag.begin(), t.tag.end());
    ByteVec padded = t.data;
    // The checksum covers the data zero-padded to four bytes and the next offset steps by the
    // padded size, while the recorded length stays unpadded.
    padded.resize((padded.size() + 3) & ~std::size_t(3), 0);
    put32(out, sum32(padded, 0, padded.size()));
    put32(out, std::uint32_t(at));
    put32(out, std::uint32_t(t.data.size()));
    at += padded.size();
  }
}

inline void appendTables(ByteVec& out, const std::vector<Table>& tables) {
  for (const Table& t : tables) {
    out.insert(out.end(), t.data.begin(), t.data.end());
    // Pads relative to the start of `out`, which agrees with the offsets appendDirectory gave
    // because each header before the tables is a multiple of four bytes long.
    out.resize((out.size() + 3) & ~std::size_t(3), 0);
  }
}

inline ByteVec buildSfnt(const std::vector<Table>& tables) {
  ByteVec out;
  appendDirectory(out, tables, 12 + 16 * tables.size());
  appendTables(out, tables);
  return out;
}

// A collection of the given faces, each with its own copy of its tables.
inline ByteVec buildCollection(const std::vector<std::vector<Table>>& faces,
                               std::uint32_t version = 0x00010000) {
  ByteVec out;
  put32(out, 0x74746366);  // 'ttcf'
  put32(out, version);
  put32(out, std::uint32_t(faces.size()));
  // After the 12-byte header come one 4-byte directory offset per face and, for 2.0, three more
  // zeroed fields; two nine-table faces in 1.0 put the directories at 20 and 176 and the tables at
  // 332.
  std::size_t dirAt = 12 + 4 * faces.size() + (version == 0x00020000 ? 12 : 0);
  std::size_t tablesAt = dirAt;
  for (const auto& f : faces) tablesAt += 12 + 16 * f.size();
  std::size_t dirs = dirAt;
  for (const auto& f : faces) {
    put32(out, std::uint32_t(dirs));
    dirs += 12 + 16 * f.size();
  }
  if (version == 0x00020000) out.resize(out.size() + 12, 0);  // no signature
  for (const auto& f : faces) {
    appendDirectory(out, f, tablesAt);
    // tablesAt steps through the faces in the order appendTables uses below, so each face's
    // offsets count from the collection's start.
    for (const Table& t : f) tablesAt += (t.data.size() + 3) & ~std::size_t(3);
  }
  for (const auto& f : faces) appendTables(out, f);
  return out;
}

// A one-contour triangle, 30 bytes (even, as short 'loca' needs).
inline ByteVec simpleGlyph() {
  ByteVec g;
  put16(g, 1);
  for (int v : {0, 0, 100, 100}) put16(g, std::uint16_t(v));
  put16(g, 2);                                    // last point of the contour
  put16(g, 0);                                    // no instructions
  // Flag 0x01 alone marks each point on-curve with x and y as 16-bit deltas, so the points are
  // (0,0), (100,0) and (0,100).
  for (int i = 0; i < 3; ++i) g.push_back(0x01);  // on curve, 16-bit coordinates
  for (int v : {0, 100, -100}) put16(g, std::uint16_t(v));
  for (int v : {0, 0, 100}) put16(g, std::uint16_t(v));
  // The pad byte brings 29 bytes of data to 30.
  g.push_back(0);
  return g;
}

// A composite drawing `components`, each offset by byte arguments.
inline ByteVec compositeGlyph(const std::vector<std::uint16_t>& components) {
  ByteVec g;
  put16(g, 0xFFFF);
  for (int v : {0, 0, 100, 100}) put16(g, std::uint16_t(v));
  for (std::size_t i = 0; i < components.size(); ++i) {
    const bool more = i + 1 < components.size();
    put16(g, 0x0002 | (more ? 0x0020 : 0));  // ARGS_ARE_XY_VALUES, byte arguments
    put16(g, components[i]);
    g.push_back(0);
    g.push_back(0);
  }
  return g;
}

struct FontRecipe {
  std::vector<ByteVec> glyphs;          // data per glyph id, empty for none
  std::vector<std::uint16_t> advances;  // numberOfHMetrics = its size
  std::uint16_t unitsPerEm = 1000;
  std::int16_t indexToLocFormat = 0;
  std::int16_t xAvgCharWidth = 500;
  std::vector<std::pair<std::uint16_t, std::u16string>> names = {{1, u"Tiny"}, {4, u"Tiny"}};
  std::vector<Table> extra;  // added as they are
};

inline ByteVec nameTable(const std::vector<std::pair<std::uint16_t, std::u16string>>& names) {
  ByteVec t, strings;
  put16(t, 0);
  put16(t, std::uint32_t(names.size()));
  // Strings follow the records directly as UTF-16BE, each with its own offset, so equal strings
  // are stored twice.
  put16(t, std::uint32_t(6 + 12 * names.size()));
  for (const auto& [id, text] : names) {
    for (int v : {3, 1, 0x409, int(id), int(text.size() * 2), int(strings.size())}) put16(t, v);
    for (char16_t c : text) put16(strings, c);
  }
  t.insert(t.end(), strings.begin(), strings.end());
  return t;
}

// The tables of a small font, in tag order.
inline std::vector<Table> fontTables(const FontRecipe& s) {
  const std::size_t n = s.glyphs.size();
  ByteVec os2, glyf, head, hhea, hmtx, loca, maxp, post;
  put16(os2, 4);
  put16(os2, std::uint16_t(s.xAvgCharWidth));
  os2.resize(96, 0);

  std::vector<std::uint32_t> offsets{0};
  for (const ByteVec& g : s.glyphs) {
    glyf.insert(glyf.end(), g.begin(), g.end());
    offsets.push_back(std::uint32_t(glyf.size()));
  }
  // Short format stores each offset halved, so glyph lengths must be even; any indexToLocFormat
  // other than 0 is written in the long form.
  for (std::uint32_t o : offsets) s.indexToLocFormat == 0 ? put16(loca, o / 2) : put32(loca, o);

  put32(head, 0x00010000);
  put32(head, 0x00010000);
  put32(head, 0);  // checkSumAdjustment: the test fonts need none
  put32(head, 0x5F0F3CF5);
  put16(head, 0);
  put16(head, s.unitsPerEm);
  head.resize(50, 0);
  put16(head, std::uint16_t(s.indexToLocFormat));
  put16(head, 0);

  put32(hhea, 0x00010000);
  hhea.resize(34, 0);
  put16(hhea, std::uint32_t(s.advances.size()));
  // Glyphs past the end of `advances` get only a left side bearing, as hmtx holds beyond
  // numberOfHMetrics.
  for (std::size_t g = 0; g < n; ++g) {
    if (g < s.advances.size()) put16(hmtx, s.advances[g]);
    put16(hmtx, 0);  // left side bearing
  }

  put32(maxp, 0x00010000);
  put16(maxp, std::uint32_t(n));
  maxp.resize(32, 0);

  put32(post, 0x00030000);
  post.resize(32, 0);

  std::vector<Table> tables = {
      {"OS/2", os2},  {"glyf", glyf}, {"head", head}, {"hhea", hhea},
      {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}, {"name", nameTable(s.names)},
      {"post", post}};
  // Extras go after the sorted tables as given, so a font with extras need not have its directory
  // in tag order.
  tables.insert(tables.end(), s.extra.begin(), s.extra.end());
  return tables;
}

inline ByteVec buildFont(const FontRecipe& s) { return buildSfnt(fontTables(s)); }

}  // namespace pedido::truetype::test
