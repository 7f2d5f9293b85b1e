/*
 * Walks the subtables of a version 0 'kern' table in sequence and records the offset, length and
 * coverage of each. Every subtable must lie wholly inside the table's bytes, or the format error
 * is thrown.
 */
#include "pdf/truetype/KerningTableClass.h"

namespace pedido::truetype {

namespace {
constexpr std::size_t kSubtableHeader = 6;
constexpr std::size_t kFormat0Header = 14;
constexpr std::size_t kPairSize = 6;
}  // namespace

KerningTableClass::KerningTableClass(const TableEntry& entry, Bytes data)
    : TrueTypeTable(entry, data) {
  version = readU16(data, 0);
  // Any other version leaves subtables empty, and the table is still kept.
  if (version != 0) return;
  const std::uint16_t nTables = readU16(data, 2);
  std::size_t at = 4;
  for (std::uint16_t i = 0; i < nTables; ++i) {
    KerningSubtableClass sub;
    sub.version = readU16(data, at);
    sub.coverage = readU16(data, at + 4);
    sub.offset = at;
    // The format is the high byte of coverage. For example, 100 pairs give 14 + 600 = 614 bytes.
    if (sub.coverage >> 8 == 0) {
      // Large format 0 subtables overflow their 16-bit length field, so the pair count
      // gives the real extent.
      sub.nPairs = readU16(data, at + kSubtableHeader);
      sub.length = kFormat0Header + std::size_t(sub.nPairs) * kPairSize;
    } else {
      sub.length = readU16(data, at + 2);
      if (sub.length < kSubtableHeader) formatError();
    }
    // The result is discarded. The call only makes a subtable that runs past the table throw.
    slice(data, at, sub.length);
    at += sub.length;
    subtables.push_back(sub);
  }
}

}  // namespace pedido::truetype
