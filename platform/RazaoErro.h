// The one table from a system error (errno) to the reason the user reads, in the program's language. The save,
// the batch run and sudoku-lote all explain a failure with it, so one error reads alike
// everywhere; the caller says what failed ("não se pode escrever na pasta X (razão)").
#pragma once

#include <string>

// A short clause without a final stop, e.g. "o disco está cheio" for ENOSPC.
std::string RazaoErro(int AErro);
