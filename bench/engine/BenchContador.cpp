// Solution counter speed: one Contar (stopping at two) per iteration.
//   Contador/9x9/<name>:       well-known hard puzzles that deduction alone cannot finish
//   Contador/<kind>/Nivel<n>:  puzzles made by the generator (fixed seeds)
//   Contador/<kind>/Vazia:     the empty grid, which stops at its second solution
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/SudokuContador.h"
#include "engine/SudokuGerador.h"

namespace {

// Turns each character into one cell: '.' becomes 0 (empty) and a digit becomes its value. There
// is no length check, so the text must hold only '.' and digits, and 81 of them give a 9 x 9 grid.
std::vector<uint8_t> DeTexto(const char* ATexto) {
  std::vector<uint8_t> g;
  for (const char* c = ATexto; *c != 0; ++c) g.push_back(*c == '.' ? 0 : *c - '0');
  return g;
}

// The model and the counter are built before the loop, so only Contar is timed. APistas is taken
// by value because each registration keeps its own grid. The counter shows the last Contar result.
void Medir(benchmark::State& AState, TSudokuTipo ATipo, std::vector<uint8_t> APistas) {
  const TSudokuModelo modelo(ATipo);
  TSudokuContador contador(modelo);
  int32_t solucoes = 0;
  for (auto _ : AState) solucoes = contador.Contar(APistas);
  AState.counters["solucoes"] = solucoes;
}

// Registration happens during static initialisation. It runs before BENCHMARK_MAIN's main lists
// the benchmarks, and the bool only exists to make the lambda run.
const bool Registados = [] {
  const std::pair<const char*, const char*> dificeis[] = {
      {"AIEscargot",
       "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3.."},
      {"EasterMonster",
       "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1"},
      {"17Pistas",
       ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6..."},
  };
  for (const auto& [nome, texto] : dificeis)
    benchmark::RegisterBenchmark((std::string("Contador/9x9/") + nome).c_str(), Medir, stNormal,
                                 DeTexto(texto))
        ->Unit(benchmark::kMicrosecond);

  // nomes is indexed by the same 0..2 that is cast to TSudokuTipo, so its order must follow the
  // enumeration.
  const char* nomes[] = {"9x9", "16x16", "Samurai"};
  for (int tipo = 0; tipo < 3; ++tipo) {
    const auto t = static_cast<TSudokuTipo>(tipo);
    TSudokuGerador gerador(t);
    for (int32_t nivel : {1, 4}) {
      TSudokuPuzzle p;
      // If a level fails to generate, its benchmark is simply not registered, so the set of Nivel
      // names can differ between builds.
      if (!gerador.Gerar(nivel, 1, p)) continue;
      benchmark::RegisterBenchmark(
          (std::string("Contador/") + nomes[tipo] + "/Nivel" + std::to_string(nivel)).c_str(),
          Medir, t, p.Pistas)
          ->Unit(benchmark::kMicrosecond);
    }
    // The empty grid is sized by the kind's own model, so it fits 9 x 9, 16 x 16 and Samurai
    // alike.
    benchmark::RegisterBenchmark((std::string("Contador/") + nomes[tipo] + "/Vazia").c_str(), Medir,
                                 t, std::vector<uint8_t>(gerador.Modelo().NumCelulas(), 0))
        ->Unit(benchmark::kMicrosecond);
  }
  return true;
}();

}  // namespace
