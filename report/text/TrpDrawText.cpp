/*
 * Wraps and measures text for report layout on one shared object. SetFont, SetOptions, SetGaps and
 * SetDimensions store the state that SetText uses to wrap each source line into TextLines with
 * paragraph flags. SetText also keeps the plain text with CR LF separators, so a split can find
 * where a wrapped line came from. CalcHeight, CalcWidth, GetOutBoundsText and UnusedSpace read
 * those lines back, and SetParaBreaks adjusts the flags for a continued part. All state lives in
 * the instance that ProcessWide hands out, so callers hold Lock from setup until they have read
 * the results.
 */
#include "report/text/TrpDrawText.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "platform/fonts/FontService.h"
#include "report/text/TextRounding.h"

namespace pedido {

using text::Round;
using text::Trunc;

namespace {

bool isSurrogatePair(char16_t high, char16_t low) {
  return high >= 0xD800 && high <= 0xDBFF && low >= 0xDC00 && low <= 0xDFFF;
}

// The cumulative advance array starts this large and only grows, to the longest line seen.
constexpr size_t kInitialAdvanceCapacity = 32768;

}  // namespace

// The advance buffer is sized once up front; MeasureLine only ever grows it.
TrpDrawText::TrpDrawText() : FTempArray(kInitialAdvanceCapacity) {}
TrpDrawText::~TrpDrawText() = default;

// A function-local static: one layout object per process, built on first use and shared by every
// caller, which is why callers hold its lock.
TrpDrawText& TrpDrawText::ProcessWide() {
  static TrpDrawText drawText;
  return drawText;
}

void TrpDrawText::Lock() { FLock.lock(); }
void TrpDrawText::Unlock() { FLock.unlock(); }

void TrpDrawText::SetFont(const TrpFont& font) {
  // FFontSize is the negated font height converted to points at TrpFont::PixelsPerInch, with
  // MulDiv rounding halves away from zero.
  FFontSize = -text::MulDiv(font.Height, 72, TrpFont::PixelsPerInch);
  // The product in integers, the division in doubles: 9 pt -> 75, 10 pt -> Round(83.33) = 83.
  const int32_t pixelHeight = std::abs(Round(FFontSize * FDefPPI / 72.0));
  // The measuring font is fetched again only when the name, bold, italic or pixel height change;
  // colour never triggers a fetch. The comparison reads FFont before it is overwritten below.
  const bool sameFace = FMeasureFont && FFont.Name == font.Name && FFont.bold() == font.bold() &&
                        FFont.italic() == font.italic() && FFontHeight == pixelHeight;
  FFont = font;
  if (FMonoFont) FFont.Color = clBlack;
  FFontHeight = pixelHeight;
  if (!sameFace)
    FMeasureFont =
        FontService::instance().measureFont(font.Name, font.bold(), font.italic(), pixelHeight);
}

void TrpDrawText::SetOptions(bool WordWrap, bool HTMLTags, bool RTLReading, bool WordBreak,
                             bool Clipped, bool Wysiwyg, int Rotation) {
  FWordWrap = WordWrap;
  FHTMLTags = HTMLTags;
  FRTLReading = RTLReading;
  FWordBreak = WordBreak;
  FWysiwyg = Wysiwyg;
  // Any rotation is brought into 0..359, so -90 becomes 270 and 450 becomes 90.
  FRotation = ((Rotation % 360) + 360) % 360;
  FOptions = (RTLReading ? 128 : 0) | (Clipped ? 4 : 0);
}

void TrpDrawText::SetGaps(double ParagraphGap, double CharSpacing, double LineSpacing) {
  FParagraphGap = ParagraphGap;
  FCharSpacing = CharSpacing;
  FLineSpacing = LineSpacing;
}

void TrpDrawText::SetDimensions(double ScaleX, double ScaleY, double PrintScale,
                                const TRect& OriginalRect, const TRect& ScaledRect) {
  FScaleX = ScaleX;
  FScaleY = ScaleY;
  FPrintScale = PrintScale;
  FOriginalRect = OriginalRect;
  FScaledRect = ScaledRect;
}

void TrpDrawText::SetText(const std::vector<std::u16string>& Text, bool FirstParaBreak,
                          int TopLineIndex) {
  FPlainText.clear();
  FText.Clear();
  if (Text.empty()) return;
  // A layout set up without SetFont still gets a measuring font for its current FFont.
  if (!FMeasureFont) SetFont(FFont);
  FForcedWordBreak = false;

  // Rotations from 90 to 179 and from 270 to 359 wrap against the rectangle's height instead of
  // its width.
  const bool sideways = (FRotation >= 90 && FRotation <= 179) || (FRotation >= 270);
  const int32_t W = sideways ? FOriginalRect.Bottom - FOriginalRect.Top
                             : FOriginalRect.Right - FOriginalRect.Left;
  const double k = Scale();
  const int32_t CS = Round(FCharSpacing * k);
  // TopLineIndex skips leading source lines. The full first-line width for a continued paragraph
  // applies only when i is 0.
  for (size_t i = std::max(TopLineIndex, 0); i < Text.size(); ++i) {
    static const std::u16string kBlankLine = u" ";  // an empty line still takes a line
    const std::u16string& s = Text[i].empty() ? kBlankLine : Text[i];
    const size_t sourceOffset = FPlainText.size();
    FPlainText += s;
    FPlainText += u"\r\n";
    const int32_t Width = Round(W * k);
    // A paragraph continued from the part before gets the full width, without the indent.
    const int32_t FirstLineWidth =
        FirstParaBreak && i == 0 ? Width : Round((W - FParagraphGap) * k);
    const size_t before = FText.Count();
    WrapTextLine(s, sourceOffset, Width, FirstLineWidth, CS);
    const size_t added = FText.Count() - before;
    // Every source line yields at least one wrapped line. A single line is both start and end of
    // its paragraph; otherwise the first gets kParaStart, the last gets kParaEnd and middle lines
    // keep 0.
    if (added == 1) {
      FText.SetFlags(before, kParaStart | kParaEnd);
    } else if (added > 1) {
      FText.SetFlags(before, kParaStart);
      FText.SetFlags(FText.Count() - 1, kParaEnd);
    }
  }
}

void TrpDrawText::MeasureLine(std::u16string_view s, int32_t CharSpacing) {
  // FTempArray holds cumulative advances, and character spacing accumulates with them. With
  // CharSpacing 2, the entry for the third character grows by 6.
  if (FTempArray.size() < s.size()) FTempArray.resize(s.size());
  FMeasureFont->prefixAdvances(s, FTempArray.data());
  // Character spacing follows every character, the last included.
  if (CharSpacing != 0)
    for (size_t j = 0; j < s.size(); ++j)
      FTempArray[j] += static_cast<int32_t>(j + 1) * CharSpacing;
}

void TrpDrawText::TextAdd(std::u16string_view s, size_t start, size_t len, size_t sourceOffset) {
  // The stored offset points into FPlainText: the source line's start plus the start within that
  // line.
  FText.Add(std::u16string(s.substr(start, len)), sourceOffset + start);
}

// Wraps at the last blank that fits. Only U+0020 is a break opportunity; the blank a line
// breaks at belongs to neither line, and a word wider than the line is cut where it overflows.
// Positions below are 1-based: A(p) is the advance through character p.
void TrpDrawText::WrapTextLine(std::u16string_view s, size_t sourceOffset, int32_t Width,
                               int32_t FirstLineWidth, int32_t CharSpacing) {
  const size_t n = s.size();
  // Single-character lines, and every line when wrapping is off, are kept whole without measuring.
  if (n <= 1 || !FWordWrap) {
    TextAdd(s, 0, n, sourceOffset);
    return;
  }
  MeasureLine(s, CharSpacing);
  const auto A = [this](size_t p) { return int64_t{FTempArray[p - 1]}; };
  // A line narrower than the first-line width needs no wrap. A line exactly that wide still enters
  // the loop, which breaks only when A(p) exceeds the width, so it stays whole.
  if (A(n) < FirstLineWidth) {
    TextAdd(s, 0, n, sourceOffset);
    return;
  }
  // Trace with each character 10 wide, both widths 30 and s = "ab cd". At p = 4, A(4) - 0 = 40 >
  // 30 and brk = 3, so "ab" is added. base becomes A(3) = 30, scanning resumes at p = 4 on a new
  // line, and the end adds "cd".
  size_t lineStart = 1, brk = 1, p = 1;
  int64_t base = 0;
  int64_t cur = FirstLineWidth;
  const auto add = [&](size_t from, size_t to) {
    TextAdd(s, from - 1, to - from + 1, sourceOffset);
  };
  while (p <= n) {
    if (s[p - 1] == u' ') brk = p;
    if (A(p) - base > cur) {
      // No blank has appeared since the line began. Either the line's first character alone
      // overflows and is placed by itself, or the word is cut before p and FForcedWordBreak
      // records the cut.
      if (brk == lineStart) {
        if (p == lineStart) {
          // A single character wider than the line; a surrogate pair stays whole.
          if (p < n && isSurrogatePair(s[p - 1], s[p])) brk = p + 1;
          add(p, brk);
        } else {
          add(lineStart, p - 1);
          brk = p - 1;
          FForcedWordBreak = true;
        }
      } else {
        add(lineStart, brk - 1);  // the blank at brk is dropped
      }
      // base takes the advance through brk, so the dropped blank or the cut point costs the next
      // line nothing. p becomes brk and the ++p below resumes at the new line's first character,
      // and from here on lines get the full Width.
      base = A(brk);
      p = brk;
      lineStart = brk + 1;
      brk = lineStart;
      cur = Width;
    }
    ++p;
  }
  // Whatever follows the last break becomes the final line.
  if (lineStart <= n) add(lineStart, n);
}

void TrpDrawText::SetParaBreaks(bool FirstParaBreak, bool LastParaBreak) {
  if (FText.Empty()) return;
  // A continued paragraph's first line loses kParaStart, so CalcWidth adds no indent to it. A part
  // that ends mid-paragraph loses kParaEnd on its last line.
  if (FirstParaBreak) FText.SetFlags(0, FText.Flags(0) & ~kParaStart);
  if (LastParaBreak) FText.SetFlags(FText.Count() - 1, FText.Flags(FText.Count() - 1) & ~kParaEnd);
}

double TrpDrawText::LineHeight() const { return FFontHeight / Scale() + FLineSpacing; }

double TrpDrawText::LinePitch() const {
  // Without WYSIWYG, the pitch follows the screen resolution and is a whole number from MulDiv.
  // LineHeight stays tied to the font's pixel height.
  if (FWysiwyg) return LineHeight();
  return text::MulDiv(FFontSize, FScrPPI, 72) + FLineSpacing;
}

double TrpDrawText::CalcHeight() const {
  if (FText.Empty()) return 0;
  const double k = Scale();
  const int32_t tmHeight = FMeasureFont ? FMeasureFont->textMetricHeight() : FFontHeight;
  // This is room for the font's text-metric height beyond one line, never negative.
  const double bottomAllowance = std::max(0.0, tmHeight / k - (FFontHeight / k + FLineSpacing));
  double height = LinePitch() * static_cast<double>(FText.Count()) + bottomAllowance;
  // Negative line spacing overlaps lines, and subtracting it once adds that overlap back. For
  // example, 3 lines at pitch 20 with spacing -2 give 60 + 2 plus the allowance.
  if (FLineSpacing < 0) height -= FLineSpacing;
  return height;
}

double TrpDrawText::CalcWidth() const {
  if (FText.Empty() || !FMeasureFont) return 0;
  const double k = Scale();
  int64_t widest = 0;
  for (size_t i = 0; i < FText.Count(); ++i) {
    const std::u16string& line = FText[i];
    int64_t width =
        FMeasureFont->textWidth(line) + Round(static_cast<double>(line.size()) * FCharSpacing * k);
    if (FText.Flags(i) & kParaStart) width += Round(FParagraphGap * k);
    widest = std::max(widest, width);
  }
  return widest / k;
}

std::u16string TrpDrawText::GetOutBoundsText(bool& ParaBreak) {
  ParaBreak = false;
  if (FText.Empty()) return {};
  const size_t count = FText.Count();
  // The rectangle's height is inclusive, hence the + 1.
  const double R = FOriginalRect.Bottom - FOriginalRect.Top + 1;
  const double pitch = LinePitch();
  // Lines of no height all fit; a rectangle of no height holds none.
  const double slots = pitch > 0 ? std::trunc(R / pitch) : static_cast<double>(count);
  // n is how many lines fit: R = 100 and pitch 30 give 3. The 1e9 cap keeps the conversion to
  // size_t in range.
  const size_t n = slots <= 0 ? 0 : std::min(count, static_cast<size_t>(std::min(slots, 1e9)));
  if (n >= count) return {};

  // q is where the first non-fitting line starts in FPlainText. The text from there on is returned
  // with its CR LF separators, and the layout keeps only the lines that fit.
  const size_t q = FText.SourceOffset(n);
  FText.Truncate(n);
  if (n > 0) {
    const int flags = FText.Flags(n - 1);
    // ParaBreak is set when the last kept line does not end its source line, meaning the cut fell
    // inside a paragraph. When n is 0 it stays false.
    ParaBreak = (flags & kParaEnd) == 0;
  }
  std::u16string rest = FPlainText.substr(q);
  // A part cut inside a paragraph never starts with a blank.
  if (ParaBreak && !rest.empty() && rest.front() == u' ') rest.erase(0, 1);
  FPlainText.resize(q);
  return rest;
}

double TrpDrawText::UnusedSpace() const {
  const double R = FOriginalRect.Bottom - FOriginalRect.Top + 1;
  // Unlike LinePitch, this always uses the font height, whatever the WYSIWYG setting.
  const double pitch = FFontHeight / Scale() + FLineSpacing;
  if (!(pitch > 0)) return 0;
  const double m = std::trunc(R / pitch);
  if (m <= 0) return 0;
  const double u = R - pitch * m;
  // R = 100 and pitch 30 leave 100 - 90 = 10. An exact fit returns 0.0001 so that it differs from
  // the 0 meaning no line fits.
  return u == 0 ? 0.0001 : u;
}

}  // namespace pedido
