// The fast solution counter against the plain brute-force counter, on real puzzles of every
// kind with none, one and several solutions.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "engine/SudokuContador.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuRandom.h"
#include "tests/engine/ContadorSolucoes.h"

namespace {

// Well-known 9 x 9 puzzles that deduction alone cannot finish, each with one solution.
const char* const PuzzlesDificeis[] = {
    // "AI Escargot"
    "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..",
    // "Easter Monster"
    "1.......2.9.4...5...6...7...5.9.3.......7.......85..4.7.....6...3...9.8...2.....1",
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..",
    // a 17-clue puzzle
    ".......1.4.........2...........5.4.7..8...3....1.9....3..4..2...5.1........8.6...",
};

// Checks Contar against the brute-force count and, when there is one solution, the solution.
void Comparar(TSudokuContador& AContador, const TSudokuModelo& AModelo,
              const std::vector<uint8_t>& APistas, int32_t ALimite = 2) {
  SCOPED_TRACE(ParaTexto(APistas));
  const TContagem esperada = ContarSolucoes(AModelo, APistas, ALimite);
  ASSERT_EQ(AContador.Contar(APistas, ALimite), esperada.Solucoes);
  if (esperada.Solucoes == 0) {
    EXPECT_TRUE(AContador.Solucao().empty());
    return;
  }
  // With several solutions the two searches may find a different one first.
  ASSERT_TRUE(GrelhaValida(AModelo, AContador.Solucao()));
  for (size_t c = 0; c < APistas.size(); ++c) {
    if (APistas[c] != 0) {
      ASSERT_EQ(AContador.Solucao()[c], APistas[c]) << "cell " << c;
    }
  }
  if (esperada.Solucoes == 1) {
    EXPECT_EQ(AContador.Solucao(), esperada.Primeira);
  }
}

TEST(Contador, PuzzlesDificeisTemUmaSolucao) {
  const TSudokuModelo m(stNormal);
  TSudokuContador contador(m);
  for (const char* texto : PuzzlesDificeis) {
    const std::vector<uint8_t> pistas = DeTexto(texto);
    ASSERT_EQ(pistas.size(), 81u) << texto;
    ASSERT_EQ(contador.Contar(pistas), 1) << texto;
    Comparar(contador, m, pistas);
  }
}

// A counter that stopped at the first solution, or missed a branch, fails here: clues taken
// from one full grid at random leave anything from one to thousands of completions.
TEST(Contador, ContagensExatasIguaisAsDaForcaBruta) {
  const TSudokuModelo m(stNormal);
  TSudokuContador contador(m);
  TSudokuGerador g(stNormal);
  TSudokuPuzzle p;
  ASSERT_TRUE(g.Gerar(1, 3, p));
  TSudokuRandom r(41);
  for (int k = 0; k < 60; ++k) {
    std::vector<uint8_t> pistas = p.Solucao;
    for (int32_t tirar = r.NextInt(45, 58); tirar > 0; --tirar) pistas[r.NextInt(0, 80)] = 0;
    Comparar(contador, m, pistas, 50);
  }
}

class ContadorPorTipo : public testing::TestWithParam<TSudokuTipo> {};

// From generated puzzles: the puzzle itself (one solution), the puzzle with a wrong value
// that no clue rules out at once (none), and with clues taken away until several fit.
TEST_P(ContadorPorTipo, NenhumaUmaEVariasSolucoes) {
  const TSudokuModelo m(GetParam());
  TSudokuContador contador(m);
  TSudokuGerador g(GetParam());
  TSudokuRandom r(9);
  int32_t vistas[3] = {};
  for (int32_t nivel = 1; nivel <= 4; ++nivel) {
    TSudokuPuzzle p;
    ASSERT_TRUE(g.Gerar(nivel, 100 + static_cast<uint64_t>(nivel), p));
    Comparar(contador, m, p.Pistas);
    ++vistas[contador.Contar(p.Pistas)];

    std::vector<uint8_t> errado = p.Pistas;
    for (int32_t c = 0; c < m.NumCelulas(); ++c) {
      if (errado[c] != 0) continue;
      uint32_t livres = m.Todos() & ~(1u << p.Solucao[c]);
      for (int32_t q : m.Pares()[c]) livres &= ~(1u << errado[q]);
      if (livres == 0) continue;
      errado[c] = static_cast<uint8_t>(std::countr_zero(livres));
      break;
    }
    ASSERT_NE(errado, p.Pistas);
    Comparar(contador, m, errado);
    ++vistas[contador.Contar(errado)];

    std::vector<uint8_t> menos = p.Pistas;
    while (ContarSolucoes(m, menos).Solucoes < 2) menos[r.NextInt(0, m.NumCelulas() - 1)] = 0;
    Comparar(contador, m, menos);
    ++vistas[contador.Contar(menos)];
  }
  EXPECT_EQ(vistas[0], 4);
  EXPECT_EQ(vistas[1], 4);
  EXPECT_EQ(vistas[2], 4);
}

TEST_P(ContadorPorTipo, PistasInvalidasGrelhaVaziaELimite) {
  const TSudokuModelo m(GetParam());
  TSudokuContador contador(m);
  TSudokuGerador g(GetParam());
  TSudokuPuzzle p;
  ASSERT_TRUE(g.Gerar(2, 7, p));

  // Two equal clues in a row, a value beyond the kind, too few bytes: never a solution, and
  // no solution left over from the count before.
  ASSERT_EQ(contador.Contar(p.Pistas), 1);
  std::vector<uint8_t> repetida(m.NumCelulas(), 0);
  repetida[m.Casas()[0][0]] = repetida[m.Casas()[0][1]] = 1;
  EXPECT_EQ(contador.Contar(repetida), 0);
  EXPECT_TRUE(contador.Solucao().empty());
  std::vector<uint8_t> fora(m.NumCelulas(), 0);
  fora[0] = static_cast<uint8_t>(m.N() + 1);
  EXPECT_EQ(contador.Contar(fora), 0);
  EXPECT_EQ(contador.Contar(std::vector<uint8_t>(m.NumCelulas() - 1, 0)), 0);

  // An empty grid has many solutions; the count stops at the limit.
  const std::vector<uint8_t> vazia(m.NumCelulas(), 0);
  EXPECT_EQ(contador.Contar(vazia), 2);
  EXPECT_TRUE(GrelhaValida(m, contador.Solucao()));
  EXPECT_EQ(contador.Contar(vazia, 1), 1);
  EXPECT_EQ(contador.Contar(vazia, 5), 5);

  // A full grid is its own one solution; counting is repeatable on the same object.
  EXPECT_EQ(contador.Contar(p.Solucao), 1);
  EXPECT_EQ(contador.Solucao(), p.Solucao);
  EXPECT_EQ(contador.Contar(p.Pistas), 1);
  EXPECT_EQ(contador.Solucao(), p.Solucao);
}

std::string NomeTipoTeste(const testing::TestParamInfo<TSudokuTipo>& AInfo) {
  return AInfo.param == stNormal ? "Normal" : AInfo.param == stHexa ? "Hexa" : "Samurai";
}

INSTANTIATE_TEST_SUITE_P(Tipos, ContadorPorTipo, testing::Values(stNormal, stHexa, stSamurai),
                         NomeTipoTeste);

}  // namespace
