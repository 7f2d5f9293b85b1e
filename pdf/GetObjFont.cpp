/*
 * Finds or adds the document font for a view font. The simulated styles are dropped from the
 * lookup key, an object number is assigned once, and each call registers the font with the current
 * page. GetPDFFont does the same and then updates the font from the view font.
 */
#include "pdf/GetObjFont.h"

#include "pdf/FontFeatures.h"
#include "pdf/PdfErrors.h"
#include "pdf/TPDFGLobalFonts.h"
#include "pdf/TPDFObjectsHelper.h"
#include "pdf/TReferenceArray.h"

namespace pedido {

TrpPDFFont& GetObjFont(TPDFObjectsHelper& helper, const TrpFont& font) {
  if (!helper.FFonts || !helper.FPageFonts) throw EPdfError("No document is being written");
  TFontStyles style = font.Style;
  const TFontFeatures& features = FontFeatures(font.Name);
  // A request for Tahoma bold italic looks up Tahoma bold, so the simulated and plain requests
  // share one entry.
  if (features.ItalicSimulated) style.exclude(fsItalic);
  if (features.BoldSimulated) style.exclude(fsBold);

  TPDFGLobalFonts& fonts = *helper.FFonts;
  const int index = fonts.IndexOfFont(font.Name, style);
  TrpPDFFont* pdfFont = index >= 0 ? &fonts[index] : nullptr;
  if (!pdfFont) {
    TrpFont key = font;
    key.Style = style;
    pdfFont = &fonts.AddFont(key);
    // Partial embedding is decided only when the font is added, from the helper's settings at that
    // time.
    pdfFont->FPartial =
        helper.FEmbeddedFonts && helper.FPartialEmbedding && pdfFont->Metrics().isTrueType;
  }
  if (!pdfFont->FSaved) {
    pdfFont->Reference = helper.UpdateXRef();
    pdfFont->FSaved = true;
  }
  // Runs on every call; any handling of repeats is left to the list's Add.
  helper.FPageFonts->Add(pdfFont->Reference);
  return *pdfFont;
}

TrpPDFFont& GetPDFFont(TPDFObjectsHelper& helper, const TrpFont& font) {
  TrpPDFFont& pdfFont = GetObjFont(helper, font);
  pdfFont.Update(font);
  return pdfFont;
}

}  // namespace pedido
