// What the batch export run needs of a window. The Qt window implements it with its controls,
// sudoku-lote with options and the terminal, and the run's tests with a recording fake.
#pragma once

#include <cstdint>
#include <string>

#include "app/exportacao/Destino.h"
#include "puzzles/EscolhaLote.h"

class IOperacoesJanela {
 public:
  virtual ~IOperacoesJanela() = default;

  // The batch as the window shows it; the run reads it once, at its start.
  virtual TEscolhaLote EscolhaLote() = 0;

  // Progress and status; each repaints its control at once.
  virtual void MostrarEstado(const std::string& texto) = 0;
  virtual void DefinirMaximoProgresso(int maximo) = 0;
  virtual void MostrarProgresso(int posicao) = 0;

  // Busy state: inputs, cursor and the window's busy flag (FGerando).
  virtual void AtivarControlos(bool ativos) = 0;
  virtual void CursorOcupado(bool ocupado) = 0;
  virtual void DefinirGerando(bool gerando) = 0;

  // The save dialog: it keeps its file name between runs.
  virtual std::string NomeFicheiroDialogo() = 0;
  virtual void DefinirNomeFicheiroDialogo(const std::string& nome) = 0;
  virtual void DefinirPastaInicialDialogo(const std::string& pasta) = 0;
  // Shows the dialog; true with the chosen path in NomeFicheiroDialogo(), false when cancelled.
  virtual bool ExecutarDialogo() = 0;

  // The Yes/No confirmation box; true only for Yes.
  virtual bool PerguntarSubstituir(const std::string& pergunta) = 0;

  // How the status and the question name a file: the window, beside its dialog, shows the
  // name without its folder; the command line shows the path as the user gave it.
  virtual std::string NomeMostrado(const std::string& caminho) { return NomeSemPasta(caminho); }

  // Called once per generation attempt: lets the window handle its pending events.
  virtual void ProcessarEventos() = 0;

  // Read after ProcessarEventos: true once the user asked to stop the run. The run then stops
  // generating as soon as the running attempts end, writes nothing and ends with flInterrompido.
  virtual bool CancelamentoPedido() { return false; }
};
