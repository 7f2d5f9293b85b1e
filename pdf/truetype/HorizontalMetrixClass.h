#pragma once

#include <cstdint>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'hmtx': advance widths of the first numberOfHMetrics glyphs; every later glyph shares the
// last advance.
class HorizontalMetrixClass : public TrueTypeTable {
 public:
  HorizontalMetrixClass(const TableEntry& entry, Bytes data, std::uint16_t numberOfHMetrics)
      : TrueTypeTable(entry, data), numberOfHMetrics(numberOfHMetrics) {
    if (numberOfHMetrics == 0 || data.size() / 4 < numberOfHMetrics) formatError();
  }

  // Advance width of `glyph` in font units.
  std::uint16_t advance(std::uint32_t glyph) const {
    const std::uint32_t metric = glyph < numberOfHMetrics ? glyph : numberOfHMetrics - 1u;
    return readU16(data(), std::size_t(metric) * 4);
  }

  std::uint16_t numberOfHMetrics;
};

}  // namespace pedido::truetype
