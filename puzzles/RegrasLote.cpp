#include "puzzles/RegrasLote.h"

namespace {

const char* CodigoNivel(int32_t escolhaNivel) {
  switch (escolhaNivel) {
    case 1: return "M";
    case 2: return "D";
    case 3: return "MD";
    case 4: return "P";
    default: return "F";
  }
}

const char* CodigoTipo(TSudokuTipo tipo) {
  switch (tipo) {
    case stHexa: return "16x16";
    case stSamurai: return "Samurai";
    default: return "9x9";
  }
}

}  // namespace

int32_t NivelProgressivo(int32_t posicao, int32_t quantidade) {
  const int32_t q = quantidade / 4;
  const int32_t r = quantidade % 4;
  int32_t soma = 0;
  for (int32_t i = 1; i <= 4; ++i) {
    soma += q + (i <= r ? 1 : 0);
    if (posicao < soma) return i;
  }
  return 4;
}

std::string NomeFicheiroPadrao(int32_t escolhaNivel, TSudokuTipo tipo, int32_t quantidade) {
  return std::string("Sudoku_") + CodigoNivel(escolhaNivel) + "_" + CodigoTipo(tipo) + "_" +
         std::to_string(quantidade);
}
