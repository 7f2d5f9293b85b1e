// Reducing a face to the glyphs of a purchase order: parse the fetched file, choose the face,
// reduce it. The goal is well under 5 ms per face.

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pdf/truetype/TrueTypeCollection.h"

using pedido::truetype::TrueTypeCollection;

namespace {

std::vector<std::uint8_t> readFont(const std::string& name) {
  std::ifstream in("/usr/share/fonts/truetype/liberation2/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// About what an order uses: Latin letters, digits, punctuation and a few accented capitals.
std::vector<std::uint16_t> orderGlyphs() {
  std::vector<std::uint16_t> ids;
  for (std::uint16_t g = 3; g < 100; ++g) ids.push_back(g);
  for (std::uint16_t g : {130, 131, 137, 141, 144, 150, 162, 163, 169}) ids.push_back(g);
  return ids;
}

void BM_ReduceFace(benchmark::State& state, const char* file) {
  const std::vector<std::uint8_t> bytes = readFont(file);
  if (bytes.empty()) return state.SkipWithError("font not installed");
  const std::vector<std::uint16_t> glyphs = orderGlyphs();
  for (auto _ : state) {
    TrueTypeCollection fonts;
    fonts.Initialize(bytes);
    auto* face = fonts.LoadFont(u"Liberation Sans", false, false);
    benchmark::DoNotOptimize(fonts.PackFont(*face, glyphs));
  }
}

BENCHMARK_CAPTURE(BM_ReduceFace, Regular, "LiberationSans-Regular.ttf")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReduceFace, Bold, "LiberationSans-Bold.ttf")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
