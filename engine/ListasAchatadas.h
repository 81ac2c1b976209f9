// A model's lists of lists (the pairs of each cell, the houses of each cell) as one array with
// the start of each list, the form the searches read in their inner loops.
#pragma once

#include <cstdint>
#include <vector>

// Appends every list to lista and its start to inicio, then the end of the last one, so list i
// is lista[inicio[i] .. inicio[i + 1]).
inline void AchatarListas(const std::vector<std::vector<int32_t>>& listas,
                          std::vector<int32_t>& inicio, std::vector<int32_t>& lista) {
  for (const auto& l : listas) {
    inicio.push_back(static_cast<int32_t>(lista.size()));
    lista.insert(lista.end(), l.begin(), l.end());
  }
  inicio.push_back(static_cast<int32_t>(lista.size()));
}
