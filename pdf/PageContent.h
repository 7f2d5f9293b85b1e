#pragma once

#include <string>

#include "report/model/TColor.h"
#include "report/model/TrpRectF.h"
#include "report/model/TrpTypes.h"

namespace pedido {

class TrpFrame;

// Operator helpers for a page's content stream. Each appends whole lines ended by CR LF.

// A brush fill over a fill rectangle: "q", "r g b rg", the rectangle, "f", "Q"; nothing when
// there is no colour and the brush is solid or clear.
void writeBrushFill(std::string& out, TColor backColor, TBrushStyle style,
                    const TrpRectF& fillRect);

// The outline of a rectangle shape: dash, colour, width, rectangle, "S". Deliberately not
// bracketed by "q"/"Q"; nothing when the frame colour is clNone.
void writeShapeOutline(std::string& out, const TrpFrame& frame, const TrpRectF& fillRect);

// The sides of a frame over a rectangle, bottom, left, top, right, with projecting caps,
// inside one "q" … "Q"; nothing for a frame with no sides and no shadow.
void writeFrame(std::string& out, const TrpFrame& frame, const TrpRectF& rect);

// "q", the rectangle, "W", "n": the start of a clipped block that the caller closes with "Q".
void writeClip(std::string& out, const TrpRectF& rect);

}  // namespace pedido
