// The text output and the document fonts of the export filter.
#include "pdf/BackgroundDeflater.h"
#include "pdf/MemoTextWriter.h"
#include "pdf/PdfStreamObject.h"
#include "pdf/TPDFGLobalFonts.h"
#include "pdf/TrpPDFExport.h"
#include "pdf/WriteFontObjects.h"

namespace pedido {

void TrpPDFExport::WriteMemoText(TrpCustomMemoView& memo) {
  writeMemoText(OutStream, FPOH, FGeometry, memo);
}

void TrpPDFExport::WriteFont(TrpPDFFont& font, const std::string* deflatedProgram) {
  WriteFontObjects(FPOH, font, Compressed, deflatedProgram);
}

void TrpPDFExport::WriteFonts() {
  const int count = FFonts->Count();
  if (!Compressed || FProtection || !FPOH.FEmbeddedFonts) {
    for (int i = 0; i < count; ++i) WriteFont((*FFonts)[i]);
    return;
  }
  // The programs are most of a document's bytes to deflate, and all come at the end: the
  // page thread takes every other one while this thread deflates the next. Same level, same
  // bytes as one by one.
  if (!FDeflater) FDeflater = std::make_unique<BackgroundDeflater>();
  std::vector<std::string> programs(static_cast<size_t>(count));
  for (int i = 0; i < count; i += 2) {
    std::string body = FontProgramBytes((*FFonts)[i]);
    FDeflater->start(body);
    if (i + 1 < count) CompressStream(FontProgramBytes((*FFonts)[i + 1]), programs[i + 1]);
    programs[i] = std::string(FDeflater->take());
  }
  for (int i = 0; i < count; ++i) WriteFont((*FFonts)[i], &programs[static_cast<size_t>(i)]);
}

}  // namespace pedido
