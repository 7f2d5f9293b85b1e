/*
 * Checks ReportExpressions on a report with one data source of typed fields: how bracketed
 * expressions in memo text are found and turned into text, how source and field names match, and
 * what unknown names, unclosed brackets and out-of-range dates do. Further tests compile and run
 * scripts, some from small stored templates, and check that a compile error becomes the run's
 * error line and that a script cannot set a length beyond ten metres.
 */
#include "report/expr/ReportExpressions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/Utf.h"
#include "report/expr/ReportScript.h"
#include "report/expr/ScriptError.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpReport.h"

namespace pedido {
namespace {

// One row of typed fields.
class OneRow : public TrpDataSet {
 public:
  struct Value {
    Variant value;
    TrpFieldType type;
  };
  std::map<std::u16string, Value> fields;

  // Linear, case-insensitive lookup through sameTextIgnoreCase; returns nullptr for an unknown
  // field.
  const Value* find(std::u16string_view name) const {
    for (const auto& [n, v] : fields) {
      if (sameTextIgnoreCase(n, name)) return &v;
    }
    return nullptr;
  }
  void First() override {}
  void Next() override {}
  void Prior() override {}
  // Never at the end, so GetValue always reads the one row.
  bool Eof() const override { return false; }
  int RecordCount() override { return 1; }
  Variant GetValue(std::u16string_view name) override {
    const Value* v = find(name);
    return v ? v->value : Variant();
  }
  std::u16string GetDisplayText(std::u16string_view) override { return {}; }
  bool HasField(std::u16string_view name) override { return find(name) != nullptr; }
  bool IsBlobField(std::u16string_view) override { return false; }
  TrpFieldType GetFieldType(std::u16string_view name) override {
    const Value* v = find(name);
    // An unknown field reports fftNumeric.
    return v ? v->type : fftNumeric;
  }
  int FieldsCount() override { return static_cast<int>(fields.size()); }
  std::vector<std::u16string> GetFieldList() override { return {}; }
};

class ReportExpressionsTest : public ::testing::Test {
 protected:
  ReportExpressionsTest() {
    // Name and UserName differ, so tests can reach the source by either.
    row.Name = "CabeceraDS";
    row.UserName = "Cabecera";
    row.fields = {
        {u"FECHA", {Variant(DateTime{45419}), fftDateTime}},
        {u"ENTREGA", {Variant(), fftDateTime}},
        {u"NIF", {Variant(), fftString}},
        {u"SERVIDO", {Variant(), fftBoolean}},
        {u"CANTIDAD", {Variant(2.5), fftNumeric}},
        {u"ENTERA", {Variant(3.0), fftNumeric}},
        {u"IMPORTE", {Variant(1234.5), fftNumeric}},
        {u"OBSERVACIONES", {Variant(u"llamar [urgente] \"ya\""), fftString}},
        {u"A]B", {Variant(u"odd"), fftString}},
    };
    report.DataSets.push_back({&row, "Cabecera"});
    memo = new TrpMemoView();
    memo->Name = "Memo7";
    memo->SetParent(&report);
    // Page reads 2 and every other system value reads 0, so [Page] in memo text comes out as 2.
    expressions.SystemValue = [](SystemVariable v) {
      return v == SystemVariable::Page ? Variant(int32_t{2}) : Variant(int32_t{0});
    };
  }

  // ExpandMemo rewrites the memo's text in place; every result ends with CR LF, even when the
  // input does not.
  std::u16string expand(std::u16string_view text) {
    memo->SetText(text);
    expressions.ExpandMemo(*memo);
    return memo->Text();
  }

