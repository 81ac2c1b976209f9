// The text form of an explanation from a hand-made explanation: the fields, the notation of
// Hexa values and rows past 9, the numbering of steps and the blank line after each puzzle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TecnicasExplicacao.h"
#include "puzzles/Classificacao.h"
#include "puzzles/TextoExplicacao.h"

namespace {

std::vector<std::string> Linhas(const std::string& texto) {
  std::vector<std::string> linhas;
  size_t inicio = 0;
  for (size_t fim; (fim = texto.find('\n', inicio)) != std::string::npos; inicio = fim + 1)
    linhas.push_back(texto.substr(inicio, fim - inicio));
  EXPECT_EQ(inicio, texto.size()) << "texto sem \\n no fim";
  return linhas;
}

std::vector<std::string> Campos(const std::string& linha) {
  std::vector<std::string> campos;
  size_t inicio = 0;
  for (size_t fim; (fim = linha.find('\t', inicio)) != std::string::npos; inicio = fim + 1)
    campos.push_back(linha.substr(inicio, fim - inicio));
  campos.push_back(linha.substr(inicio));
  return campos;
}

TEST(TextoPontos, UmaCasaDecimalComPonto) {
  const std::pair<int32_t, const char*> casos[] = {
      {0, "0.0"}, {12, "1.2"}, {30, "3.0"}, {95, "9.5"}, {120, "12.0"}};
  for (const auto& [decimas, texto] : casos) EXPECT_EQ(TextoPontos(decimas), texto) << decimas;
}

// Two steps of a Hexa puzzle: a single in the last cell (row and column 16, value 16 "G") and
// an elimination of value 10 ("A"), then one of value 9 in cell 0.
TEST(TextoExplicacao, CabecalhoPassosELinhaEmBranco) {
  const TSudokuModelo modelo(stHexa);
  std::vector<uint8_t> pistas(256, 0);
  pistas[0] = 1;
  pistas[17] = 2;
  TExplicacao e;
  e.Resolvido = true;
  e.Nivel = 5;
  e.Pontos = 72;
  e.Efeitos = {{255, 16, true}, {16, 10, false}, {0 + 2, 9, false}};
  e.Celulas = {255, 16, 2};
  e.Casas = {15, 0};
  e.Passos.push_back({TTecnica::SingleNu, 23, 1u << 16, 0, 1, 0, 1, 0, 1});
  e.Passos.push_back({TTecnica::CadeiaX, 72, 1u << 10 | 1u << 9, 1, 3, 1, 3, 1, 2});

  const auto linhas = Linhas(TextoExplicacao(modelo, 7, pistas, 5, e));
  ASSERT_EQ(linhas.size(), 4u);
  EXPECT_EQ(linhas[0], "#\t7\t1" + std::string(16, '.') + "2" + std::string(238, '.') + "\t5\t7.2");
  const auto p1 = Campos(linhas[1]);
  ASSERT_EQ(p1.size(), 5u) << linhas[1];
  EXPECT_EQ(p1[0], "1");
  EXPECT_EQ(p1[1], "2.3");
  EXPECT_EQ(p1[2], InfoTecnica(TTecnica::SingleNu).Nome);
  EXPECT_EQ(p1[3], "r16c16=G");
  EXPECT_NE(p1[4].find("r16c16"), std::string::npos) << p1[4];
  const auto p2 = Campos(linhas[2]);
  ASSERT_EQ(p2.size(), 5u) << linhas[2];
  EXPECT_EQ(p2[0], "2");
  EXPECT_EQ(p2[1], "7.2");
  EXPECT_EQ(p2[2], InfoTecnica(TTecnica::CadeiaX).Nome);
  EXPECT_EQ(p2[3], "r2c1<>A r1c3<>9");
  EXPECT_FALSE(p2[4].empty());
  EXPECT_EQ(linhas[3], "");
}

// Without a unique solution: the header with level 0 and score 0.0, no steps, the blank line;
// also when the explanation holds steps of an earlier puzzle.
TEST(TextoExplicacao, SemSolucaoUnicaSoOCabecalho) {
  const TSudokuModelo modelo(stNormal);
  std::vector<uint8_t> pistas(81, 0);
  pistas[40] = 5;
  TExplicacao e;
  e.Pontos = 23;
  e.Efeitos = {{0, 1, true}};
  e.Passos.push_back({TTecnica::SingleNu, 23, 2u, 0, 1, 0, 0, 0, 0});
  EXPECT_EQ(TextoExplicacao(modelo, 12, pistas, 0, e),
            "#\t12\t" + std::string(40, '.') + "5" + std::string(40, '.') + "\t0\t0.0\n\n");
}

// The Samurai's rows and columns run to 21: the bottom-right grid's last cell is r21c21.
TEST(TextoExplicacao, SamuraiNoQuadradoDe21) {
  const TSudokuModelo modelo(stSamurai);
  const int32_t celula = modelo.IndiceDe(20, 20);
  ASSERT_GE(celula, 0);
  std::vector<uint8_t> pistas(static_cast<size_t>(modelo.NumCelulas()), 0);
  TExplicacao e;
  e.Resolvido = true;
  e.Nivel = 1;
  e.Pontos = 12;
  e.Efeitos = {{celula, 4, true}};
  e.Celulas = {celula};
  e.Passos.push_back({TTecnica::SingleEscondidoCaixa, 12, 1u << 4, 0, 1, 0, 1, 0, 0});
  const auto linhas = Linhas(TextoExplicacao(modelo, 1, pistas, 1, e));
  ASSERT_EQ(linhas.size(), 3u);
  EXPECT_EQ(Campos(linhas[1])[3], "r21c21=4");
}

}  // namespace
