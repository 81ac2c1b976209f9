// The rules that name a batch and split a progressive one, shared by the export run, the
// command line and the booklets of given puzzles.
#pragma once

#include <cstdint>
#include <string>

#include "engine/SudokuModelo.h"
#include "puzzles/EscolhaLote.h"

// The least quantity of a progressive batch: one puzzle per level.
constexpr int32_t kMinimoProgressivo = 4;

// The most puzzles of a booklet, and of a run that writes only the text form. Positions in
// such a run stay well inside int32_t; seeds are base + position + 1, wrapping at 2^64.
constexpr int32_t kMaximoCaderno = 100;
constexpr int32_t kMaximoTexto = 1000000000;

// Level (1-4) of the puzzle at 0-based posicao in a progressive batch of quantidade puzzles:
// four consecutive blocks of quantidade / 4, the earlier levels taking one more each while the
// remainder lasts; the same rule for a booklet and for a text run of any length.
int32_t NivelProgressivo(int32_t posicao, int32_t quantidade);

// "Sudoku_<nível>_<tipo>_<quantidade>", without extension, e.g. "Sudoku_P_9x9_40".
std::string NomeFicheiroPadrao(TEscolhaNivel escolha, TSudokuTipo tipo, int32_t quantidade);
