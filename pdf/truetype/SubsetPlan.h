#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "pdf/truetype/GlyphTableClass.h"
#include "pdf/truetype/HorizontalMetrixClass.h"
#include "pdf/truetype/IndexToLocationClass.h"

namespace pedido::truetype {

// What the face needs to render its used glyphs: the used ids plus every glyph their
// composites draw on, and the width of each in thousandths of an em.
struct SubsetPlan {
  std::vector<bool> kept;                 // by glyph id
  std::vector<std::uint16_t> Indices;     // kept ids in the order they were added
  std::vector<std::int32_t> GlyphWidths;  // parallel to Indices
};

// The face's values the plan reads.
struct SubsetSource {
  const GlyphTableClass& glyf;
  const IndexToLocationClass& loca;
  const HorizontalMetrixClass& hmtx;
  std::uint16_t unitsPerEm;
  std::int16_t xAvgCharWidth;
};

// Ids the face does not have are left out.
SubsetPlan planSubset(const SubsetSource& face, const std::set<std::uint16_t>& used);

}  // namespace pedido::truetype
