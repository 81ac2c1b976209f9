#include "JanelaGravadora.h"

std::vector<std::string> TJanelaGravadora::Estados() const {
  std::vector<std::string> estados;
  const std::string prefixo = "MostrarEstado(";
  for (const auto& c : Chamadas) {
    if (c.rfind(prefixo, 0) == 0)
      estados.push_back(c.substr(prefixo.size(), c.size() - prefixo.size() - 1));
  }
  return estados;
}

std::string TJanelaGravadora::Titulo() {
  Chamadas.push_back("Titulo");
  return TituloCampo;
}

void TJanelaGravadora::MostrarEstado(const std::string& texto) {
  Chamadas.push_back("MostrarEstado(" + texto + ")");
}

void TJanelaGravadora::DefinirMaximoProgresso(int maximo) {
  Chamadas.push_back("DefinirMaximoProgresso(" + std::to_string(maximo) + ")");
}

void TJanelaGravadora::MostrarProgresso(int posicao) {
  Chamadas.push_back("MostrarProgresso(" + std::to_string(posicao) + ")");
}

void TJanelaGravadora::AtivarControlos(bool ativos) {
  Chamadas.push_back(std::string("AtivarControlos(") + (ativos ? "1" : "0") + ")");
}

void TJanelaGravadora::CursorOcupado(bool ocupado) {
  Chamadas.push_back(std::string("CursorOcupado(") + (ocupado ? "1" : "0") + ")");
}

void TJanelaGravadora::DefinirGerando(bool gerando) {
  Chamadas.push_back(std::string("DefinirGerando(") + (gerando ? "1" : "0") + ")");
}

void TJanelaGravadora::DefinirNomeFicheiroDialogo(const std::string& nome) {
  Chamadas.push_back("DefinirNomeFicheiroDialogo(" + nome + ")");
  NomeDialogo = nome;
}

void TJanelaGravadora::DefinirPastaInicialDialogo(const std::string& pasta) {
  Chamadas.push_back("DefinirPastaInicialDialogo(" + pasta + ")");
}

bool TJanelaGravadora::ExecutarDialogo() {
  Chamadas.push_back("ExecutarDialogo");
  if (CancelarDialogo) return false;
  NomeDialogo = CaminhoEscolhido.empty() ? NomeDialogo + ".pdf" : CaminhoEscolhido;
  return true;
}

bool TJanelaGravadora::PerguntarSubstituir(const std::string& pergunta) {
  Chamadas.push_back("PerguntarSubstituir(" + pergunta + ")");
  return RespostaSubstituir;
}
