// The window operations of sudoku-lote: the choices come from the options, the status goes to
// standard error (one line rewritten in place with a progress bar on a terminal, plain lines
// otherwise), and the save dialog is the --saida option or the run's default name.
#pragma once

#include <string>

#include "app/exportacao/OperacoesJanela.h"
#include "app/lote/OpcoesLote.h"

class TOperacoesTerminal : public IOperacoesJanela {
 public:
  explicit TOperacoesTerminal(const TOpcoesLote& opcoes);

  int IndiceTipo() override { return fOpcoes.IndiceTipo; }
  int IndiceNivel() override { return fOpcoes.IndiceNivel; }
  int Quantidade() override { return fOpcoes.Quantidade; }
  std::string Titulo() override { return fOpcoes.Titulo; }

  void MostrarEstado(const std::string& texto) override;
  void DefinirMaximoProgresso(int maximo) override;
  void MostrarProgresso(int posicao) override;

  void AtivarControlos(bool) override {}
  void CursorOcupado(bool) override {}
  void DefinirGerando(bool gerando) override;

  std::string NomeFicheiroDialogo() override { return fNomeFicheiro; }
  void DefinirNomeFicheiroDialogo(const std::string& nome) override { fNomeFicheiro = nome; }
  void DefinirPastaInicialDialogo(const std::string&) override {}
  bool ExecutarDialogo() override;
  bool PerguntarSubstituir(const std::string& pergunta) override;
  void ProcessarEventos() override {}

  // True when the overwrite question was put to the user (not answered by the options).
  bool PerguntouAoUtilizador() const { return fPerguntou; }
  // Ends a status line left open on the terminal.
  void Terminar();

 private:
  void Desenhar();

  const TOpcoesLote& fOpcoes;
  const bool fTerminal;    // standard error is a terminal
  const bool fInterativo;  // ... and standard input too: questions can be asked
  std::string fNomeFicheiro;
  std::string fEstado;
  int fMaximo = 0;
  int fPosicao = 0;
  bool fLinhaAberta = false;
  bool fPerguntou = false;
};
