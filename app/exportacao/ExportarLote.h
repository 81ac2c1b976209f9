// The batch export run: reads the window's choice of batch, asks for the file, generates the
// puzzles with one generator and hands them to the booklet writer. It sees the window only through
// IOperacoesJanela, so the Qt window, sudoku-lote and the tests drive the very same code.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/exportacao/OperacoesJanela.h"
#include "booklet/FormatoLivro.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuGeradorLote.h"
#include "engine/SudokuModelo.h"
#include "puzzles/EscolhaLote.h"
#include "puzzles/RegrasLote.h"

// Writes the whole booklet on formato's paper; throws std::exception (what() = Portuguese
// sentence) when it cannot.
using TEscritorLivro =
    std::function<void(const std::string& caminho, const TSudokuModelo& modelo,
                       const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                       const std::string& textoNivel, const TFormatoLivro& formato)>;

// How a run ended, for front ends that report an exit status.
enum TFimLote {
  flCancelado,      // save dialog cancelled
  flRecusado,       // the existing file was not to be replaced
  flNenhumPuzzle,   // no puzzle could be made; nothing written
  flFalhaGravacao,  // the target cannot be written, or the writer failed; Erro says why
  flExportado,      // the booklet was written
  flGerado,         // SemLivro: the puzzles were made, no booklet asked for
  flInterrompido,   // the user cancelled the run (CancelamentoPedido); nothing written
};

struct TResultadoLote {
  TFimLote Fim = flCancelado;
  int32_t Gerados = 0;
  int32_t Falhados = 0;
  std::string Caminho;  // the chosen path, ".pdf" appended (empty when no dialog was shown)
  std::string Erro;     // the reason on flFalhaGravacao
  // The base seed when it was drawn at random, for the front end to report: the same choice
  // with this seed makes the same batch again. Empty when the seed was given.
  std::optional<uint64_t> SementeSorteada;
};

// What the command line and the tests change about a run; the defaults give the window's run.
struct TOpcoesExportacao {
  // Only generate: no dialog, no overwrite question, no booklet.
  bool SemLivro = false;
  // Replaces the generator's Gerar (tests use it to record or to fail puzzles on purpose). It is
  // called on the workers, once per puzzle, several at a time, with each worker's generator.
  TGerarPuzzle Gerar;
  // Workers that generate the puzzles; 0 takes the processors available to the process. The
  // puzzles are the same for every number.
  int32_t Tarefas = 0;
  // Receives the puzzles made, in batch order, once generation has ended (also when none was made).
  std::function<void(const std::vector<TSudokuPuzzle>& puzzles)> AoGerar;
};

// Before anything is generated: fails the run at once when nothing can be written at caminho
// (Fim flFalhaGravacao, the reason in Erro and in the status), and asks before replacing what is
// there (Fim flRecusado on "Não"). True when the run may go on.
bool PrepararDestino(IOperacoesJanela& janela, const std::string& caminho,
                     TResultadoLote& resultado);

// The run's last step, also for batches of given puzzles: writes the booklet at caminho (already
// checked and agreed to) with titulo trimmed, showing "A escrever o PDF..." and then the
// outcome. Fim becomes flExportado, or flFalhaGravacao with the writer's message in Erro.
void EscreverLivroLote(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                       const std::string& caminho, const TSudokuModelo& modelo,
                       const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                       const std::string& textoNivel, int32_t falhados, TResultadoLote& resultado,
                       const TFormatoLivro& formato = {});

// The workers to run: APedidas when given (above 0), else as many as the processors this process
// may run on (its affinity), 1 to TSudokuGeradorLote::MaxTarefas.
int32_t TarefasAUsar(int32_t APedidas);

// The "Exportar Lote" command as the window runs it.
void ExportarLote(IOperacoesJanela& janela, const TEscritorLivro& gravar);

// The run with the window's choice (EscolhaLote, read once at the start).
TResultadoLote ExportarLote(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                            const TOpcoesExportacao& opcoes);

// The run with a given choice; the window only shows it. A quantity below the level choice's
// minimum is raised to it. Puzzles a page that the paper cannot hold end the run before the
// dialog (Fim flFalhaGravacao, ErroPorPagina's sentence in Erro).
TResultadoLote ExportarEscolha(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                               const TEscolhaLote& escolha, const TOpcoesExportacao& opcoes);
