// The window operations of sudoku-lote: the choice comes from the options, the status goes to
// standard error (one line rewritten in place with a progress bar on a terminal; otherwise only
// the first status and the last, so that a log gets two lines per batch; with --silencioso
// only a failed run's last status), and the save dialog is the --saida option or the run's
// default name. Files are named as the user gave them.
#pragma once

#include <string>

#include "app/exportacao/OperacoesJanela.h"
#include "app/lote/OpcoesLote.h"

class TOperacoesTerminal : public IOperacoesJanela {
 public:
  explicit TOperacoesTerminal(const TOpcoesLote& opcoes);

  TEscolhaLote EscolhaLote() override { return fOpcoes.Escolha; }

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
  std::string NomeMostrado(const std::string& caminho) override;

  // The file the booklet is written to before it is copied to standard output (--saida -):
  // the status names standard output instead.
  void DefinirCaminhoSaidaPadrao(const std::string& caminho) { fCaminhoSaidaPadrao = caminho; }

  // True when the overwrite question was put to the user (not answered by the options).
  bool PerguntouAoUtilizador() const { return fPerguntou; }
  // Ends the status once the run is over: the line left open on a terminal is closed, the
  // last status written without a terminal, and a failed run's status even when silent.
  void Terminar(bool falhou);

 private:
  enum class TModo { Barra, Linhas, Silencioso };
  void Desenhar();
  void FecharLinha();
  void Escrever(const std::string& linha);

  const TOpcoesLote& fOpcoes;
  const TModo fModo;
  const bool
      fInterativo;  // standard error and standard input are terminals: questions can be asked
  std::string fNomeFicheiro;
  std::string fCaminhoSaidaPadrao;
  std::string fEstado;
  std::string fEscrito;  // the last status written as a whole line
  int fMaximo = 0;
  int fPosicao = 0;
  bool fLinhaAberta = false;
  bool fPerguntou = false;
};
