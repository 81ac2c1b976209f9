/*
 * Pins the deterministic generator: its exact outputs for fixed seeds, how many raw outputs
 * NextInt and Baralhar draw, ranges at the int32 limits, and SementeAleatoria giving a new seed on
 * each call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/SudokuRandom.h"

namespace {

TEST(Random, SementeZeroDaSequenciaDeReferencia) {
  // Published SplitMix64 outputs for state 0.
  TSudokuRandom r(0);
  EXPECT_EQ(r.NextUInt(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(r.NextUInt(), 0x6E789E6AA1B965F4ULL);
  EXPECT_EQ(r.NextUInt(), 0x06C45D188009454FULL);
}

TEST(Random, NextIntSementeZero) {
  TSudokuRandom r(0);
  std::vector<int32_t> v;
  for (int i = 0; i < 10; ++i) v.push_back(r.NextInt(1, 9));
  EXPECT_EQ(v, (std::vector<int32_t>{8, 1, 2, 8, 5, 4, 6, 9, 9, 3}));
}

// NextInt draws one raw output even when the range holds a single value. So after two such calls,
// a is in step with b after two NextUInt calls.
TEST(Random, NextIntConsomeUmaSaidaMesmoNumIntervaloDeUmValor) {
  TSudokuRandom a(42), b(42);
  EXPECT_EQ(a.NextInt(5, 5), 5);
  EXPECT_EQ(a.NextInt(5, 5), 5);
  b.NextUInt();
  b.NextUInt();
  EXPECT_EQ(a.NextUInt(), b.NextUInt());
}

TEST(Random, NextIntNosExtremos) {
  // Range sizes up to 2^31 - 1 must not overflow (UBSan would stop here).
  TSudokuRandom r(7);
  for (int i = 0; i < 1000; ++i) {
    const int32_t a = r.NextInt(INT_MIN, -2);
    EXPECT_LE(a, -2);
    const int32_t b = r.NextInt(1, INT_MAX);
    EXPECT_GE(b, 1);
    const int32_t c = r.NextInt(-3, 3);
    EXPECT_GE(c, -3);
    EXPECT_LE(c, 3);
  }
}

TEST(Random, BaralharSementeUm) {
  TSudokuRandom r(1);
  std::vector<int32_t> v{0, 1, 2, 3, 4, 5, 6, 7, 8};
  r.Baralhar(v);
  EXPECT_EQ(v, (std::vector<int32_t>{2, 4, 3, 0, 6, 8, 1, 7, 5}));
}

// With all values equal, only the number of draws can show. A vector of size n uses n - 1 outputs,
// and none for empty or single-element vectors.
TEST(Random, BaralharConsomeNMenosUmaSaida) {
  struct TCaso {
    size_t Tamanho;
    int Consumidas;
  };
  // Each case compares the next raw output of a with b after b has skipped Consumidas outputs.
  for (const TCaso caso : {TCaso{0, 0}, TCaso{1, 0}, TCaso{2, 1}, TCaso{16, 15}}) {
    TSudokuRandom a(99), b(99);
    std::vector<int32_t> v(caso.Tamanho, 3);
    a.Baralhar(v);
    EXPECT_EQ(v, std::vector<int32_t>(caso.Tamanho, 3));
    for (int i = 0; i < caso.Consumidas; ++i) b.NextUInt();
    EXPECT_EQ(a.NextUInt(), b.NextUInt()) << "size " << caso.Tamanho;
  }
}

TEST(Random, SementeAleatoriaMudaEntreChamadas) {
  std::set<uint64_t> sementes;
  for (int i = 0; i < 100; ++i) sementes.insert(TSudokuRandom::SementeAleatoria());
  EXPECT_EQ(sementes.size(), 100u);
}

}  // namespace
