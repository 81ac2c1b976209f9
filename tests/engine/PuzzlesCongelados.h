// The frozen puzzles: output of the first, plainly written generator, which every later
// engine, with any number of workers, must reproduce byte for byte.
#pragma once

#include <cstdint>
#include <span>

#include "engine/SudokuGerador.h"

struct TCasoGerar {
  TSudokuTipo Tipo;
  int32_t Nivel;
  uint64_t Semente;
  int32_t Tentativas;
  int32_t NumPistas;
  uint64_t Impressao;
};

extern const std::span<const TCasoGerar> kCongelados;

// FNV-1a over the clues and then the solution.
uint64_t Impressao(const TSudokuPuzzle& P);
