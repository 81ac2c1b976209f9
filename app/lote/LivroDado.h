// --de-texto's booklet: given puzzles written as the batch run writes generated ones, with the
// same target checks, question before replacing a file, status lines and messages.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/exportacao/ExportarLote.h"
#include "app/exportacao/OperacoesJanela.h"
#include "engine/SudokuGerador.h"

// Where the booklet goes: --saida as given, or the default name in the current folder; ".pdf"
// appended to a name that does not end in it (a folder's name stays, to be refused).
std::string CaminhoLivroDado(const std::optional<std::string>& saida, TSudokuTipo tipo,
                             const std::vector<TSudokuPuzzle>& puzzles);

// Checks caminho, asks before replacing a file, and writes the booklet: the cover shows the
// level only when every puzzle has the same one. Fim is flExportado, flRecusado or
// flFalhaGravacao (Erro says why), as for a generated batch. formato gives the paper and the
// puzzles a page.
TResultadoLote GravarLivroDado(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                               const std::string& caminho, const std::string& titulo,
                               const std::vector<TSudokuPuzzle>& puzzles,
                               const TFormatoLivro& formato = {});
