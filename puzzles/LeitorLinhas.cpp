#include "puzzles/LeitorLinhas.h"

#include <cstring>

namespace {

constexpr size_t kBloco = 64 * 1024;

}  // namespace

TLeitorLinhas::TLeitorLinhas(std::istream& entrada, size_t maximo)
    : fEntrada(entrada), fMaximo(maximo), fBloco(kBloco) {}

// istream::read rather than getline: it fills the chunk with one call to the stream buffer,
// which for a file and for standard input alike reads straight into it.
bool TLeitorLinhas::Encher() {
  fInicio = 0;
  // At the end read sets failbit; a stream already failed reads nothing (gcount 0).
  fEntrada.read(fBloco.data(), static_cast<std::streamsize>(fBloco.size()));
  fFim = static_cast<size_t>(fEntrada.gcount());
  return fFim > 0;
}

bool TLeitorLinhas::Proxima(std::string_view& linha, bool& longa) {
  fLinha.clear();
  longa = false;
  bool lido = false;
  for (;;) {
    if (fInicio == fFim && !Encher()) {
      if (!lido) return false;
      break;  // the last line, without "\n"
    }
    lido = true;
    const char* inicio = fBloco.data() + fInicio;
    const size_t disponivel = fFim - fInicio;
    const auto* fim = static_cast<const char*>(std::memchr(inicio, '\n', disponivel));
    const size_t parte = fim != nullptr ? static_cast<size_t>(fim - inicio) : disponivel;
    if (!longa) {
      if (fLinha.size() + parte > fMaximo) {
        longa = true;
        fLinha.clear();
      } else {
        fLinha.append(inicio, parte);
      }
    }
    fInicio += parte + (fim != nullptr ? 1 : 0);
    if (fim != nullptr) break;
  }
  ++fNumero;
  linha = fLinha;
  return true;
}
