#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Variant.h"
#include "report/expr/ExpressionFinder.h"
#include "report/expr/ScriptObject.h"

namespace pedido {

class TrpCustomMemoView;
class TrpReport;
class TrpScript;
struct TrpFormat;

// The report's system values, in the order of its list of system variable names.
enum class SystemVariable {
  Date,
  Time,
  Page,
  PageN,  // "Page#"
  TotalPages,
  TotalPagesN,  // "TotalPages#"
  Line,
  LineN,      // "Line#"
  CopyNameN,  // "CopyName#"
  TableRow,
  TableColumn,
};

// Evaluation of the expressions of a report: name resolution (Calc), the script's value
// references (Get, Set) and the expansion of a memo's bracketed expressions. Lives for one
// preparation run; the script, when set, answers script variables and everything else.
class ReportExpressions : public ScriptHost {
 public:
  explicit ReportExpressions(TrpReport& report, TrpScript* script = nullptr);

  void SetScript(TrpScript* script) { script_ = script; }

  // The engine's answers for the system values; unset, every value reads 0.
  std::function<Variant(SystemVariable)> SystemValue;

  // Value of one expression: a data field (Source."FIELD", nulls converted by field type), a
  // system value, a report variable, a script variable, or else the script's own evaluation.
  // An expression nothing resolves adds "<current object>: <message>" to the report's errors
  // and throws EReportScriptError with that line (unless the engine ignores expression errors,
  // when the value is the expression text).
  Variant Calc(std::u16string_view expression);

  // Value reference of a script: like Calc but without the script's evaluation; an unknown
  // name adds "Unknown variable or datafield: <name>" to the errors and reads null.
  Variant Get(std::u16string_view name);
  // Sets (or adds) the report variable of that name.
  void Set(std::u16string_view name, const Variant& value);

  // Replaces every delimited expression of text by its value written with its format item.
  // "[TotalPages#]" and "[CopyName#]" stay as macros, filled in when the pages are output.
  std::u16string ExpandText(std::u16string_view text, const ExpressionDelimiters& delimiters,
                            const std::vector<TrpFormat>& formats);

  // The memo's GetData: expands the memo's text for the band instance being prepared (nothing
  // when expressions are not allowed); adds the default format item when it has none.
  void ExpandMemo(TrpCustomMemoView& memo);

  // ScriptHost
  Variant scriptGet(std::u16string_view name) override { return Get(name); }
  void scriptSet(std::u16string_view name, const Variant& value) override { Set(name, value); }

 private:
  // Steps shared by Calc and Get: data field, system value, report variable, script variable.
  bool Resolve(std::u16string_view name, Variant& value);
  bool ResolveDataField(std::u16string_view expression, Variant& value);
  std::u16string FormatValue(std::u16string_view expression, const TrpFormat& format);
  [[noreturn]] void ExpressionError(const std::string& message);

  TrpReport& report_;
  TrpScript* script_;
};

}  // namespace pedido
