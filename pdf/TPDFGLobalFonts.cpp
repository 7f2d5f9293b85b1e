/*
 * Owns the document's fonts in insertion order. Fonts are found by face name and style or by
 * object reference, and both lookups scan linearly and return the first match.
 */
#include "pdf/TPDFGLobalFonts.h"

#include <string>

namespace pedido {

TrpPDFFont& TPDFGLobalFonts::AddFont(const TrpFont& font) {
  auto item = std::make_unique<TrpPDFFont>(font);
  item->Metrics();
  return AddFont(std::move(item));
}

TrpPDFFont& TPDFGLobalFonts::AddFont(std::unique_ptr<TrpPDFFont> font) {
  // The name uses the count before push_back, so the first font added is /F0 and the third is /F2.
  // These are the names that page font resources use.
  font->FName = "/F" + std::to_string(FItems.size());
  FItems.push_back(std::move(font));
  return *FItems.back();
}

int TPDFGLobalFonts::IndexOfFont(std::string_view Name, TFontStyles Style) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    const TrpFont& source = FItems[i]->SourceFont;
    if (source.Name == Name && source.Style == Style) return static_cast<int>(i);
  }
  return -1;
}

int TPDFGLobalFonts::IndexByReference(int reference) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i]->Reference == reference) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace pedido
