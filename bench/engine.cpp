// The preparation run: a 2,000-line order with the purchase-order line layout (reference,
// quantity, unit and description memos with their handlers, one description in ten wrapping
// to two lines), the page header and footer on every page, over in-memory rows. Reports the
// time per line, all included, and the prepared-page bytes per page.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Utf.h"
#include "report/model/StoredTemplate.h"
#include "report/model/TrpDataSet.h"
#include "report/model/TrpReport.h"
#include "report/prepared/TrpPreviewPages.h"

namespace pedido {
namespace {

// Lines in the detail set. The per_line counter divides each iteration's time by this count, so
// changing it rescales that figure.
constexpr int kLines = 2000;

// Rows held as values; the lines follow no master (one order).
class Rows : public TrpDataSet {
 public:
  // Each row must hold one value per column, in column order, because GetValue indexes a row by
  // the column's position.
  Rows(std::string name, std::vector<std::u16string> columns,
       std::vector<std::vector<Variant>> rows)
      : columns_(std::move(columns)), rows_(std::move(rows)) {
    Name = UserName = std::move(name);
  }
  // Initialize and First both rewind to the first row, and Prior does nothing, so the set can only
  // be walked forward.
  void Initialize() override { FRecNo = 0; }
  void First() override { FRecNo = 0; }
  void Next() override { ++FRecNo; }
  void Prior() override {}
  // An empty row list is at Eof from the start.
  bool Eof() const override { return FRecNo >= static_cast<int>(rows_.size()); }
  int RecordCount() override { return static_cast<int>(rows_.size()); }
  // Looks the name up by exact match. Past the last row, or for an unknown field, the result is an
  // empty Variant.
  Variant GetValue(std::u16string_view field) override {
    for (size_t i = 0; i < columns_.size(); ++i) {
      if (columns_[i] == field) return Eof() ? Variant() : rows_[FRecNo][i];
    }
    return {};
  }
  std::u16string GetDisplayText(std::u16string_view) override { return {}; }
  bool HasField(std::u16string_view field) override {
    for (const auto& c : columns_) {
      if (c == field) return true;
    }
    return false;
  }
  bool IsBlobField(std::u16string_view) override { return false; }
  // Only PEDIDO and CANTIDAD report numeric. Every other name, including one the set lacks,
  // reports string.
  TrpFieldType GetFieldType(std::u16string_view field) override {
    return field == u"PEDIDO" || field == u"CANTIDAD" ? fftNumeric : fftString;
  }
  int FieldsCount() override { return static_cast<int>(columns_.size()); }
  std::vector<std::u16string> GetFieldList() override { return columns_; }

 private:
  std::vector<std::u16string> columns_;
  std::vector<std::vector<Variant>> rows_;
};

std::string orderTemplate() {
  std::ifstream in(std::string(PEDIDOPDF_SOURCE_DIR) + "/tests/report/engine/fixtures/Order.xml",
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void BM_PrepareOrder(benchmark::State& state) {
  const std::string stored = orderTemplate();
  Rows header("Cabecera", {u"PEDIDO", u"OBSERVACIONES"},
              {{Variant(int32_t{4711}), Variant(u"Entregar por la mañana")}});
  std::vector<std::vector<Variant>> lines;
  // Each tenth line gets the long suffix that wraps, and each third has the reference equal to the
  // article. For example, i=0 gives "A0", "A0", the long description and 2.5, while i=1 gives
  // "R1", "A1", the short description and 3.5.
  for (int i = 0; i < kLines; ++i) {
    const std::u16string n = utf8ToUtf16(std::to_string(i));
    std::u16string description = u"Tornillo hexagonal galvanizado M8 x " + n;
    if (i % 10 == 0)
      description +=
          u" con arandela plana, tuerca autoblocante y caja de cien unidades "
          u"para montaje exterior";
    // Values follow the detail columns below in order, and every line carries the header's order
    // number.
    lines.push_back({Variant(int32_t{4711}), Variant(i % 3 == 0 ? u"A" + n : u"R" + n),
                     Variant(u"A" + n), Variant(description), Variant(2.5 + i)});
  }
  Rows detail("Detalle",
              {u"PEDIDO", u"REFERENCIA", u"ARTICULO", u"ARTICULODESCPROVEEDOR", u"CANTIDAD"},
              lines);
  // Template loading and binding happen once, outside the timed loop; each iteration prepares
  // again over the same bound rows.
  TrpReport report;
  loadReport(report, stored);
  report.EngineOptions.NewSilentMode = simSilent;
  report.BindDataSet(header);
  report.BindDataSet(detail);

  int pages = 0;
  size_t bytes = 0;
  // Pages and bytes keep only the last iteration's values.
  for (auto _ : state) {
    if (!report.PrepareReport(true)) state.SkipWithError(report.Errors.Text().c_str());
    TrpPreviewPages& store = TrpPreviewPages::Of(report);
    pages = store.GetCount();
    bytes = store.StoredBytes();
  }
  state.counters["pages"] = pages;
  // Average of the stored prepared-page bytes over the last run's pages.
  state.counters["bytes_per_page"] = static_cast<double>(bytes) / pages;
  // kIsIterationInvariantRate gives lines per second and kInvert turns that into time per line.
  // For example, 40 ms per iteration over 2,000 lines shows 20 µs.
  state.counters["per_line"] = benchmark::Counter(
      static_cast<double>(kLines),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PrepareOrder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pedido

BENCHMARK_MAIN();
