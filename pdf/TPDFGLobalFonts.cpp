#include "pdf/TPDFGLobalFonts.h"

#include <string>

namespace pedido {

TrpPDFFont& TPDFGLobalFonts::AddFont(std::unique_ptr<TrpPDFFont> font) {
  font->FName = "/F" + std::to_string(FItems.size());
  FItems.push_back(std::move(font));
  return *FItems.back();
}

int TPDFGLobalFonts::IndexByReference(int reference) const {
  for (size_t i = 0; i < FItems.size(); ++i) {
    if (FItems[i]->Reference == reference) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace pedido
