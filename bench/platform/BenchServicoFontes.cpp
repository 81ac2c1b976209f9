/*
 * Times three font-service workloads with Google Benchmark. The first measures captions, headings
 * and digits in regular and bold Arial. The second creates a face and reads its metrics and the
 * widths of codes 32 to 255. The third cuts a subset from Arial's font data that keeps printable
 * ASCII and a set of accented letters and signs. Each benchmark makes its own TServicoFontes, so
 * none shares font state with another.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/ServicoFontes.h"
#include "platform/SubconjuntoFonte.h"

namespace {

// Texts of the kind a booklet measures: captions, headings, rule lines, digits.
const std::vector<std::string> kTextos = {
    "Puzzle 12 — Muito Difícil",
    "Soluções",
    "Regras e dicas",
    "9",
    "A",
    "Cada linha, coluna e caixa contém os números de 1 a 9 uma só vez.",
    "16 × 16",
    "Samurai",
    "Progressivo",
    "Fácil"};

void MedirTextos(benchmark::State& state) {
  TServicoFontes contexto;
  const LOGFONTW normal = LogFontDe("Arial", -50), negrito = LogFontDe("Arial", -50, FW_BOLD);
  int64_t n = 0;
  for (auto _ : state) {
    for (const auto& t : kTextos) {
      benchmark::DoNotOptimize(contexto.LarguraTexto(normal, std::string_view(t)));
      benchmark::DoNotOptimize(contexto.LarguraTexto(negrito, std::string_view(t)));
    }
    // Two widths are measured for each text on every pass, so the count is in widths rather than
    // iterations: ten texts give 20 a pass.
    n += 2 * int64_t(kTextos.size());
  }
  state.SetItemsProcessed(n);
}
BENCHMARK(MedirTextos);

// What a PDF font does once per face: create, select, read metrics and the 224 widths.
void CriarFaceEMetricas(benchmark::State& state) {
  TServicoFontes contexto;
  const LOGFONTW lf = LogFontDe("Arial", -1000, FW_BOLD);
  for (auto _ : state) {
    HFONT h = contexto.CreateFontIndirect(lf);
    HFONT antes = contexto.SelectObject(h);
    TEXTMETRICW m;
    OUTLINETEXTMETRICW o;
    ABC abc[224];
    contexto.GetTextMetrics(m);
    contexto.GetOutlineTextMetrics(o);
    // Codes 32 through 255 inclusive are 224 entries, exactly the size of abc.
    contexto.GetCharABCWidths(32, 255, abc);
    benchmark::DoNotOptimize(abc);
    // The previous font goes back in before h is deleted, so the handle being deleted is no longer
    // the selected one.
    contexto.SelectObject(antes);
    contexto.DeleteObject(h);
  }
}
BENCHMARK(CriarFaceEMetricas)->Unit(benchmark::kMicrosecond);

void SubconjuntoArial(benchmark::State& state) {
  TServicoFontes contexto;
  contexto.SelectObject(contexto.CreateFontIndirect(LogFontDe("Arial", -1000)));
  std::vector<uint8_t> fonte;
  // The font data is read once, before the timed loop, so only the subsetting itself is measured.
  contexto.GetFontData(0, fonte);
  std::vector<char16_t> manter;
  for (char16_t c = 32; c < 127; ++c) manter.push_back(c);
  for (char16_t c : std::u16string(u"áàâãçéêíóôõú×—")) manter.push_back(c);
  for (auto _ : state)
    benchmark::DoNotOptimize(SubconjuntoFonte(fonte.data(), fonte.size(), 0, manter));
}
BENCHMARK(SubconjuntoArial)->Unit(benchmark::kMillisecond);

}  // namespace
