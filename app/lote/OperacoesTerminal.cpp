#include "app/lote/OperacoesTerminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <iostream>

#include "platform/Idioma.h"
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
      fModo(opcoes.Silencioso            ? TModo::Silencioso
            : isatty(STDERR_FILENO) == 1 ? TModo::Barra
                                         : TModo::Linhas),
      fInterativo(isatty(STDERR_FILENO) == 1 && isatty(STDIN_FILENO) == 1) {}

void TOperacoesTerminal::MostrarEstado(const std::string& texto) {
  // A control character would act on the terminal instead of showing.
  fEstado = NomeLegivel(texto);
  if (fModo == TModo::Barra) {
    Desenhar();
  } else if (fModo == TModo::Linhas && fEscrito.empty()) {
    Escrever(fEstado);
  }
}

void TOperacoesTerminal::Escrever(const std::string& linha) {
  std::cerr << linha << '\n' << std::flush;
  fEscrito = linha;
}

std::string TOperacoesTerminal::NomeMostrado(const std::string& caminho) {
  if (!fCaminhoSaidaPadrao.empty() && caminho == fCaminhoSaidaPadrao) return Tr("(saída padrão)");
  return caminho;
}

void TOperacoesTerminal::DefinirMaximoProgresso(int maximo) { fMaximo = maximo; }

void TOperacoesTerminal::MostrarProgresso(int posicao) {
  fPosicao = posicao;
  if (fModo == TModo::Barra && fLinhaAberta) Desenhar();
}

void TOperacoesTerminal::DefinirGerando(bool gerando) {
  if (!gerando) FecharLinha();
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

void TOperacoesTerminal::FecharLinha() {
  // The last status stays on screen in full: the bar line may have cut it to the width.
  if (fLinhaAberta) std::cerr << "\r\033[K" << fEstado << '\n' << std::flush;
  fLinhaAberta = false;
}

void TOperacoesTerminal::Terminar(bool falhou) {
  FecharLinha();
  const bool escrever = fModo == TModo::Linhas || (fModo == TModo::Silencioso && falhou);
  if (escrever && !fEstado.empty() && fEstado != fEscrito) Escrever(fEstado);
}

bool TOperacoesTerminal::ExecutarDialogo() {
  // Like the save dialog, the default name gets the default extension.
  if (!fCaminhoSaidaPadrao.empty())
    fNomeFicheiro = fCaminhoSaidaPadrao;
  else
    fNomeFicheiro = fOpcoes.Saida ? *fOpcoes.Saida : fNomeFicheiro + ".pdf";
  return true;
}

bool TOperacoesTerminal::PerguntarSubstituir(const std::string& pergunta) {
  if (fOpcoes.Substituir) return true;
  if (!fInterativo) return false;  // never replace a file without an explicit yes
  fPerguntou = true;
  FecharLinha();
  // Tradutores: the answers are read as the language's yes ("s", "sim"; "y", "yes").
  std::cerr << NomeLegivel(pergunta) << ' ' << Tr("[s/N]") << ' ' << std::flush;
  std::string resposta;
  if (!std::getline(std::cin, resposta)) {
    std::cerr << '\n';
    return false;
  }
  for (auto& c : resposta) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (IdiomaAtual() == TIdioma::Ingles) return resposta == "y" || resposta == "yes";
  return resposta == "s" || resposta == "sim";
}
