#include "engine/SudokuTabuleiro9.h"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>

namespace {

constexpr uint32_t kBanda = 0x7FFFFFF;  // the 27 cells of a band
constexpr uint32_t kLinha = 0x1FF;      // the first row of a band
constexpr uint32_t kColuna = 0x40201;   // the first column's three cells in a band
constexpr uint32_t kCaixa = 0x1C0E07;   // the first box of a band
constexpr uint32_t kTriadas = 0x49;     // the first column of each box, within a row

// Per cell, per band: the cell's peers.
constexpr std::array<std::array<uint32_t, 3>, 81> FazerPares() {
  std::array<std::array<uint32_t, 3>, 81> pares{};
  for (int32_t c = 0; c < 81; ++c) {
    const int32_t linha = c / 9, coluna = c % 9, banda = c / 27;
    for (int32_t b = 0; b < 3; ++b) pares[c][b] = kColuna << coluna;
    pares[c][banda] |= (kLinha << (9 * (linha % 3))) | (kCaixa << (3 * (coluna / 3)));
    pares[c][banda] &= ~(1u << (c % 27));
  }
  return pares;
}
constexpr auto kPares = FazerPares();

inline uint32_t Menor(uint32_t m) { return m & (~m + 1); }
inline uint32_t SeUmSo(uint32_t m) { return (m & (m - 1)) == 0 ? m : 0; }  // m if it has one bit
inline uint32_t EmTodasAsLinhas(uint32_t m) { return m | (m << 9) | (m << 18); }

}  // namespace

const uint32_t* TSudokuTabuleiro9::Pares(int32_t ACelula) { return kPares[ACelula].data(); }

bool TSudokuTabuleiro9::Montar(const uint8_t* APistas) {
  for (auto& digito : Postos) std::fill(std::begin(digito), std::end(digito), 0u);
  std::fill(std::begin(Livres), std::end(Livres), kBanda);
  for (int32_t c = 0; c < 81; ++c) {
    const int32_t v = APistas[c];
    if (v == 0) continue;
    if (v > 9) return false;
    Postos[v - 1][c / 27] |= Bit(c);
    Livres[c / 27] &= ~Bit(c);
  }
  for (int32_t d = 0; d < 9; ++d) {
    Recontar(d);
    // Two equal clues that see each other.
    for (int32_t b = 0; b < 3; ++b)
      if (Postos[d][b] & ~Lugares[d][b]) return false;
  }
  return true;
}

void TSudokuTabuleiro9::Recontar(int32_t ADigito) {
  uint32_t vistas[3] = {};  // the cells that see a cell holding the digit
  for (int32_t b = 0; b < 3; ++b) {
    for (uint32_t s = Postos[ADigito][b]; s != 0; s &= s - 1) {
      const auto& pares = kPares[27 * b + std::countr_zero(s)];
      for (int32_t k = 0; k < 3; ++k) vistas[k] |= pares[k];
    }
  }
  for (int32_t b = 0; b < 3; ++b) {
    Lugares[ADigito][b] = kBanda & ~vistas[b];
    Vistos[ADigito][b] = ~0u;  // never a set of places: the band is searched next time
  }
}

void TSudokuTabuleiro9::Colocar(int32_t ADigito, int32_t ABanda, uint32_t ABit) {
  const auto& pares = kPares[27 * ABanda + std::countr_zero(ABit)];
  Livres[ABanda] &= ~ABit;
  Postos[ADigito][ABanda] |= ABit;
  Lugares[ADigito][0] &= ~pares[0];
  Lugares[ADigito][1] &= ~pares[1];
  Lugares[ADigito][2] &= ~pares[2];
}

void TSudokuTabuleiro9::Colocar(int32_t ADigito, int32_t ACelula) {
  Colocar(ADigito, ACelula / 27, Bit(ACelula));
}

