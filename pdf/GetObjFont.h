#pragma once

#include "pdf/TrpPDFFont.h"

namespace pedido {

class TPDFObjectsHelper;

// The document font of a view's font, keyed by face name and style (size and character set
// are not part of the key; a style the face simulates is left out of it). A font not yet in
// the list is added; a font gets its /Type0 object number the first time a page uses it, and
// every use adds that number to the current page's fonts.
TrpPDFFont& GetObjFont(TPDFObjectsHelper& helper, const TrpFont& font);

// GetObjFont, then the font takes the view font's size and colour.
TrpPDFFont& GetPDFFont(TPDFObjectsHelper& helper, const TrpFont& font);

}  // namespace pedido
