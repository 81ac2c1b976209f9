// The booklet through sudoku-lote, run as the user runs it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "booklet/Paginas.h"
#include "engine/SudokuModelo.h"
#include "tests/booklet/PalavrasPdf.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

namespace {

// The figure at f as the text form writes it: NumCelulas characters, "." for an empty cell.
std::string FiguraComoTexto(const std::vector<Palavra>& palavras, const TSudokuModelo& modelo,
                            const TPosicaoFigura& f) {
  const int32_t esquerda = f.Esquerda, topo = f.Topo, celula = f.Celula;
  std::string grelha(modelo.NumCelulas(), '.');
  for (const auto& p : palavras) {
    // A word is placed by the midpoint of its box; words whose midpoint falls outside the Lado()
    // by Lado() cell square at (Esquerda, Topo), such as captions and footers, are skipped.
    const double cx = (p.X0 + p.X1) / 2, cy = (p.Y0 + p.Y1) / 2;
    if (cx < esquerda || cx >= esquerda + modelo.Lado() * celula || cy < topo ||
        cy >= topo + modelo.Lado() * celula) {
      continue;
    }
    // Row comes from y and column from x: with Topo 342 and Celula 148, a midpoint at y 600 is row
    // (600 - 342) / 148 = 1.
    const int32_t j =
        modelo.IndiceDe(int32_t((cy - topo) / celula), int32_t((cx - esquerda) / celula));
    // A bad word does not abort: the message replaces the grid, so the EXPECT_EQ that compares it
    // fails and prints the word; a negative index, a word longer than one character or a second
    // word in a filled cell all count as misplaced.
    if (j < 0 || p.Texto.size() != 1 || grelha[j] != '.')
      return "palavra fora do lugar: " + p.Texto;
    grelha[j] = p.Texto[0];
  }
  return grelha;
}

// Splits the file into lines and each line into tab-separated fields; a trailing tab adds no empty
// field.
std::vector<std::vector<std::string>> LinhasTexto(const std::string& texto) {
  std::vector<std::vector<std::string>> linhas;
  std::istringstream s(texto);
  for (std::string l; std::getline(s, l);) {
    std::vector<std::string> campos;
    std::istringstream c(l);
    for (std::string campo; std::getline(c, campo, '\t');) campos.push_back(campo);
    linhas.push_back(campos);
  }
  return linhas;
}

// Three normal puzzles with a fixed seed; field 3 of each line of the text file is read as the
// clues and field 4 as the solution, in FiguraComoTexto's form.
TEST(SudokuLote, PistasImpressasSaoAsDoTexto) {
  testes::PastaTemporaria pasta;
  const auto r =
      testes::Executar({SUDOKU_LOTE, "--tipo", "normal", "--nivel", "facil", "--quantidade", "3",
                        "--semente", "4242", "--titulo", "Lote de teste", "--saida",
                        pasta.Ficheiro("caderno"), "--texto", pasta.Ficheiro("lote.txt")});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  const std::string pdf = pasta.Ficheiro("caderno.pdf");
  ESPERAR_PDF_VALIDO(pdf);
  // Cover, rules, divider, two puzzle pages, filler page, divider and one solution page: the
  // CRPppESs order TestePaginas expects for three normal puzzles.
  ASSERT_EQ(testes::NumeroPaginas(pdf), 8);
  const auto linhas = LinhasTexto(testes::LerFicheiro(pasta.Ficheiro("lote.txt")));
  ASSERT_EQ(linhas.size(), 3u);

  TSudokuModelo modelo(stNormal);
  // Puzzles 1 and 2 on page 4, puzzle 3 on page 5, in the top and bottom slots.
  const auto pagina4 = PalavrasPagina(pdf, 4), pagina5 = PalavrasPagina(pdf, 5);
  const TPosicaoFigura cima = PosicaoPuzzleDois(modelo, 0), baixo = PosicaoPuzzleDois(modelo, 1);
  EXPECT_EQ(FiguraComoTexto(pagina4, modelo, cima), linhas[0].at(3));
  EXPECT_EQ(FiguraComoTexto(pagina4, modelo, baixo), linhas[1].at(3));
  EXPECT_EQ(FiguraComoTexto(pagina5, modelo, cima), linhas[2].at(3));
  // The third puzzle leaves the bottom slot of page 5 with no digits, so all 81 cells read as
  // empty.
  EXPECT_EQ(FiguraComoTexto(pagina5, modelo, baixo), std::string(81, '.'));
  // Their solutions on page 8, row by row.
  const auto pagina8 = PalavrasPagina(pdf, 8);
  const TGrelhaSolucoes grelha = GrelhaSolucoes(stNormal);
  // With at least two columns, solutions 1 and 2 share row 0 and solution 3 starts row 1.
  ASSERT_GE(grelha.Colunas, 2);
  EXPECT_EQ(FiguraComoTexto(pagina8, modelo, PosicaoSolucao(modelo, grelha, 0, 0)),
            linhas[0].at(4));
  EXPECT_EQ(FiguraComoTexto(pagina8, modelo, PosicaoSolucao(modelo, grelha, 0, 1)),
            linhas[1].at(4));
  EXPECT_EQ(FiguraComoTexto(pagina8, modelo, PosicaoSolucao(modelo, grelha, 1, 0)),
            linhas[2].at(4));

  const std::string capa = testes::TextoPdf(pdf, 1);
  EXPECT_NE(capa.find("Lote de teste"), std::string::npos) << capa;
  // The level is given as "facil" and must appear on the cover in its printed form.
  EXPECT_NE(capa.find("Fácil"), std::string::npos) << capa;
}

TEST(SudokuLote, TituloForaDoWindows1252) {
  testes::PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("grego.pdf");
  // The title lies outside Windows-1252 and is padded with spaces; the cover must show it trimmed
  // and whole.
  const auto r =
      testes::Executar({SUDOKU_LOTE, "--quantidade", "1", "--nivel", "facil", "--semente", "1",
                        "--titulo", "  Ωμέγα Привет →  ", "--saida", pdf});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  ESPERAR_PDF_VALIDO(pdf);
  EXPECT_NE(testes::TextoPdf(pdf, 1).find("Ωμέγα Привет →"), std::string::npos)
      << testes::TextoPdf(pdf, 1);
}

// A character that no installed font has prints as a box, and the run says so once, with
// the outcome; a title that prints whole gets no such line.
TEST(SudokuLote, AvisaUmaVezDeCaracteresSemFonte) {
  const std::string aviso = "o título tem caracteres que nenhuma fonte instalada pode mostrar: ";
  // The first title's characters must be listed in the warning; the second, with an empty list,
  // must produce no warning.
  for (const auto& [titulo, lista] :
       {std::pair<std::string, std::string>{"Férias 一 🙂 一", "一 (U+4E00), 🙂 (U+1F642)"},
        {"Férias ✓ שלום", ""}}) {
    testes::PastaTemporaria pasta;
    const auto r =
        testes::Executar({SUDOKU_LOTE, "--quantidade", "1", "--nivel", "facil", "--semente", "1",
                          "--titulo", titulo, "--saida", pasta.Ficheiro("aviso.pdf")});
    ASSERT_EQ(r.Estado, 0) << r.Erros;
    const size_t primeiro = r.Erros.find(aviso);
    if (lista.empty()) {
      EXPECT_EQ(primeiro, std::string::npos) << r.Erros;
      continue;
    }
    ASSERT_NE(primeiro, std::string::npos) << r.Erros;
    // Searching again past the first match proves the warning is printed once.
    EXPECT_EQ(r.Erros.find(aviso, primeiro + 1), std::string::npos) << r.Erros;
    // The command line names the file as it was given, folder included.
    EXPECT_NE(r.Erros.find("Lote exportado: 1 puzzle em " + pasta.Ficheiro("aviso.pdf") + "; " +
                           aviso + lista + "\n"),
              std::string::npos)
        << r.Erros;
  }
}

TEST(SudokuLote, PastaInexistenteEFalhaClara) {
  testes::PastaTemporaria pasta;
  const auto r = testes::Executar({SUDOKU_LOTE, "--quantidade", "1", "--nivel", "facil",
                                   "--semente", "1", "--saida", pasta.Ficheiro("nao/existe.pdf")});
  // A missing folder ends the run with status 1 and this exact single line, and the temporary
  // folder stays empty, so no partial PDF is left.
  EXPECT_EQ(r.Estado, 1);
  // Said once, before anything is generated.
  EXPECT_EQ(r.Erros, "Não foi possível gravar o PDF: a pasta \"" + pasta.Ficheiro("nao") +
                         "\" não existe\n");
  EXPECT_TRUE(std::filesystem::is_empty(pasta.Caminho()));
}

}  // namespace
