// Prepared-page store: storing placed objects, then rebuilding and exporting every page through
// a filter that does nothing. 1,000 pages of 30 objects: five detail rows of a band and five
// memos each (reference, description, unit, quantity, remarks).

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Utf.h"
#include "report/model/PropertyTable.h"
#include "report/model/TrpBand.h"
#include "report/model/TrpCustomExportFilter.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpReport.h"
#include "report/prepared/TrpPreviewPages.h"

namespace pedido {
namespace {

constexpr int kPages = 1000;
constexpr int kRowsPerPage = 5;
constexpr int kMemosPerRow = 5;
// Each row counts the band plus its five memos, giving 5 × 6 = 30 objects per page.
constexpr int kObjectsPerPage = kRowsPerPage * (1 + kMemosPerRow);

class NullFilter : public TrpCustomExportFilter {
 public:
  NullFilter() { ShowDialog = false; }
  void StartPage(TrpReportPage&, int) override {}
  // Only keeps the object's address from being optimized away, so the timing is the store's
  // rebuild and traversal.
  void ExportObject(TrpComponent& obj) override { benchmark::DoNotOptimize(&obj); }
  void FinishPage(TrpReportPage&, int) override {}
};

// A report with one page and one detail band of five memos, which prepare places repeatedly as
// rows.
struct Template {
  TrpReport report;
  TrpReportPage* page;
  TrpDetailData* band;
  std::vector<TrpMemoView*> memos;

  Template() {
    page = new TrpReportPage();
    page->Name = "Page1";
    page->LeftMargin = page->RightMargin = 5;
    page->TopMargin = page->BottomMargin = 10;
    page->SetParent(&report);
    band = new TrpDetailData();
    band->Name = "DetailData1";
    // Row tops step by 22.67733866, so rows 0 to 4 sit at about 0, 22.68, 45.35, 68.03 and 90.71.
    band->SetBounds(0, 461.10266, 755.906, 26.45686866);
    band->SetParent(page);
    for (int i = 0; i < kMemosPerRow; ++i) {
      auto* memo = new TrpMemoView();
      memo->Name = "Memo" + std::to_string(i + 4);
      // Lefts step by 120: 6.47, 126.47 and so on to 486.47, each memo 110.47 wide.
      memo->SetBounds(6.47248 + 120 * i, 0.00017331000000001, 110.4724263, 22.67716535);
      // Every memo shares this expression, but prepare writes Memo directly, so it is never
      // expanded.
      memo->SetText(u"[Detalle.\"FIELD\"]");
      memo->Font().Height = -12;
      memo->Frame.Typ = {ftBottom};
      memo->VAlign = vaCenter;
      memo->SetParent(band);
      memos.push_back(memo);
    }
  }

  // One run: every row stretches the band and expands the memos' text, as the engine does.
  void prepare(TrpPreviewPages& store) {
    // Clearing first makes StoredBytes reflect one run. The page is registered as a source before
    // the pass begins.
    store.Clear();
    store.AddSourcePage(*page);
    store.BeginPass();
    int row = 0;
    for (int p = 0; p < kPages; ++p) {
      store.AddPage(*page);
      // row runs on across pages from 0 to 4,999, so no two rows share a text; page 2, row 3 gives
      // "ART-13".
      for (int r = 0; r < kRowsPerPage; ++r, ++row) {
        band->BeforePrint();
        for (TrpMemoView* memo : memos) {
          memo->BeforePrint();
          memo->Memo.assign(1, u"ART-" + utf8ToUtf16(std::to_string(row)));
        }
        band->SetTop(22.67733866 * r);
        // Only the band is passed; the per-object figures count it with its five memos.
        store.AddObject(*band);
        for (TrpMemoView* memo : memos) memo->AfterPrint();
        band->AfterPrint();
      }
    }
    store.Finish();
  }
};

// The same store is reused across iterations, and prepare clears it each time.
void BM_Store(benchmark::State& state) {
  Template t;
  TrpPreviewPages& store = TrpPreviewPages::Of(t.report);
  for (auto _ : state) t.prepare(store);
  const double objects = static_cast<double>(kPages) * kObjectsPerPage;
  state.counters["time_per_object"] = benchmark::Counter(
      objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  // The last run's stored bytes over 30,000 objects.
  state.counters["bytes_per_object"] = static_cast<double>(store.StoredBytes()) / objects;
}
BENCHMARK(BM_Store)->Unit(benchmark::kMillisecond);

void BM_RebuildAndExport(benchmark::State& state) {
  Template t;
  TrpPreviewPages& store = TrpPreviewPages::Of(t.report);
  // Prepared once outside timing, and each iteration exports all 1,000 pages.
  t.prepare(store);
  NullFilter filter;
  for (auto _ : state) {
    // A failed export marks the run skipped.
    if (!t.report.Export(filter)) state.SkipWithError("export failed");
  }
  const double objects = static_cast<double>(kPages) * kObjectsPerPage;
  state.counters["time_per_object"] = benchmark::Counter(
      objects, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RebuildAndExport)->Unit(benchmark::kMillisecond);

// The record of one memo that differs from its source copy in position and text.
void BM_MemoRecordSize(benchmark::State& state) {
  TrpMemoView source;
  source.SetBounds(106.1812, 0.00017331000000001, 506.45702, 22.67716535);
  source.SetText(u"[Detalle.\"ARTICULODESCPROVEEDOR\"]");
  TrpMemoView placed;
  placed.Assign(source);
  // Top is set back to the source's own value, so the record holds only the left position and the
  // text.
  placed.SetTop(static_cast<float>(source.Top()));
  placed.SetLeft(110);
  placed.SetText(u"TORNILLO CABEZA HEXAGONAL M8x40 ZINCADO");
  std::vector<uint8_t> record;
  for (auto _ : state) {
    record.clear();
    // writeDiff appends to record, which is why record is cleared each iteration; the counters use
    // the last one.
    writeDiff(placed, source, record);
    benchmark::DoNotOptimize(record.data());
  }
  state.counters["record_bytes"] = static_cast<double>(record.size());
  state.counters["entry_bytes"] = static_cast<double>(record.size() + 16);
}
BENCHMARK(BM_MemoRecordSize);

}  // namespace
}  // namespace pedido

BENCHMARK_MAIN();
