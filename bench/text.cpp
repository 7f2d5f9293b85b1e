// Memo text layout: measuring and wrapping order-line texts as the engine does for every memo
// it stretches. Goal: at least one million characters measured and wrapped per second.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "report/text/MemoTextLayout.h"
#include "report/text/TrpDrawText.h"

namespace pedido {
namespace {

// 10,000 texts of 20 to 90 characters made of Spanish order-line words, fixed seed.
std::vector<std::u16string> memoTexts() {
  static const char16_t* words[] = {
      u"Tornillo",   u"hexagonal", u"M8",       u"x",       u"40",           u"acero",
      u"inoxidable", u"A2",        u"caja",     u"de",      u"100",          u"unidades",
      u"Arandela",   u"plana",     u"zincada",  u"Tuerca",  u"autoblocante", u"Cable",
      u"eléctrico",  u"1,5",       u"mm²",      u"rollo",   u"metros",       u"Pintura",
      u"acrílica",   u"blanca",    u"mate",     u"litros",  u"Broca",        u"HSS",
      u"ø6",         u"Guantes",   u"nitrilo",  u"talla",   u"Cinta",        u"americana",
      u"gris",       u"50",        u"Silicona", u"neutra",  u"transparente", u"300",
      u"ml",         u"Tubo",      u"PVC",      u"presión", u"Codo",         u"90º",
      u"Válvula",    u"bola",      u"latón"};
  std::mt19937 random(4711);
  std::uniform_int_distribution<size_t> pick(0, std::size(words) - 1);
  std::uniform_int_distribution<size_t> length(20, 90);
  std::vector<std::u16string> texts;
  texts.reserve(10000);
  while (texts.size() < 10000) {
    const size_t target = length(random);
    std::u16string text;
    while (text.size() < target) {
      if (!text.empty()) text += u' ';
      text += words[pick(random)];
    }
    text.resize(target);
    texts.push_back(std::move(text));
  }
  return texts;
}

void BM_MeasureAndWrapMemoTexts(benchmark::State& state) {
  const auto texts = memoTexts();
  int64_t characters = 0;
  for (const auto& t : texts) characters += static_cast<int64_t>(t.size());

  TrpDrawText drawText;
  TrpFont font;
  font.Height = -12;  // 9 pt, the order lines' font
  // A description column 160 units wide: most texts wrap once or twice.
  const TRect rect{2, 1, 162, 200};
  std::vector<std::u16string> lines(1);
  double height = 0;
  for (auto _ : state) {
    for (const auto& text : texts) {
      TrpDrawTextLock lock(drawText);
      drawText.SetFont(font);
      drawText.SetOptions(true, false, false, false, true, true, 0);
      drawText.SetGaps(0, 0, 2);
      drawText.SetDimensions(1, 1, 1, rect, rect);
      lines[0] = text;
      drawText.SetText(lines, false, 0);
      height += drawText.CalcHeight();
    }
  }
  benchmark::DoNotOptimize(height);
  state.SetItemsProcessed(state.iterations() * characters);
  state.counters["texts"] = static_cast<double>(texts.size());
}
BENCHMARK(BM_MeasureAndWrapMemoTexts)->Unit(benchmark::kMillisecond);

// The same through the memo, as the engine asks for a stretching memo's needed height.
void BM_MemoNeededHeight(benchmark::State& state) {
  const auto texts = memoTexts();
  int64_t characters = 0;
  for (const auto& t : texts) characters += static_cast<int64_t>(t.size());

  TrpMemoView memo;
  memo.SetParentFont(false);
  memo.Font().Height = -12;
  memo.SetBounds(0, 0, 163, 14);
  memo.Frame.Typ = {ftBottom};
  memo.Memo.resize(1);
  double height = 0;
  for (auto _ : state) {
    for (const auto& text : texts) {
      memo.Memo[0] = text;
      height += MemoCalcHeight(memo);
    }
  }
  benchmark::DoNotOptimize(height);
  state.SetItemsProcessed(state.iterations() * characters);
}
BENCHMARK(BM_MemoNeededHeight)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pedido

BENCHMARK_MAIN();
