#pragma once

#include <cstdint>
#include <vector>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// One subtable of a 'kern' table: where it lies and what it holds.
struct KerningSubtableClass {
  std::uint16_t version = 0;
  std::uint16_t coverage = 0;
  std::uint16_t nPairs = 0;  // format 0 only
  std::size_t offset = 0;    // from the start of the table
  std::size_t length = 0;
};

// 'kern' (the Windows version 0 layout): the subtables are located and checked; the table is
// copied whole. Other layouts are copied without being read.
class KerningTableClass : public TrueTypeTable {
 public:
  KerningTableClass(const TableEntry& entry, Bytes data);

  std::uint16_t version = 0;
  std::vector<KerningSubtableClass> subtables;
};

}  // namespace pedido::truetype
