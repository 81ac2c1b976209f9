/*
 * Checks the booklet layout by drawing pages onto a fake destination and canvas and reading back
 * the texts, lines and rectangles they record. Classe names a page by the texts drawn on it,
 * NumeroRodape reads its footer number, and Figuras recovers figure boxes from lines of one pen
 * width. A parameterised suite composes whole books and checks page order, footers and puzzle
 * numbering, while the other tests pin the pixel positions of each page kind. Expected x positions
 * assume a page 2480 px wide and fake metrics where each code point is half the font height wide.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "booklet/Paginas.h"
#include "tests/booklet/CanvasFalso.h"

namespace {

std::vector<TSudokuPuzzle> Puzzles(const TSudokuModelo& modelo, int32_t quantidade) {
  return PuzzlesFalsos(modelo, quantidade, 4);
}

// What a page is, told from what is drawn on it.
char Classe(const TCanvasFalso& c) {
  // Tests run in this order and the first match wins, so a page is classed by its exact titles
  // before its other texts are scanned.
  if (c.Texto("SUDOKU") && c.Texto("COSME TABORDA")) return 'C';
  if (c.Texto("Como jogar Sudoku")) return 'R';
  if (c.Texto("Puzzles")) return 'P';
  if (c.Texto("Soluções")) return 'S';
  // The first text starting with "#" marks a puzzle page ('p') and the first starting with "Puzzle
  // " marks a solution page ('s').
  for (const auto& t : c.Textos()) {
    if (t.Texto[0] == '#') return 'p';
    if (t.Texto.rfind("Puzzle ", 0) == 0) return 's';
  }
  // Exactly 16 texts and none of the above gives 'E', the page that sits before a divider that
  // would otherwise fall on an odd index; PaginaExemplo also draws 16 texts.
  if (c.Textos().size() == 16) return 'E';
  return '?';
}

// The number in the footer, or 0 when the page has no footer.
int32_t NumeroRodape(const TCanvasFalso& c) {
  const TOperacaoFalsa* rodape = c.Texto("SUDOKU | Cosme Taborda");
  if (!rodape) return 0;
  auto t = c.Textos();
  // The number is the text drawn right after the footer label; -1 means the label was the last
  // text, which no page should produce.
  for (size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i].Texto == rodape->Texto) return std::stoi(t[i + 1].Texto);
  }
  return -1;
}

struct CasoLivro {
  TSudokuTipo tipo;
  int32_t quantidade;
  // Letters as returned by Classe, in page order.
  std::string ordem;  // one letter per page
};

// Stable, readable names for test listings (the default prints the struct's bytes).
void PrintTo(const CasoLivro& caso, std::ostream* os) {
  *os << NomeTipo(caso.tipo) << " x " << caso.quantidade;
}

class Livro : public ::testing::TestWithParam<CasoLivro> {};

TEST_P(Livro, OrdemNumeracaoEEnchimento) {
  const CasoLivro caso = GetParam();
  TSudokuModelo modelo(caso.tipo);
  TDestinoFalso destino;
  // ComporLivro returns its page count, which must match both the expected order and the pages
  // actually drawn.
  const int32_t paginas =
      ComporLivro(destino, modelo, Puzzles(modelo, caso.quantidade), "T", "Fácil");
  ASSERT_EQ(paginas, int32_t(caso.ordem.size()));
  ASSERT_EQ(destino.Paginas.size(), caso.ordem.size());
  std::string ordem;
  for (size_t i = 0; i < destino.Paginas.size(); ++i) {
    const TCanvasFalso& pagina = *destino.Paginas[i];
    const char classe = Classe(pagina);
    ordem += classe;
    // Rules, puzzle and solution pages carry their own position; the others no footer.
    const bool numerada = classe == 'R' || classe == 'p' || classe == 's';
    // Footer numbers are 1-based page positions, so the cover, dividers and filler page still
    // count although they print none.
    EXPECT_EQ(NumeroRodape(pagina), numerada ? int32_t(i + 1) : 0) << "página " << i + 1;
    if (classe == 'P' || classe == 'S') {
      // A divider at an even index starts on an odd page number.
      EXPECT_EQ(i % 2, 0u) << "divisória em página par";
    }
  }
  EXPECT_EQ(ordem, caso.ordem);

  // Each puzzle appears once as "#n" in order, and once as "Puzzle n" among the solutions.
  std::vector<int32_t> numeros, solucoes;
  for (const auto& pagina : destino.Paginas) {
    for (const auto& t : pagina->Textos()) {
      // Puzzle numbers are parsed after the "#" and after the 7 characters of "Puzzle ".
      if (t.Texto[0] == '#') numeros.push_back(std::stoi(t.Texto.substr(1)));
      if (t.Texto.rfind("Puzzle ", 0) == 0) solucoes.push_back(std::stoi(t.Texto.substr(7)));
    }
  }
  std::vector<int32_t> esperados(caso.quantidade);
  for (int32_t k = 0; k < caso.quantidade; ++k) esperados[k] = k + 1;
  EXPECT_EQ(numeros, esperados);
  EXPECT_EQ(solucoes, esperados);
}

std::string Repetir(char c, int n) { return std::string(n, c); }

// Test names such as "Samurai_40" (the default would number the cases).
std::string NomeCasoLivro(const ::testing::TestParamInfo<CasoLivro>& info) {
  static const char* const tipos[] = {"Normal", "Hexa", "Samurai"};
  return std::string(tipos[info.param.tipo]) + "_" + std::to_string(info.param.quantidade);
}

// Worked case for 40 normal puzzles: two per page give 20 puzzle pages and six solutions per page
// give 7 solution pages; CRP plus 20 pages is 23, an odd index, so an E page moves the divider to
// 24. With 6 puzzles CRPppp ends at index 5 and the divider already lands on 6.
INSTANTIATE_TEST_SUITE_P(
    Exemplos, Livro,
    ::testing::Values(CasoLivro{stNormal, 1, "CRPpSs"}, CasoLivro{stNormal, 2, "CRPpSs"},
                      CasoLivro{stNormal, 3, "CRPppESs"}, CasoLivro{stNormal, 6, "CRPpppSs"},
                      CasoLivro{stNormal, 7, "CRPppppESss"},
                      CasoLivro{stNormal, 40, "CRP" + Repetir('p', 20) + "ES" + Repetir('s', 7)},
                      CasoLivro{stHexa, 40, "CRP" + Repetir('p', 40) + "ES" + Repetir('s', 10)},
                      CasoLivro{stHexa, 1, "CRPpSs"}, CasoLivro{stHexa, 2, "CRPppESs"},
                      CasoLivro{stSamurai, 40, "CRP" + Repetir('p', 40) + "ES" + Repetir('s', 20)},
                      CasoLivro{stSamurai, 3, "CRPpppSss"}),
    NomeCasoLivro);

TEST(Livro, ListaVaziaNaoFazPaginas) {
  TSudokuModelo modelo(stNormal);
  TDestinoFalso destino;
  // An empty puzzle list yields no pages at all, not even a cover.
  EXPECT_EQ(ComporLivro(destino, modelo, {}, "T", "Fácil"), 0);
  EXPECT_TRUE(destino.Paginas.empty());
}

// The figure's box, from its thick lines.
struct Caixa {
  int32_t x, y, lado;
};
// Consecutive lines of pen width grossa make one figure and any line of another width closes it;
// only the width is measured, so each box is taken as square with side maxX - minX.
std::vector<Caixa> Figuras(const TCanvasFalso& c, int32_t grossa) {
  // Split the thick lines into figures by the "Puzzle"/"#" texts that precede them.
  std::vector<Caixa> figuras;
  int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN;
  bool aberta = false;
  auto fechar = [&] {
    if (aberta) figuras.push_back({minX, minY, maxX - minX});
    minX = minY = INT32_MAX;
    maxX = INT32_MIN;
    aberta = false;
  };
  for (const auto& l : c.Linhas()) {
    if (l.Caneta.Width != grossa) {
      if (aberta) fechar();
      continue;
    }
    aberta = true;
    minX = std::min({minX, l.X1, l.X2});
    minY = std::min({minY, l.Y1, l.Y2});
    maxX = std::max({maxX, l.X1, l.X2});
  }
  fechar();
  return figuras;
}

// Figures are centred: 16 hexa cells of 132 px give (2480 - 2112) / 2 = 184, and 21 samurai cells
// of 101 px give (2480 - 2121) / 2 = 179.
TEST(Paginas, PuzzleUnicoHexaESamurai) {
  struct Caso {
    TSudokuTipo tipo;
    int32_t celula, esquerda;
  } casos[] = {{stHexa, 132, 184}, {stSamurai, 101, 179}};
  for (const auto& caso : casos) {
    TSudokuModelo modelo(caso.tipo);
    TDestinoFalso destino;
    // 12 appears as the puzzle number "#12" and 15 as the footer number.
    PaginaPuzzleUnico(destino, modelo, Puzzles(modelo, 1)[0], 12, 15);
    const TCanvasFalso& c = *destino.Paginas.at(0);
    auto f = Figuras(c, 9);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].x, caso.esquerda);
    EXPECT_EQ(f[0].y, 342);
    EXPECT_EQ(f[0].lado, caso.celula * modelo.Lado());
    const auto* titulo = c.Texto(caso.tipo == stHexa ? "16 x 16 / Fácil" : "Samurai / Fácil");
    ASSERT_TRUE(titulo);
    EXPECT_EQ(titulo->Y, 201);
    EXPECT_EQ(titulo->Fonte.Height, -50);
    // The title is centred with a half-em of 25 px for its 50 px font.
    EXPECT_EQ(titulo->X, (2480 - c.PontosCodigo(titulo->Texto) * 25) / 2);
    ASSERT_TRUE(c.Texto("#12"));
    EXPECT_EQ(c.Texto("#12")->Y, 189);
    EXPECT_EQ(NumeroRodape(c), 15);
  }
}

TEST(Paginas, DoisPuzzlesPorPagina) {
  TSudokuModelo modelo(stNormal);
  auto puzzles = Puzzles(modelo, 3);
  TDestinoFalso destino;
  PaginaDoisPuzzles(destino, modelo, puzzles, 0, 1, 4);
  // Index -1 for the second puzzle leaves the bottom slot empty.
  PaginaDoisPuzzles(destino, modelo, puzzles, 2, -1, 5);
  auto cheia = Figuras(*destino.Paginas[0], 9);
  ASSERT_EQ(cheia.size(), 2u);
  // Nine cells of 148 px give a side of 1332, centred at (2480 - 1332) / 2 = 574.
  EXPECT_EQ(cheia[0].x, 574);
  EXPECT_EQ(cheia[0].y, 342);
  EXPECT_EQ(cheia[1].y, 1889);
  EXPECT_EQ(cheia[1].lado, 9 * 148);
  ASSERT_TRUE(destino.Paginas[0]->Texto("#2"));
  // The second puzzle's number and title sit 12 and 24 px below y 1724.
  EXPECT_EQ(destino.Paginas[0]->Texto("#2")->Y, 1724 + 12);
  EXPECT_EQ(destino.Paginas[0]->Texto("9 x 9 / Médio")->Y, 1724 + 24);
  // The second page has its top slot only.
  auto meia = Figuras(*destino.Paginas[1], 9);
  ASSERT_EQ(meia.size(), 1u);
  EXPECT_EQ(meia[0].y, 342);
  EXPECT_TRUE(destino.Paginas[1]->Texto("#3"));
  EXPECT_FALSE(destino.Paginas[1]->Texto("#4"));
}

TEST(Paginas, SolucoesEmColunasELinhas) {
  struct Caso {
    TSudokuTipo tipo;
    // desvio centres the figure in its column: normal (1063 - 909) / 2 = 77, hexa (1063 - 992) / 2
    // = 35, samurai (2126 - 1428) / 2 = 349.
    int32_t colunas, linhas, largura, altura, celula, desvio;
  } casos[] = {{stNormal, 2, 3, 1063, 1031, 101, 77},
               {stHexa, 2, 2, 1063, 1547, 62, 35},
               {stSamurai, 1, 2, 2126, 1547, 68, 349}};
  for (const auto& caso : casos) {
    TSudokuModelo modelo(caso.tipo);
    const auto grelha = GrelhaSolucoes(caso.tipo);
    EXPECT_EQ(grelha.Colunas, caso.colunas);
    EXPECT_EQ(grelha.Linhas, caso.linhas);
    const int32_t porPagina = caso.colunas * caso.linhas;
    // A last page with one puzzle fewer than it holds.
    auto puzzles = Puzzles(modelo, porPagina + porPagina - 1);
    TDestinoFalso destino;
    PaginaSolucoes(destino, modelo, puzzles, porPagina, caso.colunas, caso.linhas, 9);
    const TCanvasFalso& c = *destino.Paginas[0];
    auto f = Figuras(c, 6);
    ASSERT_EQ(int32_t(f.size()), porPagina - 1);
    for (int32_t i = 0; i < porPagina - 1; ++i) {
      const int32_t r = i / caso.colunas, k = i % caso.colunas;
      // Columns and rows start at the 177 px margin; the caption is at y0 and the figure 71 px
      // below it.
      const int32_t x0 = 177 + k * caso.largura, y0 = 177 + r * caso.altura;
      EXPECT_EQ(f[i].x, x0 + caso.desvio);
      EXPECT_EQ(f[i].y, y0 + 71);
      EXPECT_EQ(f[i].lado, caso.celula * modelo.Lado());
      const std::string legenda = "Puzzle " + std::to_string(porPagina + i + 1);
      ASSERT_TRUE(c.Texto(legenda)) << legenda;
      EXPECT_EQ(c.Texto(legenda)->Y, y0);
      EXPECT_EQ(c.Texto(legenda)->Fonte.Height, -42);
      // The caption is centred in its column with a half-em of 21 px for the 42 px font.
      EXPECT_EQ(c.Texto(legenda)->X, x0 + (caso.largura - c.PontosCodigo(legenda) * 21) / 2);
    }
    // No caption may appear for a puzzle beyond the list.
    EXPECT_FALSE(c.Texto("Puzzle " + std::to_string(2 * porPagina)));
    // Solution figures: every cell shown.
    int32_t simbolos = 0;
    for (const auto& t : c.Textos())
      simbolos += t.Fonte.Height == -ArredondarPar(caso.celula * 0.6);
    EXPECT_EQ(simbolos, (porPagina - 1) * modelo.NumCelulas());
  }
}

// The footer keeps a 213 px margin on both sides at y 3343, label on the left in grey and number
// on the right.
TEST(Paginas, RodapeCinzentoComNumeroAlinhadoADireita) {
  for (int32_t n : {2, 55, 100}) {
    TCanvasFalso c;
    Rodape(c, n);
    auto t = c.Textos();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].Texto, "SUDOKU | Cosme Taborda");
    EXPECT_EQ(t[0].X, 213);
    EXPECT_EQ(t[0].Y, 3343);
    EXPECT_EQ(t[0].Fonte.Height, -38);
    EXPECT_EQ(t[0].Fonte.Color, RGBCor(128, 128, 128));
    EXPECT_EQ(t[1].Texto, std::to_string(n));
    EXPECT_EQ(t[1].Y, 3343);
    // The number's right edge ends at the right margin, whatever its digit count.
    EXPECT_EQ(t[1].X + c.TextWidth(t[1].Texto), 2480 - 213);
    // After drawing in grey the canvas font colour is back to black for later drawing.
    EXPECT_EQ(c.Font.Color, corPreta);
  }
  TCanvasFalso semNumero;
  Rodape(semNumero, 0);
  // Page number 0 draws nothing at all.
  EXPECT_TRUE(semNumero.Operacoes.empty());
}

TEST(Paginas, Capa) {
  struct Caso {
    std::string titulo, nivel;
    int32_t quantidade;
    TSudokuTipo tipo;
    // Titles are trimmed; an empty or blank title and an empty level draw no line, and a count of
    // 1 prints as "1 puzzle".
    std::vector<std::pair<std::string, int32_t>> linhas;  // text and its y
  } casos[] = {
      {"  Férias de Verão \t",
       "Progressivo",
       40,
       stNormal,
       {{"COSME TABORDA", 496},
        {"SUDOKU", 1087},
        {"Férias de Verão", 1772},
        {"40 puzzles", 2386},
        {"9 × 9", 2504},
        {"Progressivo", 2622}}},
      {"",
       "Fácil",
       1,
       stHexa,
       {{"COSME TABORDA", 496},
        {"SUDOKU", 1087},
        {"1 puzzle", 2386},
        {"16 × 16", 2504},
        {"Fácil", 2622}}},
      {" \n ",
       "",
       2,
       stSamurai,
       {{"COSME TABORDA", 496}, {"SUDOKU", 1087}, {"2 puzzles", 2386}, {"Samurai", 2504}}},
  };
  for (const auto& caso : casos) {
    TDestinoFalso destino;
    PaginaCapa(destino, caso.tipo, caso.titulo, caso.nivel, caso.quantidade);
    ASSERT_EQ(destino.Paginas.size(), 1u);
    auto t = destino.Paginas[0]->Textos();
    ASSERT_EQ(t.size(), caso.linhas.size()) << caso.titulo;
    for (size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(t[i].Texto, caso.linhas[i].first);
      EXPECT_EQ(t[i].Y, caso.linhas[i].second) << t[i].Texto;
      // Every cover line is centred using half its font height per code point.
      EXPECT_EQ(t[i].X, (2480 - destino.Paginas[0]->PontosCodigo(t[i].Texto) *
                                    std::abs(t[i].Fonte.Height) / 2) /
                            2);
    }
    EXPECT_EQ(t[0].Fonte.Height, -100);
    EXPECT_EQ(t[0].Fonte.Style, fsBold);
    EXPECT_EQ(t[1].Fonte.Height, -333);
    EXPECT_EQ(t.back().Fonte.Height, -67);
    EXPECT_EQ(t.back().Fonte.Style, 0);
    // The cover never gets a footer.
    EXPECT_EQ(NumeroRodape(*destino.Paginas[0]), 0);
  }
}

TEST(Paginas, TituloLargoEncolhe) {
  // Fixed-width metrics: a code point is half the em wide; the line may be 2055 px.
  struct Caso {
    int32_t letras;
    int32_t altura;
  } casos[] = {
      {28, 142},  // 28 x 71 = 1988: fits at 34 points
      {29, 133},  // too wide at 34 (2059), fits at 32 (29 x 66 = 1914)
      {40, 100},  // 34, 32, 30, 28, 26 too wide; 24 points: 40 x 50 = 2000
      {61, 67},   // 16 points: 61 x 33.5 = 2043, the widest title on one line
  };
  for (const auto& caso : casos) {
    TDestinoFalso destino;
    const std::string titulo(caso.letras, 'W');
    PaginaCapa(destino, stNormal, titulo, "", 4);
    const auto* linha = destino.Paginas[0]->Texto(titulo);
    ASSERT_TRUE(linha);
    EXPECT_EQ(-linha->Fonte.Height, caso.altura) << caso.letras;
    EXPECT_EQ(linha->Fonte.Style, fsBold);
    // The shrunk title stays bold and centred at its own half-em.
    EXPECT_EQ(linha->X, (2480 - caso.letras * caso.altura / 2) / 2);
  }
}

// Too wide at 16 points: up to three centred lines of at most 61 code points (61 x 33.5 =
// 2043 px), one cell height (77 px) apart from 150 mm; the lines below stay where they were.
TEST(Paginas, TituloQueNaoCabeVaiEmLinhas) {
  auto repetir = [](const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
  };
  const std::string palavra = "abcdefghi";  // 9 code points
  auto palavras = [&](int n) {
    std::string r = palavra;
    for (int i = 1; i < n; ++i) r += " " + palavra;
    return r;
  };
  const std::string W = "W";
  const struct {
    std::string titulo;
    std::vector<std::string> linhas;
  } casos[] = {
      // Broken at spaces: six words make 59 code points, seven would make 69.
      {palavras(10), {palavras(6), palavras(4)}},
      // A word wider than a line is broken between characters.
      {repetir(W, 100), {repetir(W, 61), repetir(W, 39)}},
      // A short word before a long one keeps its own line; the long one's end shares one.
      {"ab " + repetir(W, 70) + " cd", {"ab", repetir(W, 61), repetir(W, 9) + " cd"}},
      // Never between a letter and its combining mark: 30 pairs, not 30 and a half.
      {repetir("q̃", 40), {repetir("q̃", 30), repetir("q̃", 10)}},
      // More than three lines: the third holds what fits before "…", spaces before it dropped.
      {repetir(W, 200), {repetir(W, 61), repetir(W, 61), repetir(W, 60) + "…"}},
      {palavras(20), {palavras(6), palavras(6), palavras(6) + "…"}},
  };
  for (const auto& caso : casos) {
    TDestinoFalso destino;
    PaginaCapa(destino, stNormal, caso.titulo, "Fácil", 4);
    const TCanvasFalso& c = *destino.Paginas[0];
    std::vector<std::string> linhas;
    for (const auto& t : c.Textos()) {
      // Texts between the title's first line at 1772 and the count line at 2386 are the title
      // lines.
      if (t.Y < 1772 || t.Y >= 2386) continue;
      EXPECT_EQ(t.Y, 1772 + int32_t(linhas.size()) * 77) << t.Texto;
      EXPECT_EQ(t.Fonte.Height, -67);
      EXPECT_EQ(t.Fonte.Style, fsBold);
      const int32_t largura = c.PontosCodigo(t.Texto) * 67 / 2;
      EXPECT_LE(largura, 2055) << t.Texto;
      EXPECT_EQ(t.X, (2480 - largura) / 2) << t.Texto;
      linhas.push_back(t.Texto);
    }
    EXPECT_EQ(linhas, caso.linhas) << caso.titulo;
    const auto textos = c.Textos();
    // Two texts above the title, COSME TABORDA and SUDOKU, and three below it, count, size and
    // level.
    ASSERT_EQ(textos.size(), 2 + caso.linhas.size() + 3);
    // However many lines the title takes, the lines below keep their y positions.
    EXPECT_EQ(textos[textos.size() - 3].Y, 2386);
    EXPECT_EQ(textos.back().Y, 2622);
  }
}

// A letter typed as a letter and a combining accent prints as the one composed letter: the
// title is as wide as "Café Olá" and keeps the largest size.
TEST(Paginas, TituloComAcentosSeparadosEhComposto) {
  TDestinoFalso destino;
  PaginaCapa(destino, stNormal, "Café Olá", "", 4);
  const auto* titulo = destino.Paginas[0]->Texto("Café Olá");
  ASSERT_TRUE(titulo);
  EXPECT_EQ(titulo->Y, 1772);
  EXPECT_EQ(titulo->Fonte.Height, -142);
  // Eight code points at a half-em of 71 px for the 142 px font.
  EXPECT_EQ(titulo->X, (2480 - 8 * 71) / 2);
}

TEST(Paginas, DivisoriaComBarra) {
  TDestinoFalso destino;
  PaginaSeccao(destino, "Soluções");
  const TCanvasFalso& c = *destino.Paginas[0];
  auto t = c.Textos();
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].Fonte.Height, -150);
  EXPECT_EQ(t[0].Fonte.Style, fsBold);
  // The word is centred at y 1754 less half its 115% line height (172 / 2 = 86) and 47 more: 1754
  // - 86 - 47 = 1621.
  EXPECT_EQ(t[0].Y, 1754 - (150 * 115 / 100) / 2 - 47);
  // "Soluções" counts 8 code points, each 75 px at half of 150.
  EXPECT_EQ(t[0].X, (2480 - 8 * 75) / 2);
  ASSERT_EQ(c.Operacoes.size(), 2u);
  const auto& barra = c.Operacoes[1];
  ASSERT_EQ(barra.Tipo, TOperacaoFalsa::opRetangulo);
  EXPECT_EQ(barra.Retangulo.Left, 1063);
  EXPECT_EQ(barra.Retangulo.Top, 1919);
  EXPECT_EQ(barra.Retangulo.Right, 1417);
  EXPECT_EQ(barra.Retangulo.Bottom, 1923);
  EXPECT_EQ(barra.Pincel.Style, TBrushStyle::bsSolid);
  EXPECT_EQ(barra.Pincel.Color, corPreta);
  // The solid black brush of the bar is set back to clear after it is drawn.
  EXPECT_EQ(c.Brush.Style, TBrushStyle::bsClear);
}

TEST(Paginas, ExemploQuatroPorQuatro) {
  TDestinoFalso destino;
  PaginaExemplo(destino);
  const TCanvasFalso& c = *destino.Paginas[0];
  // The example grid is 852 px square at (814, 1328) with 213 px cells and 426 px boxes.
  EXPECT_EQ(c.LinhasSoltas(), 0);
  int finas = 0, grossas = 0;
  for (const auto& l : c.Linhas()) {
    EXPECT_TRUE(l.X1 >= 814 && l.X2 <= 814 + 852 && l.Y1 >= 1328 && l.Y2 <= 1328 + 852);
    finas += l.Caneta.Width == 3;
    grossas += l.Caneta.Width == 9;
    if (l.Caneta.Width == 9) {
      const int32_t v = l.X1 == l.X2 ? l.X1 - 814 : l.Y1 - 1328;
      // Thick lines lie only on box edges, at offsets 0, 426 or 852 from the grid corner.
      EXPECT_EQ(v % 426, 0) << "linha grossa fora das caixas";
    }
  }
  EXPECT_EQ(finas, 6);
  EXPECT_EQ(grossas, 6);
  auto t = c.Textos();
  ASSERT_EQ(t.size(), 16u);
  const char* solucao = "1234341221434321";
  const char* padrao = "123.........4..1";
  for (int i = 0; i < 16; ++i) {
    const int32_t l = i / 4, col = i % 4;
    EXPECT_EQ(t[i].Texto, std::string(1, solucao[i]));
    EXPECT_EQ(t[i].Fonte.Height, -128);
    // Digits are centred in their cells using a half-em of 64 and a 115% line height of 147 for
    // the 128 px font.
    EXPECT_EQ(t[i].X, 814 + col * 213 + (213 - 64) / 2);
    EXPECT_EQ(t[i].Y, 1328 + l * 213 + (213 - 128 * 115 / 100) / 2);
    const bool pista = padrao[i] != '.';
    // Clues of the pattern are bold and black; other cells show the solution in grey.
    EXPECT_EQ(t[i].Fonte.Style, pista ? fsBold : 0) << i;
    EXPECT_EQ(t[i].Fonte.Color, pista ? corPreta : RGBCor(80, 80, 80)) << i;
  }
  // Pen width is back to 1 after the grid.
  EXPECT_EQ(c.Pen.Width, 1);
}

TEST(Paginas, AparaEspacosEControlos) {
  EXPECT_EQ(Aparar("  a b \t\r\n"), "a b");
  // Control bytes below space are trimmed like whitespace.
  EXPECT_EQ(Aparar("\x01x\x1f"), "x");
  EXPECT_EQ(Aparar(" \t "), "");
  EXPECT_EQ(Aparar("Ωμέγα "), "Ωμέγα");  // bytes of multi-byte characters are never trimmed
}

}  // namespace
