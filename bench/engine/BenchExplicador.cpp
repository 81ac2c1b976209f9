// Explainer speed: one whole Explicar (counting included) per iteration.
//   Explicador/9x9/<name>:       well-known hard puzzles, all beyond the logical solver
//   Explicador/9x9/QqwingExpert: the 200 "expert" puzzles of the test fixture, one pass
//   Explicador/<kind>/Nivel4:    a generated puzzle (fixed seed)
//   Explicador/9x9/AlocacoesPorPasso: operator new calls while explaining every fixture puzzle
//                                     again, per step; the explainer keeps its buffers, so 0
// Any single 9 x 9 puzzle should take well under a second.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "engine/SudokuExplicador.h"
#include "engine/SudokuGerador.h"

// Every operator new of the program, counted (the other benchmarks pay one relaxed increment).
std::atomic<uint64_t> gNovos{0};

void* operator new(std::size_t ATamanho) {
  gNovos.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(ATamanho != 0 ? ATamanho : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* APonteiro) noexcept { std::free(APonteiro); }
void operator delete(void* APonteiro, std::size_t) noexcept { std::free(APonteiro); }

namespace {

std::vector<uint8_t> DeTexto(const std::string& ATexto) {
  std::vector<uint8_t> g;
  for (char c : ATexto.substr(0, 81)) g.push_back(c == '.' ? 0 : static_cast<uint8_t>(c - '0'));
  return g;
}

void Medir(benchmark::State& AState, TSudokuTipo ATipo,
           std::vector<std::vector<uint8_t>> APuzzles) {
  const TSudokuModelo modelo(ATipo);
  TSudokuExplicador explicador(modelo);
  int32_t pontos = 0, passos = 0, resolvidos = 0;
  for (auto _ : AState) {
    resolvidos = 0;
    for (const auto& p : APuzzles) {
      const TExplicacao& e = explicador.Explicar(p);
      pontos = std::max(pontos, e.Pontos);
      passos = static_cast<int32_t>(e.Passos.size());
      resolvidos += e.Resolvido ? 1 : 0;
    }
  }
  AState.counters["pontos"] = pontos / 10.0;
  AState.counters["resolvidos"] = resolvidos;
  if (APuzzles.size() == 1) AState.counters["passos"] = passos;
}

// One explainer explains the fixture puzzles once (its buffers reach their size), then again
// in every iteration, counting the allocations of those passes against their steps.
void AlocacoesPorPasso(benchmark::State& AState, std::vector<std::vector<uint8_t>> APuzzles) {
  const TSudokuModelo modelo(stNormal);
  const uint64_t inicio = gNovos.load(std::memory_order_relaxed);
  TSudokuExplicador explicador(modelo);
  for (const auto& p : APuzzles) explicador.Explicar(p);
  // Building the explainer and the first pass allocate: the count is alive.
  AState.counters["novos_a_frio"] =
      static_cast<double>(gNovos.load(std::memory_order_relaxed) - inicio);
  uint64_t novos = 0, passos = 0;
  for (auto _ : AState) {
    const uint64_t antes = gNovos.load(std::memory_order_relaxed);
    for (const auto& p : APuzzles) passos += explicador.Explicar(p).Passos.size();
    novos += gNovos.load(std::memory_order_relaxed) - antes;
  }
  AState.counters["novos"] = static_cast<double>(novos);
  AState.counters["passos"] = static_cast<double>(passos);
  AState.counters["novos_por_passo"] = passos ? static_cast<double>(novos) / passos : 0.0;
}

const bool Registados = [] {
  const std::pair<const char*, const char*> dificeis[] = {
      {"Inkala2012",
       "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4.."},
      {"AIEscargot",
       "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3.."},
      {"EasterMonster",
       "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1"},
  };
  for (const auto& [nome, texto] : dificeis)
    benchmark::RegisterBenchmark((std::string("Explicador/9x9/") + nome).c_str(), Medir, stNormal,
                                 std::vector<std::vector<uint8_t>>{DeTexto(texto)})
        ->Unit(benchmark::kMillisecond);
  std::vector<std::vector<uint8_t>> lote;
  std::ifstream f(std::string(SUDOKU_DADOS_ENGINE) + "/qqwing_expert.txt");
  for (std::string l; std::getline(f, l);)
    if (l.size() >= 81) lote.push_back(DeTexto(l));
  benchmark::RegisterBenchmark("Explicador/9x9/QqwingExpert", Medir, stNormal, lote)
      ->Unit(benchmark::kMillisecond);
  std::vector<std::vector<uint8_t>> todos = lote;
  std::ifstream classicos(std::string(SUDOKU_DADOS_ENGINE) + "/classicos.txt");
  for (std::string l; std::getline(classicos, l);)
    if (l.size() >= 81) todos.push_back(DeTexto(l));
  benchmark::RegisterBenchmark("Explicador/9x9/AlocacoesPorPasso", AlocacoesPorPasso, todos)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1);
  for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai}) {
    TSudokuGerador gerador(tipo);
    TSudokuPuzzle p;
    if (!gerador.Gerar(4, 99, p)) continue;
    const char* nome = tipo == stNormal ? "9x9" : tipo == stHexa ? "16x16" : "Samurai";
    benchmark::RegisterBenchmark((std::string("Explicador/") + nome + "/Nivel4").c_str(), Medir,
                                 tipo, std::vector<std::vector<uint8_t>>{p.Pistas})
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
