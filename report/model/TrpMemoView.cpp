/*
 * Builds the memo view's property table so templates can read and write it, and implements the
 * memo's text handling. Fourteen boolean properties map onto single bits of FMemoBehaviourFlags,
 * and Formats is written as escaped text and parsed back. The text is held as lines; the
 * delimiters come from ExpressionDelimiters, and ExtractMacros rewrites the lines in place with
 * the total page count and a copy name. BeforePrint saves the design text and the expressions
 * flag, and AfterPrint restores them, so the pair must bracket any printing that changes Memo.
 * Layout goes through static hooks, and the view's own size is used when none is installed.
 */
#include "report/model/TrpMemoView.h"

#include <algorithm>
#include <string>

#include "platform/core/Utf.h"
#include "report/model/ClassDefinition.h"
#include "report/model/PropertyTable.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

// Reads the bit as 0 or 1 and sets it for any non-zero value. Both casts require that the
// component is a TrpCustomMemoView.
template <TrpMemoFlag F>
PropertyInfo flagProperty(const char* name, bool defaultValue) {
  return props::intAccessor(
      name, PropKind::Boolean, defaultValue,
      [](const TrpComponent& c) -> int64_t {
        return static_cast<const TrpCustomMemoView&>(c).Flag(F);
      },
      [](TrpComponent& c, int64_t v) { static_cast<TrpCustomMemoView&>(c).SetFlag(F, v != 0); });
}

// Formats as text: items separated by ";", fields "kind|format|decimal|thousands", with "\"
// escaping the separators inside fields.
void appendEscaped(std::string& out, std::u16string_view field) {
  // Works on UTF-8 bytes; the three ASCII separators never occur inside a multi-byte sequence, so
  // escaping them cannot split a character. For example, the field a;b becomes a\;b.
  for (char c : utf16ToUtf8(field)) {
    if (c == '\\' || c == '|' || c == ';') out += '\\';
    out += c;
  }
}

// An empty list gives empty text. Each format writes four fields even when they are empty. With a
// kind named K and the fields #,##0.00, "." and ",", the result is K|#,##0.00|.|, and a second
// format follows a semicolon.
std::string formatsToText(const std::vector<TrpFormat>& formats) {
  std::string text;
  for (size_t i = 0; i < formats.size(); ++i) {
    const TrpFormat& f = formats[i];
    if (i > 0) text += ';';
    text += TrpFormatKindNames[f.Kind];
    text += '|';
    appendEscaped(text, f.FormatStr);
    text += '|';
    appendEscaped(text, f.DecimalSeparator);
    text += '|';
    appendEscaped(text, f.ThousandSeparator);
  }
  return text;
}

// Empty text gives no formats. Parsing starts with one item holding one empty field. A backslash
// makes the next character literal, and a backslash at the very end is kept as itself.
std::vector<TrpFormat> formatsFromText(std::string_view text) {
  std::vector<TrpFormat> formats;
  if (text.empty()) return formats;
  std::vector<std::vector<std::string>> items(1, std::vector<std::string>(1));
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\\' && i + 1 < text.size()) {
      items.back().back() += text[++i];
    } else if (c == '|') {
      items.back().emplace_back();
    } else if (c == ';') {
      // A semicolon starts a new item that already holds one empty field, so the kind test below
      // can always read fields[0].
      items.emplace_back(1);
    } else {
      items.back().back() += c;
    }
  }
  // Fields past the kind are optional and keep their empty defaults. Unlike the kind field, they
  // are converted back to UTF-16.
  for (const auto& fields : items) {
    TrpFormat f;
    bool known = false;
    // The kind must match a name exactly, with case counting. The loop does not stop at a match,
    // so the last matching name wins.
    for (size_t k = 0; k < std::size(TrpFormatKindNames); ++k) {
      if (fields[0] == TrpFormatKindNames[k]) {
        f.Kind = static_cast<TrpFormatKind>(k);
        known = true;
      }
    }
    // The error quotes the whole property text, not just the bad item.
    if (!known || fields.size() > 4) {
      throw ETemplateError("Invalid value \"" + std::string(text) + "\" for property Formats");
    }
    if (fields.size() > 1) f.FormatStr = utf8ToUtf16(fields[1]);
    if (fields.size() > 2) f.DecimalSeparator = utf8ToUtf16(fields[2]);
    if (fields.size() > 3) f.ThousandSeparator = utf8ToUtf16(fields[3]);
    formats.push_back(std::move(f));
  }
  return formats;
}

