#pragma once
// Brute-force solution counter for checking puzzles independently of the logical
// solver: plain backtracking over the model's houses, no deduction techniques.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/SudokuModelo.h"

struct TContagem {
  int32_t Solucoes = 0;           // capped at the limit asked for
  std::vector<uint8_t> Primeira;  // the first solution found, empty if none
};

// Counts the completions of APistas, stopping at ALimite solutions.
TContagem ContarSolucoes(const TSudokuModelo& AModelo, const std::vector<uint8_t>& APistas,
                         int32_t ALimite = 2);

// True when AGrelha is full and every house holds each symbol once.
bool GrelhaValida(const TSudokuModelo& AModelo, const std::vector<uint8_t>& AGrelha);

// Cells as characters: '.' empty, 1-9, then A-G.
std::string ParaTexto(const std::vector<uint8_t>& AGrelha);
std::vector<uint8_t> DeTexto(const std::string& ATexto);
