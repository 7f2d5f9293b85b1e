#pragma once

#include <cstdint>
#include <vector>

#include "pdf/truetype/TrueTypeFont.h"

namespace pedido::truetype {

// Lays the face's tables out as a standalone font file: tables in the order of their source
// offsets, each on a 4-byte boundary, the directory sorted by tag, and the whole file summing
// to the magic value through head's checkSumAdjustment.
// `copied`, when given, receives the tables written as their source bytes.
std::vector<std::uint8_t> writeReducedFont(const TrueTypeFont& face,
                                           std::vector<CopiedTable>* copied = nullptr);

}  // namespace pedido::truetype
