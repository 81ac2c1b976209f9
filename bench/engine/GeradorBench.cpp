// Generator speed per kind and level, on fixed seeds so that runs compare like with like.
//   ms_tentativa: attempts capped at 30 per Gerar, time / attempts made
//   ms_puzzle:    whole Gerar calls until success, time / puzzles
#include <benchmark/benchmark.h>

#include <chrono>

#include "SudokuGerador.h"

namespace {

void Medir(benchmark::State& AState, bool APorTentativa)
{
    const auto tipo = static_cast<TSudokuTipo>(AState.range(0));
    const auto nivel = static_cast<int32_t>(AState.range(1));
    TSudokuGerador g(tipo);
    if (APorTentativa) g.SetLimites(30, TSudokuGerador::MaxTempoMs);
    uint64_t semente = 1;
    int64_t tentativas = 0, puzzles = 0, falhas = 0;
    double ms = 0;
    for (auto _ : AState) {
        TSudokuPuzzle p;
        const auto t0 = std::chrono::steady_clock::now();
        const bool ok = g.Gerar(nivel, semente++, p);
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        benchmark::DoNotOptimize(p.Pistas.data());
        tentativas += p.Tentativas;
        ++puzzles;
        falhas += !ok;
    }
    AState.counters["tentativas"] = static_cast<double>(tentativas);
    if (APorTentativa)
        AState.counters["ms_tentativa"] = ms / static_cast<double>(tentativas);
    else {
        AState.counters["ms_puzzle"] = ms / static_cast<double>(puzzles);
        AState.counters["falhas"] = static_cast<double>(falhas);
    }
}

void PorTentativa(benchmark::State& AState) { Medir(AState, true); }
void PorPuzzle(benchmark::State& AState) { Medir(AState, false); }

// Fixed iteration counts: every run makes the same puzzles from the same seeds.
void Casos(benchmark::internal::Benchmark* B, bool APorTentativa)
{
    B->ArgNames({"tipo", "nivel"})->Unit(benchmark::kMillisecond);
    for (int64_t tipo = 0; tipo < 3; ++tipo)
        for (int64_t nivel = 1; nivel <= 4; ++nivel) {
            int64_t n;
            if (tipo == stNormal) n = APorTentativa ? 20 : 40;
            else n = APorTentativa ? 2 : (nivel == 1 ? 10 : 4);
            B->Args({tipo, nivel})->Iterations(n);
        }
}

BENCHMARK(PorTentativa)->Apply([](benchmark::internal::Benchmark* B) { Casos(B, true); });
BENCHMARK(PorPuzzle)->Apply([](benchmark::internal::Benchmark* B) { Casos(B, false); });

} // namespace
