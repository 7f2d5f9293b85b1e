#pragma once

#include "report/model/TrpMemoView.h"
#include "report/text/TrpDrawText.h"

namespace pedido {

// The memo's side of text layout: its text rectangle, its needed height and its split across
// pages, run on the process-wide layout object under the layout lock.

// The rectangle the memo's text is laid out in, for an offset and a scale: the view's bounds
// less the gaps and the inner half of each frame line drawn.
TRect MemoTextRect(const TrpCustomMemoView& memo, double offsetX = 0, double offsetY = 0,
                   double scaleX = 1, double scaleY = 1);

// The memo's needed height, a whole number of report units (its width for rotations of 90
// and 270). Stores the text rectangle in FTextRect.
double MemoCalcHeight(TrpCustomMemoView& memo);

// The width of the memo's widest line plus its horizontal gaps and frame lines.
double MemoCalcWidth(TrpCustomMemoView& memo);

// Keeps as much of the text still to place (FPartMemo) as fits the memo's current height,
// leaves the rest in FPartMemo and records in LastParaBreak whether the cut fell inside a
// source line. Returns the height used: the space left below the last line plus the gaps, or
// the memo's Height when no line fits.
double MemoDrawPart(TrpCustomMemoView& memo);

// Hands the memo's layout setup to a layout object: font, options, gaps, the text rectangle,
// and the wrap of the memo's lines with its paragraph-break flags.
void SetUpMemoLayout(TrpDrawText& drawText, TrpCustomMemoView& memo);

// Makes TrpCustomMemoView's CalcHeight, DrawPart and CalcWidth use the functions above.
void InstallMemoTextLayout();

}  // namespace pedido
