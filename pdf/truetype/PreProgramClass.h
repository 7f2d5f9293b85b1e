#pragma once

#include "pdf/truetype/TrueTypeTable.h"

namespace pedido::truetype {

// 'prep': the control value program, copied at its own length. Padding it into the program
// would append instructions (a zero byte is SVTCA[y]) that change the graphics state every
// glyph program starts from.
class PreProgramClass : public TrueTypeTable {
 public:
  using TrueTypeTable::TrueTypeTable;
};

}  // namespace pedido::truetype
