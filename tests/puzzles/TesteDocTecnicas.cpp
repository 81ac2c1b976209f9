// docs/tecnicas.md lists exactly the explainer's techniques, in the table's order, with the
// names, scores and levels the program prints.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TecnicasExplicacao.h"
#include "puzzles/Classificacao.h"

namespace {

TEST(DocTecnicas, ListaExatamenteATabelaDoExplicador) {
  std::vector<std::string> esperadas;
  for (int32_t t = 0; t < static_cast<int32_t>(TTecnica::Quantas); ++t) {
    const TInfoTecnica& info = TabelaTecnicas()[t];
    esperadas.push_back(std::string("| ") + info.Nome + " | " + info.Ingles + " | " +
                        TextoPontos(info.Pontos) + " | " + std::to_string(info.Nivel) + " |");
  }
  std::ifstream doc(SUDOKU_DOC_TECNICAS);
  ASSERT_TRUE(doc) << SUDOKU_DOC_TECNICAS;
  // The rows of the table: the lines starting with "| " after the header's "|---" line.
  std::vector<std::string> linhas;
  bool naTabela = false;
  for (std::string linha; std::getline(doc, linha);) {
    if (linha.rfind("|---", 0) == 0) {
      naTabela = true;
    } else if (naTabela && linha.rfind("| ", 0) == 0) {
      linhas.push_back(linha);
    } else {
      naTabela = false;
    }
  }
  std::ostringstream tabela;
  for (const auto& e : esperadas) tabela << e << '\n';
  EXPECT_EQ(linhas, esperadas) << "A tabela deve ser:\n" << tabela.str();
}

}  // namespace
