#pragma once
// The notation solving programs share for a step: "r4c7=5" places, "r4c7<>5" removes a
// candidate; rows and columns count from 1 in the kind's square, values 1-9 then A-G. Also a
// short reason naming the houses, cells and values of the step's pattern.

#include <cstdint>
#include <span>
#include <string>

#include "engine/SudokuExplicador.h"
#include "engine/SudokuModelo.h"

// '1'..'9', then 'A'..'G'.
char SimboloValor(int32_t AValor);
// "r4c7".
std::string NomeCelula(const TSudokuModelo& AModelo, int32_t ACelula);
// "linha 4", "coluna 7", "caixa 5"; Samurai lines carry their span ("linha 7 (c1-9)") and
// boxes their top-left cell ("caixa r1c1"), as several grids share a row of the square.
std::string NomeCasa(const TSudokuModelo& AModelo, int32_t ACasa);
// Effects separated by spaces: "r4c7=5 r1c2<>3".
std::string FormatarEfeitos(const TSudokuModelo& AModelo, std::span<const TEfeito> AEfeitos);
// "linha 4, caixa 5: r4c1 r4c2 [3 7]": houses, cells, values of the pattern.
std::string FormatarRazao(const TSudokuModelo& AModelo, std::span<const int32_t> ACasas,
                          std::span<const int32_t> ACelulas, uint32_t AValores);
// Both of one recorded step.
std::string FormatarEfeitos(const TSudokuModelo& AModelo, const TExplicacao& AExplicacao,
                            const TPasso& APasso);
std::string FormatarRazao(const TSudokuModelo& AModelo, const TExplicacao& AExplicacao,
                          const TPasso& APasso);
