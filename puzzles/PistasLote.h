// The hints a booklet prints after its solutions: for each puzzle, the steps of its explanation
// that go beyond singles, in the notation --explicar writes ("12. Asa X: r1c5<>3 r7c5<>3"; in
// English the technique's English name). The singles between them are left to the reader.
#pragma once

#include <string>
#include <vector>

#include "engine/SudokuExplicador.h"
#include "engine/SudokuGerador.h"

// One line per step beyond singles, numbered as in the whole explanation; empty when singles
// alone solve the puzzle, or when it has no unique solution.
std::vector<std::string> PistasDoPuzzle(TSudokuExplicador& explicador, const TSudokuPuzzle& puzzle);
