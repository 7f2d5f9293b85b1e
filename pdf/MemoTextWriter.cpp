#include "pdf/MemoTextWriter.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string_view>

#include "pdf/GetObjFont.h"
#include "pdf/PageGeometry.h"
#include "pdf/PdfColor.h"
#include "pdf/PdfNumber.h"
#include "pdf/TPDFObjectsHelper.h"
#include "report/model/TrpMemoView.h"
#include "report/text/MemoTextLayout.h"
#include "report/text/TrpDrawText.h"

namespace pedido {

namespace {

// The space glyph of the embedded TrueType fonts; only it takes the justification.
constexpr char16_t kSpaceGlyph = 3;

// The writer's own text lock, taken after the layout lock while a memo's text is written.
std::recursive_mutex& textLock() {
  static std::recursive_mutex lock;
  return lock;
}

// Both locks for one memo, released in the order they were taken, also on errors.
class TextLocks {
 public:
  explicit TextLocks(TrpDrawText& drawText) : drawText_(drawText) {
    drawText_.Lock();
    try {
      textLock().lock();
    } catch (...) {
      drawText_.Unlock();
      throw;
    }
  }
  ~TextLocks() {
    drawText_.Unlock();
    textLock().unlock();
  }
  TextLocks(const TextLocks&) = delete;
  TextLocks& operator=(const TextLocks&) = delete;

 private:
  TrpDrawText& drawText_;
};

// Four upper-case hex digits per glyph, written in place: one resize per stretch of glyphs
// instead of four appends per glyph.
void appendHex4(std::string& out, std::u16string_view glyphs) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const size_t at = out.size();
  out.resize(at + 4 * glyphs.size());
  char* p = out.data() + at;
  for (const char16_t glyph : glyphs) {
    p[0] = kHex[(glyph >> 12) & 15];
    p[1] = kHex[(glyph >> 8) & 15];
    p[2] = kHex[(glyph >> 4) & 15];
    p[3] = kHex[glyph & 15];
    p += 4;
  }
}

double indentOf(const TrpCustomMemoView& memo, size_t lineCount, size_t i, int flags) {
  if (memo.Memo.size() == lineCount) return i == 0 ? memo.ParagraphGap : 0;
  return (flags & kParaStart) ? memo.ParagraphGap : 0;
}

}  // namespace

MemoTextBox memoTextBox(const TrpCustomMemoView& memo) {
  MemoTextBox box;
  const double shadow = memo.Frame.DropShadow ? memo.Frame.ShadowWidth : 0;
  box.AbsLeft = memo.AbsLeft();
  box.AbsTop = memo.AbsTop();
  box.cw = memo.Width() - shadow;
  box.ch = memo.Height() - shadow;
  box.GapX = memo.GapX;
  box.GapY = memo.GapY;
  box.HAlign = memo.HAlign;
  box.VAlign = memo.VAlign;
  box.WordWrap = memo.WordWrap();
  box.RTLReading = memo.RTLReading();
  return box;
}

LinePlacement placeLine(const MemoTextBox& box, const TRemapedString& RS, int fontSize, int flags,
                        double indent) {
  const double avail = box.cw - 2 * box.GapX - indent;
  // RS.Width × fontSize / 750 report units, rounded where the platform rounds it.
  const double textW = std::nearbyint(RS.Width * 100000000.0 / 7500) / 1000 * fontSize / 10000;
  LinePlacement line;
  line.justify = RS.SpacesCount > 0 && ((box.HAlign == haBlock && !(flags & kParaEnd)) ||
                                        (textW > avail && box.WordWrap));
  line.width = line.justify ? avail : textW;
  const double x0 = box.AbsLeft + box.GapX + indent;
  switch (box.HAlign) {
    case haLeft:
      line.left = x0;
      break;
    case haRight:
      line.left = x0 + avail - line.width;
      break;
    case haCenter:
      line.left = x0 + (avail - line.width) / 2;
      break;
    case haBlock:
      line.left = box.RTLReading ? x0 + avail - line.width : x0;
      break;
  }
  return line;
}

double lineBaseline(const MemoTextBox& box, double LH, double LS, int fontSize, int i, int n) {
  const double T = box.AbsTop + box.GapY - fontSize * 0.1;
  const double H = box.ch - 2 * box.GapY;
  switch (box.VAlign) {
    case vaTop:
      return T + LH * (i + 1) - LS;
    case vaCenter:
      return T + (H - LH * n) / 2 + LH * (i + 1) - LS;
    case vaBottom:
      return T + (H - LS) - LH * (n - i - 1);
  }
  return T + LH * (i + 1) - LS;
}

