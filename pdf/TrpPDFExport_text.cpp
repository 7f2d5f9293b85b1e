// The text output and the document fonts of the export filter.
#include <future>

#include "pdf/FontProgramDeflate.h"
#include "pdf/MemoTextWriter.h"
#include "pdf/TPDFGLobalFonts.h"
#include "pdf/TrpPDFExport.h"
#include "pdf/WriteFontObjects.h"
#include "report/text/TrpDrawText.h"

namespace pedido {

void TrpPDFExport::WriteMemoText(TrpCustomMemoView& memo) {
  writeMemoText(OutStream, FPOH, FGeometry, memo, *FDrawText);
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
  // The programs are most of a document's bytes to deflate, and all come at the end. The
  // tables a program copies whole from its font file, most of it, were deflated before
  // (FontProgramDeflate::prepare, while the queries waited) or are deflated now and kept.
  // The fonts are independent of each other: a second thread reduces and deflates every
  // other one.
  std::vector<std::string> programs(static_cast<size_t>(count));
  const auto program = [&](int first) {
    for (int i = first; i < count; i += 2) {
      TrpPDFFont& font = (*FFonts)[i];
      font.PackTTFFont();
      programs[static_cast<size_t>(i)] = FontProgramDeflate::instance().deflate(
          font.FontData.first(font.FontDataSize), font.CopiedTables());
    }
  };
  // With no thread to spare, the odd ones are deferred to this thread's get(). Declared after
  // `programs`, the future goes first, and waits for the thread that writes into them.
  std::future<void> odd;
  if (count > 1) odd = std::async(std::launch::async | std::launch::deferred, program, 1);
  program(0);
  if (odd.valid()) odd.get();
  for (int i = 0; i < count; ++i) WriteFont((*FFonts)[i], &programs[static_cast<size_t>(i)]);
}

}  // namespace pedido
