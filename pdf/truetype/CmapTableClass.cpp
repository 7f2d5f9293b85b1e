#include "pdf/truetype/CmapTableClass.h"

#include "pdf/truetype/TrueTypeError.h"

namespace pedido::truetype {

namespace {
constexpr std::uint16_t kPlatformWindows = 3;
constexpr std::uint16_t kEncodingUnicodeBmp = 1;
}  // namespace

CmapTableClass::CmapTableClass(const TableEntry& entry, Bytes data) : TrueTypeTable(entry, data) {
  const std::uint16_t numTables = readU16(data, 2);
  for (std::uint16_t i = 0; i < numTables; ++i) {
    const std::size_t record = 4 + std::size_t(i) * 8;
    if (readU16(data, record) != kPlatformWindows ||
        readU16(data, record + 2) != kEncodingUnicodeBmp) {
      continue;
    }
    const std::size_t at = readU32(data, record + 4);
    switch (readU16(data, at)) {
      case 0:
        throw TrueTypeError("TO DO: ByteEncoding cmap format not implemented");
      case 2:
        throw TrueTypeError("TO DO: HighByteMapping cmap format not implemented");
      case 6:
        throw TrueTypeError("TO DO: TrimmedTable cmap format not implemented");
      case 4:
        parseSegmentMapping(at);
        break;
      default:
        break;
    }
    return;
  }
}

void CmapTableClass::parseSegmentMapping(std::size_t at) {
  const std::size_t segCount = readU16(data(), at + 6) / 2;
  endCodes_ = at + 14;
  startCodes_ = endCodes_ + 2 * segCount + 2;  // after the reserved pad
  idDeltas_ = startCodes_ + 2 * segCount;
  idRangeOffsets_ = idDeltas_ + 2 * segCount;
  // The subtable's own length field is often wrong in real fonts; the table's end bounds it.
  slice(data(), endCodes_, idRangeOffsets_ + 2 * segCount - endCodes_);
  segCount_ = segCount;
}

std::uint16_t CmapTableClass::glyphIndex(char16_t c) const {
  for (std::size_t i = 0; i < segCount_; ++i) {
    if (readU16(data(), endCodes_ + 2 * i) < c) continue;
    const std::uint16_t start = readU16(data(), startCodes_ + 2 * i);
    if (start > c) return 0;
    const std::uint16_t delta = readU16(data(), idDeltas_ + 2 * i);
    const std::size_t rangeAt = idRangeOffsets_ + 2 * i;
    const std::uint16_t rangeOffset = readU16(data(), rangeAt);
    if (rangeOffset == 0) return std::uint16_t(c + delta);
    const std::uint16_t glyph = readU16(data(), rangeAt + rangeOffset + 2 * std::size_t(c - start));
    return glyph == 0 ? 0 : std::uint16_t(glyph + delta);
  }
  return 0;
}

}  // namespace pedido::truetype
