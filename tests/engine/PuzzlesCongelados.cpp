/*
 * Holds the frozen generator cases and the fingerprint used to compare a generated puzzle with
 * them. Each row gives, in field order, Tipo, Nivel, Semente, Tentativas, NumPistas and the
 * expected Impressao. kCongelados exposes the rows as a span, and Impressao hashes a puzzle so it
 * can be matched against the last field.
 */
#include "tests/engine/PuzzlesCongelados.h"

namespace {

// Twelve stNormal rows, then eight stHexa and eight stSamurai, twenty-eight in all.
const TCasoGerar Casos[] = {{stNormal, 1, 1, 1, 33, 0x4F81FAD5555C8B73ULL},
                            {stNormal, 1, 2, 1, 32, 0x9BD9A1FE56385492ULL},
                            {stNormal, 1, 3, 1, 33, 0xD0EF5A31C39136C8ULL},
                            {stNormal, 2, 1, 12, 27, 0xD79E24B0B29400DCULL},
                            {stNormal, 2, 2, 1, 30, 0x658B950C7001BE8FULL},
                            {stNormal, 2, 4, 9, 28, 0xBB1F23D1C69A4238ULL},
                            {stNormal, 3, 2, 104, 33, 0xEC926DCA4E015487ULL},
                            {stNormal, 3, 6, 14, 29, 0x1F256FDC78BC6BCFULL},
                            {stNormal, 3, 7, 83, 27, 0xEC2A41910E29791DULL},
                            {stNormal, 4, 2, 10, 31, 0x449F6CA39B80D7CCULL},
                            {stNormal, 4, 3, 1, 31, 0x2235F23DA376A51BULL},
                            {stNormal, 4, 6, 7, 26, 0x50A398EFEA45DFBFULL},
                            {stHexa, 1, 1, 1, 118, 0x612E82AD5B1152CDULL},
                            {stHexa, 1, 3, 1, 118, 0xF65BDBBB75C4DB57ULL},
                            {stHexa, 2, 4, 1, 102, 0x64C921B557F6878FULL},
                            {stHexa, 2, 16, 1, 108, 0xEBE2FEDC814DE01FULL},
                            {stHexa, 3, 2, 1, 94, 0x4727EE2F4F735ABEULL},
                            {stHexa, 3, 14, 1, 110, 0xA4DB1448679BC7EFULL},
                            {stHexa, 4, 5, 2, 100, 0x5B792F8B4E4C7418ULL},
                            {stHexa, 4, 15, 2, 96, 0x3711A9A1346A5F8FULL},
                            {stSamurai, 1, 2, 1, 126, 0x5EA5D0A09049809BULL},
                            {stSamurai, 1, 3, 1, 126, 0xF4B7C1B35029771EULL},
                            {stSamurai, 2, 4, 1, 108, 0x6AB9661E019EC71DULL},
                            {stSamurai, 2, 23, 1, 111, 0x9A9D758B6693CC6FULL},
                            {stSamurai, 3, 10, 1, 103, 0xD78C8C26E0751FC3ULL},
                            {stSamurai, 3, 2, 3, 106, 0x9910EE534DCADB5BULL},
                            {stSamurai, 4, 4, 1, 108, 0x78F9CC3E522758F9ULL},
                            {stSamurai, 4, 13, 1, 104, 0xBF7A590EE0A27C66ULL}};

}  // namespace

// The span views the static array directly, so its rows stay valid for the whole program.
const std::span<const TCasoGerar> kCongelados(Casos);

uint64_t Impressao(const TSudokuPuzzle& P) {
  // These are the 64-bit FNV-1a offset basis and, below, its prime. Each byte of the clues and
  // then of the solution is XORed in before the multiply, so a puzzle with both vectors empty
  // yields the basis itself.
  uint64_t h = 0xCBF29CE484222325ULL;
  for (const auto* v : {&P.Pistas, &P.Solucao})
    for (uint8_t x : *v) {
      h ^= x;
      h *= 0x100000001B3ULL;
    }
  return h;
}
