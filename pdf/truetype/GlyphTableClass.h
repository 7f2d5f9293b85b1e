#pragma once

#include <cstdint>
#include <vector>

#include "pdf/truetype/IndexToLocationClass.h"
#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'glyf': the glyph outlines. Reduction keeps the data of the kept glyphs and empties every
// other glyph without renumbering, and rewrites 'loca' to match.
class GlyphTableClass : public TrueTypeTable {
 public:
  using TrueTypeTable::TrueTypeTable;

  // The data of `glyph` as 'loca' places it; empty for a glyph without outline. Fails on an
  // id 'loca' does not cover or a range outside the table.
  Bytes GlyphData(const IndexToLocationClass& loca, std::uint32_t glyph) const;

  static bool IsComposite(Bytes glyph) { return !glyph.empty() && readI16(glyph, 0) < 0; }
  // The glyph ids a composite glyph names directly, in record order.
  static std::vector<std::uint16_t> Components(Bytes glyph);

  // Builds the new glyph data from the glyphs with `kept[id]` set, in id order, and sets every
  // 'loca' entry: a dropped glyph gets the offset of the next kept one, so its length is 0.
  void Rebuild(const std::vector<bool>& kept, IndexToLocationClass& loca);

  void Write(std::vector<std::uint8_t>& out) const override;
  bool CopiedWhole() const override { return false; }
  bool Rewritten() const override { return rebuilt_; }

 private:
  std::vector<std::uint8_t> newData_;
  bool rebuilt_ = false;
};

}  // namespace pedido::truetype
