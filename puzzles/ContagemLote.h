// How the booklet and the status lines count a batch's puzzles, in the reader's language.
#pragma once

#include <cstdint>
#include <string>

// "1 puzzle", "40 puzzles".
std::string ContagemPuzzles(int32_t quantidade);
// " (1 falhou)", " (3 falharam)" after a count; nothing when every puzzle was made.
std::string ContagemFalhas(int32_t falhados);
