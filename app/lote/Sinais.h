// Signal handling of sudoku-lote: an interrupted save leaves no temporary file behind, and a
// file-size limit makes writes fail with an error instead of killing the process.
#pragma once

void InstalarSinais();
