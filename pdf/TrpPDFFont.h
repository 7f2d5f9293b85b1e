#pragma once

#include <string>

namespace pedido {

// A font of the document, one per face and style used by the text output. This holds what
// the document writer needs of it; the font part adds the glyph registry, metrics and the
// program to embed.
class TrpPDFFont {
 public:
  virtual ~TrpPDFFont() = default;

  std::string FName;  // resource name: "/F" and the font's index in the document font list
  int Reference = 0;  // object number of the font's /Type0 object, 0 until first used
};

}  // namespace pedido
