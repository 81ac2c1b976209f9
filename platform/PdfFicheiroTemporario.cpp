#include "platform/PdfFicheiroTemporario.h"

#include <unistd.h>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

namespace {
// Read by a signal handler: a fixed buffer and a flag, nothing that allocates.
char gCaminho[PATH_MAX + 1];
volatile sig_atomic_t gPendente = 0;
}  // namespace

void PdfRegistarTemporario(const char* ACaminho) noexcept {
  gPendente = 0;
  std::atomic_signal_fence(std::memory_order_seq_cst);
  size_t n = std::strlen(ACaminho);
  if (n > PATH_MAX) return;
  std::memcpy(gCaminho, ACaminho, n + 1);
  std::atomic_signal_fence(std::memory_order_seq_cst);
  gPendente = 1;
}

void PdfEsquecerTemporario() noexcept { gPendente = 0; }

void PdfRemoverTemporarioPendente() noexcept {
  if (gPendente) {
    gPendente = 0;
    ::unlink(gCaminho);
  }
}
