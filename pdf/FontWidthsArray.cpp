/*
 * Builds the /W array by pairing each glyph with the width at the same index; a missing width and
 * the -1 marker are both written as 0.
 */
#include "pdf/FontWidthsArray.h"

namespace pedido {

std::string FontWidthsArray(std::span<const int> glyphs, std::span<const int> widths) {
  std::string out = "/W [ ";
  out.reserve(out.size() + glyphs.size() * 12 + 1);
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const int width = i < widths.size() ? widths[i] : 0;
    out += std::to_string(glyphs[i]);
    out += " [";
    out += std::to_string(width == -1 ? 0 : width);
    out += "] ";
  }
  out += ']';
  return out;
}

}  // namespace pedido
