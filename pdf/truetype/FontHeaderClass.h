#pragma once

#include <cstdint>
#include <vector>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'head': the em size the widths are scaled by, the loca format, and the whole-font checksum
// adjustment the reduced font gets anew.
class FontHeaderClass : public TrueTypeTable {
 public:
  static constexpr std::size_t kCheckSumAdjustmentOffset = 8;

  FontHeaderClass(const TableEntry& entry, Bytes data);

  // The source adjustment belongs to the source file; the reduced font sums with it as 0 and
  // then stores its own.
  void Write(std::vector<std::uint8_t>& out) const override;
  bool CopiedWhole() const override { return false; }

  std::uint16_t unitsPerEm = 0;
  std::int16_t indexToLocFormat = 0;  // 0: short offsets (halved), 1: long offsets
};

}  // namespace pedido::truetype
