/*
 * Builds the neighbour table once per model: for each house in turn, every other house sharing two
 * or more of its cells is appended to Lista with a mask of the shared positions, and that house's
 * cells outside it are appended to Fora.
 */
#include "engine/CasasVizinhas.h"

#include <bit>

TCasasVizinhas::TCasasVizinhas(const TSudokuModelo& AModelo) {
  const auto& casas = AModelo.Casas();
  const int32_t numCasas = static_cast<int32_t>(casas.size());
  const int32_t n = AModelo.N();
  for (int32_t h = 0; h < numCasas; ++h) {
    Inicio.push_back(static_cast<int32_t>(Lista.size()));
    for (int32_t h2 = 0; h2 < numCasas; ++h2) {
      if (h2 == h) continue;
      uint32_t partilhadas = 0;
      // Bit p marks position p of h as also in h2.
      for (int32_t p = 0; p < n; ++p)
        if (AModelo.CelulaEmCasa(casas[h][p], h2)) partilhadas |= 1u << p;
      if (std::popcount(partilhadas) < 2) continue;
      TVizinha viz{h2, partilhadas, static_cast<int32_t>(Fora.size()), 0};
      for (int32_t c : casas[h2])
        if (!AModelo.CelulaEmCasa(c, h)) Fora.push_back(c);
      viz.FimFora = static_cast<int32_t>(Fora.size());
      Lista.push_back(viz);
    }
  }
  // Closing bound, so Inicio[h + 1] exists for the last house too.
  Inicio.push_back(static_cast<int32_t>(Lista.size()));
}
