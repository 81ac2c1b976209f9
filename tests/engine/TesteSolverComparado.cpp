#include <gtest/gtest.h>

#include "engine/SudokuGerador.h"
#include "engine/SudokuRandom.h"
#include "engine/SudokuSolver.h"
#include "tests/engine/SolverReferencia.h"

namespace {

// The engine's solver must take exactly the steps of the plain one: same result, same
// counts per level, same working grid, on solvable, ambiguous and broken grids alike.
class SolverComparado : public testing::TestWithParam<TSudokuTipo> {
 protected:
  void Comparar(const std::vector<uint8_t>& APistas, int32_t ANivelMax) {
    const TSudokuMedida a = FRapido.Resolver(APistas, ANivelMax);
    const TSudokuMedida b = FReferencia.Resolver(APistas, ANivelMax);
    ASSERT_EQ(a.Resolvido, b.Resolvido) << Descrever(APistas, ANivelMax);
    ASSERT_EQ(a.NivelMax, b.NivelMax) << Descrever(APistas, ANivelMax);
    for (int i = 1; i <= 4; ++i)
      ASSERT_EQ(a.Usos[i], b.Usos[i]) << "level " << i << Descrever(APistas, ANivelMax);
    for (int32_t c = 0; c < FModelo.NumCelulas(); ++c)
      ASSERT_EQ(FRapido.Valor(c), FReferencia.Valor(c))
          << "cell " << c << Descrever(APistas, ANivelMax);
    ++FComparados;
    FUsados += a.NivelMax;
  }

  std::string Descrever(const std::vector<uint8_t>& APistas, int32_t ANivelMax) const {
    std::string s = " at level " + std::to_string(ANivelMax) + ": ";
    for (uint8_t v : APistas)
      s += v == 0 ? '.' : static_cast<char>(v <= 9 ? '0' + v : 'A' + v - 10);
    return s;
  }

