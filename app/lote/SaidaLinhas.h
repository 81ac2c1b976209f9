// Whole lines written to a descriptor (standard output, a pipe or device, a temporary file)
// through a buffer. Each write holds back the interrupting signals, so that a run stopped by
// one leaves only whole lines behind; the threads that do not write must hold them back for
// good (TInterrupcoesRetidas), or the signal could stop the process in the middle of a write.
#pragma once

#include <string>

#include "platform/InterrupcoesRetidas.h"

class TSaidaLinhas {
 public:
  explicit TSaidaLinhas(int AFd) : fFd(AFd) {}
  // Lines still in the buffer are lost: Despejar writes them, and reports a failure.
  ~TSaidaLinhas() = default;
  TSaidaLinhas(const TSaidaLinhas&) = delete;
  TSaidaLinhas& operator=(const TSaidaLinhas&) = delete;

  // ALinha ends with '\n'. Throws std::system_error when a write fails.
  void Escrever(const std::string& ALinha);
  // Writes what is in the buffer, so that a reader sees it now. Throws as Escrever.
  void Despejar();

 private:
  static constexpr size_t kTamanhoBuffer = 64 * 1024;
  int fFd;
  std::string fBuffer;
};
