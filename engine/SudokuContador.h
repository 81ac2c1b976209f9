#pragma once
// Exact solution counter: how many ways a set of clues can be completed, up to a limit
// (2 tells none, one and several apart). It searches, so unlike the logical solver it also
// settles puzzles that deduction alone cannot finish.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/SudokuModelo.h"

class TSudokuContador {
 public:
  // Keeps a reference to the model, which must outlive the counter.
  explicit TSudokuContador(const TSudokuModelo& AModelo);
  TSudokuContador(const TSudokuContador&) = delete;
  TSudokuContador& operator=(const TSudokuContador&) = delete;

  // Completions of APistas (NumCelulas bytes, 0 empty, 1..N a clue), counted until ALimite
  // is reached. A clue out of range or repeated in a house gives 0.
  int32_t Contar(const uint8_t* APistas, int32_t ALimite = 2);
  // As above; a vector shorter than NumCelulas gives 0.
  int32_t Contar(const std::vector<uint8_t>& APistas, int32_t ALimite = 2);

  // The first solution the last Contar found (NumCelulas bytes); empty when it found none.
  const std::vector<uint8_t>& Solucao() const { return FSolucao; }

 private:
  // One search state per depth: candidates (0 once a cell has its value) and values of the
  // NumCelulas cells. A branch copies its parent's state, so going back costs nothing.
  uint32_t* Cand(int32_t AProfundidade) { return &FCand[static_cast<size_t>(AProfundidade) * FN1]; }
  uint8_t* Val(int32_t AProfundidade) { return &FVal[static_cast<size_t>(AProfundidade) * FN1]; }
  bool Colocar(uint32_t* ACand, uint8_t* AVal, int32_t ACelula, int32_t AValor);
  bool Propagar(uint32_t* ACand, uint8_t* AVal);
  void Procurar(int32_t AProfundidade);

  int32_t FN;
  int32_t FN1;  // NumCelulas: the stride of one state
  int32_t FNumCasas;
  uint32_t FTodos;
  std::vector<int32_t> FCasaCelulas;  // house h: cells [h*N, h*N + N)
  std::vector<int32_t> FParesInicio;  // cell c: peers FParesLista[inicio[c] .. inicio[c+1])
  std::vector<int32_t> FParesLista;
  // Every branch places a value, so the search is never deeper than NumCelulas + 1 states.
  // Allocated once and left uninitialised: only the depths a search reaches are touched.
  std::unique_ptr<uint32_t[]> FCand;
  std::unique_ptr<uint8_t[]> FVal;
  // Empty cells left with one candidate, waiting to be placed (each enters once per state).
  std::unique_ptr<int32_t[]> FFila;
  int32_t FNaFila = 0;
  int32_t FLimite = 2;
  int32_t FContagem = 0;
  std::vector<uint8_t> FSolucao;
};
