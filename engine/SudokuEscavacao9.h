#pragma once
// Clue removal on the classic 9 x 9 grid, removal by removal from one full solution. Most
// removals are settled here without the logical solver: one that leaves a second solution is
// refused (no deduction can finish such a puzzle, since each holds in every solution), and one
// after which naked and hidden singles alone fill both emptied cells is kept (the solver tries
// singles before anything else, and its singles reach those same cells).

#include <cstdint>

#include "engine/SudokuTabuleiro9.h"
#include "engine/VeredictoRemocao.h"

class TSudokuEscavacao9 {
 public:
  // Starts from the full grid ASolucao (81 bytes in cell order, a valid solution).
  void Comecar(const uint8_t* ASolucao);
  // About the current clues with cells ACelulaA and ACelulaB (two clues, or one cell given
  // twice) emptied. The current clues must have the solution as their only one.
  TVeredictoRemocao Examinar(int32_t ACelulaA, int32_t ACelulaB) const;
  // Empties both cells in the current clues.
  void Retirar(int32_t ACelulaA, int32_t ACelulaB);

 private:
  void Esvaziar(TSudokuTabuleiro9& ATab, int32_t ACelulaA, int32_t ACelulaB) const;
  void JuntarConjunto(const uint32_t* ACelulas);
  void ProcurarConjuntos();
  void JuntarCiclos(bool AColunas);

  uint8_t FSolucao[81];
  TSudokuTabuleiro9 FPistas;  // the current clues, nothing deduced
  // Unavoidable sets of the solution: sets of cells that another valid grid fills differently
  // while agreeing everywhere else, so clues that leave one of them empty have a second
  // solution. Those kept are the cycles of two rows of a band, or two columns of a stack, whose
  // values can be swapped (a cell lies in two of each); they settle about half of the removals
  // that leave two solutions, for far less than a search.
  static constexpr int32_t MaxPorCelula = 4;
  static constexpr int32_t MaxConjuntos = 81 * MaxPorCelula / 4;  // each has at least 4 cells
  uint32_t FConjuntos[MaxConjuntos][3];
  int32_t FNumConjuntos = 0;
  uint8_t FDaCelula[81][MaxPorCelula];  // per cell: the sets that hold it
  uint8_t FNumDaCelula[81];
};
