#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/NotacaoPassos.h"
#include "engine/SudokuContador.h"
#include "engine/SudokuExplicador.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuRandom.h"
#include "engine/SudokuSolver.h"
#include "tests/engine/ContadorSolucoes.h"
#include "tests/engine/ExplicacaoInteira.h"

namespace {

// The sanitizer build runs a smaller sample (about five times slower there).
#if defined(__SANITIZE_ADDRESS__)
constexpr int32_t kEscala = 4;
#else
constexpr int32_t kEscala = 1;
#endif

// Replays an explanation from the clues on a plain grid of its own: every placement must be
// the solution's value in an empty cell still allowing it, every removal a value the
// solution does not hold, and the steps together must fill the grid.
testing::AssertionResult Repete(const TSudokuModelo& AModelo, const std::vector<uint8_t>& APistas,
                                const TExplicacao& AExplicacao,
                                const std::vector<uint8_t>& ASolucao) {
  const int32_t n = AModelo.NumCelulas();
  std::vector<uint8_t> val(APistas.begin(), APistas.begin() + n);
  std::vector<uint32_t> removidos(n, 0);
  if (!AExplicacao.Resolvido) return testing::AssertionFailure() << "não resolvido";
  int32_t maisDificil = 0;
  for (size_t i = 0; i < AExplicacao.Passos.size(); ++i) {
    const TPasso& p = AExplicacao.Passos[i];
    if (p.FimEfeitos <= p.InicioEfeitos)
      return testing::AssertionFailure() << "passo " << i + 1 << " sem efeitos";
    maisDificil = std::max(maisDificil, p.Pontos);
    for (int32_t k = p.InicioEfeitos; k < p.FimEfeitos; ++k) {
      const TEfeito& e = AExplicacao.Efeitos[k];
      const std::string onde = "passo " + std::to_string(i + 1) + " (" +
                               InfoTecnica(p.Tecnica).Nome +
                               "): " + FormatarEfeitos(AModelo, std::span<const TEfeito>(&e, 1));
      if (e.Valor == ASolucao[e.Celula] && !e.Coloca)
        return testing::AssertionFailure() << onde << " retira o valor da solução";
      if (e.Coloca) {
        if (e.Valor != ASolucao[e.Celula])
          return testing::AssertionFailure() << onde << " coloca um valor fora da solução";
        if (val[e.Celula] != 0) return testing::AssertionFailure() << onde << " célula já cheia";
        val[e.Celula] = static_cast<uint8_t>(e.Valor);
      } else {
        removidos[e.Celula] |= 1u << e.Valor;
      }
    }
  }
  for (int32_t c = 0; c < n; ++c)
    if (val[c] != ASolucao[c])
      return testing::AssertionFailure() << "célula " << c << " por preencher";
  if (maisDificil != AExplicacao.Pontos)
    return testing::AssertionFailure()
           << "pontuação " << AExplicacao.Pontos << " e não " << maisDificil;
  return testing::AssertionSuccess();
}

// Checks one puzzle against the counter's solution and the solver's level; returns the level.
int32_t Verificar(const TSudokuModelo& AModelo, TSudokuExplicador& AExplicador,
                  TSudokuSolver& ASolver, TSudokuContador& AContador,
                  const std::vector<uint8_t>& APistas) {
  const std::string texto = ParaTexto(APistas);
  if (AContador.Contar(APistas, 2) != 1) {
    const TExplicacao& e = AExplicador.Explicar(APistas);
    EXPECT_FALSE(e.Resolvido) << texto;
    EXPECT_EQ(e.Nivel, 0) << texto;
    return 0;
  }
  const std::vector<uint8_t> solucao = AContador.Solucao();
  const TExplicacao& e = AExplicador.Explicar(APistas);
  EXPECT_TRUE(Repete(AModelo, APistas, e, solucao)) << texto;
  EXPECT_TRUE(ComoABuscaInteira(AExplicador, APistas, e)) << texto;
  const TSudokuMedida m = ASolver.Resolver(APistas, 4);
  if (m.Resolvido) {
    EXPECT_EQ(e.Nivel, m.NivelMax) << texto;
  } else {
    EXPECT_GE(e.Nivel, 5) << texto;
    EXPECT_LE(e.Nivel, 6) << texto;
  }
  // Level 6 exactly when a forcing chain was needed.
  bool forcagem = false;
  for (const TPasso& p : e.Passos) forcagem = forcagem || InfoTecnica(p.Tecnica).Nivel == 6;
  EXPECT_EQ(forcagem, e.Nivel == 6) << texto;
  return e.Nivel;
}

struct TCasoTipo {
  TSudokuTipo Tipo;
  int32_t PorNivel;   // generated puzzles per level
  int32_t Escavados;  // harder puzzles made from them by removing clues while unique
};

class ExplicadorPorTipo : public testing::TestWithParam<TCasoTipo> {};

// Generated puzzles of each level, and harder ones dug from them: the explainer agrees with
// the solver where the solver finishes, explains the rest at 5 or 6, and always replays.
TEST_P(ExplicadorPorTipo, NiveisDoSolverESolucaoRepetida) {
  const TCasoTipo caso = GetParam();
  TSudokuGerador gerador(caso.Tipo);
  const TSudokuModelo& modelo = gerador.Modelo();
  TSudokuExplicador explicador(modelo);
  TSudokuSolver solver(modelo);
  TSudokuContador contador(modelo);
  TSudokuRandom r(2026);
  int32_t vistos[7] = {};
  const int32_t porNivel = std::max(1, caso.PorNivel / kEscala);
  for (int32_t nivel = 1; nivel <= 4; ++nivel) {
    for (int32_t k = 0; k < porNivel; ++k) {
      TSudokuPuzzle p;
      ASSERT_TRUE(gerador.Gerar(nivel, 7000 + 100 * nivel + k, p));
      ASSERT_EQ(Verificar(modelo, explicador, solver, contador, p.Pistas), nivel)
          << ParaTexto(p.Pistas);
      ++vistos[nivel];
      if (k >= std::max(1, caso.Escavados / kEscala)) continue;
      // Clues removed in random order while the puzzle stays unique.
      std::vector<uint8_t> menos = p.Pistas;
      for (int32_t tentativa = 0; tentativa < modelo.NumCelulas(); ++tentativa) {
        const int32_t c = r.NextInt(0, modelo.NumCelulas() - 1);
        if (menos[c] == 0) continue;
        const uint8_t antes = menos[c];
        menos[c] = 0;
        if (contador.Contar(menos, 2) != 1) menos[c] = antes;
      }
      ++vistos[Verificar(modelo, explicador, solver, contador, menos)];
      // A clue fewer than uniqueness allows: no explanation.
      for (int32_t c = 0; c < modelo.NumCelulas(); ++c) {
        if (menos[c] == 0) continue;
        std::vector<uint8_t> ambiguo = menos;
        ambiguo[c] = 0;
        if (contador.Contar(ambiguo, 2) != 2) continue;
        EXPECT_EQ(Verificar(modelo, explicador, solver, contador, ambiguo), 0);
        break;
      }
    }
  }
  for (int32_t nivel = 1; nivel <= 4; ++nivel) EXPECT_GT(vistos[nivel], 0) << nivel;
  EXPECT_GT(vistos[5] + vistos[6], 0) << "nenhum puzzle escavado passou do nível 4";
}

INSTANTIATE_TEST_SUITE_P(Tipos, ExplicadorPorTipo,
                         testing::Values(TCasoTipo{stNormal, 250, 60}, TCasoTipo{stHexa, 3, 1},
                                         TCasoTipo{stSamurai, 4, 2}),
                         [](const auto& AInfo) {
                           switch (AInfo.param.Tipo) {
                             case stNormal: return std::string("Normal");
                             case stHexa: return std::string("Hexa");
                             default: return std::string("Samurai");
                           }
                         });

std::vector<std::string> LerPuzzles(const std::string& ANome) {
  std::ifstream f(std::string(SUDOKU_DADOS_ENGINE) + "/" + ANome);
  std::vector<std::string> linhas;
  for (std::string l; std::getline(f, l);)
    if (l.size() >= 81) linhas.push_back(l.substr(0, 81));
  return linhas;
}

// Outside puzzles, most of which the solver leaves unfinished: qqwing's "expert" batch, four
// widely quoted "hardest" puzzles and a 17-clue one. Every one is explained without guessing.
TEST(Explicador, PuzzlesDificeisDeFora) {
  TSudokuModelo modelo(stNormal);
  TSudokuExplicador explicador(modelo);
  TSudokuSolver solver(modelo);
  TSudokuContador contador(modelo);
  int32_t vistos[7] = {};
  for (const char* nome : {"qqwing_expert.txt", "classicos.txt"}) {
    const std::vector<std::string> puzzles = LerPuzzles(nome);
    ASSERT_FALSE(puzzles.empty()) << nome;
    for (size_t i = 0; i < puzzles.size(); i += static_cast<size_t>(kEscala)) {
      const std::vector<uint8_t> pistas = DeTexto(puzzles[i]);
      ASSERT_EQ(contador.Contar(pistas, 2), 1) << puzzles[i];
      ++vistos[Verificar(modelo, explicador, solver, contador, pistas)];
    }
  }
  EXPECT_EQ(vistos[0], 0);
  EXPECT_GT(vistos[6], 0);
}

// Every step of every explanation, in a text as plain as the steps themselves, hashed (FNV-1a).
uint64_t ImpressaoExplicacao(const TExplicacao& AExplicacao) {
  std::string texto = std::to_string(AExplicacao.Resolvido ? 1 : 0) + " " +
                      std::to_string(AExplicacao.Nivel) + " " + std::to_string(AExplicacao.Pontos) +
                      " " + std::to_string(static_cast<int>(AExplicacao.MaisDificil)) + " " +
                      std::to_string(AExplicacao.Passos.size()) + "\n";
  char buf[64];
  for (const TPasso& p : AExplicacao.Passos) {
    std::snprintf(buf, sizeof buf, "%d %d %x |", static_cast<int>(p.Tecnica), p.Pontos, p.Valores);
    texto += buf;
    for (int32_t i = p.InicioEfeitos; i < p.FimEfeitos; ++i) {
      const TEfeito& e = AExplicacao.Efeitos[i];
      texto += " " + std::to_string(e.Celula) + (e.Coloca ? "=" : "-") + std::to_string(e.Valor);
    }
    texto += " |";
    for (int32_t i = p.InicioCelulas; i < p.FimCelulas; ++i)
      texto += " " + std::to_string(AExplicacao.Celulas[i]);
    texto += " |";
    for (int32_t i = p.InicioCasas; i < p.FimCasas; ++i)
      texto += " " + std::to_string(AExplicacao.Casas[i]);
    texto += "\n";
  }
  uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : texto) h = (h ^ c) * 0x100000001b3ULL;
  return h;
}

