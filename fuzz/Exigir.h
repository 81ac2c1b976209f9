// A property that a fuzz target checks on what the code under test returned: when it does not
// hold, the input is a finding, so the process stops as a crash would.
#pragma once

#include <cstdio>
#include <cstdlib>

inline void Exigir(bool ACondicao, const char* AOQue) {
  if (ACondicao) return;
  std::fprintf(stderr, "propriedade violada: %s\n", AOQue);
  std::abort();
}
