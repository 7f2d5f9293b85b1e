#pragma once

namespace pedido {

class TPDFObjectsHelper;
class TrpPDFFont;

// Writes a document font when the document is finished: the reduced font program, the font
// descriptor, the ToUnicode map, the CID system information and the CIDFontType2 descendant,
// numbered in that order, then the /Type0 font at the number it was given at first use.
// Streams are compressed when `compressed`.
void WriteFontObjects(TPDFObjectsHelper& helper, TrpPDFFont& font, bool compressed);

}  // namespace pedido
