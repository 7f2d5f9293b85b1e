#pragma once

#include <cstdint>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'OS/2': the average character width stands in for glyphs without an advance of their own.
// The reduction changes nothing in it, so every version is copied at its own length.
class OS2WindowsMetricsClass : public TrueTypeTable {
 public:
  OS2WindowsMetricsClass(const TableEntry& entry, Bytes data) : TrueTypeTable(entry, data) {
    version = readU16(data, 0);
    xAvgCharWidth = readI16(data, 2);
  }

  std::uint16_t version = 0;
  std::int16_t xAvgCharWidth = 0;
};

}  // namespace pedido::truetype
