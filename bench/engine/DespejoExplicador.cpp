// Dumps every explanation of a list of puzzles, step by step (technique, score, values,
// effects, pattern cells and houses), so that a change meant to make the explainer faster can
// be checked to leave every explanation as it was: dump before and after, compare.
//   despejo_explicador --gerar N   puzzles of every kind and level, seeds 1..N, one a line
//   despejo_explicador FICHEIRO    the dump of FICHEIRO's puzzles (lines "N|H|S <cells>")
// A cell is one character, '0' + its value ('0' empty). Lines of 81 characters alone are
// 9 x 9 puzzles in the usual notation ('.' or '0' empty).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/SudokuExplicador.h"
#include "engine/SudokuGerador.h"

namespace {

int Gerar(int32_t AQuantos) {
  const std::pair<TSudokuTipo, char> tipos[] = {{stNormal, 'N'}, {stHexa, 'H'}, {stSamurai, 'S'}};
  for (const auto& [tipo, letra] : tipos) {
    TSudokuGerador gerador(tipo);
    for (int32_t nivel = 1; nivel <= 4; ++nivel)
      for (int32_t s = 1; s <= AQuantos; ++s) {
        TSudokuPuzzle p;
        if (!gerador.Gerar(nivel, static_cast<uint64_t>(s), p)) continue;
        std::string l(1, letra);
        l += ' ';
        for (uint8_t v : p.Pistas) l += static_cast<char>('0' + v);
        std::cout << l << '\n';
      }
  }
  return 0;
}

int Despejar(const char* AFicheiro) {
  const TSudokuModelo modelos[] = {TSudokuModelo(stNormal), TSudokuModelo(stHexa),
                                   TSudokuModelo(stSamurai)};
  TSudokuExplicador normal(modelos[0]), hexa(modelos[1]), samurai(modelos[2]);
  std::ifstream f(AFicheiro);
  int32_t linha = 0;
  for (std::string l; std::getline(f, l);) {
    ++linha;
    TSudokuExplicador* ex = &normal;
    std::string celulas = l;
    if (l.size() > 2 && l[1] == ' ') {
      ex = l[0] == 'H' ? &hexa : l[0] == 'S' ? &samurai : &normal;
      celulas = l.substr(2);
    }
    std::vector<uint8_t> pistas;
    for (char c : celulas) pistas.push_back(c == '.' ? 0 : static_cast<uint8_t>(c - '0'));
    pistas.resize(static_cast<size_t>(ex->Modelo().NumCelulas()), 0);
    const TExplicacao& e = ex->Explicar(pistas);
    std::printf("# %d %d %d %d %d %zu\n", linha, e.Resolvido ? 1 : 0, e.Nivel, e.Pontos,
                static_cast<int>(e.MaisDificil), e.Passos.size());
    for (const TPasso& p : e.Passos) {
      std::printf("%d %d %x |", static_cast<int>(p.Tecnica), p.Pontos, p.Valores);
      for (int32_t i = p.InicioEfeitos; i < p.FimEfeitos; ++i)
        std::printf(" %d%c%d", e.Efeitos[i].Celula, e.Efeitos[i].Coloca ? '=' : '-',
                    e.Efeitos[i].Valor);
      std::printf(" |");
      for (int32_t i = p.InicioCelulas; i < p.FimCelulas; ++i) std::printf(" %d", e.Celulas[i]);
      std::printf(" |");
      for (int32_t i = p.InicioCasas; i < p.FimCasas; ++i) std::printf(" %d", e.Casas[i]);
      std::printf("\n");
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--gerar") return Gerar(std::stoi(argv[2]));
  if (argc == 2) return Despejar(argv[1]);
  std::fprintf(stderr, "uso: despejo_explicador --gerar N | FICHEIRO\n");
  return 2;
}