const PropertyTable& customMemoProperties() {
  using C = TrpCustomMemoView;
  // The list is built once. The flag defaults here agree with kDefaultFlags 0x0609: bits 0, 3, 9
  // and 10 are AllowExpressions, Clipped, WordWrap and Wysiwyg, and those are the only ones
  // defaulting to true.
  static const std::vector<PropertyInfo> own = [] {
    PropertyInfo formats;
    formats.name = "Formats";
    formats.kind = PropKind::Custom;
    formats.customEqual = [](const TrpComponent& a, const TrpComponent& b) {
      return static_cast<const C&>(a).Formats == static_cast<const C&>(b).Formats;
    };
    formats.customToText = [](const TrpComponent& c) {
      return formatsToText(static_cast<const C&>(c).Formats);
    };
    formats.customFromText = [](TrpComponent& c, std::string_view text) {
      static_cast<C&>(c).Formats = formatsFromText(text);
    };
    return std::vector<PropertyInfo>{
        flagProperty<mfAllowExpressions>("AllowExpressions", true),
        flagProperty<mfAllowHTMLTags>("AllowHTMLTags", false),
        flagProperty<mfAutoWidth>("AutoWidth", false),
        flagProperty<mfClipped>("Clipped", true),
        flagProperty<mfFirstParaBreak>("FirstParaBreak", false),
        flagProperty<mfLastParaBreak>("LastParaBreak", false),
        flagProperty<mfRTLReading>("RTLReading", false),
        flagProperty<mfSuppressRepeated>("SuppressRepeated", false),
        flagProperty<mfWordBreak>("WordBreak", false),
        flagProperty<mfWordWrap>("WordWrap", true),
        flagProperty<mfWysiwyg>("Wysiwyg", true),
        flagProperty<mfUseDefaultCharset>("UseDefaultCharset", false),
        flagProperty<mfClearEmptyLines>("ClearEmptyLines", false),
        flagProperty<mfHideZeros>("HideZeros", false),
        props::field<&C::Underlines>("Underlines", false),
        props::field<&C::Memo>("Memo.UTF8W", 0),
        props::field<&C::HAlign>("HAlign", haLeft, TrpHAlignNames),
        props::field<&C::VAlign>("VAlign", vaTop, TrpVAlignNames),
        props::offset(props::field<&C::GapX>("GapX", 2.0)),
        props::offset(props::field<&C::GapY>("GapY", 1.0)),
        props::offset(props::field<&C::LineSpacing>("LineSpacing", 2.0)),
        props::offset(props::field<&C::CharSpacing>("CharSpacing", 0.0)),
        props::offset(props::field<&C::ParagraphGap>("ParagraphGap", 0.0)),
        props::field<&C::Rotation>("Rotation", 0),
        props::field<&C::ExpressionDelimiters>("ExpressionDelimiters", "[,]"),
        formats,
        props::field<&C::Duplicates>("Duplicates", dmShow, TrpDuplicateMergeNames),
        props::field<&C::FlowTo>("FlowTo", ""),
        props::field<&C::URL>("URL", ""),
    };
  }();
  // Appends the memo's own properties to the stretchable view's table. Function-local statics are
  // initialised once, on the first call.
  static const PropertyTable table = extendTable(TrpStretcheable::StaticClass().properties(), own);
  return table;
}

// TrpMemoView adds no properties of its own and reuses its parent's table.
const PropertyTable& memoProperties() { return TrpCustomMemoView::StaticClass().properties(); }

// Requires at to be at most text.size(). Only ASCII a to z in the text are upper-cased, so the
// pattern must already be upper case.
bool startsWithIgnoreCase(std::u16string_view text, size_t at, std::u16string_view upper) {
  if (text.size() - at < upper.size()) return false;
  for (size_t i = 0; i < upper.size(); ++i) {
    char16_t c = text[at + i];
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    if (c != upper[i]) return false;
  }
  return true;
}

// Replaces every occurrence of Macro (upper case, compared ignoring case) in Line.
bool replaceMacro(std::u16string& line, std::u16string_view macro, std::u16string_view value) {
  bool replaced = false;
  // After a replacement, the scan resumes past the inserted value, so a value that itself contains
  // the macro is not replaced again. For example, [totalpages#] with the value 12 becomes 12, and
  // the scan goes on after it.
  for (size_t at = 0; at + macro.size() <= line.size();) {
    if (startsWithIgnoreCase(line, at, macro)) {
      line.replace(at, macro.size(), value);
      at += value.size();
      replaced = true;
    } else {
      ++at;
    }
  }
  return replaced;
}

// Null gives empty text. A date gives only its whole day count. Doubles use std::to_string with
// six decimals, so 2.5 becomes 2.500000.
std::u16string variantText(const Variant& v) {
  switch (v.type()) {
    case Variant::Type::Null:
      return {};
    case Variant::Type::Boolean:
      return v.asBool() ? u"True" : u"False";
    case Variant::Type::Integer:
      return utf8ToUtf16(std::to_string(v.asInteger()));
    case Variant::Type::Int64:
      return utf8ToUtf16(std::to_string(v.asInt64()));
    case Variant::Type::Double:
      return utf8ToUtf16(std::to_string(v.asDouble()));
    case Variant::Type::DateTime:
      return utf8ToUtf16(std::to_string(v.asDateTime().days));
    case Variant::Type::String:
      return v.asString();
  }
  return {};
}

}  // namespace

