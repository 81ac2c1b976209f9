// The hidden singles of one house on candidate masks (bit v for value v), shared by the exact
// counter and the large kinds' clue removal, whose searches both settle them before branching.
#pragma once

#include <bit>
#include <cstdint>

// Places, through colocar(celula, valor), every value of the house's n cells that has one cell
// left. False when a value has no place left in the house (neither placed nor a candidate) or
// its only cell cannot take it; colocou becomes true once anything is placed.
template <class TColocar>
inline bool SinglesEscondidosNaCasa(const int32_t* cel, int32_t n, uint32_t todos,
                                    const uint32_t* cand, const uint8_t* val, TColocar&& colocar,
                                    bool& colocou) {
  uint32_t uma = 0, duas = 0, postos = 0;
  for (int32_t p = 0; p < n; ++p) {
    const uint32_t m = cand[cel[p]];
    duas |= uma & m;
    uma |= m;
    postos |= 1u << val[cel[p]];
  }
  if (((uma | postos) & todos) != todos) return false;
  for (uint32_t unicos = uma & ~duas; unicos != 0; unicos &= unicos - 1) {
    const int32_t v = std::countr_zero(unicos);
    int32_t p = 0;
    while (p < n && (cand[cel[p]] & (1u << v)) == 0) ++p;
    // Its only cell took another value of this house a moment ago.
    if (p == n || !colocar(cel[p], v)) return false;
    colocou = true;
  }
  return true;
}
