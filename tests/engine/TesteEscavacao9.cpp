#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SudokuEscavacao9.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuRandom.h"
#include "engine/SudokuTabuleiro9.h"
#include "tests/engine/ContadorSolucoes.h"
#include "tests/engine/SolverReferencia.h"

namespace {

std::vector<uint8_t> SolucaoDe(uint64_t ASemente) {
  TSudokuGerador g(stNormal);
  TSudokuPuzzle p;
  EXPECT_TRUE(g.Gerar(1, ASemente, p));
  return p.Solucao;
}

// Each cell of ASolucao kept with a chance drawn from APercentagemMin..APercentagemMax.
std::vector<uint8_t> PistasAoAcaso(const std::vector<uint8_t>& ASolucao, TSudokuRandom& ARandom,
                                   int32_t APercentagemMin, int32_t APercentagemMax) {
  std::vector<uint8_t> pistas(ASolucao.size(), 0);
  const int32_t percentagem = ARandom.NextInt(APercentagemMin, APercentagemMax);
  for (size_t c = 0; c < ASolucao.size(); ++c)
    if (ARandom.NextInt(0, 99) < percentagem) pistas[c] = ASolucao[c];
  return pistas;
}

bool Completa(const std::vector<uint8_t>& APistas) {
  TSudokuTabuleiro9 t;
  return t.Montar(APistas.data()) && t.Completar();
}

// The bit-board search and count against plain backtracking: grids with one solution, many,
// none, and clues in conflict or out of range.
TEST(Tabuleiro9, CompletaQuandoHaSolucao) {
  const TSudokuModelo modelo(stNormal);
  const struct {
    const char* Pistas;
    bool Solucao;
  } conhecidos[] = {
      {".................................................................................", true},
      // Needs search: no deduction finishes it.
      {"8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..", true},
      {"11...............................................................................", false},
      {"1........1.......................................................................", false},
      {"1.........1......................................................................", false},
      // The first row has room for its 9 only in its last cell, which sees a 9 below it.
      {"12345678..................9......................................................", false},
  };
  for (const auto& caso : conhecidos)
    EXPECT_EQ(Completa(DeTexto(caso.Pistas)), caso.Solucao) << caso.Pistas;
  std::vector<uint8_t> foraDoIntervalo(81, 0);
  foraDoIntervalo[5] = 10;
  EXPECT_FALSE(Completa(foraDoIntervalo));

  TSudokuRandom r(77);
  int32_t com = 0, sem = 0, unicos = 0;
  for (int s = 0; s < 6; ++s) {
    const std::vector<uint8_t> sol = SolucaoDe(300 + s);
    for (int k = 0; k < 60; ++k) {
      std::vector<uint8_t> pistas = PistasAoAcaso(sol, r, 10, 45);
      if (k % 2 == 1)
        for (int32_t t = r.NextInt(1, 3); t > 0; --t)
          pistas[r.NextInt(0, 80)] = static_cast<uint8_t>(r.NextInt(1, 9));
      const TContagem contagem = ContarSolucoes(modelo, pistas, 2);
      const bool esperado = contagem.Solucoes > 0;
      ASSERT_EQ(Completa(pistas), esperado) << ParaTexto(pistas);
      (esperado ? com : sem)++;
      // Counting to two, as the explainer does, and the solution when it is the only one.
      TSudokuTabuleiro9 t;
      std::vector<uint8_t> solucao(81, 0);
      const int32_t n = t.Montar(pistas.data()) ? t.Contar(2, solucao.data()) : 0;
      ASSERT_EQ(n, contagem.Solucoes) << ParaTexto(pistas);
      if (n == 1) {
        ASSERT_EQ(solucao, contagem.Primeira) << ParaTexto(pistas);
      }
      unicos += n == 1 ? 1 : 0;
    }
  }
  EXPECT_GT(com, 0);
  EXPECT_GT(sem, 0);
  EXPECT_GT(unicos, 0);
}

// The singles reach exactly what the solver reaches with level 1 alone, whatever the order:
// the removal relies on it when it keeps a pair without the solver.
TEST(Tabuleiro9, SinglesChegamOndeOSolverChegaNoNivelUm) {
  const TSudokuModelo modelo(stNormal);
  TSolverReferencia referencia(modelo);
  TSudokuRandom r(5);
  int32_t completos = 0, parciais = 0;
  for (int s = 0; s < 6; ++s) {
    const std::vector<uint8_t> sol = SolucaoDe(400 + s);
    for (int k = 0; k < 60; ++k) {
      const std::vector<uint8_t> pistas = PistasAoAcaso(sol, r, 25, 60);
      TSudokuTabuleiro9 t;
      ASSERT_TRUE(t.Montar(pistas.data()));
      ASSERT_TRUE(t.Propagar());
      const bool resolvido = referencia.Resolver(pistas, 1).Resolvido;
      for (int c = 0; c < 81; ++c) {
        int32_t valor = 0;
        for (int d = 0; d < 9; ++d)
          if (t.Postos[d][c / 27] & TSudokuTabuleiro9::Bit(c)) valor = d + 1;
        ASSERT_EQ(valor, referencia.Valor(c)) << "cell " << c << ": " << ParaTexto(pistas);
      }
      (resolvido ? completos : parciais)++;
    }
  }
  EXPECT_GT(completos, 0);
  EXPECT_GT(parciais, 0);
}

// Clue removal as the generator does it, at every level: each verdict against the plain
// solver and an independent solution count. A puzzle whose every kept removal singles settled
// is the one the solver rates 1, which lets the generator skip rating it.
TEST(Escavacao9, VeredictosComoOSolverEAContagem) {
  const TSudokuModelo modelo(stNormal);
  TSolverReferencia referencia(modelo);
  TSudokuEscavacao9 escavacao;
  TSudokuRandom r(31);
  int32_t vistos[3] = {};
  bool centro = false;
  bool rotulos[2] = {};  // excavations that needed more than singles, and that did not
  for (int s = 0; s < 5; ++s) {
    const std::vector<uint8_t> sol = SolucaoDe(600 + s);
    for (int32_t nivel = 1; nivel <= 4; ++nivel) {
      std::vector<int32_t> ordem(81);
      for (int32_t i = 0; i < 81; ++i) ordem[i] = i;
      r.Baralhar(ordem);
      std::vector<uint8_t> puzzle = sol, visitada(81, 0);
      escavacao.Comecar(sol.data());
      bool soSingles = true;
      for (int32_t x : ordem) {
        if (visitada[x]) continue;
        const int32_t y = modelo.Simetrica()[x];
        visitada[x] = visitada[y] = 1;
        puzzle[x] = puzzle[y] = 0;
        const auto veredicto = escavacao.Examinar(x, y);
        ++vistos[veredicto];
        centro = centro || x == y;
        const int32_t solucoes = ContarSolucoes(modelo, puzzle, 2).Solucoes;
        const bool resolve = referencia.Resolver(puzzle, nivel).Resolvido;
        const std::string onde = "cells " + std::to_string(x) + ", " + std::to_string(y) +
                                 " at level " + std::to_string(nivel) + ": " + ParaTexto(puzzle);
        ASSERT_EQ(veredicto == vrOutraSolucao, solucoes == 2) << onde;
        referencia.Resolver(puzzle, 1);
        const bool porSingles = referencia.Valor(x) != 0 && referencia.Valor(y) != 0;
        ASSERT_EQ(veredicto == vrSingles, porSingles) << onde;
        if (resolve) {
          escavacao.Retirar(x, y);
          soSingles = soSingles && veredicto == vrSingles;
        } else {
          ASSERT_NE(veredicto, vrSingles) << onde;
          puzzle[x] = sol[x];
          puzzle[y] = sol[y];
        }
      }
      EXPECT_EQ(soSingles, referencia.Resolver(puzzle, 4).NivelMax == 1) << ParaTexto(puzzle);
      rotulos[soSingles] = true;
    }
  }
  EXPECT_TRUE(rotulos[0] && rotulos[1]);
  EXPECT_TRUE(centro);  // the centre cell, its own mirror, was tried alone
  for (int v = 0; v < 3; ++v) EXPECT_GT(vistos[v], 0) << "verdict " << v;
}

}  // namespace
