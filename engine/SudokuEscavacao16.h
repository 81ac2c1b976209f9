#pragma once
// Clue removal on 16 x 16 with the bit boards of TSudokuTabuleiro16, removal by removal from
// one full solution. As on 9 x 9, a removal after which naked and hidden singles alone fill
// both emptied cells is kept (the solver tries singles first, and its singles reach the same
// cells), and one that leaves a second solution is refused (no deduction can finish such a
// puzzle); the second solution is looked for by a short search near the emptied cells, which
// may find none and leave the removal to the solver.

#include <cstdint>

#include "engine/SudokuModelo.h"
#include "engine/SudokuTabuleiro16.h"
#include "engine/VeredictoRemocao.h"

class TSudokuEscavacao16 {
 public:
  // Search nodes that Examinar may spend looking for a second solution, per emptied cell,
  // before leaving the removal to the solver.
  static constexpr int32_t MaxNos = 30;

  // Built for any kind, so that every generator can hold one; only the 16 x 16 model's may be
  // used.
  explicit TSudokuEscavacao16(const TSudokuModelo& AModelo);

  // Starts from the full grid ASolucao (256 bytes in cell order, a valid solution).
  void Comecar(const uint8_t* ASolucao);
  // About the current clues with cells ACelulaA and ACelulaB (two clues, or one cell given
  // twice) emptied. The current clues must have the solution as their only one.
  TVeredictoRemocao Examinar(int32_t ACelulaA, int32_t ACelulaB);
  // Empties both cells in the current clues.
  void Retirar(int32_t ACelulaA, int32_t ACelulaB);
  // After Examinar left a removal to the solver: its clues with every value that their singles
  // placed (256 bytes), where the solver's own singles would take it anyway.
  const uint8_t* Valores();

 private:
  static constexpr int32_t kCelulas = 256;
  void Esvaziar(TSudokuTabuleiro16& ATab, int32_t ACelulaA, int32_t ACelulaB) const;
  // Whether the board has a completion, within the node budget; the board is used up.
  bool Completar(TSudokuTabuleiro16& ATab);

  uint8_t FSolucao[kCelulas] = {};
  TSudokuTabuleiro16 FPistas;  // the current clues, nothing deduced
  TSudokuTabuleiro16 FFecho;   // the last Examinar's clues and their singles
  uint8_t FValores[kCelulas] = {};
  int32_t FNos = 0;
  bool FHexa = false;
};
