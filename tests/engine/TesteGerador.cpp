/*
 * Tests of the puzzle generator: the clue floor per grid type and level, the invariants every
 * generated puzzle must meet, the frozen output for each seed in kCongelados, repeatability from
 * the seed, and the attempt and time limits. VerificarPuzzle re-checks each puzzle with the
 * plain-search ContarSolucoes and with TSudokuSolver rather than with the generator's own results.
 * The hooks SetAoTentar, SetLimites and SetRelogio let tests count attempts, shrink the attempt
 * limit and drive a fake clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/SudokuGerador.h"
#include "tests/engine/ContadorSolucoes.h"
#include "tests/engine/PuzzlesCongelados.h"

namespace {

// Only level 1 has a floor (32, 118 or 126 by type); every other level, including the out-of-range
// 0 and -1, gives 0.
TEST(Gerador, PisoPistas) {
  struct TCaso {
    TSudokuTipo Tipo;
    int32_t Piso;
  };
  for (const TCaso caso : {TCaso{stNormal, 32}, TCaso{stHexa, 118}, TCaso{stSamurai, 126}}) {
    const TSudokuGerador g(caso.Tipo);
    EXPECT_EQ(g.PisoPistas(1), caso.Piso);
    for (int32_t nivel : {0, 2, 3, 4, 5, -1}) EXPECT_EQ(g.PisoPistas(nivel), 0) << nivel;
  }
}

// What every successful puzzle must satisfy, checked without trusting the generator.
void VerificarPuzzle(TSudokuGerador& AGerador, const TSudokuPuzzle& P, int32_t ANivel,
                     uint64_t ASemente) {
  const TSudokuModelo& m = AGerador.Modelo();
  const int32_t n = m.NumCelulas();
  EXPECT_EQ(P.Tipo, m.Tipo());
  EXPECT_EQ(P.Nivel, ANivel);
  EXPECT_EQ(P.Semente, ASemente);
  EXPECT_GE(P.Tentativas, 1);
  EXPECT_GE(P.TempoMs, 0);
  ASSERT_EQ(static_cast<int32_t>(P.Pistas.size()), n);
  ASSERT_EQ(static_cast<int32_t>(P.Solucao.size()), n);
  EXPECT_TRUE(GrelhaValida(m, P.Solucao));

  int32_t pistas = 0;
  for (int32_t c = 0; c < n; ++c) {
    if (P.Pistas[c] == 0) continue;
    ++pistas;
    EXPECT_EQ(P.Pistas[c], P.Solucao[c]) << "cell " << c;
  }
  EXPECT_EQ(P.NumPistas, pistas);
  EXPECT_GE(P.NumPistas, AGerador.PisoPistas(ANivel));
  // A puzzle with every cell given would fail this, so at least one cell is always emptied.
  EXPECT_LT(P.NumPistas, n);
  // Cells are emptied in mirror pairs: a cell and its Simetrica partner are either both clues or
  // both blank.
  for (int32_t c = 0; c < n; ++c)
    EXPECT_EQ(P.Pistas[c] == 0, P.Pistas[m.Simetrica()[c]] == 0) << "cell " << c;

  // Exactly one solution, found by plain search.
  const TContagem contagem = ContarSolucoes(m, P.Pistas);
  EXPECT_EQ(contagem.Solucoes, 1);
  EXPECT_EQ(contagem.Primeira, P.Solucao);

  // Deduction reaches it within the level and not below it.
  TSudokuSolver s(m);
  // With the limit at 4, NivelMax must equal ANivel. The next two calls pin the level exactly:
  // solvable at ANivel, not at ANivel - 1, and level 1 has no lower level to check.
  const TSudokuMedida todas = s.Resolver(P.Pistas, 4);
  EXPECT_TRUE(todas.Resolvido);
  EXPECT_EQ(todas.NivelMax, ANivel);
  EXPECT_TRUE(s.Resolver(P.Pistas, ANivel).Resolvido);
  if (ANivel > 1) {
    EXPECT_FALSE(s.Resolver(P.Pistas, ANivel - 1).Resolvido);
  }
}

class GerarPuzzle : public testing::TestWithParam<TCasoGerar> {};

TEST_P(GerarPuzzle, InvariantesESaidaCongelada) {
  const TCasoGerar c = GetParam();
  TSudokuGerador g(c.Tipo);
  int32_t chamadas = 0;
  // Each attempt calls the hook once, so the count must match p.Tentativas.
  g.SetAoTentar([&] { ++chamadas; });
  TSudokuPuzzle p;
  ASSERT_TRUE(g.Gerar(c.Nivel, c.Semente, p));
  EXPECT_EQ(chamadas, p.Tentativas);
  VerificarPuzzle(g, p, c.Nivel, c.Semente);
  EXPECT_EQ(p.Tentativas, c.Tentativas);
  EXPECT_EQ(p.NumPistas, c.NumPistas);
  // Impressao is compared with the frozen value, and the clues are printed when it differs.
  EXPECT_EQ(Impressao(p), c.Impressao) << ParaTexto(p.Pistas);
}

std::string NomeCaso(const testing::TestParamInfo<TCasoGerar>& AInfo) {
  // The array is indexed directly by the Tipo value.
  static const char* const tipos[] = {"Normal", "Hexa", "Samurai"};
  return std::string(tipos[AInfo.param.Tipo]) + "_Nivel" + std::to_string(AInfo.param.Nivel) +
         "_Semente" + std::to_string(AInfo.param.Semente);
}

INSTANTIATE_TEST_SUITE_P(Casos, GerarPuzzle, testing::ValuesIn(kCongelados), NomeCaso);

TEST(Gerador, MesmaSementeMesmoPuzzle) {
  for (TSudokuTipo tipo : {stNormal, stSamurai}) {
    TSudokuGerador a(tipo), b(tipo);
    TSudokuPuzzle pa, pb, outra, repetida;
    ASSERT_TRUE(a.Gerar(2, 31337, pa));
    ASSERT_TRUE(a.Gerar(2, 31338, outra));
    ASSERT_TRUE(b.Gerar(2, 31337, pb));
    // Reusing generator a after other seeds must give the same puzzle as the fresh generator b.
    ASSERT_TRUE(a.Gerar(2, 31337, repetida));  // earlier calls leave no trace
    EXPECT_EQ(pa.Pistas, pb.Pistas);
    EXPECT_EQ(pa.Solucao, pb.Solucao);
    EXPECT_EQ(pa.Tentativas, pb.Tentativas);
    EXPECT_EQ(repetida.Pistas, pa.Pistas);
    EXPECT_NE(outra.Solucao, pa.Solucao);
  }
}

TEST(Gerador, CelulaCentralSaiSozinha) {
  // The centre cell is its own mirror: over a few puzzles it is both kept and emptied.
  TSudokuGerador g(stNormal);
  bool vazia = false, cheia = false;
  // Cell 40 is the centre of 81 cells (4 * 9 + 4). The loop stops as soon as both outcomes have
  // been seen.
  for (uint64_t semente = 0; semente < 40 && !(vazia && cheia); ++semente) {
    TSudokuPuzzle p;
    ASSERT_TRUE(g.Gerar(2, semente, p));
    (p.Pistas[40] == 0 ? vazia : cheia) = true;
  }
  EXPECT_TRUE(vazia);
  EXPECT_TRUE(cheia);
}

TEST(Gerador, NivelForaDoIntervaloFalhaAoFimDasTentativas) {
  for (int32_t nivel : {0, 7}) {
    TSudokuGerador g(stNormal);
    g.SetLimites(25, TSudokuGerador::MaxTempoMs);
    int32_t chamadas = 0;
    g.SetAoTentar([&] { ++chamadas; });
    TSudokuPuzzle p;
    // p is filled with junk first, to show that a failed Gerar resets it: level and clue count
    // become 0, and the vectors are emptied.
    p.Nivel = 9;
    p.Pistas.assign(3, 1);
    EXPECT_FALSE(g.Gerar(nivel, 123, p));
    EXPECT_EQ(p.Tentativas, 25);
    EXPECT_EQ(chamadas, 25);
    EXPECT_EQ(p.Tipo, stNormal);
    EXPECT_EQ(p.Semente, 123u);
    EXPECT_EQ(p.Nivel, 0);
    EXPECT_EQ(p.NumPistas, 0);
    EXPECT_TRUE(p.Pistas.empty());
    EXPECT_TRUE(p.Solucao.empty());
  }
}

TEST(Gerador, NivelZeroFazTodasAsTentativas) {
  // The real attempt limit, on the cheapest level to try.
  TSudokuGerador g(stNormal);
  TSudokuPuzzle p;
  EXPECT_FALSE(g.Gerar(0, 9, p));
  EXPECT_EQ(p.Tentativas, TSudokuGerador::MaxTentativas);
}

TEST(Gerador, LimiteDeTempoSoAntesDeCadaTentativa) {
  // A clock that jumps 25 s per reading: read at the start, before attempts 2, 3 and
  // 4 (75 s: refused), and at the end.
  TSudokuGerador g(stNormal);
  // The readings are 1000, 26000, 51000, 76000 and 101000, so TempoMs is 101000 - 1000 = 100000
  // after three attempts.
  int64_t agora = 1000;
  g.SetRelogio([&] {
    const int64_t t = agora;
    agora += 25000;
    return t;
  });
  TSudokuPuzzle p;
  EXPECT_FALSE(g.Gerar(5, 1, p));
  EXPECT_EQ(p.Tentativas, 3);
  EXPECT_EQ(p.TempoMs, 100000);

  // The first attempt runs even when the clock is already past the limit.
  int64_t t = 0;
  g.SetRelogio([&] {
    const int64_t r = t;
    t += 70000;
    return r;
  });
  // Level 1 succeeds on its first attempt, so no later time check can stop it.
  EXPECT_TRUE(g.Gerar(1, 1, p));
  EXPECT_EQ(p.Tentativas, 1);
  EXPECT_EQ(p.Nivel, 1);
}

}  // namespace
