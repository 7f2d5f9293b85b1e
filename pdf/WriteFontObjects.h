#pragma once

namespace pedido {

class TPDFObjectsHelper;
class TrpPDFFont;

// Writes a document font when the document is finished: the font program (a TrueType face
// reduced to the used glyphs; an OpenType face with PostScript outlines whole), the font
// descriptor, the ToUnicode map, the CID system information and the CID-keyed descendant,
// numbered in that order, then the /Type0 font at the number it was given at first use.
// Streams are compressed when `compressed`.
void WriteFontObjects(TPDFObjectsHelper& helper, TrpPDFFont& font, bool compressed);

}  // namespace pedido
