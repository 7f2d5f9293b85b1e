/*
 * Tests the two order-template scripts, PedidoNumero.pas and PedidoFecha.pas, by running their
 * handlers over a hand-built report. build() registers the header and line datasets over in-memory
 * TestRows and lays out the bands and memo views whose OnBeforePrint names those handlers. It then
 * compiles and executes the script and opens the datasets, so each test calls build() before
 * refreshing rows or showing bands. The tests then refresh rows, step the datasets, and compare
 * the texts that show() collects for each band instance.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "data/TrpDBDataset.h"
#include "platform/core/Utf.h"
#include "report/expr/ReportScript.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "templates/EmbeddedFile.h"
#include "tests/data/TrpTestRows.h"

namespace pedido {
namespace {

using testing::TestRows;
using Row = std::vector<Variant>;

// Order matters: supplier() emits its values in this order, inserting the integer NUMERO as the
// fifth value.
const std::vector<TestRows::Column> kHeaderColumns = {
    {u"NOMBRE", FieldKind::String},    {u"RAZONSOCIAL", FieldKind::String},
    {u"SIGLA", FieldKind::String},     {u"DOMICILIO", FieldKind::String},
    {u"NUMERO", FieldKind::Integer},   {u"ESCALERA", FieldKind::String},
    {u"PISO", FieldKind::String},      {u"PUERTA", FieldKind::String},
    {u"MANO", FieldKind::String},      {u"CODIGOPOSTAL", FieldKind::String},
    {u"POBLACION", FieldKind::String}, {u"PROVINCIA", FieldKind::String}};

// line() returns its values in this column order.
const std::vector<TestRows::Column> kLineColumns = {{u"REFERENCIA", FieldKind::String},
                                                    {u"ARTICULO", FieldKind::String},
                                                    {u"ARTICULODESCPROVEEDOR", FieldKind::String},
                                                    {u"OBSERVACIONES", FieldKind::Memo},
                                                    {u"CANTIDAD", FieldKind::BCD}};

// A null Variant is the default remarks, unlike an empty string, and the default quantity of 1
// prints as "1" in Memo5.
Row line(const char16_t* ref, const char16_t* article, const char16_t* description,
         Variant remarks = Variant(), double quantity = 1) {
  return {Variant(ref), Variant(article), Variant(description), std::move(remarks),
          Variant(quantity)};
}

// Returns an empty vector when the file is not embedded, which BothScriptsAreStoredAndCompile
// asserts against; otherwise the UTF-8 text is split into UTF-16 lines.
std::vector<std::u16string> scriptLines(const char* file) {
  const std::string_view* text = embeddedFile(file);
  if (!text) return {};
  return TrpCustomMemoView::SplitLines(utf8ToUtf16(*text));
}

// The two templates' script and the bands and views its handlers touch, over in-memory rows;
// show() plays the engine's part for one band instance.
class PedidoScriptsTest : public ::testing::Test {
 protected:
  // byDate picks both the script and the dataset names it refers to, Cabecera/Detalle or
  // CabeceraFecha/DetalleFecha, so the memo expressions and handlers resolve against the matching
  // datasets.
  void build(bool byDate) {
    const std::string h = byDate ? "CabeceraFecha" : "Cabecera";
    const std::string d = byDate ? "DetalleFecha" : "Detalle";
    const std::u16string d16 = utf8ToUtf16(d);
    report.ScriptText = scriptLines(byDate ? "PedidoFecha.pas" : "PedidoNumero.pas");

    header.Name = header.UserName = h;
    header.Report = &report;
    header.SetDataSet(&headerRows);
    lines.Name = lines.UserName = d;
    lines.Report = &report;
    lines.SetDataSet(&lineRows);
    // These names are the ones used by expressions such as [Detalle."REFERENCIA"].
    report.DataSets = {{&header, h}, {&lines, d}};

    auto* page = add<TrpReportPage>(&report, "Page1");
    pageHeader = add<TrpPageHeader>(page, "PageHeader1");
    direccion = addMemo(pageHeader, "DireccionProveedor", u"Calculado en el BeforePrint",
                        "DireccionProveedorOnBeforePrint");
    master = add<TrpMasterData>(page, "MasterData1");
    // Only the by-date variant gives the master band a handler; the by-number layout has none.
    if (byDate) master->OnBeforePrint = "MasterData1OnBeforePrint";
    footer = add<TrpFooter>(page, "Footer1");
    addMemo(footer, "Memo17", u"Total productos solicitados: [Contador]");
    detail = add<TrpDetailData>(page, "DetailData1");
    detail->OnBeforePrint = "DetailData1OnBeforePrint";
    addMemo(detail, "Memo4", u"[" + d16 + u".\"REFERENCIA\"]", "Memo4OnBeforePrint");
    addMemo(detail, "Memo5", u"[" + d16 + u".\"CANTIDAD\"]");
    addMemo(detail, "Memo7", u"[" + d16 + u".\"ARTICULODESCPROVEEDOR\"]", "Memo7OnBeforePrint");

    // Execute runs the script's main body; CounterByNumber checks that afterwards Contador is 0.
    script.emplace(report);
    ASSERT_TRUE(script->Compile()) << report.Errors.Text();
    script->Execute();
    // Opening the rows and initializing the datasets come last, after the script is ready.
    report.EngineRunning = true;
    headerRows.open();
    lineRows.open();
    header.Initialize();
    lines.Initialize();
  }

  template <class T>
  T* add(TrpComponent* parent, const char* name) {
    auto* c = new T();
    c->Name = name;
    c->SetParent(parent);
    return c;
  }

  // An empty handler leaves the view without a script handler.
  TrpMemoView* addMemo(TrpComponent* band, const char* name, std::u16string text,
                       const char* handler = "") {
    auto* m = add<TrpMemoView>(band, name);
    m->SetText(text);
    m->OnBeforePrint = handler;
    return m;
  }

  // One band instance: band handler, then each view's handler and expansion; the text of
  // every view that prints (invisible views are absent); then every view gets its design
  // text back.
  std::map<std::string, std::u16string> show(TrpBand& band) {
    std::map<std::string, std::u16string> printed;
    band.BeforePrint();
    report.DoBeforePrint(band);
    for (TrpComponent* c : band.Objects()) {
      // Every child added to a band here is a TrpMemoView, which this cast relies on.
      auto& memo = static_cast<TrpMemoView&>(*c);
      memo.BeforePrint();
      report.DoBeforePrint(memo);
      // Skipping an invisible view before expansion is why it has no map entry, as with Memo4 for
      // a line whose reference equals its article.
      if (!memo.Visible()) continue;
      script->Expressions().ExpandMemo(memo);
      printed[memo.Name] = memo.Text();
    }
    for (TrpComponent* c : band.Objects()) static_cast<TrpMemoView*>(c)->AfterPrint();
    band.AfterPrint();
    return printed;
  }

  // Lines of the order as the engine prints them, one map per line band.
  std::vector<std::map<std::string, std::u16string>> showLines() {
    std::vector<std::map<std::string, std::u16string>> out;
    // One show() per line row, from First until Eof, as the engine would print the detail band.
    for (lines.First(); !lines.Eof(); lines.Next()) out.push_back(show(*detail));
    return out;
  }

  // at() throws if Memo17 did not print.
  std::u16string total() { return show(*footer).at("Memo17"); }

  TrpReport report;
  TestRows headerRows{u"zqCabPedido", kHeaderColumns};
  TestRows lineRows{u"zqDetPedido", kLineColumns};
  TrpDBDataset header, lines;
  TrpBand *pageHeader = nullptr, *master = nullptr, *footer = nullptr, *detail = nullptr;
  TrpMemoView* direccion = nullptr;
  // Optional because ReportScript is built from the finished report inside build().
  std::optional<ReportScript> script;
};

// Takes the 11 text columns and inserts numero before the fifth text, giving the 12 values of
// kHeaderColumns; e.g. the fifth text becomes ESCALERA and the sixth PISO. A nullptr becomes a
// null Variant, while u"" stays an empty string.
Row supplier(std::vector<const char16_t*> texts, int32_t numero) {
  Row r;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i == 4) r.emplace_back(numero);
    if (texts[i]) {
      r.emplace_back(texts[i]);
    } else {
      r.emplace_back();
    }
  }
  return r;
}

TEST_F(PedidoScriptsTest, BothScriptsAreStoredAndCompile) {
  const auto numero = scriptLines("PedidoNumero.pas");
  const auto fecha = scriptLines("PedidoFecha.pas");
  ASSERT_FALSE(numero.empty());
  ASSERT_FALSE(fecha.empty());
  TrpMemoView memo;
  ComponentScriptObject object(memo);
  TrpScript s;
  // One shared script object is registered under each view name the handlers use, so the compile
  // resolves those names.
  for (const char16_t* name : {u"DireccionProveedor", u"Memo4", u"Memo7"}) {
    s.AddObject(name, &object);
  }
  std::u16string text;
  for (const auto& l : fecha) text += l + u"\n";
  ASSERT_TRUE(s.Compile(text)) << s.ErrorPos() << " " << s.ErrorMsg();
  // Only the by-date text is compiled here; the by-number one is only checked for being non-empty.
  for (const char16_t* handler :
       {u"DetailData1OnBeforePrint", u"MasterData1OnBeforePrint",
        u"DireccionProveedorOnBeforePrint", u"Memo4OnBeforePrint", u"Memo7OnBeforePrint"}) {
    EXPECT_TRUE(s.HasProcedure(handler)) << utf16ToUtf8(handler);
  }
  // The by-date script must read the by-date header dataset and never the plain one.
  EXPECT_NE(text.find(u"<CabeceraFecha.\"NOMBRE\">"), std::u16string::npos);
  EXPECT_EQ(text.find(u"<Cabecera.\""), std::u16string::npos);
}

TEST_F(PedidoScriptsTest, SupplierAddressBlock) {
  struct Case {
    const char* what;
    Row row;
    const char16_t* block;
  };
  const std::vector<Case> cases = {
      {"the five-line example",
       supplier({u"FERRETERIA SOL", u"SOL E HIJOS S.L.", u"C/", u"MAYOR", u"", u"2", u"B", u"",
                 u"07001", u"PALMA", u"BALEARES"},
                12),
       u"FERRETERIA SOL\r\nSOL E HIJOS S.L.\r\nC/ MAYOR Nº 12, 2º B\r\n07001  PALMA\r\n"
       u"BALEARES\r\n"},
      {"name equal to company name, staircase and hand",
       supplier({u"SOL", u"SOL", nullptr, u"MAYOR", u"A", nullptr, nullptr, u"IZQ", u"07001",
                 u"PALMA", u"BALEARES"},
                0),
       u"SOL\r\nMAYOR, A, IZQ\r\n07001  PALMA\r\nBALEARES\r\n"},
      {"no street but a prefix and a number",
       supplier({u"SOL", u"", u"C/", u"", u"", u"", u"", u"", u"", u"PALMA", u""}, 12),
       u"SOL\r\nPALMA\r\n"},
      {"postcode without town",
       supplier({u"SOL", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, u"07001",
                 nullptr, nullptr},
                0),
       u"SOL\r\n07001\r\n"},
      {"all empty", supplier(std::vector<const char16_t*>(11, nullptr), 0), u""},
  };
  build(false);
  for (const Case& c : cases) {
    // Each case replaces the header data with one row, and First() puts the dataset on it.
    headerRows.refresh({c.row});
    header.First();
    EXPECT_EQ(utf16ToUtf8(show(*pageHeader)["DireccionProveedor"]), utf16ToUtf8(c.block)) << c.what;
    // Composed again for the next page's header, from the same row and the design text.
    EXPECT_EQ(direccion->Text(), u"Calculado en el BeforePrint\r\n");
    EXPECT_EQ(utf16ToUtf8(show(*pageHeader)["DireccionProveedor"]), utf16ToUtf8(c.block));
  }
  EXPECT_TRUE(report.Errors.Empty()) << report.Errors.Text();
}

TEST_F(PedidoScriptsTest, ReferenceCellAndRemarks) {
  build(false);
  lineRows.refresh({
      line(u"A-1", u"A-1", u"TORNILLO"),                     // same code: no reference cell
      line(u"ref", u"REF", u"TUERCA", Variant(u"urgente")),  // case differs: shown
      line(u"P9", u"X", u"ARANDELA", Variant(u"")),
      line(u"P9", u"X", u"CLAVO", Variant(u"ver [urgente] y [Contador] \"[x\" 'y]\r\n2ª línea")),
  });
  const auto printed = showLines();
  ASSERT_EQ(printed.size(), 4u);
  EXPECT_EQ(printed[0].count("Memo4"), 0u);
  EXPECT_EQ(printed[0].at("Memo7"), u"TORNILLO\r\n");
  EXPECT_EQ(printed[0].at("Memo5"), u"1\r\n");
  EXPECT_EQ(printed[1].at("Memo4"), u"ref\r\n");
  EXPECT_EQ(printed[1].at("Memo7"), u"TUERCA\r\nurgente\r\n");
  EXPECT_EQ(printed[2].at("Memo7"), u"ARANDELA\r\n");
  // Remarks are data: printed as stored, brackets and quotes included.
  EXPECT_EQ(utf16ToUtf8(printed[3].at("Memo7")),
            "CLAVO\r\nver [urgente] y [Contador] \"[x\" 'y]\r\n2ª línea\r\n");
  EXPECT_TRUE(report.Errors.Empty()) << report.Errors.Text();
}

TEST_F(PedidoScriptsTest, CounterByNumber) {
  build(false);
  lineRows.refresh({line(u"1", u"A", u"a"), line(u"2", u"B", u"b"), line(u"3", u"C", u"c")});
  // Before any line prints, the counter holds 0.
  EXPECT_EQ(script->Script().FindLocal(u"Contador"), Variant(int32_t{0}));
  showLines();
  EXPECT_EQ(total(), u"Total productos solicitados: 3\r\n");
}

// Without a reset in the master handler, the second order would total 3 + 5 = 8 instead of 5.
TEST_F(PedidoScriptsTest, CounterResetsForEachOrderByDate) {
  build(true);
  headerRows.refresh({supplier(std::vector<const char16_t*>(11, u"X"), 1),
                      supplier(std::vector<const char16_t*>(11, u"Y"), 2)});
  const std::vector<std::vector<Row>> linesOf = {
      {line(u"1", u"A", u"a"), line(u"2", u"B", u"b"), line(u"3", u"C", u"c")},
      {line(u"1", u"A", u"a"), line(u"2", u"B", u"b"), line(u"3", u"C", u"c"),
       line(u"4", u"D", u"d"), line(u"5", u"E", u"e")}};
  std::vector<std::u16string> totals;
  size_t order = 0;
  for (header.First(); !header.Eof(); header.Next(), ++order) {
    lineRows.refresh(linesOf[order]);  // the master link re-runs the lines query
    // Runs MasterData1OnBeforePrint for this order before its lines print.
    show(*master);
    showLines();
    totals.push_back(total());
  }
  EXPECT_EQ(totals, (std::vector<std::u16string>{u"Total productos solicitados: 3\r\n",
                                                 u"Total productos solicitados: 5\r\n"}));
}

}  // namespace
}  // namespace pedido
