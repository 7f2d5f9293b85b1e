/*
 * Hands out object numbers at the output's current position. It builds a page's /Font resource
 * entry by looking up each referenced font object in the font list to find its /F name.
 */
#include "pdf/TPDFObjectsHelper.h"

#include <string>

#include "pdf/PdfErrors.h"
#include "pdf/PdfOutput.h"
#include "pdf/PdfStrings.h"
#include "pdf/TPDFGLobalFonts.h"
#include "pdf/TReferenceArray.h"

namespace pedido {

int TPDFObjectsHelper::UpdateXRef() {
  // When no output is attached, a number is still taken, and its offset is recorded as 0.
  return FCRS.AddNext(FpdfStream ? FpdfStream->position() : 0);
}

void TPDFObjectsHelper::OutPageFonts() {
  const std::string line = PageFontsLine();
  if (!line.empty()) FpdfStream->writeLine(line);
}

std::string TPDFObjectsHelper::PageFontsLine() const { return PageFontsLine(FPageFonts); }

std::string TPDFObjectsHelper::PageFontsLine(const TReferenceArray* fonts) const {
  if (!fonts || fonts->Count() == 0) return {};
  std::string line = "/Font << ";
  for (const int reference : fonts->Items()) {
    const int index = FFonts ? FFonts->IndexByReference(reference) : -1;
    // Also throws when no font list is attached, because the index is then -1.
    if (index < 0) throw EPdfError("Unknown font object " + std::to_string(reference));
    line += (*FFonts)[index].FName;
    line += ' ';
    line += pdfReference(reference);
    line += ' ';
  }
  line += ">>";
  return line;
}

}  // namespace pedido
