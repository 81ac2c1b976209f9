/*
 * Blocks SIGINT, SIGTERM and SIGHUP for the object's lifetime, then restores the thread's previous
 * mask, so signals arriving meanwhile stay pending until destruction.
 */
#include "platform/InterrupcoesRetidas.h"

#include <pthread.h>

#include <initializer_list>

TInterrupcoesRetidas::TInterrupcoesRetidas() {
  sigset_t interrupcoes;
  sigemptyset(&interrupcoes);
  for (int sinal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupcoes, sinal);
  ::pthread_sigmask(SIG_BLOCK, &interrupcoes, &fAnteriores);
}

TInterrupcoesRetidas::~TInterrupcoesRetidas() {
  ::pthread_sigmask(SIG_SETMASK, &fAnteriores, nullptr);
}
