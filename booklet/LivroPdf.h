// Writes a batch of puzzles as one A4 PDF booklet.
#pragma once

#include <string>
#include <vector>

#include "engine/SudokuGerador.h"
#include "engine/SudokuModelo.h"

// Composes the booklet (cover, rules, puzzles, solutions) and saves it at caminho. An empty
// list writes nothing. Throws std::runtime_error with the Portuguese reason when the booklet
// cannot be written (e.g. "a pasta \"/x\" não existe"); an existing file at caminho is then
// left as it was. With SOURCE_DATE_EPOCH set the file's dates come from it and the font subset
// tags from the subsets, so the same batch gives the same bytes; an invalid value throws.
void GravarLivroPdf(const std::string& caminho, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel);
