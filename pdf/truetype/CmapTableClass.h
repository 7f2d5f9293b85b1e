#pragma once

#include <cstdint>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'cmap': the Windows Unicode BMP subtable (platform 3, encoding 1) is read when it is in
// format 4; the other byte-oriented formats are refused. Text reaches the PDF writer as glyph
// ids from shaping, so the map serves lookups only; the table is copied whole.
class CmapTableClass : public TrueTypeTable {
 public:
  CmapTableClass(const TableEntry& entry, Bytes data);

  // Whether a format 4 (3,1) subtable was found.
  bool hasUnicodeMap() const { return segCount_ != 0; }
  // Glyph id of `c`, 0 when unmapped.
  std::uint16_t glyphIndex(char16_t c) const;

 private:
  void parseSegmentMapping(std::size_t at);

  std::size_t segCount_ = 0;
  std::size_t endCodes_ = 0;  // offsets in the table of the four segment arrays
  std::size_t startCodes_ = 0;
  std::size_t idDeltas_ = 0;
  std::size_t idRangeOffsets_ = 0;
};

}  // namespace pedido::truetype
