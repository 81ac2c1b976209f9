/*
 * Checks that the board model builds the right geometry for each of the three kinds. A
 * parameterized test compares the counts and cross-checks the tables against each other: square to
 * cell index, cell to row and column, houses, houses per cell, peer lists, the peer matrix and the
 * mirror. The single tests pin exact indices and houses, mostly for the Samurai numbering, where
 * five 9 x 9 grids share corner boxes. Each model is built from a kind alone and is only read
 * afterwards, so the tests do not depend on their order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/SudokuModelo.h"

namespace {

using V = std::vector<int32_t>;

// Inclusive range with a step, e.g. Sequencia(0, 72, 9) gives 0, 9, ..., 72, nine values. APasso
// must be positive or the loop never ends.
V Sequencia(int32_t ADe, int32_t AAte, int32_t APasso = 1) {
  V v;
  for (int32_t i = ADe; i <= AAte; i += APasso) v.push_back(i);
  return v;
}

// Expected values for one kind. Buracos is the number of squares in the Lado x Lado square that
// hold no cell. NumParesPossiveis is the set of peer counts a cell may have, because Samurai cells
// in shared boxes have more peers.
struct TParametros {
  TSudokuTipo Tipo;
  int32_t N, AlturaCaixa, Lado, NumCelulas, NumGrelhas, NumCasas, Buracos;
  uint32_t Todos;
  std::set<size_t> NumParesPossiveis;
};

class ParametrosDoTipo : public testing::TestWithParam<TParametros> {};

TEST_P(ParametrosDoTipo, ContagensETabelas) {
  const TParametros& p = GetParam();
  const TSudokuModelo m(p.Tipo);
  EXPECT_EQ(m.Tipo(), p.Tipo);
  EXPECT_EQ(m.N(), p.N);
  EXPECT_EQ(m.AlturaCaixa(), p.AlturaCaixa);
  EXPECT_EQ(m.LarguraCaixa(), p.AlturaCaixa);
  EXPECT_EQ(m.Lado(), p.Lado);
  EXPECT_EQ(m.NumCelulas(), p.NumCelulas);
  EXPECT_EQ(m.NumGrelhas(), p.NumGrelhas);
  EXPECT_EQ(static_cast<int32_t>(m.Casas().size()), p.NumCasas);
  EXPECT_EQ(m.Todos(), p.Todos);
  // These are asserts because the loops below index CelLinha and CelColuna by cell, and a short
  // table would be read out of range.
  ASSERT_EQ(static_cast<int32_t>(m.CelLinha().size()), p.NumCelulas);
  ASSERT_EQ(static_cast<int32_t>(m.CelColuna().size()), p.NumCelulas);

  // Every square is a hole or exactly the cell whose position it records.
  int32_t buracos = 0;
  for (int32_t l = 0; l < m.Lado(); ++l)
    for (int32_t c = 0; c < m.Lado(); ++c) {
      const int32_t x = m.IndiceDe(l, c);
      if (x < 0) {
        ++buracos;
        continue;
      }
      EXPECT_EQ(m.CelLinha()[x], l);
      EXPECT_EQ(m.CelColuna()[x], c);
    }
  // For Samurai, 21 x 21 = 441 squares minus 369 cells gives 72 holes; Normal and Hexa fill their
  // whole square.
  EXPECT_EQ(buracos, p.Buracos);

  // Houses: N distinct cells each; CasasDe ascending and consistent with Casas.
  for (int32_t h = 0; h < static_cast<int32_t>(m.Casas().size()); ++h) {
    const auto& casa = m.Casas()[h];
    ASSERT_EQ(static_cast<int32_t>(casa.size()), p.N);
    EXPECT_EQ(std::set<int32_t>(casa.begin(), casa.end()).size(), casa.size());
    for (int32_t c : casa) EXPECT_TRUE(m.CelulaEmCasa(c, h));
  }
  for (int32_t x = 0; x < m.NumCelulas(); ++x) {
    const auto& de = m.CasasDe()[x];
    // Each house listed for x must really contain x, which ties CasasDe back to Casas.
    EXPECT_TRUE(std::is_sorted(de.begin(), de.end()));
    for (int32_t h : de)
      EXPECT_NE(std::find(m.Casas()[h].begin(), m.Casas()[h].end(), x), m.Casas()[h].end());
  }

  // Peers: each once, never the cell itself, matching the peer matrix both ways.
  for (int32_t x = 0; x < m.NumCelulas(); ++x) {
    const auto& pares = m.Pares()[x];
    // Peers are the box plus the row and column cells outside it. Normal has 8 + 6 + 6 = 20 and
    // Hexa 15 + 12 + 12 = 39. A Samurai cell in a shared box also gets the centre's row and
    // column, so it has 20 + 6 + 6 = 32.
    EXPECT_EQ(p.NumParesPossiveis.count(pares.size()), 1u)
        << "cell " << x << " has " << pares.size();
    EXPECT_EQ(std::set<int32_t>(pares.begin(), pares.end()).size(), pares.size());
    EXPECT_FALSE(m.SaoPares(x, x));
    int32_t nPares = 0;
    for (int32_t y = 0; y < m.NumCelulas(); ++y) {
      // SaoPares must be symmetric, and the number of true entries in a row must equal the length
      // of the Pares list.
      EXPECT_EQ(m.SaoPares(x, y), m.SaoPares(y, x));
      if (m.SaoPares(x, y)) ++nPares;
    }
    EXPECT_EQ(nPares, static_cast<int32_t>(pares.size()));
    for (int32_t y : pares) EXPECT_TRUE(m.SaoPares(x, y));
  }

  // Mirror: an involution that is the 180-degree rotation.
  for (int32_t x = 0; x < m.NumCelulas(); ++x) {
    const int32_t y = m.Simetrica()[x];
    ASSERT_GE(y, 0);
    EXPECT_EQ(m.Simetrica()[y], x);
    // Rotation is checked through rows: row l maps to row Lado - 1 - l, e.g. row 0 to row 20 in
    // Samurai.
    EXPECT_EQ(m.CelLinha()[y], m.Lado() - 1 - m.CelLinha()[x]);
  }
}

std::string NomeDoTipo(const testing::TestParamInfo<TParametros>& AInfo) {
  // The array is indexed by the kind's numeric value, so each instantiated kind must have a value
  // from 0 to 2.
  static const char* const nomes[] = {"Normal", "Hexa", "Samurai"};
  return nomes[AInfo.param.Tipo];
}

INSTANTIATE_TEST_SUITE_P(
    Tipos, ParametrosDoTipo,
    testing::Values(TParametros{stNormal, 9, 3, 9, 81, 1, 27, 0, 0x3FE, {20}},
                    TParametros{stHexa, 16, 4, 16, 256, 1, 48, 0, 0x1FFFE, {39}},
                    TParametros{stSamurai, 9, 3, 21, 369, 5, 131, 72, 0x3FE, {20, 32}}),
    NomeDoTipo);

TEST(Modelo, QualquerOutroTipoEhSamurai) {
  // 7 is none of the three kinds, so it takes the fallback.
  const TSudokuModelo m(static_cast<TSudokuTipo>(7));
  EXPECT_EQ(m.Tipo(), stSamurai);
  EXPECT_EQ(m.NumCelulas(), 369);
}

TEST(Modelo, IndiceDeForaEBuracos) {
  const TSudokuModelo normal(stNormal);
  EXPECT_EQ(normal.IndiceDe(-1, 0), -1);
  EXPECT_EQ(normal.IndiceDe(0, 9), -1);
  EXPECT_EQ(normal.IndiceDe(9, 0), -1);
  // A Normal index is row * 9 + column, so 4 * 9 + 5 = 41.
  EXPECT_EQ(normal.IndiceDe(4, 5), 41);
  const TSudokuModelo hexa(stHexa);
  EXPECT_EQ(hexa.IndiceDe(3, 7), 3 * 16 + 7);
  EXPECT_EQ(hexa.IndiceDe(0, 16), -1);

  const TSudokuModelo s(stSamurai);
  // (0, 9) lies in the gap between the two top grids and (10, 0) in the gap between the left
  // grids, so both are holes.
  EXPECT_EQ(s.IndiceDe(0, 9), -1);
  EXPECT_EQ(s.IndiceDe(10, 0), -1);
  EXPECT_EQ(s.IndiceDe(20, 11), -1);
  EXPECT_EQ(s.IndiceDe(6, 6), 60);
  // (6, 9) is the centre's first square that no outer grid owns. (20, 20) is the last cell of grid
  // 3: 243 + 8 * 9 + 8 = 323.
  EXPECT_EQ(s.IndiceDe(6, 9), 324);
  EXPECT_EQ(s.IndiceDe(20, 20), 323);
  EXPECT_EQ(s.IndiceDe(0, 21), -1);
}

TEST(Modelo, NumeracaoSamurai) {
  const TSudokuModelo s(stSamurai);
  // Outer grids in row-major blocks of 81, then the centre's own squares.
  EXPECT_EQ(s.IndiceDe(0, 12), 81);
  // The numbers 81, 162 and 243 are the first cells of grids 1, 2 and 3.
  EXPECT_EQ(s.IndiceDe(12, 0), 162);
  EXPECT_EQ(s.IndiceDe(12, 12), 243);
  // From 324 the centre's own squares run row by row: three per row in rows 6-8 and 12-14, and all
  // nine in rows 9-11. That makes 9 + 27 + 9 = 45 squares, ending at 368.
  EXPECT_EQ(s.IndiceDe(8, 11), 332);
  EXPECT_EQ(s.IndiceDe(9, 6), 333);
  EXPECT_EQ(s.IndiceDe(11, 14), 359);
  EXPECT_EQ(s.IndiceDe(12, 9), 360);
  EXPECT_EQ(s.IndiceDe(14, 11), 368);
  // Shared corner boxes keep the outer grid's numbers.
  EXPECT_EQ(s.IndiceDe(6, 14), 81 + 6 * 9 + 2);
  EXPECT_EQ(s.IndiceDe(14, 6), 162 + 2 * 9 + 6);
}

TEST(Modelo, CasasNormal) {
  const TSudokuModelo m(stNormal);
  // In Normal the houses alternate, with house 2i being row i and house 2i + 1 being column i, so
  // Casas[17] is column 8. Boxes start at 18, which matches the even and odd indices checked on
  // LinhasGrelha and ColunasGrelha.
  EXPECT_EQ(m.Casas()[0], Sequencia(0, 8));
  EXPECT_EQ(m.Casas()[1], Sequencia(0, 72, 9));
  EXPECT_EQ(m.Casas()[17], Sequencia(8, 80, 9));
  EXPECT_EQ(m.Casas()[18], (V{0, 1, 2, 9, 10, 11, 18, 19, 20}));
  EXPECT_EQ(m.Casas()[26], (V{60, 61, 62, 69, 70, 71, 78, 79, 80}));
  // Cell 0 is in row 0 (house 0), column 0 (house 1) and box 0 (house 18).
  EXPECT_EQ(m.CasasDe()[0], (V{0, 1, 18}));
  EXPECT_EQ(m.CasasDe()[80], (V{16, 17, 26}));
  // Peers come in this order: row, then column, then the box cells not already listed.
  EXPECT_EQ(m.Pares()[0],
            (V{1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 27, 36, 45, 54, 63, 72, 10, 11, 19, 20}));
  EXPECT_EQ(m.LinhasGrelha()[0], Sequencia(0, 16, 2));
  EXPECT_EQ(m.ColunasGrelha()[0], Sequencia(1, 17, 2));
}

TEST(Modelo, CasasHexa) {
  const TSudokuModelo m(stHexa);
  // Column 15 is house 2 * 15 + 1 = 31, and boxes start at 32.
  EXPECT_EQ(m.Casas()[31], Sequencia(15, 255, 16));
  EXPECT_EQ(m.Casas()[32], (V{0, 1, 2, 3, 16, 17, 18, 19, 32, 33, 34, 35, 48, 49, 50, 51}));
  EXPECT_EQ(m.Casas()[37][0], 4 * 16 + 4);  // box row 1, box column 1
  // Cell 255 is in row 15 (house 30), column 15 (house 31) and box 15 (house 32 + 15 = 47).
  EXPECT_EQ(m.CasasDe()[255], (V{30, 31, 47}));
}

TEST(Modelo, CasasSamurai) {
  const TSudokuModelo s(stSamurai);
  // Cell 60 is grid 0's (6, 6). It is in grid 0's row 6, column 6 and last box (12, 13 and 26),
  // and in the centre's row 0 and column 0 (108 and 109, since the centre's houses start at 4 x
  // 27).
  EXPECT_EQ(s.CasasDe()[60], (V{12, 13, 26, 108, 109}));
  EXPECT_EQ(s.Pares()[60].size(), 32u);
  EXPECT_EQ(s.LinhasGrelha()[4], Sequencia(108, 124, 2));
  EXPECT_EQ(s.ColunasGrelha()[4], Sequencia(109, 125, 2));
  EXPECT_EQ(s.LinhasGrelha()[3], Sequencia(81, 97, 2));
  // Shared boxes appear once, in the outer grids; the centre owns its five others.
  EXPECT_EQ(s.Casas()[26][0], s.IndiceDe(6, 6));
  EXPECT_EQ(s.Casas()[51][0], s.IndiceDe(6, 12));
  EXPECT_EQ(s.Casas()[74][0], s.IndiceDe(12, 6));
  EXPECT_EQ(s.Casas()[99][0], s.IndiceDe(12, 12));
  EXPECT_EQ(s.Casas()[126][0], s.IndiceDe(6, 9));
  EXPECT_EQ(s.Casas()[127][0], s.IndiceDe(9, 6));
  EXPECT_EQ(s.Casas()[128][0], s.IndiceDe(9, 9));
  EXPECT_EQ(s.Casas()[129][0], s.IndiceDe(9, 12));
  EXPECT_EQ(s.Casas()[130][0], s.IndiceDe(12, 9));
  // The centre's row 0 runs through grid 0's row 6, columns 6-8 (60-62), then its own squares
  // 324-326, then grid 1's row 6, columns 0-2.
  EXPECT_EQ(s.Casas()[108], (V{60, 61, 62, 324, 325, 326, 81 + 54, 81 + 55, 81 + 56}));
  // Row 6 of grid 0 and row 0 of the centre overlap but stay two houses.
  EXPECT_TRUE(s.CelulaEmCasa(60, 12));
  EXPECT_TRUE(s.CelulaEmCasa(60, 108));
  // House 131 is one past the last house and -1 is negative; both give false.
  EXPECT_FALSE(s.CelulaEmCasa(0, 108));
  EXPECT_FALSE(s.CelulaEmCasa(0, 131));
  EXPECT_FALSE(s.CelulaEmCasa(0, -1));
  EXPECT_EQ(s.Pares()[0].size(), 20u);
}

TEST(Modelo, Simetrica) {
  const TSudokuModelo n(stNormal), h(stHexa), s(stSamurai);
  // Normal mirrors x to 80 - x, so the middle cell 40 is fixed. Samurai's 346 is the centre's (10,
  // 10), the middle of the 21 x 21 square. Hexa's even side leaves no middle square.
  EXPECT_EQ(n.Simetrica()[0], 80);
  EXPECT_EQ(n.Simetrica()[40], 40);
  EXPECT_EQ(s.Simetrica()[0], 323);
  EXPECT_EQ(s.Simetrica()[346], 346);
  EXPECT_EQ(s.Simetrica()[324], s.IndiceDe(14, 11));
  // Only those two cells are their own mirror; Hexa has none.
  int32_t fixas = 0;
  for (const TSudokuModelo* m : {&n, &h, &s})
    for (int32_t x = 0; x < m->NumCelulas(); ++x) fixas += m->Simetrica()[x] == x;
  EXPECT_EQ(fixas, 2);
}

TEST(Modelo, NomeTipo) {
  EXPECT_EQ(NomeTipo(stNormal), "9 x 9");
  EXPECT_EQ(NomeTipo(stHexa), "16 x 16");
  EXPECT_EQ(NomeTipo(stSamurai), "Samurai");
}

}  // namespace
