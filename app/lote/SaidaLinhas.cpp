/*
 * Lines collect in fBuffer and are written once it reaches 64 KiB, or when Despejar is called.
 * Signals are held back during each write.
 */
#include "app/lote/SaidaLinhas.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

void TSaidaLinhas::Escrever(const std::string& ALinha) {
  fBuffer += ALinha;
  if (fBuffer.size() >= kTamanhoBuffer) Despejar();
}

void TSaidaLinhas::Despejar() {
  if (fBuffer.empty()) return;
  TInterrupcoesRetidas retidas;
  const char* p = fBuffer.data();
  size_t resta = fBuffer.size();
  while (resta > 0) {
    const ssize_t n = ::write(fFd, p, resta);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "write");
    }
    // A write that returns zero is reported as ENOSPC, so the loop cannot spin.
    if (n == 0) throw std::system_error(ENOSPC, std::generic_category(), "write");
    p += n;
    resta -= static_cast<size_t>(n);
  }
  fBuffer.clear();
}
