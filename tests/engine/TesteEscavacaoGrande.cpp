#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SudokuEscavacaoGrande.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuRandom.h"
#include "tests/engine/ContadorSolucoes.h"
#include "tests/engine/SolverReferencia.h"

namespace {

// Clue removal as the generator does it, on 16 x 16 and Samurai: each verdict against the
// plain solver and an independent solution count. Singles are settled exactly; a second
// solution is reported only when there is one (the search may give up and leave it to the
// solver, never the other way round).
TEST(EscavacaoGrande, VeredictosComoOSolverEAContagem) {
  for (const TSudokuTipo tipo : {stHexa, stSamurai}) {
    const TSudokuModelo modelo(tipo);
    const int32_t n = modelo.NumCelulas();
    TSolverReferencia referencia(modelo);
    TSudokuEscavacaoGrande escavacao(modelo);
    TSudokuGerador gerador(tipo);
    TSudokuRandom r(41);
    int32_t vistos[3] = {};
    bool centro = false;
    for (int s = 0; s < 2; ++s) {
      TSudokuPuzzle base;
      ASSERT_TRUE(gerador.Gerar(1, 700 + s, base));
      const std::vector<uint8_t>& sol = base.Solucao;
      for (int32_t nivel : {1, 3}) {
        std::vector<int32_t> ordem(n);
        for (int32_t i = 0; i < n; ++i) ordem[i] = i;
        r.Baralhar(ordem);
        std::vector<uint8_t> puzzle = sol, visitada(n, 0);
        escavacao.Comecar(sol.data());
        for (int32_t x : ordem) {
          if (visitada[x]) continue;
          const int32_t y = modelo.Simetrica()[x];
          visitada[x] = visitada[y] = 1;
          puzzle[x] = puzzle[y] = 0;
          const auto veredicto = escavacao.Examinar(x, y);
          ++vistos[veredicto];
          centro = centro || x == y;
          const std::string onde = NomeTipo(tipo) + ", cells " + std::to_string(x) + ", " +
                                   std::to_string(y) + " at level " + std::to_string(nivel) + ": " +
                                   ParaTexto(puzzle);
          if (veredicto == TSudokuEscavacaoGrande::vrOutraSolucao) {
            ASSERT_EQ(ContarSolucoes(modelo, puzzle, 2).Solucoes, 2) << onde;
          }
          const bool resolve = referencia.Resolver(puzzle, nivel).Resolvido;
          referencia.Resolver(puzzle, 1);
          const bool porSingles = referencia.Valor(x) != 0 && referencia.Valor(y) != 0;
          ASSERT_EQ(veredicto == TSudokuEscavacaoGrande::vrSingles, porSingles) << onde;
          if (resolve) {
            escavacao.Retirar(x, y);
          } else {
            ASSERT_NE(veredicto, TSudokuEscavacaoGrande::vrSingles) << onde;
            puzzle[x] = sol[x];
            puzzle[y] = sol[y];
          }
        }
      }
    }
    EXPECT_EQ(centro, n % 2 == 1) << NomeTipo(tipo);  // Samurai's centre is its own mirror
    for (int v = 0; v < 3; ++v) EXPECT_GT(vistos[v], 0) << NomeTipo(tipo) << ", verdict " << v;
  }
}

}  // namespace
