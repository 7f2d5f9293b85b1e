/*
 * Keeps a font's used 16-bit values as a sorted set, and gives a PDF font the size and colour of a
 * view and the per-space adjustment that fits a string to a width.
 */
#include "pdf/TrpPDFFont.h"

#include <algorithm>

namespace pedido {

bool TSortedWordArray::Add(uint16_t value) {
  // lower_bound finds the slot that keeps the vector sorted; an equal value there is a duplicate
  // and is not inserted.
  const auto it = std::lower_bound(FItems.begin(), FItems.end(), value);
  if (it != FItems.end() && *it == value) return false;
  FItems.insert(it, value);
  return true;
}

bool TSortedWordArray::Contains(uint16_t value) const {
  return std::binary_search(FItems.begin(), FItems.end(), value);
}

TrpPDFFont::TrpPDFFont(const TrpFont& font, std::shared_ptr<const FontFace> face)
    : TrpExportFont(font, std::move(face)) {}

void TrpPDFFont::Update(const TrpFont& font) {
  // Size corrections per face exist as a list nothing adds to, so the factor is 1.
  FSize = font.Size();
  FColor = font.Color == clNone ? clBlack : font.Color;
}

double TrpPDFFont::SpaceAdjustment(const TRemapedString& RS, double TextWidth,
                                   double FontSize) const {
  if (RS.SpacesCount == 0) return 0;
  if (FontSize == 0) return static_cast<double>(RS.Width) / RS.SpacesCount;
  // Example: Width 5000, TextWidth 40 at size 10 (4000 units), 5 spaces gives 200 per space.
  return (RS.Width - TextWidth * 1000 / FontSize) / RS.SpacesCount;
}

}  // namespace pedido
