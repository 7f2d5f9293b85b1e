#pragma once

#include <string>

#include "report/model/TColor.h"

namespace pedido {

// An explicit 0x00BBGGRR colour for `color`: system colours through this tool's fixed colour
// scheme (clWindowText and the other text colours are black), others unchanged.
TColor resolveColor(TColor color);

// "r g b" for fills, outlines and text: each component / 255 trimmed to 3 decimals; clNone
// gives "0 0 0". 0xCCCCCC gives "0.8 0.8 0.8".
void appendPdfColor(std::string& out, TColor color);

// "r g b" for frame lines: 0 and 255 give "0" and "1", anything else "0." and two digits of
// c × 100 div 256. 0xCCCCCC gives "0.79 0.79 0.79".
void appendFrameColor(std::string& out, TColor color);

}  // namespace pedido
