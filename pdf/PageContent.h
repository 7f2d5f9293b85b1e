#pragma once

#include <string>
#include <string_view>

#include "report/model/TColor.h"
#include "report/model/TrpRectF.h"
#include "report/model/TrpTypes.h"

namespace pedido {

class TrpFrame;

// Operator helpers for a page's content stream. Each appends whole lines ended by CR LF.

// Operator helpers take a rectangle as its operand text ("l b w h re", from appendRectangle),
// so that a view formats its fill rectangle once for its fill, clip and outline.

// A brush fill: "q", "r g b rg", the rectangle, "f", "Q"; nothing when there is no colour and
// the brush is solid or clear.
void writeBrushFill(std::string& out, TColor backColor, TBrushStyle style,
                    std::string_view rectangle);

// The outline of a rectangle shape: dash, colour, width, rectangle, "S". Deliberately not
// bracketed by "q"/"Q"; nothing when the frame colour is clNone.
void writeShapeOutline(std::string& out, const TrpFrame& frame, std::string_view rectangle);

// The sides of a frame over a rectangle, bottom, left, top, right, with projecting caps,
// inside one "q" … "Q"; nothing for a frame with no sides and no shadow.
void writeFrame(std::string& out, const TrpFrame& frame, const TrpRectF& rect);

// "q", the rectangle, "W", "n": the start of a clipped block that the caller closes with "Q".
void writeClip(std::string& out, std::string_view rectangle);

}  // namespace pedido
