#pragma once
// Clue removal on the big kinds (16 x 16 and Samurai), removal by removal from one full
// solution, as TSudokuEscavacao9 does for 9 x 9: a removal after which naked and hidden singles
// alone fill both emptied cells is kept (the solver tries singles first and its singles reach
// those same cells), and one that leaves a second solution is refused (no deduction can finish
// such a puzzle, since each holds in every solution). Only the rest needs the logical solver.
// Levels 1-4 don't use it (16 x 16 and Samurai have their own on bit boards); the Extremo
// generator does on Samurai, as the first of its uniqueness checks.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/SudokuModelo.h"
#include "engine/SudokuSolver.h"

class TSudokuEscavacaoGrande {
 public:
  enum TVeredicto {
    vrSingles,       // singles alone fill both cells: the solver completes the puzzle
    vrOutraSolucao,  // the puzzle has a second solution: the solver cannot complete it
    vrSoOSolver,     // not settled here (one solution, or the search gave up): ask the solver
  };
  // Search nodes one Examinar may spend looking for a second solution before leaving the
  // removal to the solver: most second solutions turn up within a few nodes, and a longer
  // search costs more than the solver's answer (measured on Samurai and 16 x 16 "Difícil").
  static constexpr int32_t MaxNos = 30;

  // Keeps a reference to the model, which must outlive this object.
  explicit TSudokuEscavacaoGrande(const TSudokuModelo& AModelo);
  TSudokuEscavacaoGrande(const TSudokuEscavacaoGrande&) = delete;
  TSudokuEscavacaoGrande& operator=(const TSudokuEscavacaoGrande&) = delete;

  // Starts from the full grid ASolucao (NumCelulas bytes in cell order, a valid solution).
  void Comecar(const uint8_t* ASolucao);
  // About the current clues with cells ACelulaA and ACelulaB (two clues, or one cell given
  // twice) emptied. The current clues must have the solution as their only one.
  TVeredicto Examinar(int32_t ACelulaA, int32_t ACelulaB);
  // Empties both cells in the current clues.
  void Retirar(int32_t ACelulaA, int32_t ACelulaB);

 private:
  static constexpr int32_t Max = TSudokuSolver::MaxCelulas;
  // One search state per depth: candidates (0 once a cell has a value) and values.
  uint32_t* Cand(int32_t AProfundidade) { return &FCand[static_cast<size_t>(AProfundidade) * Max]; }
  uint8_t* Val(int32_t AProfundidade) { return &FVal[static_cast<size_t>(AProfundidade) * Max]; }
  // The candidates that the current clues, less those of cells AOutraA and AOutraB, leave to
  // empty cell ACelula.
  uint32_t CandidatosSem(int32_t ACelula, int32_t AOutraA, int32_t AOutraB) const;
  // Whether empty cell ACelula is a single already in the state: its solution value is its
  // only candidate, or has no other place in one of its houses. Two such cells are both filled
  // by singles: placing one keeps the other a single.
  bool SingleJa(const uint32_t* ACand, int32_t ACelula) const;
  bool Colocar(uint32_t* ACand, uint8_t* AVal, int32_t ACelula, int32_t AValor);
  // Singles until none is left, or until cells AAlvoA and AAlvoB (when not -1) both have a
  // value. False on a contradiction.
  bool Propagar(uint32_t* ACand, uint8_t* AVal, int32_t AAlvoA, int32_t AAlvoB);
  // Whether the state at AProfundidade, its queue already filled, has a completion.
  bool Completar(int32_t AProfundidade);
  // Copies the state at AProfundidade one level down and takes AValor from ACelula there;
  // true when that state has a completion.
  bool CompletarSem(int32_t AProfundidade, int32_t ACelula, int32_t AValor);

  const TSudokuModelo& FModelo;
  int32_t FN;
  int32_t FNumCelulas;
  int32_t FNumCasas;
  uint32_t FTodos;
  std::vector<int32_t> FCasaCelulas;  // house h: cells [h*N, h*N + N)
  std::vector<int32_t> FParesInicio;  // cell c: peers FParesLista[inicio[c] .. inicio[c+1])
  std::vector<int32_t> FParesLista;
  // Houses as bit sets (bit h for house h): per cell, the houses holding it; and the houses
  // where a candidate went since the last look for hidden singles, the only ones that can
  // have a new one.
  static constexpr int32_t kPalavrasCasas = 3;
  std::vector<uint64_t> FCasasDe;  // NumCelulas x kPalavrasCasas
  uint64_t FSujas[kPalavrasCasas] = {};
  void Sujar(int32_t ACelula) {
    const uint64_t* casas = &FCasasDe[static_cast<size_t>(ACelula) * kPalavrasCasas];
    for (int32_t w = 0; w < kPalavrasCasas; ++w) FSujas[w] |= casas[w];
  }

  uint8_t FSolucao[Max] = {};
  uint8_t FPistas[Max] = {};
  // Per cell and value: how many clue peers hold it. An empty cell's candidates are the values
  // none of them hold, kept in FBase (0 for a clue).
  uint8_t FConta[Max][17] = {};
  uint32_t FBase[Max] = {};

  std::unique_ptr<uint32_t[]> FCand;
  std::unique_ptr<uint8_t[]> FVal;
  std::unique_ptr<int32_t[]> FFila;  // cells left with one candidate, to be placed
  int32_t FNaFila = 0;
  int32_t FNos = 0;
};
