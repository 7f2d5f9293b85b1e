// The memo expression finder and expansion. The input's first line is the memo's
// ExpressionDelimiters setting, the rest its text. The text is expanded twice: by the finder
// alone, with a callback that checks what it is handed, and as the engine expands a memo,
// with a data source, report variables and a compiled script answering the names. Failures
// other than the report's own exceptions are crashes.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Exception.h"
#include "platform/core/Utf.h"
#include "report/expr/ExpressionFinder.h"
#include "report/expr/ReportScript.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpReport.h"

using namespace pedido;

namespace {

// Stops on a broken expectation, saying which.
void check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "%s:%d: expectation failed\n", __FILE__, line);
  std::abort();
}

size_t occurrences(std::u16string_view text, std::u16string_view what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::u16string_view::npos; at = text.find(what, at + 1))
    ++n;
  return n;
}

// Inserted text is never scanned again, and what is not replaced stays as it was: every
// expression the callback sees stands between the delimiters in the input, there are no more
// of them than opening delimiters, and the lengths add up.
void expandAlone(std::u16string_view text, const ExpressionDelimiters& d) {
  constexpr size_t kFormats = 3;
  size_t calls = 0, lastFormat = 0;
  int64_t growth = 0;
  const std::u16string out = expandExpressions(
      std::u16string(text), d, kFormats,
      [&](std::u16string_view expression, size_t k) {
        check(text.find(d.open + std::u16string(expression) + d.close) !=
              std::u16string_view::npos);
        check(k < kFormats && (calls == 0 ? k == 0 : k == lastFormat || k == lastFormat + 1));
        lastFormat = k;
        ++calls;
        // A value carrying delimiters of its own: it must come through as it is.
        std::u16string value = d.close + d.open + std::u16string(expression.substr(0, 3));
        growth +=
            int64_t(value.size()) - int64_t(d.open.size() + expression.size() + d.close.size());
        return value;
      },
      [&](std::u16string_view rest) {
        check(text.ends_with(rest) && rest.starts_with(d.open));
        growth += 1 - int64_t(rest.size());
        return std::u16string(u"?");
      });
  check(calls <= occurrences(text, d.open));
  check(int64_t(out.size()) == int64_t(text.size()) + growth);
  if (text.find(d.open) == std::u16string_view::npos) check(out == text);
}

// One row with a field of every kind a query delivers, nulls included.
class OneRow : public TrpDataSet {
 public:
  struct Field {
    std::u16string name;
    Variant value;
    TrpFieldType type;
  };
  std::vector<Field> fields = {
      {u"PEDIDO", Variant(int32_t{4711}), fftNumeric},
      {u"NOMBRE", Variant(u"Suministros \"Norte\" [S.A.]"), fftString},
      {u"FECHA", Variant(DateTime{45419}), fftDateTime},
      {u"ENTREGA", Variant(), fftDateTime},
      {u"NIF", Variant(), fftString},
      {u"SERVIDO", Variant(), fftBoolean},
      {u"CANTIDAD", Variant(2.5), fftNumeric},
      {u"GRANDE", Variant(int64_t{9000000000}), fftNumeric},
  };

  const Field* find(std::u16string_view name) const {
    for (const Field& f : fields) {
      if (sameTextIgnoreCase(f.name, name)) return &f;
    }
    return nullptr;
  }
  void First() override {}
  void Next() override {}
  void Prior() override {}
  bool Eof() const override { return false; }
  int RecordCount() override { return 1; }
  Variant GetValue(std::u16string_view name) override {
    const Field* f = find(name);
    return f ? f->value : Variant();
  }
  std::u16string GetDisplayText(std::u16string_view name) override {
    const Field* f = find(name);
    return f && f->value.type() == Variant::Type::String ? f->value.asString() : u"";
  }
  bool HasField(std::u16string_view name) override { return find(name) != nullptr; }
  bool IsBlobField(std::u16string_view) override { return false; }
  TrpFieldType GetFieldType(std::u16string_view name) override {
    const Field* f = find(name);
    return f ? f->type : fftNumeric;
  }
  int FieldsCount() override { return static_cast<int>(fields.size()); }
  std::vector<std::u16string> GetFieldList() override {
    std::vector<std::u16string> names;
    for (const Field& f : fields) names.push_back(f.name);
    return names;
  }
};

// Globals of every type, one function, and the values the main block gives them.
constexpr std::u16string_view kScript =
    u"var n: Integer; i: Int64; d: Double; s: String; b: Boolean; dt: TDateTime; v: Variant;\n"
    u"function Twice(x: Variant): Variant;\nbegin\n  Result := x + x;\nend;\n"
    u"begin\n  n := 42; i := 9000000000; d := 2.5; s := 'con [corchetes] y \"comillas\"';\n"
    u"  b := True; dt := 45419.75; v := Null;\nend.\n";

void expandAsTheEngine(std::u16string_view text, std::u16string_view delimiters) {
  TrpReport report;
  OneRow row;
  row.Name = row.UserName = "Cabecera";
  report.DataSets.push_back({&row, "Cabecera"});
  report.Variables.push_back({u"Empresa", Variant(u"CORVANTE")});
  report.Variables.push_back({u"Vacia", Variant()});
  report.EngineOptions.NewSilentMode = simSilent;
  report.ScriptText = TrpCustomMemoView::SplitLines(std::u16string(kScript));
  auto* memo = new TrpMemoView();
  memo->Name = "Memo1";
  memo->SetParent(&report);
  memo->ExpressionDelimiters = std::u16string(delimiters);
  memo->SetText(std::u16string(text));

  ReportScript script(report);
  script.Expressions().SystemValue = [](SystemVariable v) {
    switch (v) {
      case SystemVariable::Date:
        return Variant(DateTime{45419});
      case SystemVariable::Time:
        return Variant(DateTime{0.5});
      default:
        return Variant(int32_t{3});
    }
  };
  check(script.Compile());
  script.Execute();
  try {
    script.Expressions().ExpandMemo(*memo);
  } catch (const EReportScriptError&) {
    check(!report.Errors.Empty());  // the line is kept as well as thrown
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const size_t eol = input.find('\n');
  const std::u16string delimiters = utf8ToUtf16(input.substr(0, eol));
  const std::u16string text =
      eol == std::string_view::npos ? std::u16string() : utf8ToUtf16(input.substr(eol + 1));
  expandAlone(text, ExpressionDelimiters::parse(delimiters));
  expandAsTheEngine(text, delimiters);
  return 0;
}
