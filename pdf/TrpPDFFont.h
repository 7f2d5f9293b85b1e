#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "pdf/TrpExportFont.h"
#include "report/model/TColor.h"

namespace pedido {

// A sorted set of 16-bit values.
class TSortedWordArray {
 public:
  // Inserts `value` unless present; returns whether it was added.
  bool Add(uint16_t value);
  bool Contains(uint16_t value) const;
  int Count() const { return static_cast<int>(FItems.size()); }
  const std::vector<uint16_t>& Items() const { return FItems; }

 private:
  std::vector<uint16_t> FItems;
};

// A font of the document as the page content uses it: its resource name, the size and colour
// of the view that used it last, and the number of its /Type0 object, fixed at first use.
class TrpPDFFont : public TrpExportFont {
 public:
  explicit TrpPDFFont(const TrpFont& font = TrpFont(),
                      std::shared_ptr<const FontFace> face = nullptr);

  // Takes the size and colour of a view's font: FSize its point size, FColor its colour or
  // black when it has none.
  void Update(const TrpFont& font);

  // (thousandths of the font size) per space that bring RS to TextWidth points: positive when
  // the text must shrink.
  double SpaceAdjustment(const TRemapedString& RS, double TextWidth, double FontSize) const;

  TColor FColor = clBlack;
  double FSize = 0;
  bool FPartial = false;  // platform font-package reduction, never used here
  bool FSaved = false;    // Reference has been given
  TSortedWordArray FUsedChars;
  std::vector<uint8_t> FFontDataPartial;
  size_t FFontDataPartialSize = 0;
  int Reference = 0;  // object number of the /Type0 object, 0 until first used
};

}  // namespace pedido