bool TSudokuTabuleiro9::Propagar(const uint32_t* AAlvo) {
  const auto alvoFeito = [&] {
    return AAlvo != nullptr &&
           ((Livres[0] & AAlvo[0]) | (Livres[1] & AAlvo[1]) | (Livres[2] & AAlvo[2])) == 0;
  };
  for (;;) {
    bool colocou = false;
    // Naked singles, band by band.
    for (int32_t b = 0; b < 3; ++b) {
      uint32_t uma = 0, duas = 0;  // cells with at least one, at least two digits
#pragma GCC unroll 9
      for (const auto& digito : Lugares) {
        duas |= uma & digito[b];
        uma |= digito[b];
      }
      if (Livres[b] & ~uma) return false;
      for (uint32_t s = Livres[b] & ~duas; s != 0; s &= s - 1) {
        const uint32_t bit = Menor(s);
        int32_t d = 0;
        while (d < 9 && (Lugares[d][b] & bit) == 0) ++d;
        if (d == 9) return false;  // a placement earlier in this sweep took its last digit
        Colocar(d, b, bit);
        colocou = true;
      }
    }
    if (alvoFeito()) return true;

    // Hidden singles, digit by digit.
    for (int32_t d = 0; d < 9; ++d) {
      uint32_t m[3];  // the digit's places: free cells that may take it, cells that hold it
#pragma GCC unroll 3
      for (int32_t b = 0; b < 3; ++b) m[b] = (Lugares[d][b] & Livres[b]) | Postos[d][b];
      if (std::equal(m, m + 3, Vistos[d])) continue;
      uint32_t novas[3] = {};
      uint32_t colunasUma = 0, colunasDuas = 0;  // columns with at least one, two places
#pragma GCC unroll 3
      for (int32_t b = 0; b < 3; ++b) {
        if (m[b] != Vistos[d][b]) {
          Vistos[d][b] = m[b];
          const uint32_t r0 = m[b] & kLinha, r1 = (m[b] >> 9) & kLinha, r2 = m[b] >> 18;
          if (r0 == 0 || r1 == 0 || r2 == 0) return false;
          // Per column of the band: places in at least one of its rows, in at least two.
          const uint32_t uma = r0 | r1 | r2, duas = (r0 & r1) | (r0 & r2) | (r1 & r2);
          // Per box, at the bit of its first column: some place, more than one place.
          const uint32_t alguma = (uma | (uma >> 1) | (uma >> 2)) & kTriadas;
          const uint32_t varias = ((uma & (uma >> 1)) | (uma & (uma >> 2)) |
                                   ((uma >> 1) & (uma >> 2)) | duas | (duas >> 1) | (duas >> 2)) &
                                  kTriadas;
          if (alguma != kTriadas) return false;
          const uint32_t caixas = (alguma & ~varias) * 7;  // columns of the boxes with one place
          novas[b] = SeUmSo(r0) | (SeUmSo(r1) << 9) | (SeUmSo(r2) << 18) |
                     (m[b] & EmTodasAsLinhas(caixas));
          Colunas[d][b] = uma | (duas << 9);
        }
        const uint32_t uma = Colunas[d][b] & kLinha, duas = Colunas[d][b] >> 9;
        colunasDuas |= duas | (colunasUma & uma);
        colunasUma |= uma;
      }
      if (colunasUma != kLinha) return false;
      const uint32_t colunas = EmTodasAsLinhas(colunasUma & ~colunasDuas);
#pragma GCC unroll 3
      for (int32_t b = 0; b < 3; ++b) {
        for (uint32_t s = (novas[b] | (m[b] & colunas)) & Livres[b]; s != 0; s &= s - 1) {
          const uint32_t bit = Menor(s);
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

bool TSudokuTabuleiro9::SingleJa(int32_t ADigito, int32_t ACelula) const {
  const int32_t banda = ACelula / 27, i = ACelula % 27;
  const uint32_t bit = Bit(ACelula);
  uint32_t outros = 0;  // cells of the band where another digit may go
  for (int32_t d = 0; d < 9; ++d)
    if (d != ADigito) outros |= Lugares[d][banda];
  if ((outros & bit) == 0) return true;
  // The digit's other free places in the cell's row, box and column.
  uint32_t outras[3];
  for (int32_t b = 0; b < 3; ++b) outras[b] = Lugares[ADigito][b] & Livres[b];
  outras[banda] &= ~bit;
  const uint32_t coluna = kColuna << (i % 9);
  return (outras[banda] & (kLinha << (i / 9 * 9))) == 0 ||
         (outras[banda] & (kCaixa << (i % 9 / 3 * 3))) == 0 ||
         ((outras[0] | outras[1] | outras[2]) & coluna) == 0;
}

int32_t TSudokuTabuleiro9::CelulaComDoisDigitos() const {
  for (int32_t b = 0; b < 3; ++b) {
    uint32_t uma = 0, duas = 0, tres = 0;
    for (const auto& digito : Lugares) {
      tres |= duas & digito[b];
      duas |= uma & digito[b];
      uma |= digito[b];
    }
    if (const uint32_t dois = duas & ~tres & Livres[b]) return 27 * b + std::countr_zero(dois);
  }
  return -1;
}

int32_t TSudokuTabuleiro9::PrimeiraLivre() const {
  for (int32_t b = 0; b < 3; ++b)
    if (Livres[b] != 0) return 27 * b + std::countr_zero(Livres[b]);
  return -1;
}

bool TSudokuTabuleiro9::Completar() { return Contar(1, nullptr) == 1; }

// Branches on a free cell with two digits left, the usual case after propagation; failing that,
// on the first free cell.
int32_t TSudokuTabuleiro9::Contar(int32_t ALimite, uint8_t* ASolucao) {
  if (!Propagar()) return 0;
  int32_t celula = CelulaComDoisDigitos();
  if (celula < 0) celula = PrimeiraLivre();
  if (celula < 0) {
    if (ASolucao != nullptr)
      for (int32_t d = 0; d < 9; ++d)
        for (int32_t b = 0; b < 3; ++b)
          for (uint32_t s = Postos[d][b]; s != 0; s &= s - 1)
            ASolucao[27 * b + std::countr_zero(s)] = static_cast<uint8_t>(d + 1);
    return 1;
  }
  int32_t contagem = 0;
  for (int32_t d = 0; d < 9 && contagem < ALimite; ++d) {
    if ((Lugares[d][celula / 27] & Bit(celula)) == 0) continue;
    TSudokuTabuleiro9 ramo = *this;
    ramo.Colocar(d, celula);
    contagem += ramo.Contar(ALimite - contagem, contagem == 0 ? ASolucao : nullptr);
  }
  return contagem;
}
