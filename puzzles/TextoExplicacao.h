// The text form of an explanation, as --explicar writes it: a header line for the puzzle, then
// one line per step, then a blank line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SudokuExplicador.h"
#include "engine/SudokuModelo.h"
#include "engine/TecnicasExplicacao.h"

// "#\t<linha>\t<pistas: "." or the symbol per cell>\t<nível>\t<pontuação>\n", then per step
// "<n>\t<pontuação>\t<técnica>\t<efeitos>\t<razão>\n" (effects "r4c7=5 r1c2<>3"), then "\n".
// nivel is the puzzle's level (0 without a unique solution, and then no steps are written).
// The technique and the houses of the reason are in the current language; the rest is notation.
std::string TextoExplicacao(const TSudokuModelo& modelo, int64_t linha,
                            const std::vector<uint8_t>& pistas, int32_t nivel,
                            const TExplicacao& explicacao);

// The technique's name in the current language: the Portuguese one, or the name puzzle
// communities use in English.
const char* NomeTecnica(TTecnica tecnica);

// A step's reason ("linha 4, caixa 5: r4c1 r4c2 [3 7]") with its houses named in the current
// language; cells and values are notation and stay.
std::string RazaoNoIdioma(const std::string& razao);
