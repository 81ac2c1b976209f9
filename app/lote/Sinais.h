// Signal handling of sudoku-lote: an interrupted save leaves no temporary file behind, and a
// file-size limit makes writes fail with an error instead of killing the process.
#pragma once

#include <string>

void InstalarSinais();

// Also removed when interrupted: a file and then its folder (--saida -'s temporary ones).
// Paths longer than the system's limit are not registered.
void RemoverAoInterromper(const std::string& ficheiro, const std::string& pasta);