void appendGlyphString(std::string& out, const TRemapedString& RS, bool justified, double adj) {
  const std::u16string_view glyphs = RS.Data;
  if (!justified) {
    out += '<';
    appendHex4(out, glyphs);
    out += "> Tj";
    return;
  }
  // The fraction of the adjustment is carried from space to space, so the spaces share it
  // evenly in whole units. The carry is kept in millionths: carried as a binary fraction,
  // 2.4 would come out 2, 2, 3, 2, 2 instead of 2, 2, 3, 2, 3.
  constexpr long long kUnit = 1000000;
  // No real line needs more than this; an absurd geometry must not overflow the conversions.
  constexpr double kMaxAdjustment = 1e12;
  adj = std::isfinite(adj) ? std::clamp(adj, -kMaxAdjustment, kMaxAdjustment) : 0;
  const auto base = static_cast<long long>(std::trunc(adj));
  const auto part = static_cast<long long>(std::llround((adj - std::trunc(adj)) * kUnit));
  long long carry = 0;
  out += "[<";
  size_t from = 0;  // first glyph not yet written
  for (size_t i = 0; i < glyphs.size(); ++i) {
    if (glyphs[i] != kSpaceGlyph) continue;
    const long long sum = carry + part;
    const long long k = base + sum / kUnit;  // both truncate toward zero, as Trunc and Frac
    carry = sum % kUnit;
    if (k == 0) continue;
    appendHex4(out, glyphs.substr(from, i + 1 - from));
    from = i + 1;
    out += '>';
    out += std::to_string(k);
    out += '<';
  }
  appendHex4(out, glyphs.substr(from));
  out += ">] TJ";
}

std::string glyphString(const TRemapedString& RS, bool justified, double adj) {
  std::string out;
  out.reserve(RS.Data.size() * 4 + 16);
  appendGlyphString(out, RS, justified, adj);
  return out;
}

void writeMemoText(std::string& out, TPDFObjectsHelper& helper, const PageGeometry& geometry,
                   TrpCustomMemoView& memo, TrpDrawText& drawText) {
  TextLocks locks(drawText);

  drawText.SetFont(memo.Font());
  drawText.SetOptions(memo.WordWrap(), memo.AllowHTMLTags(), memo.RTLReading(), memo.WordBreak(),
                      memo.Clipped(), memo.Wysiwyg(), memo.Rotation);
  drawText.SetGaps(memo.ParagraphGap, memo.CharSpacing, memo.LineSpacing);
  const TRect rect = MemoTextRect(memo);
  drawText.SetDimensions(1, 1, 1, rect, rect);
  drawText.SetText(memo.Memo, false, 0);
  drawText.SetParaBreaks(memo.FirstParaBreak(), memo.LastParaBreak());
  const double LH = drawText.LineHeight();

  const TextLines& lines = drawText.Text();
  const size_t n = lines.Count();
  if (n == 0) return;
  TrpPDFFont& font = GetPDFFont(helper, memo.Font());
  const MemoTextBox box = memoTextBox(memo);
  const int fontSize = memo.Font().Size();

  for (size_t i = 0; i < n; ++i) {
    const std::u16string& text = lines[i];
    if (text.empty()) continue;
    const int flags = lines.Flags(i);
    const TRemapedString RS = font.SoftRemapString(text, memo.RTLReading());
    const LinePlacement line = placeLine(box, RS, fontSize, flags, indentOf(memo, n, i, flags));
    const double baseline =
        lineBaseline(box, LH, memo.LineSpacing, fontSize, static_cast<int>(i), static_cast<int>(n));
    const double adj = line.justify ? font.SpaceAdjustment(RS, line.width * 0.75, fontSize) : 0;

    out += "BT\r\n";
    out += font.FName;
    out += ' ';
    appendPdfNumber(out, font.FSize, 3, PdfNumberStyle::Trimmed);
    out += " Tf\r\n[] 0 d\r\n";
    appendPdfColor(out, font.FColor);
    out += " rg\r\n";
    appendPdfNumber(out, geometry.x(line.left), 2, PdfNumberStyle::Trimmed);
    out += ' ';
    appendPdfNumber(out, geometry.y(baseline), 2, PdfNumberStyle::Trimmed);
    out += " Td\r\n";
    appendGlyphString(out, RS, line.justify, adj);
    out += "\r\nET\r\n";
  }
}

}  // namespace pedido
