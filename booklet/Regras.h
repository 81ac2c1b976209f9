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

// What a booklet holds beyond the four levels' puzzles, which its tips then speak of; none of
// it for a booklet of generated puzzles of those levels.
struct TConteudoLivro {
  bool Extremo = false;    // puzzles of level 5: techniques beyond the four levels
  bool Diabolico = false;  // puzzles of level 6: forcing chains
  bool Pistas = false;     // a hints section at the back
};

// The page's lines for the kind, in the reader's language: heading, rules, the clue paragraph,
// "Dicas" and the tips, then a tip for each thing the booklet holds beyond the basics.
std::vector<TLinhaRegras> LinhasRegras(TSudokuTipo tipo, const TConteudoLivro& conteudo = {});

// Draws the lines from y = topo downwards: the first heading centred at 20 points, later
// headings at the left edge, paragraphs wrapped to the text width, items with a hanging "- "
// (sizes and widths of A4, scaled to the paper of formato).
void DesenharRegras(TCanvasVcl& canvas, const std::vector<TLinhaRegras>& linhas, int32_t topo,
                    const TFormatoPagina& formato = FormatoA4());

// Greedy word wrap at single spaces, measured with the canvas's current font. A word wider
// than the width keeps a line of its own; two spaces in a row leave an empty word in place.
std::vector<std::string> QuebrarTexto(TCanvasVcl& canvas, const std::string& texto,
                                      int32_t largura);
