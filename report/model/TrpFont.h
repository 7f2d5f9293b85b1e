#pragma once

#include <string>

#include "report/model/TColor.h"
#include "report/model/TrpTypes.h"

namespace pedido {

inline constexpr int DEFAULT_CHARSET = 1;
inline constexpr int ANSI_CHARSET = 0;

// The font a report component carries. Pixels per inch are fixed at 96, so a negative Height is
// the character height in pixels and Size = -MulDiv(Height, 72, 96) points.
class TrpFont {
 public:
  static constexpr int PixelsPerInch = 96;

  std::string Name = "Arial";  // UTF-8
  int Height = -13;            // 10 pt
  TFontStyles Style;
  TColor Color = clBlack;
  int Charset = DEFAULT_CHARSET;

  int Size() const;
  void SetSize(int points);  // Height := -MulDiv(points, 96, 72)

  bool bold() const { return Style.contains(fsBold); }
  bool italic() const { return Style.contains(fsItalic); }

  friend bool operator==(const TrpFont&, const TrpFont&) = default;
};

}  // namespace pedido
