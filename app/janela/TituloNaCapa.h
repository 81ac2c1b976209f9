// Whether a title goes on the cover whole: the cover's own code (TituloCapa) lays it out on a
// canvas that only measures, with the fonts the booklet uses, and what it would print is
// compared with the title. A title too long for its three lines ends in "…" on the cover; the
// window says so before a batch is made.
#pragma once

#include <string>

#include "puzzles/EscolhaLote.h"

// On papel's cover, which is narrower on the small papers.
bool TituloCabeNaCapa(const std::string& titulo, TPapel papel = TPapel::A4);
