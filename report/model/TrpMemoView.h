#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Variant.h"
#include "report/model/TrpView.h"

namespace pedido {

// An integer rectangle (the text rectangle of a memo, layout pixels of 1/96 inch).
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;
};

// One display format of a memo's expressions.
struct TrpFormat {
  TrpFormatKind Kind = fkText;
  std::u16string FormatStr;
  std::u16string DecimalSeparator;
  std::u16string ThousandSeparator;
  friend bool operator==(const TrpFormat&, const TrpFormat&) = default;
};

// Bits of the memo behaviour flags.
enum TrpMemoFlag : uint8_t {
  mfAllowExpressions = 0,
  mfAllowHTMLTags = 1,
  mfAutoWidth = 2,
  mfClipped = 3,
  mfFirstParaBreak = 4,
  mfLastParaBreak = 5,
  mfRTLReading = 6,
  mfSuppressRepeated = 7,
  mfWordBreak = 8,
  mfWordWrap = 9,
  mfWysiwyg = 10,
  mfUseDefaultCharset = 11,
  mfClearEmptyLines = 14,
  mfHideZeros = 15,
};

// A text view. The text is kept as lines (Memo); Text joins them, each followed by CR LF.
// Layout (wrapping, needed height, splitting) lives in report/text as functions over this
// class; CalcHeight, DrawPart and CalcWidth call them through the hooks below once installed.
class TrpCustomMemoView : public TrpStretcheable {
  PEDIDO_REPORT_CLASS(TrpCustomMemoView)
 public:
  static constexpr uint16_t kDefaultFlags = 0x0609;

  TrpCustomMemoView();

  std::vector<std::u16string> Memo;
  uint16_t FMemoBehaviourFlags = kDefaultFlags;
  bool Underlines = false;
  TrpHAlign HAlign = haLeft;
  TrpVAlign VAlign = vaTop;
  double GapX = 2;
  double GapY = 1;
  double LineSpacing = 2;
  double CharSpacing = 0;
  double ParagraphGap = 0;
  int Rotation = 0;
  std::u16string ExpressionDelimiters = u"[,]";
  std::vector<TrpFormat> Formats;
  TrpDuplicateMerge Duplicates = dmShow;
  std::string FlowTo;
  std::u16string URL;

  bool Flag(TrpMemoFlag flag) const { return (FMemoBehaviourFlags >> flag) & 1u; }
  void SetFlag(TrpMemoFlag flag, bool on);

  bool AllowExpressions() const { return Flag(mfAllowExpressions); }
  bool AllowHTMLTags() const { return Flag(mfAllowHTMLTags); }
  bool AutoWidth() const { return Flag(mfAutoWidth); }
  bool Clipped() const { return Flag(mfClipped); }
  bool FirstParaBreak() const { return Flag(mfFirstParaBreak); }
  bool LastParaBreak() const { return Flag(mfLastParaBreak); }
  bool RTLReading() const { return Flag(mfRTLReading); }
  bool SuppressRepeated() const { return Flag(mfSuppressRepeated); }
  bool WordBreak() const { return Flag(mfWordBreak); }
  bool WordWrap() const { return Flag(mfWordWrap); }
  bool Wysiwyg() const { return Flag(mfWysiwyg); }
  bool UseDefaultCharset() const { return Flag(mfUseDefaultCharset); }
  bool ClearEmptyLines() const { return Flag(mfClearEmptyLines); }
  bool HideZeros() const { return Flag(mfHideZeros); }
  void SetAllowExpressions(bool v) { SetFlag(mfAllowExpressions, v); }
  void SetAllowHTMLTags(bool v) { SetFlag(mfAllowHTMLTags, v); }
  void SetAutoWidth(bool v) { SetFlag(mfAutoWidth, v); }
  void SetClipped(bool v) { SetFlag(mfClipped, v); }
  void SetFirstParaBreak(bool v) { SetFlag(mfFirstParaBreak, v); }
  void SetLastParaBreak(bool v) { SetFlag(mfLastParaBreak, v); }
  void SetRTLReading(bool v) { SetFlag(mfRTLReading, v); }
  void SetSuppressRepeated(bool v) { SetFlag(mfSuppressRepeated, v); }
  void SetWordBreak(bool v) { SetFlag(mfWordBreak, v); }
  void SetWordWrap(bool v) { SetFlag(mfWordWrap, v); }
  void SetWysiwyg(bool v) { SetFlag(mfWysiwyg, v); }
  void SetUseDefaultCharset(bool v) { SetFlag(mfUseDefaultCharset, v); }
  void SetClearEmptyLines(bool v) { SetFlag(mfClearEmptyLines, v); }
  void SetHideZeros(bool v) { SetFlag(mfHideZeros, v); }

  // Every line followed by CR LF.
  std::u16string Text() const;
  // Splits at CR, LF or CR LF; a final line break adds no empty line.
  void SetText(std::u16string_view text);
  static std::vector<std::u16string> SplitLines(std::u16string_view text);

  // Opening and closing expression delimiters ("[" and "]" by default).
  std::u16string OpenDelimiter() const;
  std::u16string CloseDelimiter() const;

  // Replaces "[TotalPages#]" and "[CopyName#]" (any case) when expressions are allowed.
  void ExtractMacros();
  // True when the text holds one of those macros.
  bool HasMacros() const;

  // Run-time fields.
  std::vector<std::u16string> FTempMemo;  // design text saved at print start
  bool FTempAllowExpressions = true;      // and whether it may hold expressions
  int FStoredFontSize = 0;
  std::u16string FPartMemo;  // text still to place when split across pages
  Variant FLastValue;
  int FTotalPages = 0;
  int FCopyNo = 0;
  TRect FTextRect;

  // Layout hooks, installed by the text layout library.
  static inline double (*CalcHeightHook)(TrpCustomMemoView&) = nullptr;
  static inline double (*DrawPartHook)(TrpCustomMemoView&) = nullptr;
  static inline double (*CalcWidthHook)(TrpCustomMemoView&) = nullptr;

  double CalcHeight() override;
  double DrawPart() override;
  virtual double CalcWidth();
  // Remember the whole text as the text still to place; clear both paragraph-break flags.
  void InitPart() override;

  void BeforePrint() override;
  void AfterPrint() override;
  std::u16string GetComponentText() const override { return Text(); }
};

class TrpMemoView : public TrpCustomMemoView {
  PEDIDO_REPORT_CLASS(TrpMemoView)
};

}  // namespace pedido