  TSudokuModelo FModelo{GetParam()};
  TSudokuSolver FRapido{FModelo};
  TSolverReferencia FReferencia{FModelo};
  int64_t FComparados = 0;
  int64_t FUsados = 0;
};

TEST_P(SolverComparado, MesmosPassosQueOSolverSimples) {
  const bool normal = GetParam() == stNormal;
  TSudokuGerador gerador(GetParam());
  TSudokuRandom r(4242);
  const int solucoes = normal ? 12 : 2;
  const int rondas = normal ? 60 : 25;
  for (int s = 0; s < solucoes; ++s) {
    TSudokuPuzzle p;
    ASSERT_TRUE(gerador.Gerar(1, 500 + s, p));
    const std::vector<uint8_t>& sol = p.Solucao;
    for (int k = 0; k < rondas; ++k) {
      // Random clue subsets of a solution: from nearly full to hopelessly open.
      const int32_t percentagem = r.NextInt(20, 75);
      std::vector<uint8_t> pistas(sol.size(), 0);
      for (size_t c = 0; c < sol.size(); ++c)
        if (r.NextInt(0, 99) < percentagem) pistas[c] = sol[c];
      Comparar(pistas, 1 + k % 4);
      if (k % 8 == 0) Comparar(pistas, k % 16 == 0 ? 0 : 5);

      // The same with a few clues changed: grids in conflict or without a solution.
      if (k % 3 == 0) {
        for (int32_t t = r.NextInt(1, 3); t > 0; --t) {
          const int32_t c = r.NextInt(0, FModelo.NumCelulas() - 1);
          pistas[c] = static_cast<uint8_t>(r.NextInt(0, FModelo.N()));
        }
        Comparar(pistas, 4);
      }
    }
    // The generated puzzle and harder ones made from it by removing clues.
    std::vector<uint8_t> menos = p.Pistas;
    for (int k = 0; k < rondas / 4; ++k) {
      menos[r.NextInt(0, FModelo.NumCelulas() - 1)] = 0;
      Comparar(menos, 1 + k % 4);
    }
  }
  EXPECT_GT(FComparados, 0);
  EXPECT_GT(FUsados, FComparados);  // most grids needed at least one step
}

TEST_P(SolverComparado, PuzzlesDeCadaNivel) {
  // Puzzles made at levels 2-4 (quick seeds) and then opened further, so that the
  // higher techniques act. Hexa above level 2 is slow to make and left out.
  struct TCaso {
    TSudokuTipo Tipo;
    int32_t Nivel;
    uint64_t Semente;
  };
  const TCaso casos[] = {{stNormal, 2, 1},  {stNormal, 2, 4},   {stNormal, 3, 6}, {stNormal, 3, 7},
                         {stNormal, 4, 3},  {stNormal, 4, 6},   {stHexa, 2, 4},   {stHexa, 2, 16},
                         {stSamurai, 2, 4}, {stSamurai, 3, 10}, {stSamurai, 4, 4}};
  TSudokuGerador gerador(GetParam());
  TSudokuRandom r(99);
  for (const TCaso& caso : casos) {
    if (caso.Tipo != GetParam()) continue;
    TSudokuPuzzle p;
    ASSERT_TRUE(gerador.Gerar(caso.Nivel, caso.Semente, p));
    for (int k = 0; k < 40; ++k) {
      std::vector<uint8_t> menos = p.Pistas;
      for (int32_t t = r.NextInt(0, 5); t > 0; --t)
        menos[r.NextInt(0, FModelo.NumCelulas() - 1)] = 0;
      Comparar(menos, 4);
      Comparar(menos, caso.Nivel);
    }
  }
  EXPECT_GT(FComparados, 0);
}

// Clue removal as the generator does it: the early answer of AindaResolve must always
// be the full solve's, removal after removal, at every level.
TEST_P(SolverComparado, AindaResolveComoResolverAoEscavar) {
  const TSudokuTipo tipo = GetParam();
  TSudokuGerador gerador(tipo);
  TSudokuRandom r(123);
  // Levels 3 and 4 on 16 x 16 too: its houses of up to 16 empty cells are where a subset's
  // naked and hidden sides differ most in size.
  const int solucoes = tipo == stNormal ? 6 : 3;
  const int32_t nivelMaximo = 4;
  int32_t mantidas = 0, repostas = 0;
  for (int s = 0; s < solucoes; ++s) {
    TSudokuPuzzle p;
    ASSERT_TRUE(gerador.Gerar(1, 900 + s, p));
    for (int32_t nivel = 1; nivel <= nivelMaximo; ++nivel) {
      std::vector<uint8_t> puzzle = p.Solucao;
      std::vector<int32_t> ordem(FModelo.NumCelulas());
      for (int32_t i = 0; i < FModelo.NumCelulas(); ++i) ordem[i] = i;
      r.Baralhar(ordem);
      std::vector<uint8_t> visitada(FModelo.NumCelulas(), 0);
      for (int32_t x : ordem) {
        if (visitada[x]) continue;
        const int32_t y = FModelo.Simetrica()[x];
        visitada[x] = visitada[y] = 1;
        puzzle[x] = puzzle[y] = 0;
        const bool cedo = FRapido.AindaResolve(puzzle.data(), nivel, x, y);
        const bool completo = FReferencia.Resolver(puzzle, nivel).Resolvido;
        ASSERT_EQ(cedo, completo) << "cells " << x << ", " << y << Descrever(puzzle, nivel);
        if (completo) {
          ++mantidas;
        } else {
          ++repostas;
          puzzle[x] = p.Solucao[x];
          puzzle[y] = p.Solucao[y];
        }
      }
    }
  }
  EXPECT_GT(mantidas, 0);
  EXPECT_GT(repostas, 0);
}

INSTANTIATE_TEST_SUITE_P(Tipos, SolverComparado, testing::Values(stNormal, stHexa, stSamurai));

}  // namespace
