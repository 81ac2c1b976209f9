// Holds back SIGINT, SIGTERM and SIGHUP on the calling thread (and the threads it starts) while
// the object lives: for the moments when an interruption would leave a file or a line half
// made, or a temporary that its cleanup does not know yet.
#pragma once

#include <signal.h>

class TInterrupcoesRetidas {
 public:
  TInterrupcoesRetidas();
  ~TInterrupcoesRetidas();
  TInterrupcoesRetidas(const TInterrupcoesRetidas&) = delete;
  TInterrupcoesRetidas& operator=(const TInterrupcoesRetidas&) = delete;

 private:
  sigset_t fAnteriores;
};
