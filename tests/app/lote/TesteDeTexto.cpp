// sudoku-lote --de-texto as a user runs it: a booklet of given puzzles, or nothing at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SudokuGerador.h"
#include "engine/SudokuSolver.h"
#include "tests/app/lote/ExecutarLote.h"
#include "tests/booklet/PalavrasPdf.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

namespace fs = std::filesystem;

namespace {

using namespace lote;

// Single digits drawn inside the squares (left, top, side in layout pixels) of a page's figures.
struct TQuadrado {
  double Esquerda, Topo, Lado;
};
size_t Algarismos(const std::string& pdf, int pagina, const std::vector<TQuadrado>& figuras) {
  size_t n = 0;
  for (const auto& p : PalavrasPagina(pdf, pagina)) {
    if (p.Texto.size() != 1 || p.Texto[0] < '1' || p.Texto[0] > '9') continue;
    const double x = (p.X0 + p.X1) / 2, y = (p.Y0 + p.Y1) / 2;
    for (const auto& f : figuras)
      if (x > f.Esquerda && x < f.Esquerda + f.Lado && y > f.Topo && y < f.Topo + f.Lado) ++n;
  }
  return n;
}

// A page's two puzzle figures: 148 px cells, 574 px from the left, tops at 342 and 1889.
const std::vector<TQuadrado> kDoisPuzzles = {{574, 342, 1332}, {574, 1889, 1332}};

// The line of a page's layout text that holds marca, without its spaces (pdftotext spaces
// words by their positions).
std::string LinhaCom(const std::string& texto, const std::string& marca) {
  for (const auto& linha : Partes(texto, '\n')) {
    if (linha.find(marca) == std::string::npos) continue;
    std::string junta;
    for (char c : linha)
      if (c != ' ') junta.push_back(c);
    return junta;
  }
  return "";
}

using DeTexto = lote::NaPastaTemporaria;

// Forty given puzzles of every level, one beyond them, in the forms lists use: the booklet is
// the one a generated batch of forty gets, in input order, with the solver's levels and the
// counter's solutions.
TEST_F(DeTexto, QuarentaPuzzlesDadosFazemOCadernoDeUmLote) {
  TSudokuGerador gerador(stNormal);
  std::vector<TSudokuPuzzle> puzzles;
  std::string lista = "# quarenta puzzles\n\n";
  for (int k = 0; k < 40; ++k) {
    TSudokuPuzzle p;
    if (k == 20) {
      for (char c : kTentativa) p.Pistas.push_back(c == '.' ? 0 : uint8_t(c - '0'));
      p.NumPistas =
          static_cast<int32_t>(81 - std::count(kTentativa.begin(), kTentativa.end(), '.'));
      lista += "  " + kTentativa + "   fonte: jornal\n";
    } else {
      ASSERT_TRUE(gerador.Gerar(1 + k % 4, 900 + static_cast<uint64_t>(k), p));
      if (k % 3 == 0)
        lista += Simbolos(p.Pistas, '0') + "\n";
      else if (k % 3 == 1)
        lista += "7\t" + std::to_string(p.Nivel) + "\t-\t" + Simbolos(p.Pistas) + "\t" +
                 Simbolos(p.Solucao) + "\n";
      else
        lista += Simbolos(p.Pistas) + "\r\n";
    }
    puzzles.push_back(p);
  }
  Escrever("lista.txt", lista);

  const auto r = Lote({"--de-texto", "lista.txt", "--titulo", "Do jornal", "--saida", "caderno",
                       "--texto", "caderno.txt"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  EXPECT_NE(r.Erros.find("Lote exportado: 40 puzzles em caderno.pdf"), std::string::npos)
      << r.Erros;

  const auto linhas = Partes(testes::LerFicheiro("caderno.txt"), '\n');
  ASSERT_EQ(linhas.size(), 40u);
  for (int k = 0; k < 40; ++k) {
    SCOPED_TRACE(k);
    const auto campos = Partes(linhas[k], '\t');
    ASSERT_EQ(campos.size(), 5u);
    EXPECT_EQ(campos[0], std::to_string(k + 1));
    // The puzzle beyond the four levels needs forcing chains: level 6.
    EXPECT_EQ(campos[1], k == 20 ? "6" : std::to_string(puzzles[k].Nivel));
    EXPECT_EQ(campos[2], "-");
    EXPECT_EQ(campos[3], Simbolos(puzzles[k].Pistas));
    EXPECT_EQ(campos[4], k == 20 ? kSolucaoTentativa : Simbolos(puzzles[k].Solucao));
  }

  const std::string pdf = "caderno.pdf";
  ESPERAR_PDF_VALIDO(pdf);
  ASSERT_EQ(testes::NumeroPaginas(pdf), 32);
  // The cover counts the puzzles and names the kind; their levels differ, so no level line.
  const std::string capa = testes::TextoPdf(pdf, 1);
  EXPECT_NE(capa.find("Do jornal"), std::string::npos) << capa;
  EXPECT_NE(capa.find("40 puzzles"), std::string::npos) << capa;
  EXPECT_EQ(LinhaCom(capa, "×"), "9×9") << capa;
  // The kind is the cover's last line.
  const std::string resto = capa.substr(capa.find("×"));
  EXPECT_EQ(resto.find_first_not_of(" \n\f", resto.find('\n')), std::string::npos) << capa;
  // Puzzles 21 and 22 on page 14: the one beyond the four levels is named by its level too.
  const std::string pagina14 = testes::TextoPdf(pdf, 14, true);
  EXPECT_EQ(LinhaCom(pagina14, "#21"), "9x9/Diabólico#21") << pagina14;
  EXPECT_EQ(LinhaCom(pagina14, "#22"), "9x9/Médio#22") << pagina14;
  EXPECT_EQ(Algarismos(pdf, 14, kDoisPuzzles),
            static_cast<size_t>(puzzles[20].NumPistas + puzzles[21].NumPistas));
  // Page 4 holds puzzles 1 and 2 with their clues; page 26 the first six solutions.
  EXPECT_NE(testes::TextoPdf(pdf, 4, true).find("9 x 9 / Fácil"), std::string::npos);
  EXPECT_EQ(Algarismos(pdf, 4, kDoisPuzzles),
            static_cast<size_t>(puzzles[0].NumPistas + puzzles[1].NumPistas));
  // Solutions: 2 x 3 figures of 909 px, 77 px into 1063 px columns, 71 px below 1031 px rows.
  std::vector<TQuadrado> solucoes;
  for (int linha = 0; linha < 3; ++linha)
    for (int coluna = 0; coluna < 2; ++coluna)
      solucoes.push_back({177.0 + 1063 * coluna + 77, 177.0 + 1031 * linha + 71, 909});
  EXPECT_EQ(Algarismos(pdf, 26, solucoes), 6u * 81u);
}

// Puzzles of one level: the cover names it, and the default name carries its code.
TEST_F(DeTexto, NivelComumNaCapaENoNome) {
  TSudokuGerador gerador(stHexa);
  std::string lista;
  for (uint64_t s = 1; s <= 2; ++s) {
    TSudokuPuzzle p;
    ASSERT_TRUE(gerador.Gerar(1, s, p));
    lista += Simbolos(p.Pistas, '.', s == 1) + "\n";
  }
  Escrever("hexa.txt", lista);
  const auto r = Lote({"--tipo", "hexa", "--de-texto", "hexa.txt"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  const std::string pdf = "Sudoku_F_16x16_2.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  ESPERAR_PDF_VALIDO(pdf);
  const std::string capa = testes::TextoPdf(pdf, 1);
  EXPECT_NE(capa.find("2 puzzles"), std::string::npos) << capa;
  EXPECT_EQ(LinhaCom(capa, "×"), "16×16") << capa;
  EXPECT_NE(capa.find("Fácil"), std::string::npos) << capa;
}

// Puzzles beyond the four levels: the cover and the caption name their level; the default name
// has Extremo's code, as a generated Extremo batch has, and no code for Diabólico, which no
// batch is generated at.
TEST_F(DeTexto, NivelAlemDosQuatroNaCapaENoNome) {
  Escrever("extremo.txt", kExtremo + "\n");
  const auto r =
      Lote({"--de-texto", "extremo.txt", "--texto", "extremo-saida.txt", "--saida", "extremo"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  EXPECT_EQ(Partes(testes::LerFicheiro("extremo-saida.txt"), '\t')[1], "5");
  const std::string capa = testes::TextoPdf("extremo.pdf", 1);
  EXPECT_NE(capa.find("Extremo"), std::string::npos) << capa;
  EXPECT_NE(testes::TextoPdf("extremo.pdf", 4, true).find("9 x 9 / Extremo"), std::string::npos);

  const auto semNome = Lote({"--de-texto", "extremo.txt"});
  ASSERT_EQ(semNome.Estado, 0) << semNome.Erros;
  EXPECT_TRUE(fs::exists("Sudoku_EX_9x9_1.pdf"));
  Escrever("diabolico.txt", kTentativa + "\n");
  const auto diabolico = Lote({"--de-texto", "diabolico.txt"});
  ASSERT_EQ(diabolico.Estado, 0) << diabolico.Erros;
  EXPECT_TRUE(fs::exists("Sudoku_9x9_1.pdf"));
  EXPECT_NE(testes::TextoPdf("Sudoku_9x9_1.pdf", 1).find("Diabólico"), std::string::npos);
}

// Any bad line stops the run before a file is touched, and every bad line is named.
TEST_F(DeTexto, UmPuzzleMauNaoEscreveNadaEListaTodos) {
  Escrever("lista.txt", kUnica + "\n" + kDuas + "\n# comentário\n" + kNenhuma + "\n" +
                            kUnica.substr(3) + "\n" + kTentativa + "\n");
  Escrever("alvo.pdf", "o caderno de ontem");
  const auto r = Lote({"--de-texto", "lista.txt", "--saida", "alvo.pdf", "--substituir", "--texto",
                       "lista-saida.txt"});
  EXPECT_EQ(r.Estado, 1);
  EXPECT_EQ(r.Saida, "");
  const auto mensagens = Partes(r.Erros, '\n');
  const std::vector<std::string> esperadas = {
      "sudoku-lote: linha 2: o puzzle tem mais de uma solução.",
      "sudoku-lote: linha 4: o puzzle não tem solução.",
      "sudoku-lote: linha 5: o puzzle tem 78 células em vez de 81 (tipo 9 x 9).",
      "sudoku-lote: nenhum ficheiro foi escrito.",
  };
  EXPECT_EQ(mensagens, esperadas) << r.Erros;
  EXPECT_EQ(testes::LerFicheiro("alvo.pdf"), "o caderno de ontem");
  EXPECT_FALSE(fs::exists("lista-saida.txt"));

  // Without --saida nothing appears under any default name either.
  EXPECT_EQ(Lote({"--de-texto", "lista.txt"}).Estado, 1);
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(".")) nomes.push_back(e.path().filename().string());
  std::sort(nomes.begin(), nomes.end());
  EXPECT_EQ(nomes, (std::vector<std::string>{"alvo.pdf", "lista.txt"}));
}

TEST_F(DeTexto, ErrosDeUtilizacao) {
  Escrever("um.txt", kUnica + "\n");
  std::string cento_e_um;
  for (int i = 0; i < 101; ++i) cento_e_um += kUnica + "\n";
  Escrever("101.txt", cento_e_um);
  Escrever("vazio.txt", "# só comentários\n\n");
  struct Caso {
    std::vector<std::string> Argumentos;
    std::string Mensagem;
  };
  const std::vector<Caso> casos = {
      {{"--de-texto", "um.txt", "--nivel", "facil"}, "a opção --nivel não se usa com --de-texto"},
      {{"--quantidade", "1", "--de-texto", "um.txt"}, "a opção --quantidade não se usa com"},
      {{"--de-texto", "um.txt", "--semente", "5"}, "a opção --semente não se usa com"},
      {{"--de-texto", "um.txt", "--classificar", "um.txt"}, "não se usa com"},
      {{"--de-texto", "101.txt"}, "no máximo 100 puzzles, e \"101.txt\" tem mais"},
      {{"--de-texto", "vazio.txt"}, "\"vazio.txt\" não tem nenhum puzzle"},
  };
  for (const auto& c : casos) {
    const auto r = Lote(c.Argumentos);
    EXPECT_EQ(r.Estado, 2) << c.Mensagem;
    EXPECT_NE(r.Erros.find(c.Mensagem), std::string::npos) << r.Erros;
  }
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 3);
}

// A booklet from qqwing's grids is the one from the same puzzles one a line; a grid cut short
// is named by its first line and stops the run.
TEST_F(DeTexto, GrelhasDaoOMesmoLoteQueUmaLinha) {
  const std::string dados = SUDOKU_DADOS_LOTE;
  const auto esperado = Lote({"--de-texto", dados + "/qqwing-uma-linha.txt", "--texto", "-"});
  ASSERT_EQ(esperado.Estado, 0) << esperado.Erros;
  ASSERT_EQ(Partes(esperado.Saida, '\n').size(), 8u);
  const auto grelhas = Lote({"--de-texto", dados + "/qqwing-legivel.txt", "--texto", "-"});
  EXPECT_EQ(grelhas.Estado, 0) << grelhas.Erros;
  EXPECT_EQ(grelhas.Saida, esperado.Saida);

  Escrever("cortada.txt", "# lista\n" + kUnica.substr(0, 9) + "\n" + kUnica.substr(9, 9) + "\n\n" +
                              kTentativa + "\n");
  const auto r = Lote({"--de-texto", "cortada.txt", "--texto", "-"});
  EXPECT_EQ(r.Estado, 1);
  EXPECT_EQ(r.Saida, "");
  EXPECT_EQ(Partes(r.Erros, '\n'),
            (std::vector<std::string>{
                "sudoku-lote: linha 2: a grelha tem 2 linhas em vez de 9 (tipo 9 x 9).",
                "sudoku-lote: nenhum ficheiro foi escrito."}));
}

// The text of an imported batch reads back, from standard input, to the same batch.
TEST_F(DeTexto, OTextoDeUmLoteDadoVoltaALer) {
  Escrever("lista.txt", kUnica + "\n" + kTentativa + "\n");
  const auto primeiro = Lote({"--de-texto", "lista.txt", "--texto", "-"});
  ASSERT_EQ(primeiro.Estado, 0) << primeiro.Erros;
  EXPECT_EQ(primeiro.Saida.substr(0, 6), "1\t1\t-\t");
  Escrever("texto.txt", primeiro.Saida);
  const auto segundo = testes::Executar(
      {"/bin/sh", "-c", "exec \"$0\" --de-texto - --texto - < texto.txt", SUDOKU_LOTE});
  ASSERT_EQ(segundo.Estado, 0) << segundo.Erros;
  EXPECT_EQ(segundo.Saida, primeiro.Saida);
  // Only the text was asked for: no booklet.
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 2);
}

}  // namespace