  TrpReport report;
  OneRow row;
  TrpMemoView* memo;  // owned by the report
  ReportExpressions expressions{report};
};

TEST_F(ReportExpressionsTest, ExpandsFieldsWithNullConversionAndSpanishText) {
  struct Case {
    const char16_t* text;
    const char16_t* expanded;
  };
  // Numbers use a decimal comma and drop a zero fraction. A null date reads 0 and a null boolean
  // reads False. [TotalPages#] is left for output, while [copyname#] is given its usual letter
  // case.
  const Case cases[] = {
      {u" FECHA: [Cabecera.\"FECHA\"]", u" FECHA: 07/05/2024\r\n"},
      {u"C.I.F.:[Cabecera.\"NIF\"]", u"C.I.F.:\r\n"},  // null text: nothing
      {u"[Cabecera.\"ENTREGA\"]", u"0\r\n"},           // null date: 0
      {u"[Cabecera.\"SERVIDO\"]", u"False\r\n"},
      {u"[Cabecera.\"CANTIDAD\"] [Cabecera.\"ENTERA\"] [cabecera.\"importe\"]",
       u"2,5 3 1234,5\r\n"},
      {u"[CabeceraDS.\"CANTIDAD\"]", u"2,5\r\n"},  // the component name serves as well
      {u"[Cabecera.\"A]B\"]", u"odd\r\n"},         // a closing bracket inside the quotes
      {u"Página: [Page] / [TotalPages#]", u"Página: 2 / [TotalPages#]\r\n"},
      {u"[copyname#]", u"[CopyName#]\r\n"},
      {u"[Cabecera.\"OBSERVACIONES\"]", u"llamar [urgente] \"ya\"\r\n"},  // not expanded again
      {u"line 1\r\n[Cabecera.\"ENTERA\"]\r\nline 3", u"line 1\r\n3\r\nline 3\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf16ToUtf8(expand(c.text)), utf16ToUtf8(c.expanded)) << utf16ToUtf8(c.text);
  }
  EXPECT_TRUE(report.Errors.Empty());
  EXPECT_TRUE(memo->Formats.empty());  // expanded with the default item, not given one
}

TEST_F(ReportExpressionsTest, SourceNamesMatchIgnoringCaseInAnyScript) {
  OneRow other;
  other.UserName = "Año";
  other.fields = {{u"X", {Variant(int32_t{7}), fftNumeric}}};
  report.DataSets.push_back({&other, "Año"});
  // Ñ and ñ differ outside ASCII, so AÑO does not match Año; AñO does, because O and o fold.
  EXPECT_THROW(expressions.Calc(u"AÑO.\"x\""), EReportScriptError);  // only ASCII letters fold
  EXPECT_EQ(expressions.Calc(u"AñO.\"x\""), Variant(int32_t{7}));
  EXPECT_EQ(expressions.Calc(u"cabeceraDS.\"entera\""), Variant(3.0));
}

TEST_F(ReportExpressionsTest, MemoWithoutExpressionsKeepsItsText) {
  memo->SetAllowExpressions(false);
  // The text is not expanded, yet it still gains a trailing CR LF.
  EXPECT_EQ(expand(u"[Page]"), u"[Page]\r\n");
}

TEST_F(ReportExpressionsTest, UnknownFieldReadsZeroWithAnErrorLine) {
  // The unknown field does not throw: it reads 0 and logs one line that starts with the memo's
  // name.
  EXPECT_EQ(expand(u"[Cabecera.\"NOPE\"]"), u"0\r\n");
  ASSERT_EQ(report.Errors.Count(), 1u);
  EXPECT_EQ(report.Errors.Lines()[0], "Memo7: Field not found: Cabecera.\"NOPE\"");
}

TEST_F(ReportExpressionsTest, UnresolvedExpressionStopsTheRun) {
  report.ScriptText = {u"var Contador: Integer;", u"begin Contador := 3; end."};
  // Compiling and running the script gives Contador the value 3, which the script's own
  // expressions then resolve.
  ReportScript script(report);
  ASSERT_TRUE(script.Compile());
  script.Execute();
  ReportExpressions& e = script.Expressions();
  memo->SetText(u"Total productos solicitados: [Contador]");
  e.ExpandMemo(*memo);
  EXPECT_EQ(memo->Text(), u"Total productos solicitados: 3\r\n");

  // urgente names nothing, so expansion throws, and the error is logged as well.
  memo->SetText(u"ok [urgente]");
  try {
    e.ExpandMemo(*memo);
    FAIL();
  } catch (const EReportScriptError& err) {
    EXPECT_EQ(err.message(), "Memo7: Unknown identifier 'urgente'");
  }
  memo->SetText(u"[Contador");
  EXPECT_THROW(e.ExpandMemo(*memo), EReportScriptError);
  // The unclosed bracket, though it was raised later, is listed first.
  EXPECT_EQ(report.Errors.Lines(),
            (std::vector<std::string>{"Memo7: Expression is not closed: [Contador",
                                      "Memo7: Unknown identifier 'urgente'"}));

  // With IgnoreExprError, the unknown name is left as its bare text, the unclosed bracket stays as
  // typed, and nothing throws.
  report.EngineOptions.IgnoreExprError = true;
  memo->SetText(u"[urgente] [x");
  e.ExpandMemo(*memo);
  EXPECT_EQ(memo->Text(), u"urgente [x\r\n");
}

TEST_F(ReportExpressionsTest, GetResolvesValueReferencesOnly) {
  report.Variables.push_back({u"Empresa", Variant(u"CORVANTE")});
  // A null string field gives an empty string here, not an empty Variant.
  EXPECT_EQ(expressions.Get(u"Cabecera.\"NIF\""), Variant(u""));
  EXPECT_EQ(expressions.Get(u"empresa"), Variant(u"CORVANTE"));
  EXPECT_EQ(expressions.Get(u"Page"), Variant(int32_t{2}));
  EXPECT_EQ(expressions.Get(u"Nadie"), Variant());
  // Only the unknown name adds an error line; the three lookups before it add none.
  EXPECT_EQ(report.Errors.Lines(),
            std::vector<std::string>{"Unknown variable or datafield: Nadie"});
  // Set finds the variable Empresa even though it is spelled EMPRESA here.
  expressions.Set(u"EMPRESA", Variant(u"otra"));
  EXPECT_EQ(expressions.Calc(u"Empresa"), Variant(u"otra"));
}

TEST_F(ReportExpressionsTest, DateFieldOutsideTheCalendarIsAnExpressionError) {
  // A date value of 1e300 cannot be shown as a date: expansion throws, and the message writes the
  // value as 1E300.
  row.fields[u"LEJANA"] = {Variant(DateTime{1e300}), fftDateTime};
  try {
    expand(u"[Cabecera.\"LEJANA\"]");
    FAIL();
  } catch (const EReportScriptError& e) {
    EXPECT_EQ(e.message(), "Memo7: Date value 1E300 is outside the years 1 to 9999");
  }
}

// Reads the fixture as bytes; nothing checks whether the file opened.
std::string readFixture(const char* name) {
  std::ifstream in(std::string(PEDIDOPDF_SOURCE_DIR) + "/tests/report/expr/fixtures/" + name,
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs a stored template's script and expands its Memo1: the expanded text, or the error.
std::string runMemo(const char* file) {
  TrpReport report;
  loadReport(report, readFixture(file));
  ReportScript script(report);
  // On a compile failure it returns the first error line; at throws if there is none.
  if (!script.Compile()) return report.Errors.Lines().at(0);
  auto& memo = static_cast<TrpMemoView&>(*report.FindObject("Memo1"));
  try {
    script.Execute();
    script.Expressions().ExpandMemo(memo);
  } catch (const Exception& e) {
    // A failure while running or expanding comes back as class name and message, so the cases can
    // tell which error class was raised.
    return e.className() + ": " + e.message();
  }
  return utf16ToUtf8(memo.Text());
}

// Templates whose scripts compute a date far outside the calendar (the text conversion and the
// civil-date arithmetic overflowed on them): an error of the run with a clear message. The
// files stay small so that a fuzzer can start from them.
TEST(ReportExpressionDates, OutsideTheCalendarIsAnErrorOfTheRun) {
  const std::pair<const char*, const char*> cases[] = {
      {"date-plus-1e300.xml",
       "EReportScriptError: Memo1: Date value 1E300 is outside the years 1 to 9999"},
      {"date-plus-9.2e18.xml",
       "EReportScriptError: Memo1: Date value 9,2233720368547E18 is outside the years 1 to 9999"},
      {"date-assigned-huge.xml", "EScriptError: Date value 1E300 is outside the years 1 to 9999"},
  };
  // The third file's failure comes as EScriptError, with no memo name in front. Large values are
  // written with a decimal comma and an exponent.
  for (const auto& [file, expected] : cases) EXPECT_EQ(runMemo(file), expected) << file;
}

TEST(ReportScript, CompileErrorBecomesTheErrorLine) {
  TrpReport report;
  report.ScriptText = {u"var Contador: Integer;", u"begin", u"  Contador := Contador +;", u"end."};
  ReportScript script(report);
  EXPECT_FALSE(script.Compile());
  EXPECT_EQ(report.Errors.Lines(),
            std::vector<std::string>{"Script error at 3:25: Expression expected but ';' found"});
}

// A script moves and sizes components only within the reach of a template: an absurd length
// would overflow the layout's integer arithmetic later.
TEST(ReportScript, ScriptLengthsStayWithinTenMetres) {
  TrpReport report;
  auto* memo = new TrpMemoView();
  memo->Name = "Memo1";
  memo->SetBounds(1, 2, 3, 4);
  memo->SetParent(&report);
  // 1e308 * 10 overflows to infinity, which the message writes as INF.
  report.ScriptText = {
      u"procedure Wide(Sender: TrpComponent); begin Memo1.Width := 1e300; end;",
      u"procedure Nowhere(Sender: TrpComponent); begin Memo1.Top := 1e308 * 10; end;",
      u"procedure Near(Sender: TrpComponent);",
      u"begin Memo1.Left := -3.77953; Memo1.Height := 37795.3; end;", u"begin end."};
  ReportScript script(report);
  ASSERT_TRUE(script.Compile());
  const std::pair<const char*, const char*> refused[] = {
      {"Wide", "Invalid value 1E300 for property Width: lengths lie within 10 m"},
      {"Nowhere", "Invalid value INF for property Top: lengths lie within 10 m"},
  };
  for (const auto& [procedure, message] : refused) {
    // Each refused assignment throws EScriptError and leaves its message in the script's ErrorMsg.
    EXPECT_THROW(script.CallProcedure(procedure, *memo), EScriptError);
    EXPECT_EQ(script.Script().ErrorMsg(), message);
  }
  // 37795.3 is 10000 times 3.77953; both lengths set in Near are accepted.
  script.CallProcedure("Near", *memo);
  EXPECT_EQ(memo->Left(), -3.77953);
  // Top and Width keep the 2 and 3 from SetBounds, so the refused assignments changed nothing.
  EXPECT_EQ(memo->Top(), 2);
  EXPECT_EQ(memo->Width(), 3);
  EXPECT_EQ(memo->Height(), 37795.3);
}

}  // namespace
}  // namespace pedido
