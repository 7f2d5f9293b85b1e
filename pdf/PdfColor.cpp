#include "pdf/PdfColor.h"

#include <array>
#include <string_view>

#include "pdf/PdfNumber.h"

namespace pedido {

namespace {

// The tool's own colour scheme: light window and button backgrounds, black for everything
// that draws text or lines.
TColor systemColor(unsigned index) {
  switch (index) {
    case 5:   // window background
    case 14:  // highlighted text
    case 20:  // button highlight
      return clWhite;
    case 4:   // menu
    case 15:  // button face
    case 30:  // menu bar
      return 0xF0F0F0;
    case 16:  // button shadow
      return 0xA0A0A0;
    case 17:  // grey text
      return 0x6D6D6D;
    default:
      return clBlack;
  }
}

using ComponentTexts = std::array<std::string, 256>;

// Component texts are computed once: pages repeat the same few colours thousands of times.
const ComponentTexts& pdfComponents() {
  static const ComponentTexts texts = [] {
    ComponentTexts t;
    for (int c = 0; c < 256; ++c) t[c] = formatPdfNumber(c / 255.0, 3, PdfNumberStyle::Trimmed);
    return t;
  }();
  return texts;
}

const ComponentTexts& frameComponents() {
  static const ComponentTexts texts = [] {
    ComponentTexts t;
    for (int c = 0; c < 256; ++c) {
      if (c == 0 || c == 255) {
        t[c] = c == 0 ? "0" : "1";
        continue;
      }
      const int hundredths = c * 100 / 256;
      t[c] = "0.";
      t[c] += static_cast<char>('0' + hundredths / 10);
      t[c] += static_cast<char>('0' + hundredths % 10);
    }
    return t;
  }();
  return texts;
}

void appendComponents(std::string& out, TColor color, const ComponentTexts& texts) {
  out += texts[color & 0xFF];
  out += ' ';
  out += texts[(color >> 8) & 0xFF];
  out += ' ';
  out += texts[(color >> 16) & 0xFF];
}

}  // namespace

TColor resolveColor(TColor color) {
  if (isSystemColor(color)) return systemColor(color & 0xFF);
  return color;
}

void appendPdfColor(std::string& out, TColor color) {
  if (color == clNone) {
    out += "0 0 0";
    return;
  }
  appendComponents(out, resolveColor(color), pdfComponents());
}

void appendFrameColor(std::string& out, TColor color) {
  appendComponents(out, color == clNone ? clBlack : resolveColor(color), frameComponents());
}

}  // namespace pedido
