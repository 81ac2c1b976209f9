/*
 * Tests the logical solver. Resolver takes clues and a highest allowed level, fills cells with
 * techniques up to that level, and returns a TSudokuMedida: whether the grid was solved, the
 * highest level used and the uses per level 1-4. Valor then reads the working grid of the last
 * call. Expected values come from generated solutions, from fixed puzzles with known levels, and
 * from ContarSolucoes for the unique solution. The tests check that only forced values are placed,
 * that each puzzle's level is the least that solves it, that calls do not affect each other, and
 * that bad input is never reported solved.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SudokuGerador.h"
#include "engine/SudokuRandom.h"
#include "engine/SudokuSolver.h"
#include "tests/engine/ContadorSolucoes.h"

namespace {

// A puzzle that deduction alone cannot finish, with its only solution.
const char* const PuzzleSemLogica =
    "8........"
    "..36....."
    ".7..9.2.."
    ".5...7..."
    "....457.."
    "...1...3."
    "..1....68"
    "..85...1."
    ".9....4..";
const char* const SolucaoSemLogica =
    "812753649943682175675491283154237896369845721287169534521974368438526917796318452";

// Puzzles rated 2, 3 and 4, with the level each needs.
struct TPuzzleNivel {
  const char* Pistas;
  int32_t Nivel;
};
const TPuzzleNivel PuzzlesComNivel[] = {
    {"....7..698..4..5...1...6.....3..4.....9.6.1.....5..8.....6...2...4..5..353..1....", 2},
    {"...2...4.84...7..51.6.5....71.....9..29...56..6.....74....9.7.35..4...29.9...3...", 3},
    {"..6.9.8.1...3....949.8...3.2.1....4...........4....9.7.1...6.236....9...8.2.7.1..", 3},
    {".....8.54.9..7......2153.....57...13.8.....6.31...52.....8165......3..9.76.5.....", 4},
    {"..23...9......2.576...71.4.3..197...............835..4.5.64...172.5......9...34..", 4},
};

// Only the solution of a level-1 puzzle for the seed is used, as a valid full grid.
std::vector<uint8_t> SolucaoDe(TSudokuTipo ATipo, uint64_t ASemente) {
  TSudokuGerador g(ATipo);
  TSudokuPuzzle p;
  EXPECT_TRUE(g.Gerar(1, ASemente, p));
  return p.Solucao;
}

// Only indices 1 to 4 of Usos are compared.
void EsperarIguais(const TSudokuMedida& A, const TSudokuMedida& B) {
  EXPECT_EQ(A.Resolvido, B.Resolvido);
  EXPECT_EQ(A.NivelMax, B.NivelMax);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(A.Usos[i], B.Usos[i]) << "level " << i;
}

TEST(Solver, NomeNivel) {
  const std::pair<int32_t, const char*> casos[] = {
      {1, "Fácil"}, {2, "Médio"}, {3, "Difícil"}, {4, "Muito Difícil"},
      {0, "?"},     {5, "?"},     {-1, "?"}};
  for (const auto& [nivel, nome] : casos) EXPECT_EQ(NomeNivel(nivel), nome) << nivel;
}

class SolverPorTipo : public testing::TestWithParam<TSudokuTipo> {};

TEST_P(SolverPorTipo, GrelhaCheiaUmaVaziaEVazia) {
  const TSudokuModelo m(GetParam());
  TSudokuSolver s(m);
  const std::vector<uint8_t> sol = SolucaoDe(GetParam(), 5);
  ASSERT_TRUE(GrelhaValida(m, sol));

  // A full grid needs no step, so NivelMax is 0 and every count is zero.
  const TSudokuMedida cheia = s.Resolver(sol, 4);
  EXPECT_TRUE(cheia.Resolvido);
  EXPECT_EQ(cheia.NivelMax, 0);
  for (int i = 1; i <= 4; ++i) EXPECT_EQ(cheia.Usos[i], 0);

  std::vector<uint8_t> uma = sol;
  // With one cell emptied (cell 27 in Normal, 81 / 3), a single level-1 step refills it with the
  // solution's value.
  uma[m.NumCelulas() / 3] = 0;
  const TSudokuMedida r1 = s.Resolver(uma, 1);
  EXPECT_TRUE(r1.Resolvido);
  EXPECT_EQ(r1.NivelMax, 1);
  EXPECT_EQ(r1.Usos[1], 1);
  EXPECT_EQ(s.Valor(m.NumCelulas() / 3), sol[m.NumCelulas() / 3]);

  const std::vector<uint8_t> vazia(m.NumCelulas(), 0);
  // An empty grid is never finished by logic at any level, including 0 and 5, which lie outside
  // 1-4, and no step is counted.
  for (int32_t nivel : {0, 1, 2, 3, 4, 5}) {
    const TSudokuMedida r = s.Resolver(vazia, nivel);
    EXPECT_FALSE(r.Resolvido) << nivel;
    EXPECT_EQ(r.NivelMax, 0) << nivel;
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(r.Usos[i], 0);
  }
}

// Every placement is forced, so on clues taken from a solution each placed value is
// that solution's, whether or not the clues leave other solutions open.
void EsperarSoValoresDe(TSudokuSolver& ASolver, const std::vector<uint8_t>& ASolucao,
                        const TSudokuMedida& AMedida) {
  int32_t vazias = 0;
  // Every filled cell must hold the solution's value. Resolvido must be true exactly when no cell
  // is left empty.
  for (int32_t c = 0; c < static_cast<int32_t>(ASolucao.size()); ++c) {
    if (ASolver.Valor(c) == 0) {
      ++vazias;
      continue;
    }
    ASSERT_EQ(ASolver.Valor(c), ASolucao[c]) << "cell " << c;
  }
  EXPECT_EQ(AMedida.Resolvido, vazias == 0);
}

TEST_P(SolverPorTipo, SoColocaValoresForcados) {
  const TSudokuModelo m(GetParam());
  TSudokuSolver s(m);
  const std::vector<uint8_t> sol = SolucaoDe(GetParam(), 11);
  ASSERT_TRUE(GrelhaValida(m, sol));
  TSudokuRandom r(2024);
  int32_t usos[5] = {};
  int32_t resolvidos = 0;
  const int rondas = GetParam() == stNormal ? 400 : 80;
  for (int k = 0; k < rondas; ++k) {
    // Keep a random share of the cells as clues.
    const int32_t percentagem = GetParam() == stNormal ? r.NextInt(25, 55) : r.NextInt(40, 65);
    std::vector<uint8_t> pistas(m.NumCelulas(), 0);
    for (int32_t c = 0; c < m.NumCelulas(); ++c)
      if (r.NextInt(0, 99) < percentagem) pistas[c] = sol[c];
    // The allowed level cycles 1, 2, 3, 4 with k.
    const int32_t nivelMax = 1 + k % 4;
    const TSudokuMedida med = s.Resolver(pistas, nivelMax);
    EXPECT_LE(med.NivelMax, nivelMax);
    SCOPED_TRACE(k);
    EsperarSoValoresDe(s, sol, med);
    resolvidos += med.Resolvido;
    for (int i = 1; i <= 4; ++i) usos[i] += med.Usos[i];
  }
  // Random clue sets seldom need more than level 2; harder states come below.
  EXPECT_GT(resolvidos, 0);
  EXPECT_GT(usos[1], 0);
  EXPECT_GT(usos[2], 0);
}

INSTANTIATE_TEST_SUITE_P(Tipos, SolverPorTipo, testing::Values(stNormal, stHexa, stSamurai));

TEST(Solver, VariosSinglesNumaSoPassagem) {
  const TSudokuModelo m(stNormal);
  TSudokuSolver s(m);
  std::vector<uint8_t> g = DeTexto(SolucaoSemLogica);
  // All of row 0 plus cells 40 and 80 are emptied. Eleven cells are filled, yet Usos[1] is 1, so
  // the count goes per pass and not per cell.
  for (int32_t c : {0, 1, 2, 3, 4, 5, 6, 7, 8, 40, 80}) g[c] = 0;
  const TSudokuMedida r = s.Resolver(g, 1);
  EXPECT_TRUE(r.Resolvido);
  EXPECT_EQ(r.NivelMax, 1);
  EXPECT_EQ(r.Usos[1], 1);
}

TEST(Solver, NiveisDosPuzzles) {
  const TSudokuModelo m(stNormal);
  TSudokuSolver s(m);
  for (const auto& caso : PuzzlesComNivel) {
    SCOPED_TRACE(caso.Pistas);
    const std::vector<uint8_t> pistas = DeTexto(caso.Pistas);
    const TContagem contagem = ContarSolucoes(m, pistas);
    ASSERT_EQ(contagem.Solucoes, 1);

    // One level below is not enough; the level itself is, and allowing more
    // changes nothing because harder techniques are tried only when these fail.
    const TSudokuMedida abaixo = s.Resolver(pistas, caso.Nivel - 1);
    EXPECT_FALSE(abaixo.Resolvido);
    EXPECT_LT(abaixo.NivelMax, caso.Nivel);
    const TSudokuMedida noNivel = s.Resolver(pistas, caso.Nivel);
    EXPECT_TRUE(noNivel.Resolvido);
    EXPECT_EQ(noNivel.NivelMax, caso.Nivel);
    EXPECT_GT(noNivel.Usos[caso.Nivel], 0);
    // The grid left by the level-limited solve must equal the unique solution.
    for (int32_t c = 0; c < m.NumCelulas(); ++c) EXPECT_EQ(s.Valor(c), contagem.Primeira[c]);
    EsperarIguais(s.Resolver(pistas, 4), noNivel);
    if (caso.Nivel == 3) {
      // Level 4 is only tried when 1-3 find nothing.
      EsperarIguais(s.Resolver(pistas, 5), noNivel);
    }
  }
}

// Hard puzzles with a few more clues taken away: the states need every technique,
// and the puzzles now have several solutions, so only forced values may appear.
TEST(Solver, PuzzlesDificeisComMenosPistas) {
  const TSudokuModelo m(stNormal);
  TSudokuSolver s(m);
  TSudokuRandom r(77);
  int32_t usos[5] = {};
  for (const auto& caso : PuzzlesComNivel) {
    const std::vector<uint8_t> pistas = DeTexto(caso.Pistas);
    const std::vector<uint8_t> sol = ContarSolucoes(m, pistas).Primeira;
    ASSERT_EQ(sol.size(), 81u);
    for (int k = 0; k < 150; ++k) {
      std::vector<uint8_t> menos = pistas;
      // One to four random cells are cleared; a cell may be hit twice, so sometimes fewer clues
      // go.
      for (int32_t tirar = r.NextInt(1, 4); tirar > 0; --tirar) menos[r.NextInt(0, 80)] = 0;
      const TSudokuMedida med = s.Resolver(menos, 4);
      SCOPED_TRACE(ParaTexto(menos));
      EsperarSoValoresDe(s, sol, med);
      for (int i = 1; i <= 4; ++i) usos[i] += med.Usos[i];
    }
  }
  // Over all rounds, each level's technique must have been used at least once.
  for (int i = 1; i <= 4; ++i) EXPECT_GT(usos[i], 0) << "level " << i;
}

TEST(Solver, PuzzleSemSolucaoLogica) {
  const TSudokuModelo m(stNormal);
  TSudokuSolver s(m);
  const std::vector<uint8_t> pistas = DeTexto(PuzzleSemLogica);
  const std::vector<uint8_t> sol = DeTexto(SolucaoSemLogica);
  const TContagem contagem = ContarSolucoes(m, pistas);
  ASSERT_EQ(contagem.Solucoes, 1);
  ASSERT_EQ(contagem.Primeira, sol);

  // Logic stalls on this puzzle even with level 4, but any value it does place must be the unique
  // solution's.
  const TSudokuMedida r = s.Resolver(pistas, 4);
  EXPECT_FALSE(r.Resolvido);
  for (int32_t c = 0; c < 81; ++c)
    if (s.Valor(c) != 0) {
      EXPECT_EQ(s.Valor(c), sol[c]) << c;
    }
}

TEST(Solver, ChamadasIndependentes) {
  const TSudokuModelo m(stNormal);
  TSudokuSolver s(m), outro(m);
  const std::vector<uint8_t> a = DeTexto(PuzzlesComNivel[3].Pistas);
  const std::vector<uint8_t> b = DeTexto(PuzzleSemLogica);
  const TSudokuMedida primeira = s.Resolver(a, 4);
  s.Resolver(b, 4);
  // Solving another puzzle in between must leave no trace. outro uses the raw pointer overload and
  // must give the same measure.
  EsperarIguais(s.Resolver(a, 4), primeira);
  EsperarIguais(outro.Resolver(a.data(), 4), primeira);
}

TEST(Solver, PistasInvalidasNaoDaoResolvido) {
  const TSudokuModelo m(stNormal);
  TSudokuSolver s(m);
  const std::vector<uint8_t> sol = DeTexto(SolucaoSemLogica);

  std::vector<uint8_t> trocada = sol;  // two clues swapped: a full grid in conflict
  std::swap(trocada[0], trocada[1]);
  EXPECT_FALSE(s.Resolver(trocada, 4).Resolvido);

  std::vector<uint8_t> repetida(81, 0);  // two equal clues in one row
  repetida[0] = repetida[5] = 3;
  EXPECT_FALSE(s.Resolver(repetida, 4).Resolvido);

  std::vector<uint8_t> foraDoIntervalo = sol;
  foraDoIntervalo[10] = 10;
  // 10 and 255 are above the 1-9 value range, and such a clue must not be reported solved.
  EXPECT_FALSE(s.Resolver(foraDoIntervalo, 4).Resolvido);
  foraDoIntervalo[10] = 255;
  EXPECT_FALSE(s.Resolver(foraDoIntervalo, 4).Resolvido);

  const std::vector<uint8_t> curta(sol.begin(), sol.begin() + 80);
  const TSudokuMedida r = s.Resolver(curta, 4);
  EXPECT_FALSE(r.Resolvido);
  // An 80-value grid is shorter than the model's 81 cells. No step is taken, so NivelMax stays 0.
  EXPECT_EQ(r.NivelMax, 0);

  // Valor outside 0 to NumCelulas - 1 returns 0 rather than reading outside the grid.
  EXPECT_EQ(s.Valor(-1), 0);
  EXPECT_EQ(s.Valor(81), 0);
}

}  // namespace
