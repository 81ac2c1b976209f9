// The writer's number formatting against std::to_chars, and a 100,000-operator content stream.
#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <vector>

#include "pdf/core/PdfCanvas.h"
#include "pdf/core/PdfDocument.h"
#include "pdf/core/Stream.h"

namespace {

// Coordinates as the translation produces them: pixels × 0.24 on an A4 page.
std::vector<double> Coordenadas() {
  std::mt19937 g(42);
  std::uniform_int_distribution<int> px(0, 3508);
  std::vector<double> v(4096);
  for (double& x : v) x = px(g) * 0.24;
  return v;
}

// Discards what it is given: the benchmark measures formatting, not memory growth.
class FluxoNulo : public TStream {
 public:
  void Write(const void*, size_t ACount) override { fPos += int64_t(ACount); }
  int64_t Position() const override { return fPos; }
  std::string ReadAll() const override { return {}; }

 private:
  int64_t fPos = 0;
};

// Writes the 4096 values round and round, one number per iteration.
void EscreverReais(benchmark::State& state, const std::vector<double>& v) {
  FluxoNulo nulo;
  TPdfWrite w(nullptr, &nulo);
  size_t i = 0;
  for (auto _ : state) {
    w.AddWithSpace(v[i++ & 4095]);
  }
  benchmark::DoNotOptimize(w.Position());
  state.SetItemsProcessed(state.iterations());
}

void BM_AddWithSpaceReal(benchmark::State& state) { EscreverReais(state, Coordenadas()); }
BENCHMARK(BM_AddWithSpaceReal);

// Worst case: every value on a half cent, where the 17-digit rule decides.
void BM_AddWithSpaceRealMeioCentimo(benchmark::State& state) {
  std::vector<double> v(4096);
  for (size_t i = 0; i < v.size(); ++i) v[i] = double(i) * 0.37 + 0.005;
  EscreverReais(state, v);
}
BENCHMARK(BM_AddWithSpaceRealMeioCentimo);

void BM_ToCharsFixo2(benchmark::State& state) {
  auto v = Coordenadas();
  char buf[64];
  size_t i = 0, total = 0;
  for (auto _ : state) {
    auto r = std::to_chars(buf, buf + sizeof buf, v[i++ & 4095], std::chars_format::fixed, 2);
    *r.ptr = ' ';
    total += size_t(r.ptr - buf) + 1;
    benchmark::DoNotOptimize(buf);
  }
  benchmark::DoNotOptimize(total);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ToCharsFixo2);

void BM_AddWithSpaceInteiro(benchmark::State& state) {
  FluxoNulo nulo;
  TPdfWrite w(nullptr, &nulo);
  int32_t i = 0;
  for (auto _ : state) w.AddWithSpace(i++ & 0xFFFF);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AddWithSpaceInteiro);

// 100,000 path operators (lines and moves with two reals each) into a page's content stream,
// then the compressed stream written out.
void BM_ConteudoCemMilOperadores(benchmark::State& state) {
  auto v = Coordenadas();
  for (auto _ : state) {
    TPdfDocument doc;
    doc.SetCompressionMethod(state.range(0) ? cmFlateDecode : cmNone);
    doc.AddPage();
    TPdfCanvas& c = *doc.Canvas();
    for (int i = 0; i < 100000; i += 2) {
      c.MoveTo(v[size_t(i) & 4095], v[size_t(i + 1) & 4095]);
      c.LineTo(v[size_t(i + 2) & 4095], v[size_t(i + 3) & 4095]);
    }
    FluxoNulo nulo;
    TPdfWrite w(&doc, &nulo);
    c.Contents()->WriteValueTo(w);
    w.Save();
    benchmark::DoNotOptimize(w.Position());
  }
  state.SetItemsProcessed(state.iterations() * 100000);
}
// Argument 1: deflated as in a saved file; 0: the operators alone.
BENCHMARK(BM_ConteudoCemMilOperadores)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
