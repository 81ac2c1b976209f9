// Writes a batch of puzzles as one A4 PDF booklet.
#pragma once

#include <string>
#include <vector>

#include "SudokuGerador.h"
#include "SudokuModelo.h"

// Composes the booklet (cover, rules, puzzles, solutions) and saves it at caminho. An empty
// list writes nothing. Throws std::runtime_error with a Portuguese message when the booklet
// cannot be written ("o ficheiro não foi gravado: " and the reason); an existing file at
// caminho is then left as it was.
void GravarLivroPdf(const std::string& caminho, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel);
