// The rules page: its lines for each kind of puzzle, and their layout on the page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "booklet/FormatoPagina.h"
#include "engine/SudokuModelo.h"
#include "platform/CanvasVcl.h"

enum TTipoLinhaRegras { lrTitulo, lrTexto, lrItem, lrBranco };

struct TLinhaRegras {
  TTipoLinhaRegras Tipo = lrBranco;
  std::string Texto;  // empty for lrBranco
};

// The page's lines for the kind, in the reader's language: heading, rules, the clue paragraph,
// "Dicas" and the tips.
std::vector<TLinhaRegras> LinhasRegras(TSudokuTipo tipo);

// Draws the lines from y = topo downwards: the first heading centred at 20 points, later
// headings at the left edge, paragraphs wrapped to the text width, items with a hanging "- "
// (sizes and widths of A4, scaled to the paper of formato).
void DesenharRegras(TCanvasVcl& canvas, const std::vector<TLinhaRegras>& linhas, int32_t topo,
                    const TFormatoPagina& formato = FormatoA4());

// Greedy word wrap at single spaces, measured with the canvas's current font. A word wider
// than the width keeps a line of its own; two spaces in a row leave an empty word in place.
std::vector<std::string> QuebrarTexto(TCanvasVcl& canvas, const std::string& texto,
                                      int32_t largura);
