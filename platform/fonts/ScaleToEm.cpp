/*
 * Adds half of unitsPerEm before dividing, mirrored for negatives: 3 units of 2048 at em 1000 give
 * 1.
 */
#include "platform/fonts/FontFace.h"

namespace pedido {

int32_t scaleToEm(int64_t value, int32_t unitsPerEm, int32_t em) {
  const int64_t num = value * em;
  const int64_t half = unitsPerEm / 2;
  return static_cast<int32_t>(num >= 0 ? (num + half) / unitsPerEm : -((-num + half) / unitsPerEm));
}

}  // namespace pedido
