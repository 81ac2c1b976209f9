/*
 * Splits a progressive batch into four level blocks and builds the default file name from the
 * level and kind codes.
 */
#include "puzzles/RegrasLote.h"

#include "puzzles/CodigosLote.h"

int32_t NivelProgressivo(int32_t posicao, int32_t quantidade) {
  const int32_t q = quantidade / 4;
  const int32_t r = quantidade % 4;
  int32_t soma = 0;
  for (int32_t i = 1; i <= 4; ++i) {
    // Block i gets q puzzles, plus one while i <= r. For quantidade 10, q = 2 and r = 2, so the
    // blocks are 3, 3, 2, 2; posicao 6 misses soma 3 and 6 and lands in level 3 at soma 8.
    soma += q + (i <= r ? 1 : 0);
    if (posicao < soma) return i;
  }
  // With quantidade >= 0, only positions at or past quantidade get here, and they take level 4.
  return 4;
}

std::string NomeFicheiroPadrao(TEscolhaNivel escolha, TSudokuTipo tipo, int32_t quantidade) {
  return "Sudoku_" + CodigoDoNivel(escolha).CodigoFicheiro + "_" +
         CodigoDoTipo(tipo).CodigoFicheiro + "_" + std::to_string(quantidade);
}
