#pragma once

#include <string>

#include "pdf/TRemapedString.h"
#include "report/model/TrpTypes.h"

namespace pedido {

class TPDFObjectsHelper;
class TrpCustomMemoView;
class TrpDrawText;
struct PageGeometry;

// Where a memo's text goes, report units: the view's box less a drop shadow, its gaps and its
// alignment.
struct MemoTextBox {
  double AbsLeft = 0, AbsTop = 0;
  double cw = 0, ch = 0;  // width and height less a drop shadow
  double GapX = 2, GapY = 1;
  TrpHAlign HAlign = haLeft;
  TrpVAlign VAlign = vaTop;
  bool WordWrap = true;
  bool RTLReading = false;
};

MemoTextBox memoTextBox(const TrpCustomMemoView& memo);

// A line's left edge and width, report units, and whether its spaces are stretched or squeezed
// to make it exactly `width` wide.
struct LinePlacement {
  double left = 0;
  double width = 0;
  bool justify = false;
};

// Horizontal placement of a line of `RS.Width` thousandths of an em at `fontSize` points with
// paragraph `flags`, after an indent.
LinePlacement placeLine(const MemoTextBox& box, const TRemapedString& RS, int fontSize, int flags,
                        double indent);

// Baseline of line `i` of `n`, report units from the page top; LH is the layout's line height
// and LS the memo's line spacing.
double lineBaseline(const MemoTextBox& box, double LH, double LS, int fontSize, int i, int n);

// The line's glyphs as a show-text operator: "<...> Tj", or, justified, "[<...>k<...>] TJ"
// with `adj` (thousandths of the font size per space) spread over the space glyphs.
std::string glyphString(const TRemapedString& RS, bool justified, double adj);
// The same operator appended to `out`.
void appendGlyphString(std::string& out, const TRemapedString& RS, bool justified, double adj);

// The text of a memo between its clip and its closing "Q": one text object per wrapped line,
// in the memo's document font, laid out in `drawText`. Takes its layout lock and then the
// writer's text lock.
void writeMemoText(std::string& out, TPDFObjectsHelper& helper, const PageGeometry& geometry,
                   TrpCustomMemoView& memo, TrpDrawText& drawText);

}  // namespace pedido
