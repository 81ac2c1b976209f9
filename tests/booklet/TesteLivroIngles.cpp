// The booklet in English, read back from the PDF: its texts, the hints' technique names, every
// word inside the page and clear of the others on every paper; and the default booklet, under
// any locale that is not English, the same bytes as with no locale at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "booklet/FormatoPagina.h"
#include "booklet/LivroPdf.h"
#include "engine/SudokuExplicador.h"
#include "engine/TecnicasExplicacao.h"
#include "platform/Idioma.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/PaginasLote.h"
#include "puzzles/PistasLote.h"
#include "tests/booklet/CanvasFalso.h"
#include "tests/booklet/PalavrasPdf.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

namespace {

// English while it lives; Portuguese again after, whatever the test did.
struct EmIngles {
  EmIngles() { UsarIdioma(TIdioma::Ingles); }
  ~EmIngles() { UsarIdioma(TIdioma::Portugues); }
};

bool Contem(const std::string& texto, const std::string& parte) {
  return texto.find(parte) != std::string::npos;
}

// The whole document's text, wrapped lines and pages joined by spaces.
std::string TextoCorrido(const std::string& pdf) {
  std::string texto = testes::TextoPdf(pdf);
  std::replace(texto.begin(), texto.end(), '\n', ' ');
  std::replace(texto.begin(), texto.end(), '\f', ' ');
  return texto;
}

// Drawn puzzles whose levels run through all six names, so that every caption appears.
std::vector<TSudokuPuzzle> PuzzlesDeTodosOsNiveis(const TSudokuModelo& modelo, int32_t quantidade) {
  std::vector<TSudokuPuzzle> puzzles = PuzzlesFalsos(modelo, quantidade, 3);
  for (size_t k = 0; k < puzzles.size(); ++k) puzzles[k].Nivel = int32_t(k % 6) + 1;
  return puzzles;
}

struct CasoTipo {
  TSudokuTipo Tipo;
  std::vector<std::string> Presentes;  // on the rules page of this kind only
};

TEST(LivroIngles, TextosDeCadaTipoSemPortugues) {
  const CasoTipo casos[] = {
      {stNormal, {"3 × 3 box", "numbers 1 to 9", "a given number can still go"}},
      {stHexa,
       {"4 × 4 box", "sixteen symbols", "the letters A to G", "a given symbol can still go",
        "only one symbol fits"}},
      {stSamurai,
       {"five 9 × 9 grids", "shares one box with the middle grid", "count for both grids",
        "The shared boxes are often a good place to start"}},
  };
  const std::vector<std::string> comuns = {"How to play Sudoku",
                                           "Tips",
                                           "exactly one solution",
                                           "pencil in the candidates",
                                           "Puzzles",
                                           "Solutions",
                                           "Seed 4711",
                                           "Hints",
                                           "Singles are all you need.",
                                           "Puzzle 1 — Easy",
                                           "Puzzle 2 — Medium",
                                           "Puzzle 3 — Hard",
                                           "Puzzle 4 — Very Hard",
                                           "Puzzle 5 — Extreme",
                                           "Puzzle 6 — Diabolical",
                                           "Progressive",
                                           "7 puzzles"};
  // Every Portuguese word the booklet prints, as it would leak through.
  const std::vector<std::string> portugues = {
      "Como jogar", "Dicas",   "Soluções", "Semente",   "Pistas",      "Só precisa", "Fácil",
      "Médio",      "Difícil", "Extremo",  "Diabólico", "Progressivo", "grelha",     "caixa",
      "número",     "símbolo", "pistas",   "Solução",   "dedução"};
  testes::PastaTemporaria pasta;
  EmIngles ingles;
  for (const CasoTipo& caso : casos) {
    SCOPED_TRACE(NomeTipo(caso.Tipo));
    const TSudokuModelo modelo(caso.Tipo);
    const std::string pdf = pasta.Ficheiro("en.pdf");
    GravarLivroPdf(pdf, modelo, PuzzlesDeTodosOsNiveis(modelo, 7), "", "Progressivo",
                   {TPapel::A4, 0, 4711, true});
    ESPERAR_PDF_VALIDO(pdf);
    const std::string texto = TextoCorrido(pdf);
    for (const auto& s : comuns) EXPECT_TRUE(Contem(texto, s)) << s;
    for (const auto& s : caso.Presentes) EXPECT_TRUE(Contem(texto, s)) << s;
    for (const auto& s : portugues) EXPECT_FALSE(Contem(texto, s)) << s;
    // A caption over a puzzle: the kind and the level's English name.
    EXPECT_TRUE(Contem(texto, NomeTipo(caso.Tipo) + " / Diabolical"));

    std::vector<std::string> topo;
    for (const testes::MarcadorPdf& m : testes::MarcadoresPdf(pdf)) {
      if (m.Nivel == 0) topo.push_back(m.Titulo);
      for (const auto& s : portugues) EXPECT_FALSE(Contem(m.Titulo, s)) << m.Titulo;
    }
    EXPECT_EQ(topo, (std::vector<std::string>{"Cover", "Rules", "Puzzles", "Solutions", "Hints"}));

    const std::string info = testes::Executar({"pdfinfo", "-enc", "UTF-8", pdf}).Saida;
    EXPECT_TRUE(Contem(info, "Sudoku " + NomeTipo(caso.Tipo) + " / Progressive, 7 puzzles"))
        << info;
  }
  // One puzzle: the cover counts it in the singular.
  const TSudokuModelo modelo(stNormal);
  const std::string pdf = pasta.Ficheiro("um.pdf");
  GravarLivroPdf(pdf, modelo, PuzzlesDeTodosOsNiveis(modelo, 1), "", "Muito Difícil");
  const std::string capa = testes::TextoPdf(pdf, 1);
  EXPECT_TRUE(Contem(capa, "1 puzzle\n")) << capa;
  EXPECT_TRUE(Contem(capa, "Very Hard")) << capa;
  EXPECT_TRUE(
      Contem(testes::Executar({"qpdf", "--qdf", "--object-streams=disable", pdf, "-"}).Saida,
             "/Lang (en)"));
}

// The same puzzle's hints in both languages: the same steps and effects, each technique by its
// Portuguese name in Portuguese and by the community's English name in English.
TEST(LivroIngles, PistasComOsNomesInglesesDasTecnicas) {
  const TSudokuModelo modelo(stNormal);
  TSudokuGerador gerador(stNormal);
  TSudokuPuzzle puzzle;
  ASSERT_TRUE(gerador.Gerar(4, 2024, puzzle));
  TSudokuExplicador explicador(modelo);
  const std::vector<std::string> pt = PistasDoPuzzle(explicador, puzzle);
  std::vector<std::string> en;
  {
    EmIngles ingles;
    en = PistasDoPuzzle(explicador, puzzle);
  }
  ASSERT_FALSE(pt.empty()) << "o puzzle só precisa de singles";
  ASSERT_EQ(en.size(), pt.size());
  const TInfoTecnica* tabela = TabelaTecnicas();
  for (size_t i = 0; i < pt.size(); ++i) {
    const std::string numero = pt[i].substr(0, pt[i].find(' ') + 1);
    std::string esperado;
    for (size_t t = 0; t < size_t(TTecnica::Quantas); ++t) {
      const std::string prefixo = numero + tabela[t].Nome + ": ";
      if (pt[i].starts_with(prefixo))
        esperado = numero + tabela[t].Ingles + ": " + pt[i].substr(prefixo.size());
    }
    EXPECT_FALSE(esperado.empty()) << "técnica desconhecida: " << pt[i];
    EXPECT_EQ(en[i], esperado);
  }
}

struct CasoCabe {
  TPapel Papel;
  TSudokuTipo Tipo;
  int32_t PorPagina;
};

std::string NomeCaso(const CasoCabe& c) {
  std::string papel = CodigoDoPapel(c.Papel).Nome;
  std::replace(papel.begin(), papel.end(), 'x', '_');
  return papel + "_" + CodigoDoTipo(c.Tipo).Nome + "_" + std::to_string(c.PorPagina);
}

void PrintTo(const CasoCabe& c, std::ostream* os) { *os << NomeCaso(c); }

std::vector<CasoCabe> CasosCabe() {
  std::vector<CasoCabe> casos;
  for (const TCodigoPapel& papel : CodigosPapel())
    for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai})
      for (int32_t n : PorPaginaPossiveis(tipo, papel.Papel))
        casos.push_back({papel.Papel, tipo, n});
  return casos;
}