// The explanations of 423 puzzles of every kind and level 1-6 (the fixtures above, generated
// ones of levels 1-4, Hexa and Samurai Extremo), hashed as the explainer gave them before it
// learned to search again only what changed and to keep what it found per house between
// searches. Those shortcuts must leave every step exactly as it was; the replay through
// ProximoPasso cannot tell, as it runs the same kept tables.
TEST(Explicador, ExplicacoesComoAsGuardadas) {
  const TSudokuModelo modelos[] = {TSudokuModelo(stNormal), TSudokuModelo(stHexa),
                                   TSudokuModelo(stSamurai)};
  TSudokuExplicador normal(modelos[0]), hexa(modelos[1]), samurai(modelos[2]);
  std::ifstream f(std::string(SUDOKU_DADOS_ENGINE) + "/explicacoes.txt");
  int32_t vistas = 0;
  for (std::string l; std::getline(f, l);) {
    const size_t tab = l.find('\t');
    ASSERT_TRUE(tab != std::string::npos && tab > 2) << l;
    TSudokuExplicador& ex = l[0] == 'H' ? hexa : l[0] == 'S' ? samurai : normal;
    std::vector<uint8_t> pistas;
    for (char c : l.substr(2, tab - 2))
      pistas.push_back(c == '.' ? 0 : static_cast<uint8_t>(c - '0'));
    ASSERT_EQ(pistas.size(), static_cast<size_t>(ex.Modelo().NumCelulas())) << l;
    const uint64_t esperada = std::stoull(l.substr(tab + 1), nullptr, 16);
    EXPECT_EQ(ImpressaoExplicacao(ex.Explicar(pistas)), esperada) << l.substr(0, tab);
    ++vistas;
  }
  EXPECT_EQ(vistas, 423);
}

