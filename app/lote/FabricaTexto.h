// The run that writes only the text form: any number of puzzles, each line written as soon as
// its puzzle and all before it are made, in batch order, with only a window of puzzles held
// however long the run. A part of a longer run (--inicio, --total) makes exactly the lines
// that run makes for the same positions.
#pragma once

#include <cstdint>

#include "app/exportacao/ExportarLote.h"
#include "app/exportacao/OperacoesJanela.h"
#include "app/lote/OpcoesLote.h"
#include "app/lote/SaidaLinhas.h"

// Puzzles held per worker: made, or under way, waiting for an earlier one to be written.
constexpr int32_t kJanelaPorTarefa = 4;

// Generates the puzzles of opcoes and writes their lines to saida, showing the status as the
// booklet's run does. Fim is flGerado, or flNenhumPuzzle when none could be made. Throws
// std::system_error when a write fails, and what a worker raised.
TResultadoLote FabricarTexto(const TOpcoesLote& opcoes, IOperacoesJanela& janela,
                             TSaidaLinhas& saida);
