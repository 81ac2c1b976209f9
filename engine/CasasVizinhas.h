#pragma once
// The houses meeting each house in two cells or more, as locked candidates use them: built once
// from the geometry and shared by the solver and the explainer, so both read the same table.

#include <cstdint>
#include <vector>

#include "engine/SudokuModelo.h"

class TCasasVizinhas {
 public:
  // A house meeting house h: the positions of h they share and its cells outside h.
  struct TVizinha {
    int32_t Casa;
    uint32_t Partilhadas;
    int32_t InicioFora, FimFora;  // Fora[InicioFora .. FimFora)
  };

  explicit TCasasVizinhas(const TSudokuModelo& AModelo);

  // House h: Lista[Inicio[h] .. Inicio[h + 1]), by ascending house number.
  std::vector<int32_t> Inicio;
  std::vector<TVizinha> Lista;
  std::vector<int32_t> Fora;
};
