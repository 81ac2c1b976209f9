// Generator speed per kind and level, on fixed seeds and fixed iteration counts, so
// that two runs make exactly the same puzzles and compare like with like.
//   Tentativa/<kind>/<level>: Gerar capped at 30 attempts; ms_tentativa = time / attempts
//   Puzzle/<kind>/<level>:    Gerar until success;         ms_puzzle    = time / puzzles
// Times are the thread's CPU time (the machines are shared); wall time is Google
// Benchmark's own "Time" column.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>

#include "engine/SudokuGerador.h"

namespace {

double CpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

void Medir(benchmark::State& AState, TSudokuTipo ATipo, int32_t ANivel, bool APorTentativa) {
  TSudokuGerador g(ATipo);
  if (APorTentativa) g.SetLimites(30, TSudokuGerador::MaxTempoMs);
  uint64_t semente = 1;
  int64_t tentativas = 0, puzzles = 0, falhas = 0;
  double ms = 0;
  for (auto _ : AState) {
    TSudokuPuzzle p;
    const double t0 = CpuMs();
    const bool ok = g.Gerar(ANivel, semente++, p);
    ms += CpuMs() - t0;
    benchmark::DoNotOptimize(p.Pistas.data());
    tentativas += p.Tentativas;
    ++puzzles;
    falhas += !ok;
  }
  AState.counters["tentativas"] = static_cast<double>(tentativas);
  if (APorTentativa) {
    AState.counters["ms_tentativa"] = ms / static_cast<double>(tentativas);
  } else {
    AState.counters["ms_puzzle"] = ms / static_cast<double>(puzzles);
    AState.counters["falhas"] = static_cast<double>(falhas);
  }
}

const bool Registados = [] {
  const char* nomes[] = {"9x9", "16x16", "Samurai"};
  for (int tipo = 0; tipo < 3; ++tipo)
    for (int32_t nivel = 1; nivel <= 4; ++nivel)
      for (bool porTentativa : {true, false}) {
        const auto t = static_cast<TSudokuTipo>(tipo);
        int64_t n;
        if (t == stNormal)
          n = porTentativa ? 20 : 40;
        else if (porTentativa)
          n = 3;
        else
          n = nivel == 1 ? 10 : 4;
        const std::string nome = std::string(porTentativa ? "Tentativa/" : "Puzzle/") +
                                 nomes[tipo] + "/" + std::to_string(nivel);
        benchmark::RegisterBenchmark(nome.c_str(),
                                     [=](benchmark::State& s) { Medir(s, t, nivel, porTentativa); })
            ->Iterations(n)
            ->Unit(benchmark::kMillisecond);
      }
  return true;
}();

}  // namespace
