/*
 * Measures and splits a memo view's text with the process-wide TrpDrawText. Each entry point takes
 * the layout lock. It then loads the memo's font, options and gaps, sets a layout rectangle and
 * the memo's lines, and reads back a height, a width or a split. The unnamed helpers add up the
 * room that gaps, frame lines and the drop shadow take around the text, and MemoTextRect takes the
 * same room off the view's bounds. InstallMemoTextLayout plugs three of the functions into
 * TrpCustomMemoView's hooks, so they are used only once it has run.
 */
#include "report/text/MemoTextLayout.h"

#include "report/text/TextRounding.h"

namespace pedido {

using text::Round;

namespace {

bool hasSide(const TrpCustomMemoView& memo, TrpFrameType side) {
  return memo.Frame.Typ.contains(side);
}

bool isSideways(int rotation) { return rotation == 90 || rotation == 270; }

double shadowOf(const TrpCustomMemoView& memo) {
  return memo.Frame.DropShadow ? memo.Frame.ShadowWidth : 0;
}

// Gaps on both sides plus the inner halves of the frame lines and the shadow: what the view
// adds around its text, unrounded.
double verticalAllowance(const TrpCustomMemoView& memo) {
  // The top line gives (fw - 1) / 2 and the bottom line gives fw / 2, so a 1-unit frame adds 0
  // above and 0.5 below. The sum stays unrounded so the caller rounds only once.
  const double fw = memo.Frame.Width();
  return 2 * memo.GapY + (hasSide(memo, ftTop) ? (fw - 1) / 2 : 0) +
         (hasSide(memo, ftBottom) ? fw / 2 : 0) + shadowOf(memo);
}

double horizontalAllowance(const TrpCustomMemoView& memo) {
  const double fw = memo.Frame.Width();
  return 2 * memo.GapX + (hasSide(memo, ftLeft) ? (fw - 1) / 2 : 0) +
         (hasSide(memo, ftRight) ? fw / 2 : 0) + shadowOf(memo);
}

void setFontAndOptions(TrpDrawText& drawText, const TrpCustomMemoView& memo) {
  drawText.SetFont(memo.Font());
  drawText.SetOptions(memo.WordWrap(), memo.AllowHTMLTags(), memo.RTLReading(), memo.WordBreak(),
                      memo.Clipped(), memo.Wysiwyg(), memo.Rotation);
  drawText.SetGaps(memo.ParagraphGap, memo.CharSpacing, memo.LineSpacing);
}

// Lays the memo's text out in a rectangle that does not limit it, or in its text rectangle.
void layOutWhole(TrpDrawText& drawText, TrpCustomMemoView& memo) {
  setFontAndOptions(drawText, memo);
  // Auto-width and rotated memos are laid out in a 10000 by 10000 rectangle that does not limit
  // their width. Only the other memos wrap in their own text rectangle, and only for them is
  // FTextRect updated.
  TRect r{0, 0, 10000, 10000};
  if (!memo.AutoWidth() && !isSideways(memo.Rotation)) {
    r = MemoTextRect(memo);
    memo.FTextRect = r;
  }
  drawText.SetDimensions(1, 1, 1, r, r);
  drawText.SetText(memo.Memo, false, 0);
}

}  // namespace

TRect MemoTextRect(const TrpCustomMemoView& memo, double offsetX, double offsetY, double scaleX,
                   double scaleY) {
  const double fw = memo.Frame.Width();
  // At scale 1 a 3-unit frame gives f = h = Round(1) = 1 inside the left and top lines, and g = l
  // = Round(1.5) = 2 inside the right and bottom lines. A 2-unit frame gives f = Round(0.5) = 0
  // and g = 1, since halves go to the even side.
  const int f = Round((fw * scaleX - 1) / 2), g = Round(fw * scaleX / 2);
  const int h = Round((fw * scaleY - 1) / 2), l = Round(fw * scaleY / 2);
  const int m = Round(memo.AbsLeft() * scaleX + offsetX);
  const int o = Round(memo.AbsTop() * scaleY + offsetY);
  const int r = m + Round((memo.Width() - shadowOf(memo)) * scaleX);
  const int u = Round((memo.Height() - shadowOf(memo)) * scaleY);
  const int v = Round(memo.GapX * scaleX), w = Round(memo.GapY * scaleY);

  TRect rect;
  rect.Left = m + v + (hasSide(memo, ftLeft) ? f : 0);
  rect.Top = o + w + (hasSide(memo, ftTop) ? h : 0);
  // Right and Bottom are inclusive, hence the + 1. For example, AbsLeft 10, Width 100, GapX 2 and
  // no frame or shadow give Left 12 and Right 110 - 2 + 1 = 109.
  rect.Right = r - v + 1 - (hasSide(memo, ftRight) ? g : 0);
  rect.Bottom = o + u - w + 1 - (hasSide(memo, ftBottom) ? l : 0);
  return rect;
}

double MemoCalcHeight(TrpCustomMemoView& memo) {
  TrpDrawText& drawText = TrpDrawText::ProcessWide();
  TrpDrawTextLock lock(drawText);
  layOutWhole(drawText, memo);
  // Sideways text runs along the view's height, so the width of its laid-out lines plus the
  // horizontal allowance is what the view needs vertically.
  if (isSideways(memo.Rotation)) return Round(drawText.CalcWidth() + horizontalAllowance(memo));
  return Round(drawText.CalcHeight() + verticalAllowance(memo));
}

double MemoCalcWidth(TrpCustomMemoView& memo) {
  TrpDrawText& drawText = TrpDrawText::ProcessWide();
  TrpDrawTextLock lock(drawText);
  setFontAndOptions(drawText, memo);
  const TRect unbounded{0, 0, 10000, 10000};
  drawText.SetDimensions(1, 1, 1, unbounded, unbounded);
  drawText.SetText(memo.Memo, false, 0);
  // Unlike MemoCalcHeight, this result is not rounded.
  return drawText.CalcWidth() + horizontalAllowance(memo);
}

void SetUpMemoLayout(TrpDrawText& drawText, TrpCustomMemoView& memo) {
  setFontAndOptions(drawText, memo);
  drawText.SetUseDefaultCharset(memo.UseDefaultCharset());
  drawText.SetDimensions(1, 1, 1, memo.FTextRect, memo.FTextRect);
  drawText.SetText(memo.Memo, memo.FirstParaBreak(), 0);
  drawText.SetParaBreaks(memo.FirstParaBreak(), memo.LastParaBreak());
}

double MemoDrawPart(TrpCustomMemoView& memo) {
  TrpDrawText& drawText = TrpDrawText::ProcessWide();
  TrpDrawTextLock lock(drawText);
  // The text still to place becomes the memo's text. The text rectangle is recomputed from the
  // memo's current height before wrapping.
  memo.SetText(memo.FPartMemo);
  memo.FTextRect = MemoTextRect(memo);
  SetUpMemoLayout(drawText, memo);

  bool paraBreak = false;
  memo.FPartMemo = drawText.GetOutBoundsText(paraBreak);
  memo.SetText(drawText.GetInBoundsText());
  memo.SetLastParaBreak(paraBreak);

  const double unused = drawText.UnusedSpace();
  // UnusedSpace gives 0 only when no line fits, since an exact fit reports 0.0001; in that case
  // the whole Height is returned.
  return unused != 0 ? unused + 2 * memo.GapY : memo.Height();
}

void InstallMemoTextLayout() {
  // The hooks are assigned through the class, so from then on they apply to every memo view.
  TrpCustomMemoView::CalcHeightHook = &MemoCalcHeight;
  TrpCustomMemoView::DrawPartHook = &MemoDrawPart;
  TrpCustomMemoView::CalcWidthHook = &MemoCalcWidth;
}

}  // namespace pedido
