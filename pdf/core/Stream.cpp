/*
 * The memory stream appends to its string. The file stream writes to the descriptor with POSIX
 * write and counts its own bytes in fPosition; ReadAll reads that many bytes back, starting at
 * offset 0.
 */
#include "pdf/core/Stream.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>
#include <system_error>

void TMemoryStream::Write(const void* ABuffer, size_t ACount) {
  fData.append(static_cast<const char*>(ABuffer), ACount);
}

void TFileStream::Write(const void* ABuffer, size_t ACount) {
  const char* p = static_cast<const char*>(ABuffer);
  // Partial writes keep looping, EINTR retries, and a write of zero bytes is reported as ENOSPC.
  while (ACount > 0) {
    ssize_t n = ::write(fFd, p, ACount);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "write");
    }
    if (n == 0) throw std::system_error(ENOSPC, std::generic_category(), "write");
    p += n;
    ACount -= size_t(n);
    fPosition += n;
  }
}

std::string TFileStream::ReadAll() const {
  std::string resultado(size_t(fPosition), '\0');
  size_t lidos = 0;
  while (lidos < resultado.size()) {
    // pread leaves the descriptor's offset unchanged, so later writes continue where they left
    // off.
    ssize_t n = ::pread(fFd, resultado.data() + lidos, resultado.size() - lidos, off_t(lidos));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw std::system_error(n < 0 ? errno : EIO, std::generic_category(), "read");
    lidos += size_t(n);
  }
  return resultado;
}
