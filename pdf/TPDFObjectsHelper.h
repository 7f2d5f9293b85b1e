#pragma once

#include <string>

#include "pdf/TCrossReferenceSection.h"

namespace pedido {

class PdfOutput;
class TPDFGLobalFonts;
class TReferenceArray;

// What the page, text and font writers share while a document is written: the one place
// object numbers come from, the output, the cross-reference section and the fonts.
class TPDFObjectsHelper {
 public:
  // Takes the next free object number and records the output's position as its offset.
  int UpdateXRef();

  // The current page's font resources on one line, "/Font << /F0 3 0 R /F1 4 0 R >>";
  // nothing when the page uses no font.
  void OutPageFonts();
  std::string PageFontsLine() const;  // the same line, without CR LF; empty when no font
  // The same for a page whose font resources are `fonts` (a page kept until it is written).
  std::string PageFontsLine(const TReferenceArray* fonts) const;

  TPDFGLobalFonts* FFonts = nullptr;      // the document's font list (owned by the filter)
  TReferenceArray* FPageFonts = nullptr;  // font objects of the current page
  TReferenceArray* FPatterns = nullptr;   // pattern objects of the current page (none here)
  TCrossReferenceSection FCRS;
  PdfOutput* FpdfStream = nullptr;
  bool FProtection = false;
  bool FEmbeddedFonts = false;
  bool FPartialEmbedding = false;
};

}  // namespace pedido
