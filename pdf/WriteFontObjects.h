#pragma once

#include <string>

namespace pedido {

class TPDFObjectsHelper;
class TrpPDFFont;

// Writes a document font when the document is finished: the font program (a TrueType face
// reduced to the used glyphs; an OpenType face with PostScript outlines whole), the font
// descriptor, the ToUnicode map, the CID system information and the CID-keyed descendant,
// numbered in that order, then the /Type0 font at the number it was given at first use.
// Streams are compressed when `compressed`. `deflatedProgram`, when given, is the font
// program already reduced and deflated (by FontProgramDeflate), so that several fonts'
// programs can be deflated at once before their objects are written.
void WriteFontObjects(TPDFObjectsHelper& helper, TrpPDFFont& font, bool compressed,
                      const std::string* deflatedProgram = nullptr);

// The font program as it goes into its stream before compression: the face reduced to the
// used glyphs (a face with PostScript outlines whole).
std::string FontProgramBytes(TrpPDFFont& font);

}  // namespace pedido
