// The table of kinds and level choices: every name and code the program prints reads back to
// the same choice, and the window's items map to choices through the same table.
#include <gtest/gtest.h>

#include <string>

#include "engine/SudokuModelo.h"
#include "engine/SudokuSolver.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/EscolhaLote.h"
#include "puzzles/RegrasLote.h"

namespace {

// ASCII capitals, as a user may type a code.
std::string Maiusculas(std::string texto) {
  for (auto& c : texto) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return texto;
}

TEST(CodigosLote, CadaTipoLeSePorTudoOQueOProgramaEscreve) {
  ASSERT_EQ(CodigosTipo().size(), 3u);
  for (const auto& c : CodigosTipo()) {
    SCOPED_TRACE(c.Nome);
    // The help's name, the file-name code, the status line's name, and every accepted code in
    // any case.
    std::vector<std::string> escritos = {c.Nome, c.CodigoFicheiro, NomeTipo(c.Tipo)};
    for (const auto& a : c.Aceites) {
      escritos.push_back(a);
      escritos.push_back(Maiusculas(a));
    }
    for (const auto& e : escritos) EXPECT_EQ(LerCodigoTipo(e), c.Tipo) << e;
    EXPECT_EQ(&CodigoDoTipo(c.Tipo), &c);
  }
}

TEST(CodigosLote, CadaNivelLeSePorTudoOQueOProgramaEscreve) {
  ASSERT_EQ(CodigosNivel().size(), 6u);
  for (const auto& c : CodigosNivel()) {
    SCOPED_TRACE(c.Nome);
    std::vector<std::string> escritos = {c.Nome, c.CodigoFicheiro, c.Rotulo, c.Ingles};
    for (const auto& a : c.Aceites) {
      escritos.push_back(a);
      escritos.push_back(Maiusculas(a));
    }
    if (c.Escolha != TEscolhaNivel::Progressivo) {
      const auto nivel = static_cast<int32_t>(c.Escolha);
      escritos.push_back(std::to_string(nivel));   // the text form's level column
      escritos.push_back(NomeNivelPuzzle(nivel));  // the status line and the captions
      // The window's item and the engine's name of a level are the same words.
      EXPECT_EQ(c.Rotulo, NomeNivelPuzzle(nivel));
    }
    for (const auto& e : escritos) EXPECT_EQ(LerCodigoNivel(e), c.Escolha) << e;
    EXPECT_EQ(&CodigoDoNivel(c.Escolha), &c);
  }
}

TEST(CodigosLote, CadaPapelLeSePeloNomeEPelosSinonimos) {
  ASSERT_EQ(CodigosPapel().size(), 4u);
  for (const auto& c : CodigosPapel()) {
    SCOPED_TRACE(c.Nome);
    std::vector<std::string> escritos = {c.Nome};
    for (const auto& a : c.Aceites) {
      escritos.push_back(a);
      escritos.push_back(Maiusculas(a));
    }
    for (const auto& e : escritos) EXPECT_EQ(LerCodigoPapel(e), c.Papel) << e;
    EXPECT_EQ(&CodigoDoPapel(c.Papel), &c);
    EXPECT_LT(c.Largura, c.Altura);  // portrait
  }
  EXPECT_EQ(LerCodigoPapel("a3"), std::nullopt);
  EXPECT_EQ(CodigoDoPapel(TPapel::Carta).Largura, 612);
  EXPECT_EQ(CodigoDoPapel(TPapel::Pol6x9).Altura, 648);
}

TEST(CodigosLote, FormasComESemAcentosEmQualquerCaixa) {
  using enum TEscolhaNivel;
  const struct {
    const char* codigo;
    TEscolhaNivel escolha;
  } casos[] = {
      {"fácil", Facil},
      {"FÁCIL", Facil},
      {"Médio", Medio},
      {"DIFÍCIL", Dificil},
      {"muito difícil", MuitoDificil},
      {"Muito Difícil", MuitoDificil},
      {"MUITO-DIFICIL", MuitoDificil},
      {"muito-difícil", MuitoDificil},
      {"md", MuitoDificil},
      {"Md", MuitoDificil},
      {"P", Progressivo},
      {"Progressivo", Progressivo},
      {"X", Extremo},
      {"Ex", Extremo},
      {"EXTREMO", Extremo},
      {"5", Extremo},
      // The English codes, for those who read the help in English.
      {"easy", Facil},
      {"Medium", Medio},
      {"HARD", Dificil},
      {"very-hard", MuitoDificil},
      {"Very Hard", MuitoDificil},
      {"Progressive", Progressivo},
      {"extreme", Extremo},
  };
  for (const auto& c : casos) EXPECT_EQ(LerCodigoNivel(c.codigo), c.escolha) << c.codigo;
  EXPECT_EQ(LerCodigoTipo("Hexa"), stHexa);
  EXPECT_EQ(LerCodigoTipo("16X16"), stHexa);
  EXPECT_EQ(LerCodigoTipo("SAMURAI"), stSamurai);
}

TEST(CodigosLote, CodigosQueNaoSaoDeNenhum) {
  for (const char* codigo :
       {"", "0", "6", "xx", "extrem", "diabolico", "muito", "muitodificil", "fácill", " facil",
        "facil ", "p1", "dificil\n", "F\xC3", "very", "veryhard", "e", "h"}) {
    EXPECT_FALSE(LerCodigoNivel(codigo)) << codigo;
  }
  for (const char* codigo : {"", "9", "9x", "16", "9x9x9", "hexa16", "quadrado", "samurai "}) {
    EXPECT_FALSE(LerCodigoTipo(codigo)) << codigo;
  }
}

// The window's radio groups: items in the table's order; no item (or one off the list) is the
// first, so a window without a kind selected makes a normal batch.
TEST(CodigosLote, ItensDaJanela) {
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ItemDoTipo(TipoDoItem(i)), i);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(ItemDoNivel(NivelDoItem(i)), i);
  EXPECT_EQ(TipoDoItem(-1), stNormal);
  EXPECT_EQ(TipoDoItem(3), stNormal);
  EXPECT_EQ(TipoDoItem(1), stHexa);
  // Extremo came after the first five items, which kept their places.
  EXPECT_EQ(NivelDoItem(4), TEscolhaNivel::Progressivo);
  EXPECT_EQ(NivelDoItem(5), TEscolhaNivel::Extremo);
  EXPECT_EQ(NivelDoItem(6), TEscolhaNivel::Facil);
  EXPECT_EQ(NivelDoItem(-1), TEscolhaNivel::Facil);
  EXPECT_EQ(CodigosTipo()[1].Rotulo, "Hexa (16x16)");
  EXPECT_EQ(CodigosNivel()[3].Rotulo, "Muito Difícil");
}

