// Puzzles a page: the choices of each kind of puzzle and what each paper holds. Both front ends
// and the booklet writer ask here, so a choice is refused in the same words everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SudokuModelo.h"
#include "puzzles/EscolhaLote.h"

// Two 9 x 9 a page, one Hexa or Samurai.
int32_t PorPaginaPadrao(TSudokuTipo tipo);
// porPagina, or the kind's default for 0.
int32_t PorPaginaEfetivo(TSudokuTipo tipo, int32_t porPagina);
// Every count the command line accepts, whatever the kind: 1, 2, 4, 6.
const std::vector<int32_t>& PorPaginaAceites();
// The counts the kind allows on the paper, ascending: 9 x 9 1, 2, 4 or 6 and Hexa or Samurai 1
// or 2; A5 and 6 x 9 hold at most two 9 x 9 and one Hexa or Samurai.
std::vector<int32_t> PorPaginaPossiveis(TSudokuTipo tipo, TPapel papel);
// Empty when porPagina (0: the default) fits; else the sentence saying what fits, in the current
// language, e.g. "em papel A5, o tipo hexa admite 1 puzzle por página, não 2."
std::string ErroPorPagina(TSudokuTipo tipo, TPapel papel, int32_t porPagina);
