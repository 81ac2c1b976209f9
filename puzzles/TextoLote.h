// The text form of a batch: one line per puzzle, tab-separated: number in the booklet, level,
// seed, clues, solution. One character per cell: "." empty, "1"-"9", then "A"-"G" for 10-16.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SudokuGerador.h"

char SimboloTexto(uint8_t valor);
std::string CelulasTexto(const std::vector<uint8_t>& valores);
std::string LinhaTexto(int numero, const TSudokuPuzzle& puzzle);  // ends with '\n'
