#pragma once

namespace pedido {

class TrpPDFExport;

// The export settings the order print module stores for its PDF filter `PDFExport`: no dialog
// or progress, embedded fonts, no outline or background, the company's document information,
// every permission, PDF 1.7. Settings not named keep the filter's defaults.
void applyOrderPrintSettings(TrpPDFExport& filter);

}  // namespace pedido
