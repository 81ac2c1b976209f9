/*
 * Builds a batch's count phrases in the reader's language, with the singular or plural form chosen
 * by the count itself.
 */
#include "puzzles/ContagemLote.h"

#include <algorithm>

#include "platform/Idioma.h"

std::string ContagemPuzzles(int32_t quantidade) {
  // A negative quantity reads as "0 puzzles".
  const auto n = static_cast<unsigned long>(std::max(quantidade, 0));
  return Preencher(TrN("%1 puzzle", "%1 puzzles", n), {std::to_string(n)});
}

std::string ContagemFalhas(int32_t falhados) {
  if (falhados <= 0) return std::string();
  const auto n = static_cast<unsigned long>(falhados);
  return " (" + Preencher(TrN("%1 falhou", "%1 falharam", n), {std::to_string(n)}) + ")";
}
