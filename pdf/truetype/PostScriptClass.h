#pragma once

#include <cstdint>
#include <vector>

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'post': the reduced font keeps only the 32-byte header, as version 3.0 (no glyph names),
// since the names of glyphs that became empty would only take space.
class PostScriptClass : public TrueTypeTable {
 public:
  static constexpr std::size_t kHeaderSize = 32;
  static constexpr std::uint32_t kVersion3 = 0x00030000;

  PostScriptClass(const TableEntry& entry, Bytes data);

  void Write(std::vector<std::uint8_t>& out) const override;
  bool CopiedWhole() const override { return false; }
  bool Rewritten() const override { return true; }

  std::uint32_t version = 0;
  std::uint32_t italicAngle = 0;
  std::int16_t underlinePosition = 0;
  std::int16_t underlineThickness = 0;
  std::uint32_t isFixedPitch = 0;
  std::uint32_t minMemType42 = 0;
  std::uint32_t maxMemType42 = 0;
  std::uint32_t minMemType1 = 0;
  std::uint32_t maxMemType1 = 0;
};

}  // namespace pedido::truetype
