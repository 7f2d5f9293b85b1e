#include "pdf/truetype/CmapTableClass.h"

namespace pedido::truetype {

namespace {

constexpr std::uint16_t kPlatformWindows = 3;
constexpr std::uint16_t kEncodingUnicodeBmp = 1;

// A glyph id read from a glyph array: 0 stays "missing", any other id is moved by the delta
// (modulo 65536).
std::uint16_t withDelta(std::uint16_t glyph, std::uint16_t delta) {
  return glyph == 0 ? 0 : std::uint16_t(glyph + delta);
}

}  // namespace

std::optional<std::size_t> CmapTableClass::unicodeSubtable() const {
  const std::uint16_t numTables = readU16(data(), 2);
  for (std::uint16_t i = 0; i < numTables; ++i) {
    const std::size_t record = 4 + std::size_t(i) * 8;
    if (readU16(data(), record) == kPlatformWindows &&
        readU16(data(), record + 2) == kEncodingUnicodeBmp) {
      return readU32(data(), record + 4);
    }
  }
  return std::nullopt;
}

std::uint16_t CmapTableClass::glyphIndex(char16_t c) const {
  const std::optional<std::size_t> at = unicodeSubtable();
  if (!at) return 0;
  switch (readU16(data(), *at)) {
    case 0:
      return byteEncoding(*at, c);
    case 2:
      return highByteMapping(*at, c);
    case 4:
      return segmentMapping(*at, c);
    case 6:
      return trimmedTable(*at, c);
    default:
      return 0;
  }
}

// Format 0: one glyph byte for each of the codes 0 to 255.
std::uint16_t CmapTableClass::byteEncoding(std::size_t at, char16_t c) const {
  return c < 256 ? readU8(data(), at + 6 + c) : 0;
}

// Format 2: a high byte chooses a sub-header (key 0: a one-byte code, read with sub-header 0);
// the low byte indexes that sub-header's range of the glyph array.
std::uint16_t CmapTableClass::highByteMapping(std::size_t at, char16_t c) const {
  const std::size_t keys = at + 6;
  const std::size_t subHeaders = keys + 2 * 256;
  const unsigned high = c >> 8, low = c & 0xFF;
  std::size_t subHeader = 0;
  if (high == 0) {
    // A byte that leads a two-byte code is no character by itself.
    if (readU16(data(), keys + 2 * low) != 0) return 0;
  } else {
    subHeader = readU16(data(), keys + 2 * high) / 8;
    if (subHeader == 0) return 0;
  }
  const std::size_t header = subHeaders + 8 * subHeader;
  const std::uint16_t firstCode = readU16(data(), header);
  const std::uint16_t entryCount = readU16(data(), header + 2);
  const std::uint16_t idDelta = readU16(data(), header + 4);
  const std::size_t rangeAt = header + 6;
  if (low < firstCode || low - firstCode >= entryCount) return 0;
  const std::size_t glyphAt = rangeAt + readU16(data(), rangeAt) + 2 * std::size_t(low - firstCode);
  return withDelta(readU16(data(), glyphAt), idDelta);
}

// Format 4: segments of consecutive codes, each mapped by a delta or through the glyph array.
std::uint16_t CmapTableClass::segmentMapping(std::size_t at, char16_t c) const {
  const std::size_t segCount = readU16(data(), at + 6) / 2;
  const std::size_t endCodes = at + 14;
  const std::size_t startCodes = endCodes + 2 * segCount + 2;  // after the reserved pad
  const std::size_t idDeltas = startCodes + 2 * segCount;
  const std::size_t idRangeOffsets = idDeltas + 2 * segCount;
  // The subtable's own length field is often wrong in real fonts; the table's end bounds it.
  for (std::size_t i = 0; i < segCount; ++i) {
    if (readU16(data(), endCodes + 2 * i) < c) continue;
    const std::uint16_t start = readU16(data(), startCodes + 2 * i);
    if (start > c) return 0;
    const std::uint16_t delta = readU16(data(), idDeltas + 2 * i);
    const std::size_t rangeAt = idRangeOffsets + 2 * i;
    const std::uint16_t rangeOffset = readU16(data(), rangeAt);
    if (rangeOffset == 0) return std::uint16_t(c + delta);
    return withDelta(readU16(data(), rangeAt + rangeOffset + 2 * std::size_t(c - start)), delta);
  }
  return 0;
}

// Format 6: one glyph id for each code of a single range.
std::uint16_t CmapTableClass::trimmedTable(std::size_t at, char16_t c) const {
  const std::uint16_t firstCode = readU16(data(), at + 6);
  const std::uint16_t entryCount = readU16(data(), at + 8);
  if (c < firstCode || c - firstCode >= entryCount) return 0;
  return readU16(data(), at + 10 + 2 * std::size_t(c - firstCode));
}

}  // namespace pedido::truetype
