#include "app/lote/Sinais.h"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>

#include "platform/PdfFicheiroTemporario.h"

namespace {

// Fixed buffers: the handler may only make async-signal-safe calls.
char gFicheiro[PATH_MAX] = {};
char gPasta[PATH_MAX] = {};

void AoInterromper(int sinal) {
  PdfRemoverTemporarioPendente();
  if (gFicheiro[0] != '\0') ::unlink(gFicheiro);
  if (gPasta[0] != '\0') ::rmdir(gPasta);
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

void RemoverAoInterromper(const std::string& ficheiro, const std::string& pasta) {
  if (ficheiro.size() >= sizeof gFicheiro || pasta.size() >= sizeof gPasta) return;
  std::memcpy(gFicheiro, ficheiro.c_str(), ficheiro.size() + 1);
  std::memcpy(gPasta, pasta.c_str(), pasta.size() + 1);
}
