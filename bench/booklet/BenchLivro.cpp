// Time to compose and save a booklet of 100 puzzles of each kind (generation excluded), and
// the size of the file it writes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>

#include "booklet/LivroPdf.h"

namespace {

const std::vector<TSudokuPuzzle>& Puzzles(TSudokuTipo tipo, int quantidade) {
  static std::map<TSudokuTipo, std::vector<TSudokuPuzzle>> feitos;
  auto& v = feitos[tipo];
  if (v.empty()) {
    TSudokuGerador gerador(tipo);
    for (int k = 1; k <= quantidade; ++k) {
      TSudokuPuzzle p;
      if (gerador.Gerar(1, 90000 + k, p)) v.push_back(p);
    }
  }
  return v;
}

void GravarLivro(benchmark::State& estado) {
  const auto tipo = static_cast<TSudokuTipo>(estado.range(0));
  const auto& puzzles = Puzzles(tipo, 100);
  const TSudokuModelo modelo(tipo);
  char pasta[] = "/tmp/bench-livro-XXXXXX";
  if (!mkdtemp(pasta)) {
    estado.SkipWithError("mkdtemp");
    return;
  }
  const std::string caminho = std::string(pasta) + "/livro.pdf";
  for (auto _ : estado) GravarLivroPdf(caminho, modelo, puzzles, "Caderno de medida", "Fácil");

  const double bytes = double(std::filesystem::file_size(caminho));
  // Puzzle and solution pages: cover, rules, the two dividers and any filler aside.
  const int porPagina = tipo == stNormal ? 2 : 1;
  const int porSolucoes = tipo == stNormal ? 6 : tipo == stHexa ? 4 : 2;
  const int n = int(puzzles.size());
  const int paginasPuzzle = (n + porPagina - 1) / porPagina + (n + porSolucoes - 1) / porSolucoes;
  estado.counters["puzzles"] = n;
  estado.counters["KB"] = bytes / 1024;
  estado.counters["KB_por_pagina"] = bytes / 1024 / paginasPuzzle;
  std::filesystem::remove_all(pasta);
}

BENCHMARK(GravarLivro)
    ->ArgName("tipo")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
