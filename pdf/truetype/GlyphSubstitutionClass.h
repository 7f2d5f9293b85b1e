#pragma once

#include <cstdint>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'GSUB': only the header is read (shaping happens elsewhere); the table is copied whole.
class GlyphSubstitutionClass : public TrueTypeTable {
 public:
  GlyphSubstitutionClass(const TableEntry& entry, Bytes data) : TrueTypeTable(entry, data) {
    majorVersion = readU16(data, 0);
    minorVersion = readU16(data, 2);
    scriptListOffset = readU16(data, 4);
    featureListOffset = readU16(data, 6);
    lookupListOffset = readU16(data, 8);
  }

  std::uint16_t majorVersion = 0;
  std::uint16_t minorVersion = 0;
  std::uint16_t scriptListOffset = 0;
  std::uint16_t featureListOffset = 0;
  std::uint16_t lookupListOffset = 0;
};

}  // namespace pedido::truetype
