/*
 * Turns the user's level choice into a batch's least size and each puzzle's level.
 */
#include "puzzles/EscolhaLote.h"

#include "puzzles/RegrasLote.h"

int32_t QuantidadeMinima(TEscolhaNivel escolha) {
  return escolha == TEscolhaNivel::Progressivo ? kMinimoProgressivo : 1;
}

int32_t NivelDoPuzzle(TEscolhaNivel escolha, int32_t posicao, int32_t quantidade) {
  if (escolha == TEscolhaNivel::Progressivo) return NivelProgressivo(posicao, quantidade);
  // A fixed choice carries its level as its value.
  return static_cast<int32_t>(escolha);
}
