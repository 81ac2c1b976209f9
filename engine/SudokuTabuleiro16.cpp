#include "engine/SudokuTabuleiro16.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

namespace {

constexpr uint64_t kLinha = 0xFFFF;               // the first row of a band
constexpr uint64_t kColuna = 0x0001000100010001;  // the first column's four cells in a band
constexpr uint64_t kCaixa = 0x000F000F000F000F;   // the first box of a band
constexpr uint64_t kQuartetos = 0x1111;           // the first column of each box, within a row

// Per cell, per band: the cell's peers.
constexpr std::array<std::array<uint64_t, 4>, 256> FazerPares() {
  std::array<std::array<uint64_t, 4>, 256> pares{};
  for (int32_t c = 0; c < 256; ++c) {
    const int32_t linha = c / 16, coluna = c % 16, banda = c / 64;
    for (int32_t b = 0; b < 4; ++b) pares[c][b] = kColuna << coluna;
    pares[c][banda] |= (kLinha << (16 * (linha % 4))) | (kCaixa << (4 * (coluna / 4)));
    pares[c][banda] &= ~(uint64_t{1} << (c % 64));
  }
  return pares;
}
constexpr auto kPares = FazerPares();

inline uint64_t Menor(uint64_t m) { return m & (~m + 1); }
inline uint64_t SeUmSo(uint64_t m) { return (m & (m - 1)) == 0 ? m : 0; }  // m if it has one bit
inline uint64_t EmTodasAsLinhas(uint64_t m) { return m * kColuna; }        // m within one row

}  // namespace

int32_t TSudokuTabuleiro16::Valor(int32_t ACelula) const {
  for (int32_t d = 0; d < kDigitos; ++d)
    if (Postos[d][ACelula / 64] & Bit(ACelula)) return d;
  return -1;
}

bool TSudokuTabuleiro16::Montar(const uint8_t* APistas) {
  for (auto& digito : Postos) std::fill(std::begin(digito), std::end(digito), 0);
  std::fill(std::begin(Livres), std::end(Livres), ~uint64_t{0});
  for (int32_t c = 0; c < 256; ++c) {
    const int32_t v = APistas[c];
    if (v == 0) continue;
    if (v > kDigitos) return false;
    Postos[v - 1][c / 64] |= Bit(c);
    Livres[c / 64] &= ~Bit(c);
  }
  for (int32_t d = 0; d < kDigitos; ++d) {
    Recontar(d);
    // Two equal clues that see each other.
    for (int32_t b = 0; b < kBandas; ++b)
      if (Postos[d][b] & ~Lugares[d][b]) return false;
  }
  return true;
}

void TSudokuTabuleiro16::Recontar(int32_t ADigito) {
  uint64_t vistas[kBandas] = {};  // the cells that see a cell holding the digit
  for (int32_t b = 0; b < kBandas; ++b) {
    for (uint64_t s = Postos[ADigito][b]; s != 0; s &= s - 1) {
      const auto& pares = kPares[64 * b + std::countr_zero(s)];
      for (int32_t k = 0; k < kBandas; ++k) vistas[k] |= pares[k];
    }
  }
  for (int32_t b = 0; b < kBandas; ++b) {
    Lugares[ADigito][b] = ~vistas[b];
    Vistos[ADigito][b] = 0;
  }
}

void TSudokuTabuleiro16::Colocar(int32_t ADigito, int32_t ABanda, uint64_t ABit) {
  const auto& pares = kPares[64 * ABanda + std::countr_zero(ABit)];
  Livres[ABanda] &= ~ABit;
  Postos[ADigito][ABanda] |= ABit;
#pragma GCC unroll 4
  for (int32_t b = 0; b < kBandas; ++b) Lugares[ADigito][b] &= ~pares[b];
}

void TSudokuTabuleiro16::Colocar(int32_t ADigito, int32_t ACelula) {
  Colocar(ADigito, ACelula / 64, Bit(ACelula));
}

