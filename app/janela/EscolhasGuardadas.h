// The batch choices that come back at the next start (kind, level, quantity, paper), kept in the
// program's settings file beside the last folder saved to (~/.config/sudoku/sudoku.conf on
// Linux). They are kept by their codes, so a table that grows or is reordered reads them right.
#pragma once

#include "puzzles/EscolhaLote.h"

// The stored choices over the defaults of TEscolhaLote; an unknown or missing value keeps its
// default. Title and seed are never stored.
TEscolhaLote LerEscolhasGuardadas();

void GuardarEscolhas(const TEscolhaLote& escolha);

// Forgets everything the window stored: the choices and the last folder.
void EsquecerEscolhas();
