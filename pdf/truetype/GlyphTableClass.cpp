#include "pdf/truetype/GlyphTableClass.h"

#include "pdf/truetype/TrueTypeError.h"

namespace pedido::truetype {

namespace {

// Component record flags.
constexpr std::uint16_t kArgsAreWords = 0x0001;
constexpr std::uint16_t kHaveScale = 0x0008;
constexpr std::uint16_t kMoreComponents = 0x0020;
constexpr std::uint16_t kHaveXYScale = 0x0040;
constexpr std::uint16_t kHaveTwoByTwo = 0x0080;

constexpr std::size_t kGlyphHeader = 10;
// Short 'loca' entries hold offsets / 2 in 16 bits.
constexpr std::uint64_t kShortLocaLimit = 0x1FFFE;

}  // namespace

Bytes GlyphTableClass::GlyphData(const IndexToLocationClass& loca, std::uint32_t glyph) const {
  if (glyph >= loca.glyphCount()) formatError();
  const std::uint32_t start = loca.entries[glyph];
  const std::uint32_t end = loca.entries[glyph + 1];
  if (end < start) formatError();
  return slice(data(), start, end - start);
}

std::vector<std::uint16_t> GlyphTableClass::Components(Bytes glyph) {
  std::vector<std::uint16_t> ids;
  std::size_t at = kGlyphHeader;
  std::uint16_t flags = 0;
  do {
    flags = readU16(glyph, at);
    ids.push_back(readU16(glyph, at + 2));
    at += 4 + ((flags & kArgsAreWords) ? 4 : 2);
    if (flags & kHaveScale) {
      at += 2;
    } else if (flags & kHaveXYScale) {
      at += 4;
    } else if (flags & kHaveTwoByTwo) {
      at += 8;
    }
    // The record's arguments and transform must lie inside the glyph too.
    if (at > glyph.size()) formatError();
  } while (flags & kMoreComponents);
  return ids;
}

void GlyphTableClass::Rebuild(const std::vector<bool>& kept, IndexToLocationClass& loca) {
  if (loca.indexToLocFormat != 0 && loca.indexToLocFormat != 1) {
    throw TrueTypeError("Unknown IndexToLoc value");
  }
  std::vector<std::uint8_t> glyphs;
  std::vector<std::uint32_t> entries(loca.entries.size());
  std::uint64_t v = 0;
  std::size_t next = 0;  // first entry not yet set
  for (std::uint32_t g = 0; g < loca.glyphCount() && g < kept.size(); ++g) {
    if (!kept[g]) continue;
    const Bytes glyph = GlyphData(loca, g);
    // Kept glyphs are distinct ranges of the source table; more data than it held means
    // overlapping 'loca' ranges, which would only multiply the output.
    if (v + glyph.size() > data().size()) formatError();
    for (; next <= g; ++next) entries[next] = std::uint32_t(v);
    glyphs.insert(glyphs.end(), glyph.begin(), glyph.end());
    v += glyph.size();
  }
  if (loca.indexToLocFormat == 0 && v > kShortLocaLimit) formatError();
  for (; next < entries.size(); ++next) entries[next] = std::uint32_t(v);
  loca.rebuiltEntries = std::move(entries);
  newData_ = std::move(glyphs);
  rebuilt_ = true;
}

void GlyphTableClass::Write(std::vector<std::uint8_t>& out) const {
  if (!rebuilt_) return TrueTypeTable::Write(out);
  out.insert(out.end(), newData_.begin(), newData_.end());
}

}  // namespace pedido::truetype
