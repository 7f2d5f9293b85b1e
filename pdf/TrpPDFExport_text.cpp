// The text output and the document fonts of the export filter.
#include "pdf/MemoTextWriter.h"
#include "pdf/TrpPDFExport.h"
#include "pdf/WriteFontObjects.h"

namespace pedido {

void TrpPDFExport::WriteMemoText(TrpCustomMemoView& memo) {
  writeMemoText(OutStream, FPOH, FGeometry, memo);
}

void TrpPDFExport::WriteFont(TrpPDFFont& font) { WriteFontObjects(FPOH, font, Compressed); }

}  // namespace pedido
