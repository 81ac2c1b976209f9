#include "app/lote/OperacoesTerminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>

#include "platform/NomeLegivel.h"

namespace {

// Keeps at most colunas code points, so that the rewritten line never wraps.
std::string Cortar(const std::string& texto, size_t colunas) {
  size_t contados = 0;
  for (size_t i = 0; i < texto.size(); ++i) {
    if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80) {
      if (contados == colunas) return texto.substr(0, i);
      ++contados;
    }
  }
  return texto;
}

size_t LarguraTerminal() {
  winsize tamanho{};
  if (ioctl(STDERR_FILENO, TIOCGWINSZ, &tamanho) == 0 && tamanho.ws_col > 0) return tamanho.ws_col;
  return 80;
}

}  // namespace

TOperacoesTerminal::TOperacoesTerminal(const TOpcoesLote& opcoes)
    : fOpcoes(opcoes),
      fTerminal(isatty(STDERR_FILENO) == 1),
      fInterativo(fTerminal && isatty(STDIN_FILENO) == 1) {}

void TOperacoesTerminal::MostrarEstado(const std::string& texto) {
  // A control character would act on the terminal instead of showing.
  fEstado = NomeLegivel(texto);
  if (fTerminal) {
    Desenhar();
  } else {
    std::cerr << fEstado << '\n' << std::flush;
  }
}

void TOperacoesTerminal::DefinirMaximoProgresso(int maximo) { fMaximo = maximo; }

void TOperacoesTerminal::MostrarProgresso(int posicao) {
  fPosicao = posicao;
  if (fTerminal && fLinhaAberta) Desenhar();
}

void TOperacoesTerminal::DefinirGerando(bool gerando) {
  if (!gerando) Terminar();
}

void TOperacoesTerminal::Desenhar() {
  constexpr int kLargura = 20;
  const int cheios = fMaximo > 0 ? std::min(fPosicao, fMaximo) * kLargura / fMaximo : 0;
  std::string linha = "[" + std::string(cheios, '#') + std::string(kLargura - cheios, '-') + "] " +
                      std::to_string(fPosicao) + "/" + std::to_string(fMaximo) + " " + fEstado;
  const size_t largura = LarguraTerminal();
  linha = Cortar(linha, largura > 1 ? largura - 1 : largura);
  std::cerr << "\r\033[K" << linha << std::flush;
  fLinhaAberta = true;
}

void TOperacoesTerminal::Terminar() {
  // The last status stays on screen in full: the bar line may have cut it to the width.
  if (fLinhaAberta) std::cerr << "\r\033[K" << fEstado << '\n' << std::flush;
  fLinhaAberta = false;
}

bool TOperacoesTerminal::ExecutarDialogo() {
  // Like the save dialog, the default name gets the default extension.
  fNomeFicheiro = fOpcoes.Saida ? *fOpcoes.Saida : fNomeFicheiro + ".pdf";
  return true;
}

bool TOperacoesTerminal::PerguntarSubstituir(const std::string& pergunta) {
  if (fOpcoes.Substituir) return true;
  if (!fInterativo) return false;  // never replace a file without an explicit yes
  fPerguntou = true;
  Terminar();
  std::cerr << NomeLegivel(pergunta) << " [s/N] " << std::flush;
  std::string resposta;
  if (!std::getline(std::cin, resposta)) {
    std::cerr << '\n';
    return false;
  }
  for (auto& c : resposta) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return resposta == "s" || resposta == "sim";
}
