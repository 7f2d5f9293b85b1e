#pragma once

#include <string_view>

namespace pedido {

// What the writer knows about particular faces by name: styles it draws by simulation rather
// than taking them from the face, faces whose glyph widths are fixed per character whatever
// the context, right-to-left alignment and a vertical shift. Names compare ignoring case.
struct TFontFeatures {
  bool BoldSimulated = false;
  bool ItalicSimulated = false;
  bool IsSingleCharacterWidth = false;
  bool IsRTLAlignment = false;
  bool IsVerticalShift = false;
  double VerticalShift = 0;
};

// The process-wide feature table: the entry of `faceName` (UTF-8), all false when it has none.
const TFontFeatures& FontFeatures(std::string_view faceName);

// Whether the face is in the ligature-free list: its ligatures are drawn as their separate
// characters.
bool IsLigaturelessFace(std::string_view faceName);

}  // namespace pedido
