// The rules that name a batch and split a progressive one, shared by the export run, the
// command line and the booklets of given puzzles.
#pragma once

#include <cstdint>
#include <string>

#include "engine/SudokuModelo.h"
#include "puzzles/EscolhaLote.h"

// The least quantity of a progressive batch: one puzzle per level.
constexpr int32_t kMinimoProgressivo = 4;

// Level (1-4) of the puzzle at 0-based posicao in a progressive batch of quantidade puzzles:
// four consecutive blocks, the earlier levels taking the remainder.
int32_t NivelProgressivo(int32_t posicao, int32_t quantidade);

// "Sudoku_<nível>_<tipo>_<quantidade>", without extension, e.g. "Sudoku_P_9x9_40".
std::string NomeFicheiroPadrao(TEscolhaNivel escolha, TSudokuTipo tipo, int32_t quantidade);
