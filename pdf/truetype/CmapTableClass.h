#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'cmap', copied whole into the reduced font. Text reaches the PDF writer as glyph ids from
// shaping, so nothing on the way to the document looks characters up here: the Windows Unicode
// BMP subtable (platform 3, encoding 1) is read only when a lookup asks for it, and a subtable
// in an unusual format or a damaged one cannot fail an export.
class CmapTableClass : public TrueTypeTable {
 public:
  using TrueTypeTable::TrueTypeTable;

  // Glyph id of `c` in the (3,1) subtable (formats 0, 2, 4 and 6); 0 when unmapped, when the
  // face has no such subtable or when it is in another format. A damaged subtable fails with
  // the format error.
  std::uint16_t glyphIndex(char16_t c) const;

 private:
  std::optional<std::size_t> unicodeSubtable() const;
  std::uint16_t byteEncoding(std::size_t at, char16_t c) const;
  std::uint16_t highByteMapping(std::size_t at, char16_t c) const;
  std::uint16_t segmentMapping(std::size_t at, char16_t c) const;
  std::uint16_t trimmedTable(std::size_t at, char16_t c) const;
};

}  // namespace pedido::truetype
