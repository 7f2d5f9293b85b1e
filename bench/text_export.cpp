// Text output against the same pages without text: 50 order pages of 40 lines, each line
// four framed memos (reference, description, unit, quantity) under a header block, written
// with compressed content and embedded, reduced fonts. The goal is text export at no more
// than twice the cost of the pages without text. The fonts are reduced and compressed once
// per document whatever its length, so the export also runs at 500 pages, where that fixed
// cost is spread ten times thinner.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "pdf/PdfOutput.h"
#include "pdf/TrpPDFExport.h"
#include "pdf/TrpPDFFont.h"
#include "report/model/TrpMemoView.h"
#include "report/model/TrpPage.h"

namespace {

using namespace pedido;

constexpr int kPages = 50;
constexpr int kLines = 40;

TrpMemoView& addMemo(TrpReportPage& page, double left, double top, double width, double height,
                     std::u16string text, bool withText) {
  auto* memo = new TrpMemoView();
  memo->SetParent(&page);
  memo->SetBounds(left, top, width, height);
  memo->Frame.Typ = {ftLeft, ftRight, ftTop, ftBottom};
  memo->Font().Height = -12;  // 9 pt
  if (withText) memo->Memo = {std::move(text)};
  return *memo;
}

// Page `number` of an order: the header block repeats on every page, the lines differ.
std::unique_ptr<TrpReportPage> orderPage(bool withText, int number) {
  auto page = std::make_unique<TrpReportPage>();
  page->LeftMargin = page->RightMargin = 5;
  page->TopMargin = page->BottomMargin = 10;
  auto& company = addMemo(*page, 0, 0, 300, 60, u"COMERCIAL TESSILIA, S.L.", withText);
  company.Font().Style = {fsBold};
  company.Font().Height = -16;
  addMemo(*page, 400, 0, 340, 60, u"Proveedor 000123\r\nAvda. de la Constitución, 14", withText)
      .VAlign = vaCenter;
  for (int i = 0; i < kLines; ++i) {
    const double top = 90 + i * 24;
    const int line = number * kLines + i;
    const auto digits = [](int v) {
      std::u16string s;
      do s.insert(s.begin(), char16_t(u'0' + v % 10));
      while ((v /= 10) > 0);
      return s;
    };
    const std::u16string n = u"REF-" + digits(100000 + line * 7919 % 900000);
    addMemo(*page, 0, top, 100, 22.67716535, n, withText).VAlign = vaCenter;
    auto& description = addMemo(*page, 100, top, 420, 22.67716535,
                                u"Tejido de algodón peinado, ancho " + digits(90 + line % 120) +
                                    u" cm, color nº " + digits(line),
                                withText);
    description.VAlign = vaCenter;
    description.Font().Style = i % 5 ? TFontStyles{} : TFontStyles{fsItalic};
    addMemo(*page, 520, top, 100, 22.67716535, u"Metros", withText).HAlign = haCenter;
    addMemo(*page, 620, top, 120, 22.67716535, digits(line % 2000) + u",00", withText).HAlign =
        haRight;
  }
  auto& total = addMemo(*page, 0, 1060, 740, 20, u"Total productos solicitados: 40", withText);
  total.Font().Style = {fsBold};
  return page;
}

void exportPages(benchmark::State& state, bool withText) {
  const auto pageCount = static_cast<int>(state.range(0));
  std::vector<std::unique_ptr<TrpReportPage>> pages;
  for (int i = 0; i < pageCount; ++i) pages.push_back(orderPage(withText, i));
  TrpPDFExport filter;
  filter.EmbeddedFonts = true;
  size_t bytes = 0;
  for (auto _ : state) {
    PdfOutput out;
    filter.SetTargetStream(&out);
    filter.Start();
    for (int i = 0; i < pageCount; ++i) {
      filter.StartPage(*pages[i], i);
      for (TrpComponent* obj : pages[i]->AllObjects()) filter.ExportObject(*obj);
      filter.FinishPage(*pages[i], i);
    }
    filter.Finish();
    bytes = out.bytes().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["pages/s"] = benchmark::Counter(
      static_cast<double>(pageCount) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_PagesWithoutText(benchmark::State& state) { exportPages(state, false); }
void BM_PagesWithText(benchmark::State& state) { exportPages(state, true); }
BENCHMARK(BM_PagesWithoutText)->Arg(kPages)->Arg(10 * kPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PagesWithText)->Arg(kPages)->Arg(10 * kPages)->Unit(benchmark::kMillisecond);

// The remap stage alone: the description lines of the 50 pages turned into glyphs of a warm
// document font, every line new to it.
void BM_RemapLines(benchmark::State& state) {
  std::vector<std::u16string> lines;
  for (int line = 0; line < kPages * kLines; ++line) {
    lines.push_back(u"Tejido de algodón peinado, ancho 150 cm, color nº " +
                    std::u16string(1, char16_t(u'A' + line % 26)) +
                    std::u16string(1, char16_t(u'a' + line / 26 % 26)) +
                    std::u16string(1, char16_t(u'0' + line / 676 % 10)));
  }
  TrpFont arial;
  arial.Height = -12;
  for (auto _ : state) {
    state.PauseTiming();
    TrpPDFFont font(arial);
    font.SoftRemapString(u"warm", false);
    state.ResumeTiming();
    for (const auto& line : lines) benchmark::DoNotOptimize(font.SoftRemapString(line, false));
  }
  state.counters["lines/s"] = benchmark::Counter(
      static_cast<double>(lines.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RemapLines)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
