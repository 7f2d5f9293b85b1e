#pragma once

#include <cstdint>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'maxp': copied as it is, so the reduced font still counts every glyph id (unused ones are
// empty, not removed).
class MaximumProfileClass : public TrueTypeTable {
 public:
  MaximumProfileClass(const TableEntry& entry, Bytes data) : TrueTypeTable(entry, data) {
    version = readU32(data, 0);
    numGlyphs = readU16(data, 4);
  }

  std::uint32_t version = 0;
  std::uint16_t numGlyphs = 0;
};

}  // namespace pedido::truetype
