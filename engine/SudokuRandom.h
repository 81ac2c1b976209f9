#pragma once
// Seeded SplitMix64 source: everything random in generation draws from one of these,
// so the same seed always gives the same puzzle.

#include <cstdint>
#include <span>

class TSudokuRandom {
 public:
  // The seed is the state itself (used before the first increment); every value is valid.
  explicit TSudokuRandom(uint64_t ASeed) : FState(ASeed) {}

  uint64_t NextUInt() {
    FState += 0x9E3779B97F4A7C15ULL;
    uint64_t z = FState;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A value from AMin to AMax inclusive; AMax - AMin + 1 must be 1 .. 2^31 - 1.
  // Always consumes exactly one output (the small modulo bias is accepted).
  int32_t NextInt(int32_t AMin, int32_t AMax) {
    const uint64_t tamanho = static_cast<uint64_t>(static_cast<int64_t>(AMax) - AMin + 1);
    return static_cast<int32_t>(static_cast<int64_t>(AMin) +
                                static_cast<int64_t>(NextUInt() % tamanho));
  }

  // In-place shuffle: for i from the last index down to 1, swap i with NextInt(0, i).
  void Baralhar(std::span<int32_t> AValores);

  // A fresh seed from a fine-grained clock and a per-process call counter.
  static uint64_t SementeAleatoria();

 private:
  uint64_t FState;
};
