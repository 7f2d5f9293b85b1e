#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "report/model/TrpFont.h"
#include "report/model/TrpMemoView.h"
#include "report/text/TextLines.h"

namespace pedido {

class MeasureFont;

// Wraps and measures memo text. Measuring runs at a virtual 600 dpi in whole layout units
// (1/600 inch) so rounded advances add up close to the true width; every result is handed back
// in report units (1/96 inch). A user runs SetFont, SetOptions, SetGaps, SetDimensions, SetText
// and SetParaBreaks, then reads the results, all inside one Lock ... Unlock: the object keeps
// only what its last use set.
class TrpDrawText {
 public:
  TrpDrawText();
  TrpDrawText(const TrpDrawText&) = delete;
  TrpDrawText& operator=(const TrpDrawText&) = delete;
  ~TrpDrawText();

  // The layout object for components that belong to no report, alive for the whole process.
  static TrpDrawText& ProcessWide();

  // The object's re-entrant lock. The engine lays out in the process-wide object; an output
  // that draws on a thread of its own keeps an object of its own, so the two never wait for
  // each other.
  void Lock();
  void Unlock();

  void SetFont(const TrpFont& font);
  void SetOptions(bool WordWrap, bool HTMLTags, bool RTLReading, bool WordBreak, bool Clipped,
                  bool Wysiwyg, int Rotation);
  void SetGaps(double ParagraphGap, double CharSpacing, double LineSpacing);
  void SetDimensions(double ScaleX, double ScaleY, double PrintScale, const TRect& OriginalRect,
                     const TRect& ScaledRect);
  // Wraps the source lines from TopLineIndex on. FirstParaBreak: the first line continues a
  // paragraph begun elsewhere, so it gets the full width without the paragraph indent.
  void SetText(const std::vector<std::u16string>& Text, bool FirstParaBreak = false,
               int TopLineIndex = 0);
  void SetParaBreaks(bool FirstParaBreak, bool LastParaBreak);

  double CalcHeight() const;
  double LineHeight() const;
  double CalcWidth() const;
  std::u16string WrappedText() const { return FText.Joined(); }
  const TextLines& Text() const { return FText; }

  // Cuts the wrapped text after the lines that fit the text rectangle and returns the rest of
  // the source text; ParaBreak tells that the cut fell inside a source line.
  std::u16string GetOutBoundsText(bool& ParaBreak);
  // The source text kept by the last cut (all of it when nothing was cut).
  std::u16string GetInBoundsText() const { return FPlainText; }
  // Height left below the last whole line slot of the text rectangle; 0.0001 when the slots
  // fill it exactly, 0 when no slot fits.
  double UnusedSpace() const;

  bool ForcedWordBreak() const { return FForcedWordBreak; }
  bool UseDefaultCharset() const { return FUseDefaultCharset; }
  void SetUseDefaultCharset(bool value) { FUseDefaultCharset = value; }
  void SetMonoFont(bool value) { FMonoFont = value; }
  int FontSize() const { return FFontSize; }
  // Pixel em height of the measuring font, in layout units.
  int32_t FontHeight() const { return FFontHeight; }
  const TRect& OriginalRect() const { return FOriginalRect; }
  // The pitch from one line to the next, report units.
  double LinePitch() const;

 private:
  std::recursive_mutex FLock;
  // Fills FTempArray[0 .. n-1] with the cumulative advances of s, character spacing included.
  void MeasureLine(std::u16string_view s, int32_t CharSpacing);
  void WrapTextLine(std::u16string_view s, size_t sourceOffset, int32_t Width,
                    int32_t FirstLineWidth, int32_t CharSpacing);
  void TextAdd(std::u16string_view s, size_t start, size_t len, size_t sourceOffset);
  double Scale() const { return static_cast<double>(FDefPPI) / FScrPPI; }

  const int FDefPPI = 600;
  const int FScrPPI = 96;
  std::vector<int32_t> FTempArray;
  int FFontSize = 0;
  int32_t FFontHeight = 0;
  TrpFont FFont;  // the measuring font as the memo gave it
  std::shared_ptr<const MeasureFont> FMeasureFont;
  double FCharSpacing = 0, FLineSpacing = 0, FParagraphGap = 0;
  int FOptions = 0;  // drawing only: 128 right-to-left, 4 clipped
  TRect FOriginalRect, FScaledRect;
  std::u16string FPlainText;
  double FPrintScale = 1, FScaleX = 1, FScaleY = 1;
  int FRotation = 0;
  bool FRTLReading = false, FWordBreak = false, FWordWrap = true, FWysiwyg = true;
  bool FMonoFont = false, FUseDefaultCharset = false, FHTMLTags = false;
  TextLines FText;
  bool FUseOldLineHeight = true;
  bool FForcedWordBreak = false;
};

// Holds a layout object's lock for a scope.
class TrpDrawTextLock {
 public:
  explicit TrpDrawTextLock(TrpDrawText& drawText) : drawText_(drawText) { drawText_.Lock(); }
  ~TrpDrawTextLock() { drawText_.Unlock(); }
  TrpDrawTextLock(const TrpDrawTextLock&) = delete;
  TrpDrawTextLock& operator=(const TrpDrawTextLock&) = delete;

 private:
  TrpDrawText& drawText_;
};

}  // namespace pedido
