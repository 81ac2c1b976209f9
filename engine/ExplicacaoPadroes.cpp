// The explainer's level 5: named patterns beyond the logical solver's techniques.
#include <bit>

#include "engine/SudokuExplicador.h"

bool TSudokuExplicador::Nivel5(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  return Peixe(G, 4, P);
}
