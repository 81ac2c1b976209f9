// Level 5 ("Extremo") generation: every puzzle has one solution, the solver cannot finish it
// within the four levels, the explainer finishes it without a forcing chain, and the seed
// alone decides it, whatever the number of workers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SudokuExplicador.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuGeradorLote.h"
#include "engine/SudokuSolver.h"
#include "tests/engine/ContadorSolucoes.h"
#include "tests/engine/ExplicacaoInteira.h"
#include "tests/engine/PuzzlesCongelados.h"

namespace {

struct TCasoExtremo {
  TSudokuTipo Tipo;
  uint64_t Semente;
  // What this engine made first; any machine and any later engine must make it again.
  int32_t Tentativas;
  int32_t NumPistas;
  uint64_t Impressao;
};

const TCasoExtremo kCasos[] = {
    {stNormal, 1, 6, 28, 1082241181022035095ULL},   {stNormal, 2, 1, 30, 9106423209221124727ULL},
    {stNormal, 3, 5, 24, 6247263639925977075ULL},   {stNormal, 40, 4, 27, 13840859014787651715ULL},
    {stHexa, 1, 2, 100, 3685561106733198034ULL},    {stSamurai, 1, 1, 109, 11359341467976190644ULL},
    {stSamurai, 2, 2, 108, 7203687434420275084ULL},
};

// The level-5 checks on one generated puzzle, each by a different part of the engine.
void VerificarExtremo(const TSudokuModelo& AModelo, const TSudokuPuzzle& P) {
  ASSERT_EQ(P.Nivel, 5);
  ASSERT_EQ(P.Pistas.size(), static_cast<size_t>(AModelo.NumCelulas()));
  EXPECT_TRUE(GrelhaValida(AModelo, P.Solucao));
  int32_t pistas = 0;
  for (int32_t c = 0; c < AModelo.NumCelulas(); ++c) {
    if (P.Pistas[c] == 0) continue;
    ++pistas;
    EXPECT_EQ(P.Pistas[c], P.Solucao[c]) << "célula " << c;
  }
  EXPECT_EQ(P.NumPistas, pistas);
  // Clues in mirror pairs, as at the other levels.
  const auto& simetrica = AModelo.Simetrica();
  for (int32_t c = 0; c < AModelo.NumCelulas(); ++c)
    EXPECT_EQ(P.Pistas[c] != 0, P.Pistas[simetrica[c]] != 0) << "célula " << c;

  TSudokuSolver solver(AModelo);
  EXPECT_FALSE(solver.Resolver(P.Pistas, 4).Resolvido);
  TSudokuExplicador explicador(AModelo);
  const TExplicacao& e = explicador.Explicar(P.Pistas);
  ASSERT_TRUE(e.Resolvido);
  EXPECT_EQ(e.Nivel, 5);
  EXPECT_EQ(explicador.Solucao(), P.Solucao);
  EXPECT_TRUE(ComoABuscaInteira(explicador, P.Pistas, e));
}

TEST(GeradorExtremo, PuzzlesDeNivel5ComUmaSolucao) {
  for (const TCasoExtremo& c : kCasos) {
    SCOPED_TRACE(std::to_string(c.Tipo) + "/" + std::to_string(c.Semente));
    TSudokuGerador gerador(c.Tipo);
    TSudokuPuzzle p;
    ASSERT_TRUE(gerador.Gerar(5, c.Semente, p));
    VerificarExtremo(gerador.Modelo(), p);
    EXPECT_EQ(p.Tentativas, c.Tentativas);
    EXPECT_EQ(p.NumPistas, c.NumPistas);
    EXPECT_EQ(Impressao(p), c.Impressao);
    if (c.Tipo != stNormal) continue;
    // On 9 x 9 the independent counter confirms the solution, and that no mirror pair of
    // clues can go: the removal went as far as one solution allows.
    const TContagem contagem = ContarSolucoes(gerador.Modelo(), p.Pistas);
    EXPECT_EQ(contagem.Solucoes, 1);
    EXPECT_EQ(contagem.Primeira, p.Solucao);
    const auto& simetrica = gerador.Modelo().Simetrica();
    for (int32_t x = 0; x < 81; ++x) {
      if (p.Pistas[x] == 0 || simetrica[x] < x) continue;
      std::vector<uint8_t> menos = p.Pistas;
      menos[x] = menos[simetrica[x]] = 0;
      EXPECT_EQ(ContarSolucoes(gerador.Modelo(), menos).Solucoes, 2) << "par " << x;
    }
  }
}

// The same seeds in one batch, after a puzzle of another level, with one and two workers.
TEST(GeradorExtremo, MesmoPuzzleComQualquerNumeroDeTarefas) {
  std::vector<TPedidoPuzzle> pedidos = {{4, 9}};
  for (const TCasoExtremo& c : kCasos)
    if (c.Tipo == stNormal) pedidos.push_back({5, c.Semente});
  TSudokuGerador gerador(stNormal);
  std::vector<TSudokuPuzzle> esperados;
  for (const TPedidoPuzzle& pedido : pedidos) {
    esperados.emplace_back();
    ASSERT_TRUE(gerador.Gerar(pedido.Nivel, pedido.Semente, esperados.back()));
  }
  for (int32_t tarefas : {1, 2}) {
    SCOPED_TRACE(tarefas);
    TSudokuGeradorLote lote(stNormal, tarefas);
    lote.Iniciar(pedidos);
    for (size_t k = 0; k < pedidos.size(); ++k) {
      while (!lote.Esperar(k, 1000)) {
      }
      TSudokuPuzzle p;
      ASSERT_TRUE(lote.Resultado(k, p));
      EXPECT_EQ(p.Nivel, esperados[k].Nivel);
      EXPECT_EQ(p.Tentativas, esperados[k].Tentativas);
      EXPECT_EQ(p.Pistas, esperados[k].Pistas);
      EXPECT_EQ(p.Solucao, esperados[k].Solucao);
    }
  }
}

// Stopping at level 5 gives the full explanation of a level 5 puzzle and nothing for one that
// needs a forcing chain.
TEST(GeradorExtremo, ExplicadorAteAoNivel5) {
  const TSudokuModelo modelo(stNormal);
  TSudokuExplicador explicador(modelo);
  const std::vector<uint8_t> extremo =
      DeTexto("583.........2..7.........84.6.37...29....8...7.5..9..3..2..39....9.6..........2.8");
  const std::vector<uint8_t> diabolico =
      DeTexto("8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..");
  const TExplicacao completa = explicador.Explicar(extremo);
  ASSERT_TRUE(completa.Resolvido);
  ASSERT_EQ(completa.Nivel, 5);
  const TExplicacao& ate5 = explicador.Explicar(extremo.data(), 5);
  EXPECT_TRUE(ate5.Resolvido);
  EXPECT_EQ(ate5.Nivel, 5);
  EXPECT_EQ(ate5.Passos.size(), completa.Passos.size());
  EXPECT_EQ(ate5.Pontos, completa.Pontos);

  EXPECT_EQ(explicador.Explicar(diabolico).Nivel, 6);
  const TExplicacao& parado = explicador.Explicar(diabolico.data(), 5);
  EXPECT_FALSE(parado.Resolvido);
  EXPECT_EQ(parado.Nivel, 0);
  // The limit holds for that call only.
  EXPECT_EQ(explicador.Explicar(diabolico).Nivel, 6);
}

}  // namespace
