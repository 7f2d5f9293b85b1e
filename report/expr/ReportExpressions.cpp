#include "report/expr/ReportExpressions.h"

#include "platform/core/Utf.h"
#include "report/expr/ScriptError.h"
#include "report/expr/TrpScript.h"
#include "report/expr/ValueText.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpReport.h"

namespace pedido {

namespace {

struct SystemName {
  std::u16string_view name;
  SystemVariable variable;
};

constexpr SystemName kSystemNames[] = {
    {u"Date", SystemVariable::Date},
    {u"Time", SystemVariable::Time},
    {u"Page", SystemVariable::Page},
    {u"Page#", SystemVariable::PageN},
    {u"TotalPages", SystemVariable::TotalPages},
    {u"TotalPages#", SystemVariable::TotalPagesN},
    {u"Line", SystemVariable::Line},
    {u"Line#", SystemVariable::LineN},
    {u"CopyName#", SystemVariable::CopyNameN},
    {u"TableRow", SystemVariable::TableRow},
    {u"TableColumn", SystemVariable::TableColumn},
};

// Names compared ignoring ASCII case across the two encodings, without converting either.
bool sameName(std::u16string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    // Non-ASCII text has different lengths in UTF-16 and UTF-8; compare it converted.
    for (char16_t c : a) {
      if (c >= 0x80) return sameTextIgnoreCase(utf16ToUtf8(a), b);
    }
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    char16_t x = a[i];
    char16_t y = static_cast<unsigned char>(b[i]);
    if (x >= 0x80 || y >= 0x80) return sameTextIgnoreCase(utf16ToUtf8(a), b);
    if (x >= u'a' && x <= u'z') x -= 32;
    if (y >= u'a' && y <= u'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

// True when name is a call of one of the aggregate functions: SUM(...), COUNT (...), ...
bool isAggregateCall(std::u16string_view name) {
  for (std::u16string_view f : {u"SUM", u"MIN", u"MAX", u"AVG", u"COUNT"}) {
    if (name.size() <= f.size() || !sameTextIgnoreCase(name.substr(0, f.size()), f)) continue;
    size_t i = f.size();
    while (i < name.size() && name[i] == u' ') ++i;
    if (i < name.size() && name[i] == u'(') return true;
  }
  return false;
}

}  // namespace

ReportExpressions::ReportExpressions(TrpReport& report, TrpScript* script)
    : report_(report), script_(script) {}

bool ReportExpressions::ResolveDataField(std::u16string_view expression, Variant& value) {
  const size_t dot = expression.find(u".\"");
  if (dot == std::u16string_view::npos) return false;
  const std::u16string_view rest = expression.substr(dot + 2);
  if (rest.size() < 2) return false;  // an empty field name
  const std::u16string_view field = rest.substr(0, rest.size() - 1);
  const std::u16string_view source = expression.substr(0, dot);
  TrpDataSet* ds = nullptr;
  for (const TrpReportDataSet& item : report_.DataSets) {
    if (item.DataSet &&
        (sameName(source, item.DataSet->UserName) || sameName(source, item.DataSet->Name))) {
      ds = item.DataSet;
      break;
    }
  }
  if (!ds) return false;
  value = ds->GetValue(field);
  if (!value.isNull()) return true;
  if (!ds->HasField(field)) {
    // The same line the data source writes; the error list keeps one of each.
    report_.Errors.Add(report_.FCurObject + ": Field not found: " + ds->UserName + ".\"" +
                       utf16ToUtf8(field) + "\"");
  }
  if (report_.EngineOptions.ConvertNulls) {
    switch (ds->GetFieldType(field)) {
      case fftString:
        value = Variant(std::u16string());
        break;
      case fftBoolean:
        value = Variant(false);
        break;
      case fftNumeric:
      case fftDateTime:
        value = Variant(int32_t{0});
        break;
    }
  }
  return true;
}

bool ReportExpressions::Resolve(std::u16string_view name, Variant& value) {
  if (ResolveDataField(name, value)) return true;
  for (const SystemName& s : kSystemNames) {
    if (sameTextIgnoreCase(name, s.name)) {
      value = SystemValue ? SystemValue(s.variable) : Variant(int32_t{0});
      return true;
    }
  }
  if (const TrpVariable* v = report_.FindVariable(name)) {
    value = v->Value;
    return true;
  }
  if (script_) {
    if (std::optional<Variant> local = script_->FindLocal(name)) {
      value = std::move(*local);
      return true;
    }
  }
  return false;
}

void ReportExpressions::ExpressionError(const std::string& message) {
  const std::string line = report_.FCurObject + ": " + message;
  report_.Errors.Add(line);
  throw EReportScriptError(line);
}

Variant ReportExpressions::Calc(std::u16string_view expression) {
  Variant value;
  if (Resolve(expression, value)) return value;
  try {
    if (!script_ || !script_->IsCompiled()) {
      throw EScriptError("Unknown identifier '" + utf16ToUtf8(expression) + "'", {});
    }
    return script_->Evaluate(expression);
  } catch (const Exception& e) {
    if (report_.EngineOptions.IgnoreExprError) return Variant(std::u16string(expression));
    ExpressionError(e.message());
  }
}

Variant ReportExpressions::Get(std::u16string_view name) {
  Variant value;
  if (Resolve(name, value)) return value;
  if (isAggregateCall(name)) return Calc(name);
  report_.Errors.Add("Unknown variable or datafield: " + utf16ToUtf8(name));
  return {};
}

void ReportExpressions::Set(std::u16string_view name, const Variant& value) {
  for (TrpVariable& v : report_.Variables) {
    if (sameTextIgnoreCase(v.Name, name)) {
      v.Value = value;
      return;
    }
  }
  report_.Variables.push_back({std::u16string(name), value});
}

std::u16string ReportExpressions::FormatValue(std::u16string_view expression,
                                              const TrpFormat& format) {
  // "expr #Nformat": an inline format item. Only the text kind is written here, and a value
  // that a format cannot write is written as text, so the item changes nothing.
  const size_t inlineFormat = expression.find(u" #");
  if (inlineFormat != std::u16string_view::npos) expression = expression.substr(0, inlineFormat);
  (void)format;
  if (sameTextIgnoreCase(expression, u"TOTALPAGES#")) return u"[TotalPages#]";
  if (sameTextIgnoreCase(expression, u"COPYNAME#")) return u"[CopyName#]";
  const Variant value = Calc(expression);
  try {
    return valueToText(value);
  } catch (const Exception& e) {  // a date the system cannot show
    if (report_.EngineOptions.IgnoreExprError) return std::u16string(expression);
    ExpressionError(e.message());
  }
}

std::u16string ReportExpressions::ExpandText(std::u16string_view text,
                                             const ExpressionDelimiters& delimiters,
                                             const std::vector<TrpFormat>& formats) {
  static const TrpFormat kDefaultFormat;
  return expandExpressions(
      std::u16string(text), delimiters, formats.size(),
      [&](std::u16string_view expression, size_t k) {
        return FormatValue(expression, k < formats.size() ? formats[k] : kDefaultFormat);
      },
      [&](std::u16string_view rest) -> std::u16string {
        if (report_.EngineOptions.IgnoreExprError) return std::u16string(rest);
        // The message quotes the rest of its line only: an error line is one line.
        const size_t eol = rest.find_first_of(u"\r\n");
        ExpressionError("Expression is not closed: " + utf16ToUtf8(rest.substr(0, eol)));
      });
}

void ReportExpressions::ExpandMemo(TrpCustomMemoView& memo) {
  if (!memo.AllowExpressions()) return;
  report_.FCurObject = memo.Name;
  const ExpressionDelimiters delimiters = ExpressionDelimiters::parse(memo.ExpressionDelimiters);
  // The lines are scanned joined by line breaks, with none after the last, so a memo whose
  // only expression is empty ends with no lines at all (and needs no line's height).
  std::u16string text;
  for (size_t i = 0; i < memo.Memo.size(); ++i) {
    if (i > 0) text += u"\r\n";
    text += memo.Memo[i];
  }
  if (delimiters.open.empty() || text.find(delimiters.open) == std::u16string::npos) return;
  const bool ownMacros = memo.HasMacros();
  // A memo without format items is expanded with the default one without gaining it, so its
  // prepared copy carries no format.
  const std::u16string expanded = ExpandText(text, delimiters, memo.Formats);
  if (expanded.empty())
    memo.Memo.clear();
  else
    memo.SetText(expanded + u"\r\n");
  // A macro that came in with a value is data, such as a remark that reads "[TotalPages#]":
  // this instance of the memo is output as it reads now, with no macros filled in.
  if (!ownMacros && memo.HasMacros()) memo.SetAllowExpressions(false);
}

}  // namespace pedido
