#include "engine/SudokuRandom.h"

#include <atomic>
#include <chrono>
#include <utility>

void TSudokuRandom::Baralhar(std::span<int32_t> AValores) {
  for (int32_t i = static_cast<int32_t>(AValores.size()) - 1; i >= 1; --i) {
    const int32_t j = NextInt(0, i);
    std::swap(AValores[i], AValores[j]);
  }
}

uint64_t TSudokuRandom::SementeAleatoria() {
  // The counter keeps two calls in the same clock tick apart; atomic so that a
  // second thread making seeds cannot race on it.
  static std::atomic<uint64_t> contador{0};
  const uint64_t n = contador.fetch_add(1, std::memory_order_relaxed) + 1;
  const uint64_t t =
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  TSudokuRandom temporaria(t ^ (n * 0xBF58476D1CE4E5B9ULL));
  return temporaria.NextUInt();
}
