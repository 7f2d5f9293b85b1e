/*
 * Reads the em size and loca format from 'head' and writes the table with its checksum adjustment
 * zeroed.
 */
#include "pdf/truetype/FontHeaderClass.h"

namespace pedido::truetype {

namespace {
constexpr std::size_t kHeadSize = 54;
}

FontHeaderClass::FontHeaderClass(const TableEntry& entry, Bytes data) : TrueTypeTable(entry, data) {
  // The check runs before the reads at offsets 18 and 50.
  if (data.size() < kHeadSize) formatError();
  unitsPerEm = readU16(data, 18);
  indexToLocFormat = readI16(data, 50);
  // Widths are divided by the em size.
  if (unitsPerEm == 0) formatError();
}

void FontHeaderClass::Write(std::vector<std::uint8_t>& out) const {
  const std::size_t start = out.size();
  TrueTypeTable::Write(out);
  // The offset is relative to where this table started in `out`.
  storeU32(out, start + kCheckSumAdjustmentOffset, 0);
}

}  // namespace pedido::truetype
