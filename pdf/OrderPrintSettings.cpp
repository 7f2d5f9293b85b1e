/*
 * Assigns a fixed set of filter options. Each call overwrites these fields and leaves every other
 * setting of the filter as it was.
 */
#include "pdf/OrderPrintSettings.h"

#include "pdf/TrpPDFExport.h"

namespace pedido {

void applyOrderPrintSettings(TrpPDFExport& filter) {
  filter.ShowDialog = false;
  filter.UseFileCache = true;
  filter.ShowProgress = false;
  filter.OverwritePrompt = false;
  filter.DataOnly = false;
  filter.EmbeddedFonts = true;
  filter.EmbedFontsIfProtected = false;
  // Passed as is; its format is read by the filter.
  filter.InteractiveFormsFontSubset = "A-Z,a-z,0-9,#43-#47 ";
  filter.OpenAfterExport = false;
  filter.PrintOptimized = false;
  filter.Outline = false;
  filter.Background = false;
  filter.HTMLTags = true;
  filter.Quality = 95;
  filter.Author = u"Brevanta";
  filter.Subject = u"Brevanta PDF export";
  filter.Creator = u"Brevanta";
  // all() sets every protection flag the type defines.
  filter.SetProtectionFlags(TrpPDFEncBits::all());
  filter.HideToolbar = filter.HideMenubar = filter.HideWindowUI = false;
  filter.FitWindow = filter.CenterWindow = filter.PrintScaling = false;
  filter.PdfA = false;
  filter.PDFStandard = psNone;
  filter.PDFVersion = pv17;
}

}  // namespace pedido