bool Sobrepostas(const Palavra& a, const Palavra& b) {
  // Boxes touching at an edge, or by a hair of rounding, do not overlap.
  constexpr double folga = 1;
  return a.X0 + folga < b.X1 && b.X0 + folga < a.X1 && a.Y0 + folga < b.Y1 && b.Y0 + folga < a.Y1;
}

class LivroInglesCabe : public ::testing::TestWithParam<CasoCabe> {};

// Every English word the booklet draws lies inside the paper's margins, above the footer band
// (the footer aside) and clear of every other word: a fixed line too long for its place would
// cross a margin or run into its neighbour (a caption into its puzzle's number).
TEST_P(LivroInglesCabe, CadaPalavraDentroDaPaginaESemSobreposicao) {
  const CasoCabe caso = GetParam();
  const TFormatoPagina f = FormatoPagina(caso.Papel);
  const TSudokuModelo modelo(caso.Tipo);
  testes::PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("cabe.pdf");
  {
    EmIngles ingles;
    // Six levels for every caption's name; the longest level label on the cover.
    GravarLivroPdf(pdf, modelo, PuzzlesDeTodosOsNiveis(modelo, std::max(6, caso.PorPagina + 1)), "",
                   "Muito Difícil", {caso.Papel, caso.PorPagina, 18446744073709551615u, true});
  }
  const auto paginas = PalavrasPorPagina(pdf);
  ASSERT_EQ(int(paginas.size()), testes::NumeroPaginas(pdf));
  ASSERT_TRUE(Contem(TextoCorrido(pdf), "How to play Sudoku")) << "o livro não está em inglês";
  const double esquerda = f.Margem(), direita = f.Largura - f.Margem();
  const double topo = f.Margem(), fundo = f.Altura - f.FaixaRodape();
  for (size_t p = 0; p < paginas.size(); ++p) {
    SCOPED_TRACE("página " + std::to_string(p + 1));
    std::vector<Palavra> corpo;
    for (const Palavra& w : paginas[p]) {
      if (w.Y0 >= fundo) continue;  // the footer
      EXPECT_GE(w.X0, esquerda - 1) << w.Texto;
      EXPECT_LE(w.X1, direita + 1) << w.Texto;
      EXPECT_GE(w.Y0, topo - 1) << w.Texto;
      EXPECT_LE(w.Y1, fundo) << w.Texto;
      corpo.push_back(w);
    }
    for (size_t a = 0; a < corpo.size(); ++a)
      for (size_t b = a + 1; b < corpo.size(); ++b)
        EXPECT_FALSE(Sobrepostas(corpo[a], corpo[b])) << corpo[a].Texto << " / " << corpo[b].Texto;
  }
}

