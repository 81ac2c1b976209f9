#include "engine/SudokuEscavacao9.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <iterator>

namespace {

constexpr uint32_t kBanda = 0x7FFFFFF;

bool Vazio(const uint32_t* AConjunto, const uint32_t* APistas) {
  return ((AConjunto[0] & APistas[0]) | (AConjunto[1] & APistas[1]) |
          (AConjunto[2] & APistas[2])) == 0;
}

}  // namespace

void TSudokuEscavacao9::Comecar(const uint8_t* ASolucao) {
  std::copy(ASolucao, ASolucao + 81, FSolucao);
  const bool valida = FPistas.Montar(FSolucao);
  assert(valida);
  (void)valida;
  ProcurarConjuntos();
}

TVeredictoRemocao TSudokuEscavacao9::Examinar(int32_t ACelulaA, int32_t ACelulaB) const {
  const int32_t a = ACelulaA, b = ACelulaB;
  uint32_t pistas[3];
  for (int32_t k = 0; k < 3; ++k) pistas[k] = kBanda & ~FPistas.Livres[k];
  pistas[a / 27] &= ~TSudokuTabuleiro9::Bit(a);
  pistas[b / 27] &= ~TSudokuTabuleiro9::Bit(b);
  for (int32_t celula : {a, b})
    for (int32_t k = 0; k < FNumDaCelula[celula]; ++k)
      if (Vazio(FConjuntos[FDaCelula[celula][k]], pistas)) return vrOutraSolucao;

  TSudokuTabuleiro9 t = FPistas;
  Esvaziar(t, a, b);
  if (t.SingleJa(FSolucao[a] - 1, a) && t.SingleJa(FSolucao[b] - 1, b)) return vrSingles;
  uint32_t alvo[3] = {};
  alvo[a / 27] |= TSudokuTabuleiro9::Bit(a);
  alvo[b / 27] |= TSudokuTabuleiro9::Bit(b);
  // A contradiction would break the caller's promise; the solver is left to judge then.
  if (!t.Propagar(alvo)) return vrSoOSolver;
  if (!t.Livre(a) && !t.Livre(b)) return vrSingles;
  // Any other solution differs from this one in a or b: the earlier clues had only this one.
  // A cell that the singles filled holds its value in every solution, so only a free one can
  // differ.
  if (t.Livre(a)) {
    TSudokuTabuleiro9 outro = t;
    outro.Lugares[FSolucao[a] - 1][a / 27] &= ~TSudokuTabuleiro9::Bit(a);
    if (outro.Completar()) return vrOutraSolucao;
    t.Colocar(FSolucao[a] - 1, a);
  }
  if (b != a && t.Livre(b)) {
    t.Lugares[FSolucao[b] - 1][b / 27] &= ~TSudokuTabuleiro9::Bit(b);
    if (t.Completar()) return vrOutraSolucao;
  }
  return vrSoOSolver;
}

void TSudokuEscavacao9::Retirar(int32_t ACelulaA, int32_t ACelulaB) {
  Esvaziar(FPistas, ACelulaA, ACelulaB);
}

// The board of the clues has only ever been made by Montar and Recontar, so a clue cell's bit
// in another digit's places tells whether that digit could go there: freeing the cell needs
// only its own digit recounted.
void TSudokuEscavacao9::Esvaziar(TSudokuTabuleiro9& ATab, int32_t ACelulaA,
                                 int32_t ACelulaB) const {
  for (int32_t celula : {ACelulaA, ACelulaB}) ATab.Tirar(FSolucao[celula] - 1, celula);
  ATab.Recontar(FSolucao[ACelulaA] - 1);
  if (FSolucao[ACelulaB] != FSolucao[ACelulaA]) ATab.Recontar(FSolucao[ACelulaB] - 1);
}

void TSudokuEscavacao9::JuntarConjunto(const uint32_t* ACelulas) {
  assert(FNumConjuntos < MaxConjuntos);
  const int32_t indice = FNumConjuntos++;
  std::copy(ACelulas, ACelulas + 3, FConjuntos[indice]);
  for (int32_t b = 0; b < 3; ++b) {
    for (uint32_t s = ACelulas[b]; s != 0; s &= s - 1) {
      const int32_t celula = 27 * b + std::countr_zero(s);
      assert(FNumDaCelula[celula] < MaxPorCelula);
      FDaCelula[celula][FNumDaCelula[celula]++] = static_cast<uint8_t>(indice);
    }
  }
}

void TSudokuEscavacao9::ProcurarConjuntos() {
  FNumConjuntos = 0;
  std::fill(std::begin(FNumDaCelula), std::end(FNumDaCelula), 0);
  JuntarCiclos(false);
  JuntarCiclos(true);
}

// Two lines of one band (rows) or of one stack (columns): from a position, go to the position
// where the first line holds the second line's value, until back at the start. Swapping the
// lines' values at the positions of such a cycle keeps both lines, the crossing lines and the
// boxes whole.
void TSudokuEscavacao9::JuntarCiclos(bool AColunas) {
  const auto celula = [AColunas](int32_t ALinha, int32_t APosicao) {
    return AColunas ? 9 * APosicao + ALinha : 9 * ALinha + APosicao;
  };
  int32_t posicaoDe[9][10];  // per line, per value: its position
  for (int32_t i = 0; i < 9; ++i)
    for (int32_t p = 0; p < 9; ++p) posicaoDe[i][FSolucao[celula(i, p)]] = p;
  for (int32_t i1 = 0; i1 < 9; ++i1) {
    for (int32_t i2 = i1 + 1; i2 < i1 / 3 * 3 + 3; ++i2) {
      uint32_t vistas = 0;
      for (int32_t inicio = 0; inicio < 9; ++inicio) {
        if (vistas & (1u << inicio)) continue;
        uint32_t conjunto[3] = {};
        int32_t p = inicio;
        do {
          vistas |= 1u << p;
          for (const int32_t c : {celula(i1, p), celula(i2, p)})
            conjunto[c / 27] |= TSudokuTabuleiro9::Bit(c);
          p = posicaoDe[i1][FSolucao[celula(i2, p)]];
        } while (p != inicio);
        JuntarConjunto(conjunto);
      }
    }
  }
}
