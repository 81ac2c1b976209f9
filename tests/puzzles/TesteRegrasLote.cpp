// The progressive split: four consecutive blocks, Fácil to Muito Difícil, of quantidade / 4
// each, the first levels taking one more while the remainder lasts, for a booklet and for a
// text run of any length alike.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "puzzles/RegrasLote.h"

namespace {

// Puzzles per level over the whole batch, checking on the way that the levels only go up.
std::array<int32_t, 4> Contagens(int32_t quantidade) {
  std::array<int32_t, 4> n{};
  int32_t anterior = 1;
  for (int32_t p = 0; p < quantidade; ++p) {
    const int32_t nivel = NivelProgressivo(p, quantidade);
    EXPECT_GE(nivel, anterior) << "posição " << p << " de " << quantidade;
    EXPECT_LE(nivel, 4);
    anterior = nivel;
    ++n[static_cast<size_t>(nivel - 1)];
  }
  return n;
}

}  // namespace

TEST(RegrasLote, ProgressivoDivideEmQuatroBlocosParaQualquerQuantidade) {
  const struct {
    int32_t quantidade;
    std::array<int32_t, 4> porNivel;
  } casos[] = {
      {4, {1, 1, 1, 1}},
      {5, {2, 1, 1, 1}},
      {7, {2, 2, 2, 1}},
      {10, {3, 3, 2, 2}},
      {40, {10, 10, 10, 10}},
      {99, {25, 25, 25, 24}},
      {100, {25, 25, 25, 25}},
      {1000, {250, 250, 250, 250}},
      {1001, {251, 250, 250, 250}},
      {1003, {251, 251, 251, 250}},
      {100000, {25000, 25000, 25000, 25000}},
      {100002, {25001, 25001, 25000, 25000}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.quantidade);
    EXPECT_EQ(Contagens(c.quantidade), c.porNivel);
  }
}

// The largest text run: positions near the end stay exact (no overflow in the block sums).
TEST(RegrasLote, ProgressivoNoMaiorLote) {
  const int32_t q = kMaximoTexto + 3;  // 1000000003: blocks of 250000001 and one of 250000000
  EXPECT_EQ(NivelProgressivo(0, q), 1);
  EXPECT_EQ(NivelProgressivo(250000000, q), 1);
  EXPECT_EQ(NivelProgressivo(250000001, q), 2);
  EXPECT_EQ(NivelProgressivo(750000002, q), 3);
  EXPECT_EQ(NivelProgressivo(750000003, q), 4);
  EXPECT_EQ(NivelProgressivo(q - 1, q), 4);
}
