#include "tests/app/exportacao/JanelaGravadora.h"

void TJanelaGravadora::Registar(std::string chamada) {
  if (std::this_thread::get_id() != fThread) OutraThread = true;
  Chamadas.push_back(std::move(chamada));
}

void TJanelaGravadora::ProcessarEventos() {
  if (std::this_thread::get_id() != fThread) OutraThread = true;
  ++EventosProcessados;
}

bool TJanelaGravadora::CancelamentoPedido() {
  if (std::this_thread::get_id() != fThread) OutraThread = true;
  // With CancelarAposEventos at 4, checks before the fourth processed event return false and every
  // check after it returns true; a negative value never cancels.
  return CancelarAposEventos >= 0 && EventosProcessados >= CancelarAposEventos;
}

std::vector<std::string> TJanelaGravadora::Estados() const {
  std::vector<std::string> estados;
  const std::string prefixo = "MostrarEstado(";
  for (const auto& c : Chamadas) {
    if (c.rfind(prefixo, 0) == 0)
      estados.push_back(c.substr(prefixo.size(), c.size() - prefixo.size() - 1));
  }
  return estados;
}

TEscolhaLote TJanelaGravadora::EscolhaLote() {
  Registar("EscolhaLote");
  return Escolha;
}

void TJanelaGravadora::MostrarEstado(const std::string& texto) {
  Registar("MostrarEstado(" + texto + ")");
}

void TJanelaGravadora::DefinirMaximoProgresso(int maximo) {
  Registar("DefinirMaximoProgresso(" + std::to_string(maximo) + ")");
}

void TJanelaGravadora::MostrarProgresso(int posicao) {
  Registar("MostrarProgresso(" + std::to_string(posicao) + ")");
}

void TJanelaGravadora::AtivarControlos(bool ativos) {
  Registar(std::string("AtivarControlos(") + (ativos ? "1" : "0") + ")");
}

void TJanelaGravadora::CursorOcupado(bool ocupado) {
  Registar(std::string("CursorOcupado(") + (ocupado ? "1" : "0") + ")");
}

void TJanelaGravadora::DefinirGerando(bool gerando) {
  Registar(std::string("DefinirGerando(") + (gerando ? "1" : "0") + ")");
}

void TJanelaGravadora::DefinirNomeFicheiroDialogo(const std::string& nome) {
  Registar("DefinirNomeFicheiroDialogo(" + nome + ")");
  NomeDialogo = nome;
}

void TJanelaGravadora::DefinirPastaInicialDialogo(const std::string& pasta) {
  Registar("DefinirPastaInicialDialogo(" + pasta + ")");
}

bool TJanelaGravadora::ExecutarDialogo() {
  Registar("ExecutarDialogo");
  if (CancelarDialogo) return false;
  // Accepting without a chosen path appends ".pdf" to the offered name. The name kept here is what
  // NomeFicheiroDialogo hands the next run.
  NomeDialogo = CaminhoEscolhido.empty() ? NomeDialogo + ".pdf" : CaminhoEscolhido;
  return true;
}

bool TJanelaGravadora::PerguntarSubstituir(const std::string& pergunta) {
  Registar("PerguntarSubstituir(" + pergunta + ")");
  return RespostaSubstituir;
}
