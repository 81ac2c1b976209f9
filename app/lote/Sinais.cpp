#include "app/lote/Sinais.h"

#include <csignal>

#include "platform/PdfFicheiroTemporario.h"

namespace {

void AoInterromper(int sinal) {
  PdfRemoverTemporarioPendente();
  // Die of the same signal, so that the caller sees how we ended.
  std::signal(sinal, SIG_DFL);
  std::raise(sinal);
}

}  // namespace

void InstalarSinais() {
  struct sigaction acao {};
  acao.sa_handler = AoInterromper;
  sigemptyset(&acao.sa_mask);
  const int sinais[] = {SIGINT, SIGTERM, SIGHUP};
  // A second signal waits until the first has cleaned up.
  for (int sinal : sinais) sigaddset(&acao.sa_mask, sinal);
  for (int sinal : sinais) sigaction(sinal, &acao, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
}
