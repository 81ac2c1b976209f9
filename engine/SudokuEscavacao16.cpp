#include "engine/SudokuEscavacao16.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace {

constexpr uint64_t kCaixa = 0x000F000F000F000F;  // the first stack's cells in a band

}  // namespace

TSudokuEscavacao16::TSudokuEscavacao16(const TSudokuModelo& AModelo) {
  FHexa = AModelo.Tipo() == stHexa;
  assert(!FHexa || AModelo.NumCelulas() == kCelulas);
}

void TSudokuEscavacao16::Comecar(const uint8_t* ASolucao) {
  assert(FHexa);
  std::copy(ASolucao, ASolucao + kCelulas, FSolucao);
  const bool valida = FPistas.Montar(FSolucao);
  assert(valida);
  (void)valida;
}

void TSudokuEscavacao16::Retirar(int32_t ACelulaA, int32_t ACelulaB) {
  Esvaziar(FPistas, ACelulaA, ACelulaB);
}

// The board of the clues has only ever been made by Montar and Recontar, so a clue cell's bit
// in another digit's places tells whether that digit could go there: freeing the cell needs
// only its own digit recounted.
void TSudokuEscavacao16::Esvaziar(TSudokuTabuleiro16& ATab, int32_t ACelulaA,
                                  int32_t ACelulaB) const {
  for (int32_t celula : {ACelulaA, ACelulaB}) ATab.Tirar(FSolucao[celula] - 1, celula);
  ATab.Recontar(FSolucao[ACelulaA] - 1);
  if (FSolucao[ACelulaB] != FSolucao[ACelulaA]) ATab.Recontar(FSolucao[ACelulaB] - 1);
}

TVeredictoRemocao TSudokuEscavacao16::Examinar(int32_t ACelulaA, int32_t ACelulaB) {
  const int32_t a = ACelulaA, b = ACelulaB;
  TSudokuTabuleiro16& t = FFecho;
  t = FPistas;
  Esvaziar(t, a, b);
  if (t.SingleJa(FSolucao[a] - 1, a) && t.SingleJa(FSolucao[b] - 1, b)) return vrSingles;
  uint64_t alvo[TSudokuTabuleiro16::kBandas] = {};
  alvo[a / 64] |= TSudokuTabuleiro16::Bit(a);
  alvo[b / 64] |= TSudokuTabuleiro16::Bit(b);
  // A contradiction would break the caller's promise; the solver is left to judge the clues
  // then.
  if (!t.Propagar(alvo)) {
    t = FPistas;
    Esvaziar(t, a, b);
    return vrSoOSolver;
  }
  if (!t.Livre(a) && !t.Livre(b)) return vrSingles;
  // Any other solution differs from this one in a or b: the earlier clues had only this one.
  // A cell that the singles filled holds its value in every solution, so only a free one can
  // differ. The other solution is looked for near them: the free cells outside the bands and
  // stacks of a and b keep this solution's values, which leaves a small search, and most
  // second solutions differ from this one only there. What it finds keeps every clue, so it
  // is another solution of the puzzle; when it finds none, the solver decides.
  uint64_t regiao[TSudokuTabuleiro16::kBandas] = {};
  for (int32_t celula : {a, b}) {
    for (int32_t k = 0; k < TSudokuTabuleiro16::kBandas; ++k)
      regiao[k] |= kCaixa << (4 * (celula % 16 / 4));
    regiao[celula / 64] = ~uint64_t{0};
  }
  TSudokuTabuleiro16 perto = t;
  for (int32_t k = 0; k < TSudokuTabuleiro16::kBandas; ++k)
    for (uint64_t s = perto.Livres[k] & ~regiao[k]; s != 0; s &= s - 1) {
      const int32_t celula = 64 * k + std::countr_zero(s);
      perto.Colocar(FSolucao[celula] - 1, celula);
    }
  const int32_t celulas[2] = {a, b};
  for (int32_t i = 0; i < (b == a ? 1 : 2); ++i) {
    const int32_t celula = celulas[i];
    if (!perto.Livre(celula)) continue;
    TSudokuTabuleiro16 outro = perto;
    outro.Lugares[FSolucao[celula] - 1][celula / 64] &= ~TSudokuTabuleiro16::Bit(celula);
    FNos = 0;
    if (Completar(outro)) return vrOutraSolucao;
  }
  return vrSoOSolver;
}

const uint8_t* TSudokuEscavacao16::Valores() {
  for (int32_t c = 0; c < kCelulas; ++c) FValores[c] = FFecho.Livre(c) ? 0 : FSolucao[c];
  return FValores;
}

bool TSudokuEscavacao16::Completar(TSudokuTabuleiro16& ATab) {
  if (++FNos > MaxNos) return false;
  if (!ATab.Propagar()) return false;
  int32_t celula = ATab.CelulaComDoisDigitos();
  if (celula < 0) celula = ATab.PrimeiraLivre();
  if (celula < 0) return true;  // no free cell: complete
  // The solution's digit first: another solution agrees with it outside a few cells, so
  // following it elsewhere reaches one in fewer nodes. The order only changes what the search
  // costs: what it finds is refused, as the solver would refuse it.
  const int32_t primeiro = FSolucao[celula] - 1;
  for (int32_t k = 0; k < TSudokuTabuleiro16::kDigitos; ++k) {
    const int32_t d = k == 0 ? primeiro : (k <= primeiro ? k - 1 : k);
    if ((ATab.Lugares[d][celula / 64] & TSudokuTabuleiro16::Bit(celula)) == 0) continue;
    TSudokuTabuleiro16 ramo = ATab;
    ramo.Colocar(d, celula);
    if (Completar(ramo)) return true;
    if (FNos > MaxNos) return false;
  }
  return false;
}
