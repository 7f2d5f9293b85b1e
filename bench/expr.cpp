// Order lines as the engine prepares them: per line, the line band's handler, then for each of
// the four line memos its handler (reference cell, remarks) and the expansion of its
// expressions, over an in-memory lines source. Goal: at most 5 µs per line.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/MemoryDataSet.h"
#include "data/TrpDBDataset.h"
#include "platform/core/Utf.h"
#include "report/expr/ReportScript.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "templates/EmbeddedFile.h"

namespace pedido {
namespace {

// Lines walked per timed iteration, and the divisor of the per_line counter.
constexpr int kLines = 10000;

// 10,000 lines: every third has the reference equal to the article, every fourth a remark.
std::vector<std::vector<Variant>> orderLines() {
  std::vector<std::vector<Variant>> rows;
  rows.reserve(kLines);
  for (int i = 0; i < kLines; ++i) {
    const std::u16string article = u"ART" + utf8ToUtf16(std::to_string(i));
    // Values follow the Fixture's field order. For example, i=0 gives reference "ART0" equal to
    // the article plus a remark, i=1 gives "P-ART1" and an empty remark, and i=12 gives both.
    rows.push_back({Variant(i % 3 == 0 ? article : u"P-" + article), Variant(article),
                    Variant(u"Tornillo hexagonal M8 x 40 acero inoxidable A2, caja de 100"),
                    i % 4 == 0 ? Variant(u"Entregar en almacén [urgente]") : Variant(),
                    Variant(2.5 + i), Variant(u"CAJA")});
  }
  return rows;
}

// Owns the report and its two data sets. The constructor builds one page with one detail band
// holding the memos.
struct Fixture {
  TrpReport report;
  MemoryDataSet rows{u"zqDetPedido",
                     {{u"REFERENCIA", FieldKind::String},
                      {u"ARTICULO", FieldKind::String},
                      {u"ARTICULODESCPROVEEDOR", FieldKind::String},
                      {u"OBSERVACIONES", FieldKind::Memo},
                      {u"CANTIDAD", FieldKind::BCD},
                      {u"UNIDADCOMPRA", FieldKind::String}},
                     orderLines()};
  TrpDBDataset cabecera, detalle;
  // The header source has one field and no rows.
  MemoryDataSet headerRows{u"zqCabPedido", {{u"NOMBRE", FieldKind::String}}};
  // Set in the constructor before any memo() call, because memo() attaches each view to it.
  TrpDetailData* band = nullptr;

  Fixture() {
    const std::string_view* script = embeddedFile("PedidoNumero.pas");
    report.ScriptText = TrpCustomMemoView::SplitLines(utf8ToUtf16(*script));
    cabecera.Name = cabecera.UserName = "Cabecera";
    cabecera.SetDataSet(&headerRows);
    detalle.Name = detalle.UserName = "Detalle";
    detalle.Report = &report;
    detalle.SetDataSet(&rows);
    // Registered under "Detalle", the name the memo expressions refer to.
    report.DataSets = {{&cabecera, "Cabecera"}, {&detalle, "Detalle"}};
    auto* page = new TrpReportPage();
    page->SetParent(&report);
    band = new TrpDetailData();
    band->Name = "DetailData1";
    band->OnBeforePrint = "DetailData1OnBeforePrint";
    band->SetParent(page);
    // Memos are added in this order, and the benchmark keeps every band object except
    // DireccionProveedor, so four memos run per line.
    memo("Memo4", u"[Detalle.\"REFERENCIA\"]", "Memo4OnBeforePrint");
    memo("Memo5", u"[Detalle.\"CANTIDAD\"]", "");
    memo("Memo6", u"[Detalle.\"UNIDADCOMPRA\"]", "");
    memo("Memo7", u"[Detalle.\"ARTICULODESCPROVEEDOR\"]", "Memo7OnBeforePrint");
    // Handlers that the lines never reach still need their views to compile.
    memo("DireccionProveedor", u"", "");
  }

  // band must already exist, because the new view is parented to it.
  void memo(const char* name, const char16_t* text, const char* handler) {
    auto* m = new TrpMemoView();
    m->Name = name;
    m->SetText(text);
    m->OnBeforePrint = handler;
    m->SetParent(band);
  }
};

// Compiling the script, running it once, opening the rows and initializing the detail all happen
// before timing.
void BM_OrderLines(benchmark::State& state) {
  Fixture f;
  ReportScript script(f.report);
  // A failed compile marks the run skipped with the report's errors, and nothing is timed.
  if (!script.Compile()) {
    state.SkipWithError(f.report.Errors.Text().c_str());
    return;
  }
  script.Execute();
  f.report.EngineRunning = true;
  f.rows.open();
  f.detalle.Initialize();
  ReportExpressions& expressions = script.Expressions();
  std::vector<TrpMemoView*> memos;
  // The static_cast holds because the constructor adds only memos to the band.
  for (TrpComponent* c : f.band->Objects()) {
    if (c->Name != "DireccionProveedor") memos.push_back(static_cast<TrpMemoView*>(c));
  }
  size_t printed = 0;
  for (auto _ : state) {
    for (f.detalle.First(); !f.detalle.Eof(); f.detalle.Next()) {
      // Per line, the band's BeforePrint and its script handler run first. Then each memo gets its
      // own BeforePrint and handler, and only a memo still Visible afterwards is expanded.
      f.band->BeforePrint();
      f.report.DoBeforePrint(*f.band);
      for (TrpMemoView* m : memos) {
        m->BeforePrint();
        f.report.DoBeforePrint(*m);
        if (m->Visible()) {
          expressions.ExpandMemo(*m);
          // Summing the expanded line counts into printed, then passing it to DoNotOptimize, keeps
          // the expansion from being discarded.
          printed += m->Memo.size();
        }
      }
      // AfterPrint runs for every memo, then the band, only once all four memos are done.
      for (TrpMemoView* m : memos) m->AfterPrint();
      f.band->AfterPrint();
    }
  }
  benchmark::DoNotOptimize(printed);
  // Errors raised by handlers during the lines are checked only after timing, and any error marks
  // the run skipped.
  if (!f.report.Errors.Empty()) state.SkipWithError(f.report.Errors.Text().c_str());
  // For example, 30 ms per iteration over 10,000 lines shows 3 µs per line.
  state.counters["per_line"] = benchmark::Counter(
      kLines, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_OrderLines)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pedido

BENCHMARK_MAIN();
