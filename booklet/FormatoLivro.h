// How a booklet is printed, beside what it holds: the paper, the puzzles a page and the base seed
// that made its puzzles.
#pragma once

#include <cstdint>
#include <optional>

#include "puzzles/EscolhaLote.h"

struct TFormatoLivro {
  TPapel Papel = TPapel::A4;
  int32_t PorPagina = 0;            // 0: the kind's default (PorPaginaPadrao)
  std::optional<uint64_t> Semente;  // printed on the solutions divider; none for given puzzles
  bool Pistas = false;              // a "Pistas" section after the solutions
};
