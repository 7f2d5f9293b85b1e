#pragma once

#include <string>

namespace pedido {

// How a number is written into the file: Fixed keeps exactly `decimals` digits after the
// point ("595.50"); Trimmed then drops trailing zeros and a bare point ("0.8", "1", "0").
enum class PdfNumberStyle { Fixed, Trimmed };

// Appends `value` rounded to `decimals` digits (0..9), halves away from zero, with "." as the
// point whatever the process locale. A value that rounds to zero is written without a sign;
// NaN and infinities, which the file format cannot hold, are written as 0.
void appendPdfNumber(std::string& out, double value, int decimals, PdfNumberStyle style);

inline std::string formatPdfNumber(double value, int decimals, PdfNumberStyle style) {
  std::string out;
  appendPdfNumber(out, value, decimals, style);
  return out;
}

}  // namespace pedido
