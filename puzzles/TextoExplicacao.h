// The text form of an explanation, as --explicar writes it: a header line for the puzzle, then
// one line per step, then a blank line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SudokuExplicador.h"
#include "engine/SudokuModelo.h"

// "#\t<linha>\t<pistas: "." or the symbol per cell>\t<nível>\t<pontuação>\n", then per step
// "<n>\t<pontuação>\t<técnica>\t<efeitos>\t<razão>\n" (effects "r4c7=5 r1c2<>3"), then "\n".
// nivel is the puzzle's level (0 without a unique solution, and then no steps are written).
std::string TextoExplicacao(const TSudokuModelo& modelo, int64_t linha,
                            const std::vector<uint8_t>& pistas, int32_t nivel,
                            const TExplicacao& explicacao);
