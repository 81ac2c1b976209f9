// Window operations that record what the run does to the window, in order, and answer its
// questions from fields set by the test.
#pragma once

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "app/exportacao/OperacoesJanela.h"

class TJanelaGravadora : public IOperacoesJanela {
 public:
  // The batch, as the window would show it (a small progressive one by default).
  TEscolhaLote Escolha{stNormal, TEscolhaNivel::Progressivo, 4, {}, {}, TPapel::A4};

  // The save dialog: its kept file name, and what the user does when it opens.
  std::string NomeDialogo;
  bool CancelarDialogo = false;
  std::string CaminhoEscolhido;  // empty: the user accepts the offered name
  bool RespostaSubstituir = false;

  // Every effect and the choice read, as "Operacao(argumento)" in call order.
  // ProcessarEventos is only counted: it runs once per generation attempt.
  std::vector<std::string> Chamadas;
  int EventosProcessados = 0;
  // The user asks to stop the run once this many events have been handled (never when < 0).
  int CancelarAposEventos = -1;
  // Set when any operation was called from a thread other than the one that made the window.
  std::atomic<bool> OutraThread{false};

  // Only the status texts, in order.
  std::vector<std::string> Estados() const;

  TEscolhaLote EscolhaLote() override;
  void MostrarEstado(const std::string& texto) override;
  void DefinirMaximoProgresso(int maximo) override;
  void MostrarProgresso(int posicao) override;
  void AtivarControlos(bool ativos) override;
  void CursorOcupado(bool ocupado) override;
  void DefinirGerando(bool gerando) override;
  std::string NomeFicheiroDialogo() override { return NomeDialogo; }
  void DefinirNomeFicheiroDialogo(const std::string& nome) override;
  void DefinirPastaInicialDialogo(const std::string& pasta) override;
  bool ExecutarDialogo() override;
  bool PerguntarSubstituir(const std::string& pergunta) override;
  void ProcessarEventos() override;
  bool CancelamentoPedido() override;

 private:
  void Registar(std::string chamada);

  const std::thread::id fThread = std::this_thread::get_id();
};
