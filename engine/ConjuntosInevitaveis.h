#pragma once
// Unavoidable sets of a full solution on any kind: sets of cells that another valid grid fills
// differently while agreeing everywhere else, so clues that leave one of them empty have a
// second solution. Those kept are the cycles of two rows of a band, or two columns of a stack,
// of one grid whose values can be swapped with every house of the kind still whole (on Samurai
// a cycle through a shared box may break the other grid's lines, and is then dropped). The
// clue removal of the big kinds asks here first: a removal that empties one is refused at the
// cost of a few counters, where a search or the solver would take thousands of steps.

#include <cstdint>
#include <vector>

#include "engine/SudokuModelo.h"

class TConjuntosInevitaveis {
 public:
  // Keeps a reference to the model, which must outlive this object.
  explicit TConjuntosInevitaveis(const TSudokuModelo& AModelo);
  TConjuntosInevitaveis(const TConjuntosInevitaveis&) = delete;
  TConjuntosInevitaveis& operator=(const TConjuntosInevitaveis&) = delete;

  // Finds the sets of the full grid ASolucao (NumCelulas bytes, a valid solution), every cell a
  // clue.
  void Comecar(const uint8_t* ASolucao);
  // Whether emptying cells ACelulaA and ACelulaB (one cell given twice counts once) leaves some
  // set without clues: then the clues have a second solution.
  bool Esvazia(int32_t ACelulaA, int32_t ACelulaB) const;
  // Empties both cells, which must be clues.
  void Retirar(int32_t ACelulaA, int32_t ACelulaB);

  int32_t NumConjuntos() const { return static_cast<int32_t>(FPistas.size()); }
  // The cells of set i, for tests.
  std::vector<int32_t> Celulas(int32_t AIndice) const;

 private:
  void JuntarCiclos(const std::vector<int32_t>& ALinhas, int32_t AFaixa);
  bool Trocavel(const std::vector<int32_t>& ACelulas);

  const TSudokuModelo& FModelo;
  int32_t FN;
  std::vector<uint8_t> FSolucao;
  std::vector<uint8_t> FTroca;          // the solution with one cycle swapped, while checked
  std::vector<int32_t> FCelulasInicio;  // set i: cells FCelulasLista[inicio[i] .. inicio[i+1])
  std::vector<int32_t> FCelulasLista;
  std::vector<int32_t> FPistas;                 // per set: its cells that are still clues
  std::vector<std::vector<int32_t>> FDaCelula;  // per cell: the sets that hold it
};