INSTANTIATE_TEST_SUITE_P(Papeis, LivroInglesCabe, ::testing::ValuesIn(CasosCabe()),
                         [](const auto& info) { return NomeCaso(info.param); });

// sudoku-lote's default booklet under a locale: the language variables of the test's own
// environment removed first, then the case's set.
std::string LivroSob(const testes::PastaTemporaria& pasta, const std::string& nome,
                     const std::vector<std::string>& ambiente) {
  std::vector<std::string> argumentos = {
      "env", "-u",          "LANGUAGE", "-u",   "LC_ALL",
      "-u",  "LC_MESSAGES", "-u",       "LANG", "SOURCE_DATE_EPOCH=0"};
  argumentos.insert(argumentos.end(), ambiente.begin(), ambiente.end());
  const std::string pdf = pasta.Ficheiro(nome + ".pdf");
  argumentos.insert(argumentos.end(),
                    {SUDOKU_LOTE, "--semente", "7", "--quantidade", "8", "--saida", pdf});
  const testes::ResultadoComando r = testes::Executar(argumentos);
  EXPECT_EQ(r.Estado, 0) << nome << ": " << r.Erros;
  return testes::LerFicheiro(pdf);
}

// Portuguese under C, POSIX, Portuguese locales, a language without a catalog and a LANGUAGE
// list that puts Portuguese first: the very bytes of the booklet made with no locale set.
TEST(LivroIngles, PortuguesSobOutrasLocalidadesIgualAoDeSempre) {
  testes::PastaTemporaria pasta;
  const std::string base = LivroSob(pasta, "base", {});
  ASSERT_FALSE(base.empty());
  const std::string texto = TextoCorrido(pasta.Ficheiro("base.pdf"));
  for (const char* s : {"Como jogar Sudoku", "Dicas", "Soluções", "Semente 7", "8 puzzles"})
    EXPECT_TRUE(Contem(texto, s)) << s;
  const std::vector<std::vector<std::string>> ambientes = {
      {"LC_ALL=C"},
      {"LANG=POSIX"},
      {"LC_ALL=C.UTF-8", "LANGUAGE=en"},  // C speaks the source texts whatever LANGUAGE says
      {"LC_ALL=pt_PT.UTF-8"},
      {"LANG=pt_PT.UTF-8"},
      {"LANG=pt_BR.UTF-8"},
      {"LANG=fr_FR.UTF-8"},
      {"LANG=en_US.UTF-8", "LANGUAGE=pt:en"},
  };
  for (size_t i = 0; i < ambientes.size(); ++i) {
    std::string nome;
    for (const auto& v : ambientes[i]) nome += v + " ";
    EXPECT_TRUE(LivroSob(pasta, "caso" + std::to_string(i), ambientes[i]) == base)
        << nome << "mudou o caderno";
  }
}

}  // namespace
