/*
 * Converts between the font's negative pixel Height and its point size at a fixed 96 pixels per
 * inch.
 */
#include "report/model/TrpFont.h"

namespace pedido {

int TrpFont::Size() const { return -mulDiv(Height, 72, PixelsPerInch); }

void TrpFont::SetSize(int points) { Height = -mulDiv(points, PixelsPerInch, 72); }

}  // namespace pedido