bool TSudokuTabuleiro16::Propagar(const uint64_t* AAlvo) {
  const auto alvoFeito = [&] {
    return AAlvo != nullptr && ((Livres[0] & AAlvo[0]) | (Livres[1] & AAlvo[1]) |
                                (Livres[2] & AAlvo[2]) | (Livres[3] & AAlvo[3])) == 0;
  };
  for (;;) {
    bool colocou = false;
    // Naked singles, band by band.
    for (int32_t b = 0; b < kBandas; ++b) {
      uint64_t uma = 0, duas = 0;  // cells with at least one, at least two digits
#pragma GCC unroll 16
      for (const auto& digito : Lugares) {
        duas |= uma & digito[b];
        uma |= digito[b];
      }
      if (Livres[b] & ~uma) return false;
      for (uint64_t s = Livres[b] & ~duas; s != 0; s &= s - 1) {
        const uint64_t bit = Menor(s);
        int32_t d = 0;
        while (d < kDigitos && (Lugares[d][b] & bit) == 0) ++d;
        if (d == kDigitos) return false;  // a placement earlier in this sweep took its last digit
        Colocar(d, b, bit);
        colocou = true;
      }
    }
    if (alvoFeito()) return true;

    // Hidden singles, digit by digit.
    for (int32_t d = 0; d < kDigitos; ++d) {
      uint64_t m[kBandas];  // the digit's places: free cells that may take it, cells that hold it
#pragma GCC unroll 4
      for (int32_t b = 0; b < kBandas; ++b) m[b] = (Lugares[d][b] & Livres[b]) | Postos[d][b];
      if ((m[0] == 0) | (m[1] == 0) | (m[2] == 0) | (m[3] == 0)) return false;
      if (std::equal(m, m + kBandas, Vistos[d])) continue;
      uint64_t novas[kBandas] = {};
      uint64_t colunasUma = 0, colunasDuas = 0;  // columns with at least one, two places
#pragma GCC unroll 4
      for (int32_t b = 0; b < kBandas; ++b) {
        if (m[b] != Vistos[d][b]) {
          Vistos[d][b] = m[b];
          const uint64_t r0 = m[b] & kLinha, r1 = (m[b] >> 16) & kLinha, r2 = (m[b] >> 32) & kLinha,
                         r3 = m[b] >> 48;
          if (r0 == 0 || r1 == 0 || r2 == 0 || r3 == 0) return false;
          // Per column of the band: places in at least one of its rows, in at least two.
          const uint64_t uma = r0 | r1 | r2 | r3;
          const uint64_t duas = (r0 & (r1 | r2 | r3)) | (r1 & (r2 | r3)) | (r2 & r3);
          // Per box, at the bit of its first column: some place, more than one place (two of
          // its columns with a place, or one column with two).
          const uint64_t u1 = uma >> 1, u2 = uma >> 2, u3 = uma >> 3;
          const uint64_t alguma = (uma | u1 | u2 | u3) & kQuartetos;
          const uint64_t varias = ((uma & (u1 | u2 | u3)) | (u1 & (u2 | u3)) | (u2 & u3) | duas |
                                   (duas >> 1) | (duas >> 2) | (duas >> 3)) &
                                  kQuartetos;
          if (alguma != kQuartetos) return false;
          const uint64_t caixas = (alguma & ~varias) * 0xF;  // columns of the boxes with one place
          novas[b] = SeUmSo(r0) | (SeUmSo(r1) << 16) | (SeUmSo(r2) << 32) | (SeUmSo(r3) << 48) |
                     (m[b] & EmTodasAsLinhas(caixas));
          Colunas[d][b] = uma | (duas << 16);
        }
        const uint64_t uma = Colunas[d][b] & kLinha, duas = Colunas[d][b] >> 16;
        colunasDuas |= duas | (colunasUma & uma);
        colunasUma |= uma;
      }
      if (colunasUma != kLinha) return false;
      const uint64_t colunas = EmTodasAsLinhas(colunasUma & ~colunasDuas);
#pragma GCC unroll 4
      for (int32_t b = 0; b < kBandas; ++b) {
        for (uint64_t s = (novas[b] | (m[b] & colunas)) & Livres[b]; s != 0; s &= s - 1) {
          const uint64_t bit = Menor(s);
          // Gone when another single of this digit is its peer: that house has no place left.
          if ((Lugares[d][b] & bit) == 0) return false;
          Colocar(d, b, bit);
          colocou = true;
        }
      }
    }
    if (!colocou || alvoFeito()) return true;
  }
}

bool TSudokuTabuleiro16::SingleJa(int32_t ADigito, int32_t ACelula) const {
  const int32_t banda = ACelula / 64, i = ACelula % 64;
  const uint64_t bit = Bit(ACelula);
  uint64_t outros = 0;  // cells of the band where another digit may go
  for (int32_t d = 0; d < kDigitos; ++d)
    if (d != ADigito) outros |= Lugares[d][banda];
  if ((outros & bit) == 0) return true;
  // The digit's other free places in the cell's row, box and column.
  uint64_t outras[kBandas];
  for (int32_t b = 0; b < kBandas; ++b) outras[b] = Lugares[ADigito][b] & Livres[b];
  outras[banda] &= ~bit;
  const uint64_t coluna = kColuna << (i % 16);
  return (outras[banda] & (kLinha << (i / 16 * 16))) == 0 ||
         (outras[banda] & (kCaixa << (i % 16 / 4 * 4))) == 0 ||
         ((outras[0] | outras[1] | outras[2] | outras[3]) & coluna) == 0;
}

int32_t TSudokuTabuleiro16::CelulaComDoisDigitos() const {
  for (int32_t b = 0; b < kBandas; ++b) {
    uint64_t uma = 0, duas = 0, tres = 0;
    for (const auto& digito : Lugares) {
      tres |= duas & digito[b];
      duas |= uma & digito[b];
      uma |= digito[b];
    }
    if (const uint64_t dois = duas & ~tres & Livres[b]) return 64 * b + std::countr_zero(dois);
  }
  return -1;
}

int32_t TSudokuTabuleiro16::PrimeiraLivre() const {
  for (int32_t b = 0; b < kBandas; ++b)
    if (Livres[b] != 0) return 64 * b + std::countr_zero(Livres[b]);
  return -1;
}
