/*
 * Checks the booklet's drawing helpers on the recording canvas: unit conversions rounding ties to
 * even, symbol texts and captions, font setup, centred and right-aligned text, and
 * DesenharGrelha's figures. PuzzleFixo gives one fixed record per kind. The parameterised Figura
 * tests draw it at two cell sizes per kind, in both the puzzle form and the solution form, and
 * read back the recorded operations as exact pixel values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "booklet/Grelha.h"
#include "tests/booklet/CanvasFalso.h"

namespace {

// A puzzle record whose symbols follow the cell's square, with every third cell a clue.
TSudokuPuzzle PuzzleFixo(const TSudokuModelo& modelo) {
  TSudokuPuzzle p;
  p.Tipo = modelo.Tipo();
  p.Nivel = 2;
  for (int32_t j = 0; j < modelo.NumCelulas(); ++j) {
    const int32_t l = modelo.CelLinha()[j], c = modelo.CelColuna()[j];
    // Symbols depend on row and column rather than on the cell index; in 9 × 9, row 1 column 2
    // gives (7 + 6) % 9 + 1 = 5.
    p.Solucao.push_back(uint8_t((l * 7 + c * 3) % modelo.N() + 1));
    p.Pistas.push_back(j % 3 == 0 ? p.Solucao.back() : 0);
  }
  // Counted from Pistas so that SimbolosNasSuasCelulas can compare it with the clues actually
  // drawn.
  p.NumPistas =
      int32_t(std::count_if(p.Pistas.begin(), p.Pistas.end(), [](uint8_t v) { return v != 0; }));
  return p;
}

// At 300 pixels an inch, 15 mm is 177.17 pixels, so 177. 9 pt is exactly 37.5 pixels and rounds to
// the even 38.
TEST(Unidades, ConversoesArredondamAoParMaisProximo) {
  struct Caso {
    double mm;
    int32_t px;
  } casos[] = {{0.15, 2},   {0.25, 3},   {0.5, 6},    {0.8, 9},    {15, 177},
               {14, 165},   {20, 236},   {18, 213},   {174, 2055}, {150, 1772},
               {283, 3343}, {210, 2480}, {297, 3508}, {0.28, 3},   {0.0, 0}};
  for (const auto& c : casos) EXPECT_EQ(MmParaPx(c.mm), c.px) << c.mm << " mm";
  struct Pontos {
    int32_t pt, px;
  } pontos[] = {{9, 38},  {10, 42}, {11, 46},  {12, 50},  {13, 54},  {14, 58},
                {16, 67}, {20, 83}, {24, 100}, {34, 142}, {36, 150}, {80, 333}};
  for (const auto& p : pontos) EXPECT_EQ(TamanhoTextoPx(p.pt), p.px) << p.pt << " pt";
  // Ties go to the even neighbour, both ways.
  EXPECT_EQ(ArredondarPar(2.5), 2);
  EXPECT_EQ(ArredondarPar(3.5), 4);
  EXPECT_EQ(ArredondarPar(-2.5), -2);
  EXPECT_EQ(ArredondarPar(-3.5), -4);
  EXPECT_EQ(ArredondarPar(-0.4), 0);
  // Widths round like MmParaPx but have a one-pixel floor, so a zero width still draws.
  EXPECT_EQ(EspessuraPx(0.25), 3);
  EXPECT_EQ(EspessuraPx(0.04), 1);  // would round to 0
  EXPECT_EQ(EspessuraPx(0.0), 1);
}

TEST(Textos, SimbolosNomesETitulo) {
  EXPECT_EQ(TextoSimbolo(stHexa, 1), "1");
  EXPECT_EQ(TextoSimbolo(stHexa, 9), "9");
  // Hexa's symbols 10 to 16 print as the letters A to G, while the other kinds print digits.
  EXPECT_EQ(TextoSimbolo(stHexa, 10), "A");
  EXPECT_EQ(TextoSimbolo(stHexa, 16), "G");
  EXPECT_EQ(TextoSimbolo(stNormal, 9), "9");
  EXPECT_EQ(TextoSimbolo(stSamurai, 5), "5");

  TSudokuModelo samurai(stSamurai), normal(stNormal);
  TSudokuPuzzle p;
  p.Nivel = 4;
  // A caption is the kind's name, a slash and the level's name.
  EXPECT_EQ(TituloPuzzle(samurai, p), "Samurai / Muito Difícil");
  p.Nivel = 1;
  EXPECT_EQ(TituloPuzzle(normal, p), "9 x 9 / Fácil");
  // Given puzzles beyond the four levels are named like them.
  p.Nivel = 5;
  EXPECT_EQ(TituloPuzzle(samurai, p), "Samurai / Extremo");
  p.Nivel = 6;
  EXPECT_EQ(TituloPuzzle(normal, p), "9 x 9 / Diabólico");
  // A level without a name: the kind alone, never "/ ?".
  for (int32_t nivel : {0, 7}) {
    p.Nivel = nivel;
    EXPECT_EQ(TituloPuzzle(normal, p), "9 x 9") << nivel;
  }
}

TEST(Textos, DefinirFonteETextoCentrado) {
  TCanvasFalso c;
  c.Brush.Style = TBrushStyle::bsSolid;
  DefinirFonte(c, 9, TEstiloTexto::etNegrito, corCinzenta);
  EXPECT_EQ(c.Font.Name, "Arial");
  EXPECT_EQ(c.Font.Height, -38);
  EXPECT_EQ(c.Font.Style, fsBold);
  EXPECT_EQ(c.Font.Color, RGBCor(128, 128, 128));
  // The brush is cleared even though it was solid beforehand, so text draws without a background.
  EXPECT_EQ(c.Brush.Style, TBrushStyle::bsClear);

  DefinirFonte(c, 10, TEstiloTexto::etRegular, corPreta);  // em 42: each code point 21 wide
  TextoCentrado(c, 100, 400, 7, "abcd");                   // 84 wide
  TextoCentrado(c, 100, 100, 7, "abcdefg");                // 147 wide: 47 too many
  TextoCentrado(c, 0, 100, 7, "Ωμέγα");                    // five code points, not ten bytes
  auto t = c.Textos();
  ASSERT_EQ(t.size(), 3u);
  // X is left + (width − text width) / 2, here 100 + (400 − 84) / 2 = 258.
  EXPECT_EQ(t[0].X, 100 + (400 - 84) / 2);
  EXPECT_EQ(t[0].Y, 7);
  EXPECT_EQ(t[1].X, 100 - 23);  // half the excess to the left, truncated toward zero
  // Ωμέγα is 5 × 21 = 105 wide, so (100 − 105) / 2 truncates to −2.
  EXPECT_EQ(t[2].X, (100 - 105) / 2);
}

TEST(Textos, NumeroDoPuzzleAcabaNaMesmaMargemDireita) {
  // Numbers of one, two and three digits, so a number placed from a fixed left edge would fail.
  for (int32_t n : {7, 107, 1}) {
    TCanvasFalso c;
    NumeroPuzzle(c, 189, n);
    auto t = c.Textos();
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].Texto, std::string("#").append(std::to_string(n)));
    EXPECT_EQ(t[0].Fonte.Height, -58);
    EXPECT_EQ(t[0].Fonte.Style, fsBold);
    EXPECT_EQ(t[0].Y, 189);
    // The right edge is 2480 − 177: the A4 width of 210 mm less a 15 mm margin, both taken from
    // the conversion cases.
    EXPECT_EQ(t[0].X + c.TextWidth(t[0].Texto), 2480 - 177) << n;
  }
}

// Each case gives the cell size in pixels, the expected counts of thin and thick lines, and the
// symbol height, which is round(cell × 0.6). For example, 148 × 0.6 = 88.8 gives 89.
struct CasoFigura {
  TSudokuTipo tipo;
  int32_t celula;
  // Each count is twice a per-direction count: 9 × 9 has 2 × 8 thin and 2 × 4 thick, 16 × 16 has 2
  // × 15 and 2 × 5, and Samurai has five times the 9 × 9 counts.
  int finas, grossas;
  int32_t alturaSimbolo;
};

void PrintTo(const CasoFigura& caso, std::ostream* os) {
  *os << NomeTipo(caso.tipo) << ", célula " << caso.celula;
}

class Figura : public ::testing::TestWithParam<CasoFigura> {};

// Line counts per kind, widths and colours of both figure styles, and that every line is a
// move-to plus a line-to lying inside one of the kind's grids (never across a Samurai hole).
TEST_P(Figura, LinhasPorTipoEEstilo) {
  const CasoFigura caso = GetParam();
  TSudokuModelo modelo(caso.tipo);
  const TSudokuPuzzle p = PuzzleFixo(modelo);
  for (bool solucao : {false, true}) {
    TCanvasFalso c;
    const int32_t esq = 50, topo = 70;
    if (solucao) {
      DesenharGrelha(c, modelo, p, esq, topo, caso.celula, true, 0.15, 0.5, corCinzaClara);
    } else {
      DesenharGrelha(c, modelo, p, esq, topo, caso.celula, false, 0.25, 0.8, corPreta);
    }
    // These are the pixel widths of those millimetre widths, as in the conversion test: 0.15 → 2,
    // 0.5 → 6, 0.25 → 3 and 0.8 → 9.
    const int32_t fina = solucao ? 2 : 3, grossa = solucao ? 6 : 9;
    const TColor corFina = solucao ? RGBCor(160, 160, 160) : corPreta;
    EXPECT_EQ(c.LinhasSoltas(), 0);
    int nFinas = 0, nGrossas = 0;
    std::set<int32_t> grossasX, grossasY;
    for (const auto& l : c.Linhas()) {
      EXPECT_TRUE(l.X1 == l.X2 || l.Y1 == l.Y2) << "linha oblíqua";
      EXPECT_EQ(l.Caneta.Style, TPenStyle::psSolid);
      // A line is classed by its pen width alone; a width that is neither thin nor thick stops the
      // case at the ASSERT.
      if (l.Caneta.Width == fina) {
        ++nFinas;
        EXPECT_EQ(l.Caneta.Color, corFina);
      } else {
        ASSERT_EQ(l.Caneta.Width, grossa);
        EXPECT_EQ(l.Caneta.Color, corPreta);
        ++nGrossas;
        // Border positions are counted in cells from the figure's corner: with cell 148, x = 50 +
        // 3 × 148 gives 3.
        if (l.X1 == l.X2) grossasX.insert((l.X1 - esq) / caso.celula);
        if (l.Y1 == l.Y2) grossasY.insert((l.Y1 - topo) / caso.celula);
      }
      // Inside one grid's square, end points included.
      bool dentro = false;
      // Both ends must lie in the same grid's square, bounds inclusive; a line whose ends fall in
      // two different grids does not count.
      const int32_t lado = modelo.N() * caso.celula;
      for (int32_t g = 0; g < modelo.NumGrelhas(); ++g) {
        const int32_t x0 = esq + modelo.OrigemColuna()[g] * caso.celula;
        const int32_t y0 = topo + modelo.OrigemLinha()[g] * caso.celula;
        auto cabe = [&](int32_t x, int32_t y) {
          return x >= x0 && x <= x0 + lado && y >= y0 && y <= y0 + lado;
        };
        dentro = dentro || (cabe(l.X1, l.Y1) && cabe(l.X2, l.Y2));
      }
      EXPECT_TRUE(dentro) << l.X1 << "," << l.Y1 << " - " << l.X2 << "," << l.Y2;
    }
    EXPECT_EQ(nFinas, caso.finas);
    EXPECT_EQ(nGrossas, caso.grossas);
    // Thick lines fall on box borders only, the outer border included.
    for (int32_t v : grossasX) EXPECT_EQ(v % modelo.LarguraCaixa(), 0) << v;
    for (int32_t v : grossasY) EXPECT_EQ(v % modelo.AlturaCaixa(), 0) << v;
    EXPECT_TRUE(grossasX.count(0) && grossasX.count(modelo.Lado()));
    EXPECT_EQ(c.Pen.Width, 1);  // left as the next routine expects
    EXPECT_EQ(c.Font.Color, corPreta);
    EXPECT_EQ(c.Font.Style, 0);
  }
}

// Every symbol is centred in its own cell, once, at round(cell x 0.6); the puzzle form shows
// only clues, the solution form every cell; thin lines come first and thick lines last.
TEST_P(Figura, SimbolosNasSuasCelulas) {
  const CasoFigura caso = GetParam();
  TSudokuModelo modelo(caso.tipo);
  const TSudokuPuzzle p = PuzzleFixo(modelo);
  for (bool solucao : {false, true}) {
    TCanvasFalso c;
    // These offsets are multiples of no cell size, so a position computed without them fails the
    // centring check.
    const int32_t esq = 11, topo = 13, cel = caso.celula;
    DesenharGrelha(c, modelo, p, esq, topo, cel, solucao, 0.25, 0.8, corPreta);
    std::set<std::pair<int32_t, int32_t>> vistas;
    size_t primeiroTexto = c.Operacoes.size(), ultimoTexto = 0;
    for (size_t i = 0; i < c.Operacoes.size(); ++i) {
      const auto& op = c.Operacoes[i];
      if (op.Tipo != TOperacaoFalsa::opTexto) continue;
      primeiroTexto = std::min(primeiroTexto, i);
      ultimoTexto = i;
      EXPECT_EQ(op.Fonte.Height, -caso.alturaSimbolo);
      EXPECT_EQ(op.Fonte.Name, "Arial");
      EXPECT_EQ(op.Pincel.Style, TBrushStyle::bsClear);
      // These are the fake canvas's metrics for one character. For cell 148, em 89 gives w 44, h
      // 102 and an x offset of (148 − 44) / 2 = 52 inside the cell.
      const int32_t em = caso.alturaSimbolo, w = em / 2, h = em * 115 / 100;
      // Row and column are recovered by undoing the centring. The ASSERTs then rebuild the
      // position from them, so any other offset fails.
      const int32_t coluna = (op.X - esq - (cel - w) / 2) / cel,
                    linha = (op.Y - topo - (cel - h) / 2) / cel;
      ASSERT_EQ(op.X, esq + coluna * cel + (cel - w) / 2) << "não centrado";
      ASSERT_EQ(op.Y, topo + linha * cel + (cel - h) / 2) << "não centrado";
      // A negative index marks a square outside the grids, a Samurai hole.
      const int32_t j = modelo.IndiceDe(linha, coluna);
      ASSERT_GE(j, 0) << "símbolo num buraco em " << linha << "," << coluna;
      EXPECT_TRUE(vistas.insert({linha, coluna}).second) << "célula desenhada duas vezes";
      const bool pista = p.Pistas[j] != 0;
      EXPECT_TRUE(solucao || pista) << "resposta na figura do puzzle";
      EXPECT_EQ(op.Texto, TextoSimbolo(modelo.Tipo(), pista ? p.Pistas[j] : p.Solucao[j]));
      EXPECT_EQ(op.Fonte.Style, solucao && pista ? fsBold : 0);
      EXPECT_EQ(op.Fonte.Color, solucao && !pista ? RGBCor(80, 80, 80) : corPreta);
    }
    // Together with the duplicate check, this means that every cell, or every clue, is drawn
    // exactly once.
    EXPECT_EQ(int32_t(vistas.size()), solucao ? modelo.NumCelulas() : p.NumPistas);
    for (size_t i = 0; i < c.Operacoes.size(); ++i) {
      if (c.Operacoes[i].Tipo != TOperacaoFalsa::opLineTo) continue;
      // Line-tos before the first symbol must have the thin width 3, and those after the last
      // symbol the thick width 9. So thin lines, symbols and thick lines come in that order.
      if (i < primeiroTexto) {
        EXPECT_EQ(c.Operacoes[i].Caneta.Width, 3) << "grossa antes dos símbolos";
      }
      if (i > ultimoTexto) {
        EXPECT_EQ(c.Operacoes[i].Caneta.Width, 9) << "fina depois dos símbolos";
      }
    }
  }
}

// Test names such as "Samurai_68" (the default would number the cases).
std::string NomeCasoFigura(const ::testing::TestParamInfo<CasoFigura>& info) {
  // The array is indexed by the enum's value, so its order must follow stNormal, stHexa,
  // stSamurai.
  static const char* const tipos[] = {"Normal", "Hexa", "Samurai"};
  return std::string(tipos[info.param.tipo]) + "_" + std::to_string(info.param.celula);
}

INSTANTIATE_TEST_SUITE_P(Tipos, Figura,
                         ::testing::Values(CasoFigura{stNormal, 148, 16, 8, 89},
                                           CasoFigura{stNormal, 101, 16, 8, 61},
                                           CasoFigura{stHexa, 62, 30, 10, 37},
                                           CasoFigura{stHexa, 132, 30, 10, 79},
                                           CasoFigura{stSamurai, 68, 80, 40, 41},
                                           CasoFigura{stSamurai, 101, 80, 40, 61}),
                         NomeCasoFigura);

TEST(Figura, HexaMostraLetrasComOEstiloDaSolucao) {
  TSudokuModelo modelo(stHexa);
  TSudokuPuzzle p;
  p.Tipo = stHexa;
  p.Pistas.assign(256, 0);
  p.Solucao.assign(256, 0);
  // Code 10 is a clue and 16 an answer: in the solution form the clue prints bold black and the
  // answer prints regular in grey 80.
  p.Pistas[0] = p.Solucao[0] = 10;  // a clue
  p.Solucao[255] = 16;              // an answer
  TCanvasFalso figuraSolucao, figuraPuzzle;
  DesenharGrelha(figuraSolucao, modelo, p, 0, 0, 62, true, 0.15, 0.5, corCinzaClara);
  DesenharGrelha(figuraPuzzle, modelo, p, 0, 0, 62, false, 0.25, 0.8, corPreta);
  auto t = figuraSolucao.Textos();
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].Texto, "A");
  EXPECT_EQ(t[0].Fonte.Style, fsBold);
  EXPECT_EQ(t[0].Fonte.Color, corPreta);
  EXPECT_EQ(t[1].Texto, "G");
  EXPECT_EQ(t[1].Fonte.Style, 0);
  EXPECT_EQ(t[1].Fonte.Color, RGBCor(80, 80, 80));
  // The puzzle form leaves the answer's cell empty although the record carries it.
  ASSERT_EQ(figuraPuzzle.Textos().size(), 1u);
  EXPECT_EQ(figuraPuzzle.Textos()[0].Texto, "A");
}

TEST(Figura, SamuraiOcupaVinteEUmaCelulasDeLado) {
  TSudokuModelo modelo(stSamurai);
  TCanvasFalso c;
  // The corner is at 100,200 and the cell is 68, so the lines must span 21 × 68 = 1428 pixels each
  // way.
  DesenharGrelha(c, modelo, PuzzleFixo(modelo), 100, 200, 68, true, 0.15, 0.5, corCinzaClara);
  int32_t minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
  for (const auto& l : c.Linhas()) {
    minX = std::min({minX, l.X1, l.X2});
    maxX = std::max({maxX, l.X1, l.X2});
    minY = std::min({minY, l.Y1, l.Y2});
    maxY = std::max({maxY, l.Y1, l.Y2});
  }
  EXPECT_EQ(minX, 100);
  EXPECT_EQ(minY, 200);
  EXPECT_EQ(maxX - minX, 21 * 68);
  EXPECT_EQ(maxY - minY, 21 * 68);
  // 441 squares, 72 of them holes: 369 symbols.
  EXPECT_EQ(c.Textos().size(), 369u);
}

}  // namespace
