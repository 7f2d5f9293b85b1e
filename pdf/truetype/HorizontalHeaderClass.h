#pragma once

#include <cstdint>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'hhea': only the number of full metrics in 'hmtx' is needed; the table is copied as it is.
class HorizontalHeaderClass : public TrueTypeTable {
 public:
  HorizontalHeaderClass(const TableEntry& entry, Bytes data) : TrueTypeTable(entry, data) {
    if (data.size() < 36) formatError();
    numberOfHMetrics = readU16(data, 34);
  }

  std::uint16_t numberOfHMetrics = 0;
};

}  // namespace pedido::truetype