TEST(Explicador, SemSolucaoUnicaNaoExplica) {
  TSudokuModelo modelo(stNormal);
  TSudokuExplicador explicador(modelo);
  std::vector<uint8_t> vazio(81, 0);
  std::vector<uint8_t> conflito(81, 0);
  conflito[0] = conflito[1] = 5;
  std::vector<uint8_t> foraDeGama(81, 0);
  foraDeGama[40] = 10;
  for (const auto& pistas : {vazio, conflito, foraDeGama, std::vector<uint8_t>(80, 0)}) {
    const TExplicacao& e = explicador.Explicar(pistas);
    EXPECT_FALSE(e.Resolvido);
    EXPECT_EQ(e.Nivel, 0);
    EXPECT_TRUE(e.Passos.empty());
    EXPECT_TRUE(explicador.Solucao().empty());
  }
}

struct TCasoNotacao {
  TSudokuTipo Tipo;
  int32_t Linha, Coluna, Valor;
  bool Coloca;
  const char* Esperado;
};

TEST(NotacaoPassos, CelulasEValoresNoQuadradoDoTipo) {
  const TCasoNotacao casos[] = {
      {stNormal, 3, 6, 5, true, "r4c7=5"},      {stNormal, 8, 0, 9, false, "r9c1<>9"},
      {stHexa, 15, 15, 16, true, "r16c16=G"},   {stHexa, 0, 9, 10, false, "r1c10<>A"},
      {stSamurai, 20, 20, 1, true, "r21c21=1"}, {stSamurai, 6, 8, 3, false, "r7c9<>3"},
      {stSamurai, 10, 9, 7, true, "r11c10=7"},
  };
  for (const TCasoNotacao& c : casos) {
    TSudokuModelo modelo(c.Tipo);
    const int32_t celula = modelo.IndiceDe(c.Linha, c.Coluna);
    ASSERT_GE(celula, 0);
    const TEfeito e{celula, c.Valor, c.Coloca};
    EXPECT_EQ(FormatarEfeitos(modelo, std::span<const TEfeito>(&e, 1)), c.Esperado);
  }
  TSudokuModelo normal(stNormal);
  const TEfeito dois[] = {{0, 1, true}, {80, 2, false}};
  EXPECT_EQ(FormatarEfeitos(normal, dois), "r1c1=1 r9c9<>2");
  const int32_t casas[] = {normal.CasasDe()[40][0], normal.CasasDe()[40][1],
                           normal.CasasDe()[40][2]};
  const int32_t celulas[] = {40, 41};
  EXPECT_EQ(FormatarRazao(normal, casas, celulas, (1u << 3) | (1u << 7)),
            "linha 5, coluna 5, caixa 5: r5c5 r5c6 [3 7]");
  TSudokuModelo samurai(stSamurai);
  const int32_t centro = samurai.IndiceDe(6, 6);  // top-left grid's corner box, shared
  std::string nomes;
  for (int32_t h : samurai.CasasDe()[centro]) nomes += NomeCasa(samurai, h) + "; ";
  EXPECT_EQ(nomes,
            "linha 7 (c1-9); coluna 7 (r1-9); caixa r7c7; linha 7 (c7-15); coluna 7 (r7-15); ");
}

}  // namespace
