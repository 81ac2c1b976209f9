// Writes a batch of puzzles as one PDF booklet, on A4 unless told otherwise.
#pragma once

#include <string>
#include <vector>

#include "booklet/FormatoLivro.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuModelo.h"

// Composes the booklet (cover, rules, puzzles, solutions) in the reader's language (IdiomaAtual)
// and saves it at caminho. An empty list writes nothing. Throws std::runtime_error with the reason
// when the booklet cannot be written (e.g. "a pasta \"/x\" não existe"); an existing file at
// caminho is then left as it was. With SOURCE_DATE_EPOCH set the file's dates come from it and
// the font subset tags from the subsets, so the same batch gives the same bytes; an invalid value
// throws.
// formato gives the paper, the puzzles a page (a count the paper cannot hold throws with
// ErroPorPagina's sentence) and the seed for the solutions divider. The outline lists the cover,
// the rules, the dividers and every puzzle and solution.
void GravarLivroPdf(const std::string& caminho, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel, const TFormatoLivro& formato = {});