PEDIDO_DEFINE_REPORT_CLASS(TrpCustomMemoView, TrpStretcheable, customMemoProperties)
PEDIDO_DEFINE_REPORT_CLASS(TrpMemoView, TrpCustomMemoView, memoProperties)

TrpCustomMemoView::TrpCustomMemoView() {
  // A new memo is visible in preview and handles its nested properties.
  FComponentStyle = {csPreviewVisible, csHandlesNestedProperties};
}

void TrpCustomMemoView::SetFlag(TrpMemoFlag flag, bool on) {
  // Bit positions follow TrpMemoFlag. For example, mfWordWrap is 9, so the mask is 0x0200.
  const auto bit = static_cast<uint16_t>(1u << flag);
  FMemoBehaviourFlags = on ? (FMemoBehaviourFlags | bit) : (FMemoBehaviourFlags & ~bit);
}

// An empty Memo gives an empty string. The last line also gets CR LF, so the lines a and b give a
// CR LF b CR LF.
std::u16string TrpCustomMemoView::Text() const {
  std::u16string text;
  for (const auto& line : Memo) {
    text += line;
    text += u"\r\n";
  }
  return text;
}

void TrpCustomMemoView::SetText(std::u16string_view text) { Memo = splitTextLines(text); }

std::vector<std::u16string> TrpCustomMemoView::SplitLines(std::u16string_view text) {
  return splitTextLines(text);
}

// Takes the text before the first comma, or the whole string when there is no comma. Both the
// default [,] and a bare [ give [.
std::u16string TrpCustomMemoView::OpenDelimiter() const {
  const size_t comma = ExpressionDelimiters.find(u',');
  return ExpressionDelimiters.substr(0, comma);
}

std::u16string TrpCustomMemoView::CloseDelimiter() const {
  const size_t comma = ExpressionDelimiters.find(u',');
  // Takes the text after the first comma; with no comma the closing delimiter is empty.
  return comma == std::u16string::npos ? std::u16string() : ExpressionDelimiters.substr(comma + 1);
}

bool TrpCustomMemoView::HasMacros() const {
  const auto hasMacro = [](const std::u16string& line) {
    // Jumps from one '[' to the next instead of testing every position. A find result is always
    // inside the line, which meets the precondition of startsWithIgnoreCase.
    for (size_t at = line.find(u'['); at != std::u16string::npos; at = line.find(u'[', at + 1)) {
      if (startsWithIgnoreCase(line, at, u"[TOTALPAGES#]") ||
          startsWithIgnoreCase(line, at, u"[COPYNAME#]")) {
        return true;
      }
    }
    return false;
  };
  return std::any_of(Memo.begin(), Memo.end(), hasMacro);
}

void TrpCustomMemoView::ExtractMacros() {
  if (!AllowExpressions()) return;
  // Most memos hold no macro: look before copying anything.
  if (!HasMacros()) return;

  // The copy name is read from the report variable CopyName followed by the copy number, for
  // example CopyName2 when FCopyNo is 2. With no report or no such variable, the macro is replaced
  // by empty text.
  const std::u16string total = utf8ToUtf16(std::to_string(FTotalPages));
  std::u16string copyName;
  const std::u16string name = u"CopyName" + utf8ToUtf16(std::to_string(FCopyNo));
  const TrpReport* report = GetReport();
  if (const TrpVariable* var = report != nullptr ? report->FindVariable(name) : nullptr) {
    copyName = variantText(var->Value);
  }
  // This changes Memo itself; AfterPrint puts the saved design text back for views that are not
  // data fields.
  for (auto& line : Memo) {
    replaceMacro(line, u"[TOTALPAGES#]", total);
    replaceMacro(line, u"[COPYNAME#]", copyName);
  }
}

double TrpCustomMemoView::CalcHeight() {
  // With no hook installed, the current height is the needed height, so the view neither grows nor
  // shrinks.
  return CalcHeightHook != nullptr ? CalcHeightHook(*this) : Height();
}

// With no hook installed, nothing is placed and 0 is returned.
double TrpCustomMemoView::DrawPart() { return DrawPartHook != nullptr ? DrawPartHook(*this) : 0; }

double TrpCustomMemoView::CalcWidth() {
  return CalcWidthHook != nullptr ? CalcWidthHook(*this) : Width();
}

void TrpCustomMemoView::InitPart() {
  FPartMemo = Text();
  SetFirstParaBreak(false);
  SetLastParaBreak(false);
}

void TrpCustomMemoView::BeforePrint() {
  // The base class runs first, then the memo saves its design text, its expressions flag and its
  // font size in points.
  TrpStretcheable::BeforePrint();
  if (!IsDataField()) FTempMemo = Memo;
  FTempAllowExpressions = AllowExpressions();
  FStoredFontSize = Font().Size();
}

void TrpCustomMemoView::AfterPrint() {
  TrpStretcheable::AfterPrint();
  // Restores in the reverse direction of BeforePrint. A data field's Memo is left as printed.
  if (!IsDataField()) Memo = FTempMemo;
  SetAllowExpressions(FTempAllowExpressions);
}

}  // namespace pedido
