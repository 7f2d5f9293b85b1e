#pragma once

#include <cstdint>
#include <vector>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'loca': where each glyph's data lies in 'glyf', one entry more than there are glyphs.
// Entries are held in bytes whatever the stored format (short entries are halved offsets).
class IndexToLocationClass : public TrueTypeTable {
 public:
  IndexToLocationClass(const TableEntry& entry, Bytes data, std::int16_t indexToLocFormat);

  std::uint32_t glyphCount() const {
    return entries.empty() ? 0 : std::uint32_t(entries.size() - 1);
  }

  // The entries (the rebuilt ones once there are) in the stored format, then any odd
  // trailing bytes of the source table, so the length stays that of the source.
  void Write(std::vector<std::uint8_t>& out) const override;
  bool CopiedWhole() const override { return false; }
  bool Rewritten() const override { return !rebuiltEntries.empty(); }

  std::int16_t indexToLocFormat;
  std::vector<std::uint32_t> entries;         // the source's, in bytes
  std::vector<std::uint32_t> rebuiltEntries;  // set by the 'glyf' rebuild
};

}  // namespace pedido::truetype