TEST(EscolhaLote, NiveisDosPuzzlesEQuantidadeMinima) {
  using enum TEscolhaNivel;
  for (TEscolhaNivel e : {Facil, Medio, Dificil, MuitoDificil, Extremo}) {
    EXPECT_EQ(QuantidadeMinima(e), 1);
    for (int32_t posicao : {0, 5, 99})
      EXPECT_EQ(NivelDoPuzzle(e, posicao, 100), static_cast<int32_t>(e));
  }
  EXPECT_EQ(QuantidadeMinima(Progressivo), 4);
  std::vector<int32_t> niveis;
  for (int32_t p = 0; p < 6; ++p) niveis.push_back(NivelDoPuzzle(Progressivo, p, 6));
  EXPECT_EQ(niveis, (std::vector<int32_t>{1, 1, 2, 2, 3, 4}));
  // A progressive batch holds the solver's four levels only.
  for (int32_t p = 0; p < 100; ++p) EXPECT_LE(NivelDoPuzzle(Progressivo, p, 100), 4);
  EXPECT_EQ(NivelDoPuzzle(Extremo, 0, 1), 5);
  EXPECT_EQ(NomeFicheiroPadrao(Extremo, stNormal, 10), "Sudoku_EX_9x9_10");
  const TEscolhaLote padrao;
  EXPECT_EQ(padrao.Papel, TPapel::A4);
  EXPECT_EQ(padrao.PorPagina, 0);
  EXPECT_EQ(NomeFicheiroPadrao(padrao.Nivel, padrao.Tipo, padrao.Quantidade), "Sudoku_P_9x9_40");
}

}  // namespace
