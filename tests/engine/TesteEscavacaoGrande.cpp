#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ConjuntosInevitaveis.h"
#include "engine/SudokuEscavacao16.h"
#include "engine/SudokuEscavacaoSamurai.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuRandom.h"
#include "engine/SudokuTabuleiro16.h"
#include "tests/engine/ContadorSolucoes.h"
#include "tests/engine/SolverReferencia.h"

namespace {

// Clue removal as the generator does it: each verdict against the plain solver and an
// independent solution count. Singles are settled exactly; a second solution is reported only
// when there is one (the search may give up and leave it to the solver, never the other way
// round).
template <class TEscavacao>
void VerificarVeredictos(std::initializer_list<TSudokuTipo> ATipos, int32_t ASolucoes = 2) {
  for (const TSudokuTipo tipo : ATipos) {
    const TSudokuModelo modelo(tipo);
    const int32_t n = modelo.NumCelulas();
    TSolverReferencia referencia(modelo);
    TEscavacao escavacao(modelo);
    TSudokuGerador gerador(tipo);
    TSudokuRandom r(41);
    int32_t vistos[3] = {};
    bool centro = false;
    for (int s = 0; s < ASolucoes; ++s) {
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
          if (veredicto == vrOutraSolucao) {
            ASSERT_EQ(ContarSolucoes(modelo, puzzle, 2).Solucoes, 2) << onde;
          }
          const bool resolve = referencia.Resolver(puzzle, nivel).Resolvido;
          referencia.Resolver(puzzle, 1);
          const bool porSingles = referencia.Valor(x) != 0 && referencia.Valor(y) != 0;
          ASSERT_EQ(veredicto == vrSingles, porSingles) << onde;
          if (resolve) {
            escavacao.Retirar(x, y);
          } else {
            ASSERT_NE(veredicto, vrSingles) << onde;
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

// The same on Samurai's bit boards, whose shared boxes must carry every value and every ruled
// out digit from one grid to the other for the singles to reach what the solver reaches. More
// solutions than above: a second solution may also be found in one grid alone, its shared
// boxes held to the solution, and the removals that meet each way are fewer.
TEST(EscavacaoSamurai, VeredictosComoOSolverEAContagem) {
  VerificarVeredictos<TSudokuEscavacaoSamurai>({stSamurai}, 6);
}

// On 16 x 16's bit boards, whose second solutions are looked for near the emptied cells only.
TEST(Escavacao16, VeredictosComoOSolverEAContagem) {
  VerificarVeredictos<TSudokuEscavacao16>({stHexa});
}

// The 16 x 16 singles reach exactly what the solver reaches with level 1 alone, on clues drawn
// at random from generated grids; clues out of range or in conflict are refused.
TEST(Tabuleiro16, SinglesChegamOndeOSolverChegaNoNivelUm) {
  const TSudokuModelo modelo(stHexa);
  TSolverReferencia referencia(modelo);
  TSudokuGerador gerador(stHexa);
  TSudokuRandom r(8);
  int32_t completos = 0, parciais = 0;
  for (uint64_t semente : {31, 32, 33}) {
    TSudokuPuzzle base;
    ASSERT_TRUE(gerador.Gerar(1, semente, base));
    for (int k = 0; k < 40; ++k) {
      const int32_t percentagem = r.NextInt(30, 70);
      std::vector<uint8_t> pistas(256, 0);
      for (int32_t c = 0; c < 256; ++c)
        if (r.NextInt(0, 99) < percentagem) pistas[c] = base.Solucao[c];
      TSudokuTabuleiro16 t;
      ASSERT_TRUE(t.Montar(pistas.data()));
      ASSERT_TRUE(t.Propagar());
      const bool resolvido = referencia.Resolver(pistas, 1).Resolvido;
      for (int32_t c = 0; c < 256; ++c)
        ASSERT_EQ(t.Valor(c) + 1, referencia.Valor(c)) << "cell " << c << ": " << ParaTexto(pistas);
      (resolvido ? completos : parciais)++;
    }
  }
  EXPECT_GT(completos, 0);
  EXPECT_GT(parciais, 0);

  TSudokuTabuleiro16 t;
  std::vector<uint8_t> pistas(256, 0);
  pistas[0] = pistas[5 * 16] = 7;  // one column
  EXPECT_FALSE(t.Montar(pistas.data()));
  pistas[5 * 16] = 0;
  pistas[1 * 16 + 3] = 7;  // one box
  EXPECT_FALSE(t.Montar(pistas.data()));
  pistas[1 * 16 + 3] = 17;
  EXPECT_FALSE(t.Montar(pistas.data()));
  pistas[1 * 16 + 3] = 16;
  EXPECT_TRUE(t.Montar(pistas.data()));
}

}  // namespace

namespace {

// Every set found is unavoidable: with its cells emptied from the full grid there are two
// solutions. On Samurai this fails for a cycle through a shared box that breaks the other
// grid's lines, unless such cycles are dropped.
TEST(ConjuntosInevitaveis, CadaConjuntoVazioDaDuasSolucoes) {
  for (const TSudokuTipo tipo : {stHexa, stSamurai}) {
    const TSudokuModelo modelo(tipo);
    TSudokuGerador gerador(tipo);
    TConjuntosInevitaveis conjuntos(modelo);
    for (uint64_t semente : {3, 4}) {
      TSudokuPuzzle base;
      ASSERT_TRUE(gerador.Gerar(1, semente, base));
      conjuntos.Comecar(base.Solucao.data());
      ASSERT_GT(conjuntos.NumConjuntos(), 0) << NomeTipo(tipo);
      for (int32_t i = 0; i < conjuntos.NumConjuntos(); ++i) {
        std::vector<uint8_t> puzzle = base.Solucao;
        for (int32_t c : conjuntos.Celulas(i)) puzzle[c] = 0;
        ASSERT_EQ(ContarSolucoes(modelo, puzzle, 2).Solucoes, 2)
            << NomeTipo(tipo) << ", set " << i << ": " << ParaTexto(puzzle);
      }
    }
  }
}

// Esvazia as a recount of every set's clues would answer, through a whole random removal.
TEST(ConjuntosInevitaveis, EsvaziaComoARecontagem) {
  for (const TSudokuTipo tipo : {stHexa, stSamurai}) {
    const TSudokuModelo modelo(tipo);
    const int32_t n = modelo.NumCelulas();
    TSudokuGerador gerador(tipo);
    TConjuntosInevitaveis conjuntos(modelo);
    TSudokuPuzzle base;
    ASSERT_TRUE(gerador.Gerar(1, 9, base));
    conjuntos.Comecar(base.Solucao.data());
    TSudokuRandom r(13);
    std::vector<int32_t> ordem(n);
    for (int32_t i = 0; i < n; ++i) ordem[i] = i;
    r.Baralhar(ordem);
    std::vector<uint8_t> vazia(n, 0);
    int32_t sims = 0, naos = 0;
    for (int32_t x : ordem) {
      if (vazia[x]) continue;
      const int32_t y = modelo.Simetrica()[x];
      bool esperado = false;
      for (int32_t i = 0; i < conjuntos.NumConjuntos() && !esperado; ++i) {
        const std::vector<int32_t> celulas = conjuntos.Celulas(i);
        esperado = std::all_of(celulas.begin(), celulas.end(),
                               [&](int32_t c) { return vazia[c] || c == x || c == y; });
      }
      ASSERT_EQ(conjuntos.Esvazia(x, y), esperado)
          << NomeTipo(tipo) << ", cells " << x << ", " << y;
      (esperado ? sims : naos)++;
      // As the removal does: one that empties a set is refused, about one in three of the rest
      // too, so that sets come near their last clue from many sides.
      if (!esperado && r.NextInt(0, 2) != 0) {
        conjuntos.Retirar(x, y);
        vazia[x] = vazia[y] = 1;
      }
    }
    EXPECT_GT(sims, 0) << NomeTipo(tipo);
    EXPECT_GT(naos, 0) << NomeTipo(tipo);
  }
}

// The removal's shortcuts (singles, unavoidable sets, the short search, skipping the rating)
// against the solver deciding every removal: the same attempts end the same way, so the same
// puzzles come out. A few attempts per seed are enough: most fail, after a whole removal.
TEST(GeradorGrande, AtalhosComoOSolverSozinho) {
  for (const TSudokuTipo tipo : {stHexa, stSamurai}) {
    TSudokuGerador rapido(tipo), lento(tipo);
    lento.SetSoOSolver(true);
    rapido.SetLimites(5, TSudokuGerador::MaxTempoMs);
    lento.SetLimites(5, TSudokuGerador::MaxTempoMs);
    int32_t feitos = 0, falhados = 0;
    for (int32_t nivel = 1; nivel <= 4; ++nivel)
      for (uint64_t semente = 20; semente < 23; ++semente) {
        TSudokuPuzzle a, b;
        const bool ra = rapido.Gerar(nivel, semente, a);
        const bool rb = lento.Gerar(nivel, semente, b);
        const std::string onde = NomeTipo(tipo) + ", level " + std::to_string(nivel) + ", seed " +
                                 std::to_string(semente);
        ASSERT_EQ(ra, rb) << onde;
        EXPECT_EQ(a.Tentativas, b.Tentativas) << onde;
        EXPECT_EQ(a.Pistas, b.Pistas) << onde;
        (ra ? feitos : falhados)++;
      }
    EXPECT_GT(feitos, 0) << NomeTipo(tipo);
    EXPECT_GT(falhados, 0) << NomeTipo(tipo);
  }
}

}  // namespace
