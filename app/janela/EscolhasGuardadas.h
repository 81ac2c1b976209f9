// The batch choices that come back at the next start (kind, level, quantity, paper), kept in the
// program's settings file beside the last folder saved to (~/.config/sudoku/sudoku.conf on
// Linux). They are kept by their codes, so a table that grows or is reordered reads them right.
#pragma once

#include <optional>

#include "platform/Idioma.h"
#include "puzzles/EscolhaLote.h"

// The stored choices over the defaults of TEscolhaLote; an unknown or missing value keeps its
// default. Title and seed are never stored.
TEscolhaLote LerEscolhasGuardadas();

void GuardarEscolhas(const TEscolhaLote& escolha);

// Forgets what the window stored for the batch: the choices and the last folder. The language
// stays: it is the person's, not the batch's.
void EsquecerEscolhas();

// The language chosen in the window; none when nobody chose one (the environment's applies).
std::optional<TIdioma> LerIdiomaGuardado();
void GuardarIdioma(TIdioma idioma);

// The language the window starts in: the one chosen in it, else the environment's.
TIdioma IdiomaDeArranque();
