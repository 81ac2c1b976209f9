// Which characters of a title print as boxes, as the front ends report them.
#include "booklet/CaracteresSemFonte.h"

#include <gtest/gtest.h>

namespace {

TEST(CaracteresSemFonte, SoOsQueNenhumaFonteMostra) {
  const struct {
    std::string titulo, lista;
  } casos[] = {
      {"Férias de Verão — 9 × 9", ""},
      // Hebrew in the cover's font; Arabic, arrows, check mark and snowman in the fallback.
      {"שלום مرحبا ⇄ ↻ ✓ ☃", ""},
      {"Cafe\u0301", ""},  // composed before it is drawn
      // Each missing character once, in order, with its code point.
      {"一 fim 🙂 一 🙂", "一 (U+4E00), 🙂 (U+1F642)"},
      {"\u202Bשלום\u202C", ""},  // direction controls are never drawn
  };
  for (const auto& caso : casos)
    EXPECT_EQ(CaracteresSemFonte(caso.titulo), caso.lista) << caso.titulo;
  EXPECT_EQ(AvisoCaracteresSemFonte("Sudoku"), "");
  EXPECT_EQ(AvisoCaracteresSemFonte("Sudoku 🙂"),
            "o título tem caracteres que nenhuma fonte instalada pode mostrar: 🙂 (U+1F642)");
}

}  // namespace
