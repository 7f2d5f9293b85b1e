// The PDF writer against its floor: exporting 500 pages of 60 shapes and framed memos (no
// text) compared with only deflating the same page content at level 1 and writing it.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "pdf/PdfOutput.h"
#include "pdf/TrpPDFExport.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"
#include "report/model/TrpShapeView.h"

namespace {

using namespace pedido;

constexpr int kPages = 500;

std::string outputFile() {
  return (std::filesystem::temp_directory_path() / "bench_pdf_export.pdf").string();
}

// A page of 30 coloured rectangle shapes and 30 filled memos framed on four sides.
std::unique_ptr<TrpReportPage> busyPage() {
  auto page = std::make_unique<TrpReportPage>();
  page->LeftMargin = page->RightMargin = 5;
  page->TopMargin = page->BottomMargin = 10;
  page->SetLeft(5 * rp01cm);
  page->SetTop(10 * rp01cm);
  for (int i = 0; i < 30; ++i) {
    const double top = 8 + i * 34.37;
    auto* shape = new TrpShapeView();
    shape->SetParent(page.get());
    shape->SetBounds(3.7 + (i % 3) * 0.5, top, 748.3, 30.23);
    shape->Frame.SetColor(2005139);
    shape->SetColor(i % 2 ? clWhite : 0xF0F0F0);
    auto* memo = new TrpMemoView();
    memo->SetParent(page.get());
    memo->SetBounds(11.33 + i * 7.1, top + 3.1, 320.5 - i * 3.3, 22.677);
    memo->Frame.Typ = {ftLeft, ftRight, ftTop, ftBottom};
    memo->Frame.SetColor(i % 5 ? clBlack : 0x1E1E93);
    memo->SetColor(i % 4 ? clNone : 13421772);
  }
  return page;
}

void exportDocument(TrpPDFExport& filter, TrpReportPage& page) {
  filter.Start();
  for (int i = 0; i < kPages; ++i) {
    filter.StartPage(page, i);
    for (TrpComponent* obj : page.AllObjects()) filter.ExportObject(*obj);
    filter.FinishPage(page, i);
  }
  filter.Finish();
}

void BM_ExportDocument(benchmark::State& state) {
  auto page = busyPage();
  TrpPDFExport filter;
  filter.FileName = outputFile();
  for (auto _ : state) exportDocument(filter, *page);
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(filter.FileName));
}
// The machine is shared: the least of several repetitions is the figure least disturbed.
double least(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

BENCHMARK(BM_ExportDocument)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);

// The floor: the same content bytes of every page, deflated at level 1 and written.
void BM_DeflateAndWriteFloor(benchmark::State& state) {
  auto page = busyPage();
  TrpPDFExport filter;
  PdfOutput scratch;
  filter.SetTargetStream(&scratch);
  filter.Start();
  filter.StartPage(*page, 0);
  for (TrpComponent* obj : page->AllObjects()) filter.ExportObject(*obj);
  const std::string content = filter.PageContent();
  filter.FinishPage(*page, 0);
  filter.Finish();

  std::string compressed(compressBound(content.size()), '\0');
  for (auto _ : state) {
    std::FILE* file = std::fopen(outputFile().c_str(), "wb");
    for (int i = 0; i < kPages; ++i) {
      uLongf size = compressed.size();
      compress2(reinterpret_cast<Bytef*>(compressed.data()), &size,
                reinterpret_cast<const Bytef*>(content.data()), content.size(), 1);
      std::fwrite(compressed.data(), 1, size, file);
    }
    std::fclose(file);
  }
  state.counters["content_bytes_per_page"] = static_cast<double>(content.size());
}
BENCHMARK(BM_DeflateAndWriteFloor)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", least);

}  // namespace

BENCHMARK_MAIN();
