#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "pdf/TrpPDFFont.h"

namespace pedido {

// The document's font list, in order of first use; owns its fonts.
class TPDFGLobalFonts {
 public:
  int Count() const { return static_cast<int>(FItems.size()); }
  TrpPDFFont& operator[](int index) const { return *FItems[index]; }

  // Creates the document font for `font` (a copy of it), fetches its outline metrics, appends
  // it and names it "/F" followed by its index.
  TrpPDFFont& AddFont(const TrpFont& font);
  // Appends `font` and names it "/F" followed by its index.
  TrpPDFFont& AddFont(std::unique_ptr<TrpPDFFont> font);
  // The index of the first font whose face name is `Name` and whose style is exactly `Style`,
  // or -1.
  int IndexOfFont(std::string_view Name, TFontStyles Style) const;
  // The index of the font whose /Type0 object is `reference`, or -1.
  int IndexByReference(int reference) const;

 private:
  std::vector<std::unique_ptr<TrpPDFFont>> FItems;
};

}  // namespace pedido
