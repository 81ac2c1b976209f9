// Reading given puzzles, one per line: the usual one-line form that other Sudoku programs read
// and write, or a line of our own text form (its clues field is used).
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SudokuModelo.h"

enum TLeituraLinha {
  llPuzzle,   // a puzzle was read
  llIgnorar,  // empty line or "#" comment
  llErro,     // the line cannot be read; the reason says why
};

// Reads one line for the model's kind into pistas (NumCelulas bytes, 0 empty). The grid is the
// first field: NumCelulas symbols, "1"-"9" (and "A"-"G" in any case for Hexa), "." or "0" for
// an empty cell. Surrounding white space and anything after the grid that follows white space
// are ignored. A line of our text form (number, level, seed or "-", clues, ...) gives its
// clues. On llErro, razao holds a Portuguese sentence without the line number.
TLeituraLinha LerLinhaPuzzle(const TSudokuModelo& modelo, std::string_view linha,
                             std::vector<uint8_t>& pistas, std::string& razao);

// Reads a stream line by line, counting lines from 1 (skipped ones included).
class TLeitorPuzzles {
 public:
  TLeitorPuzzles(const TSudokuModelo& modelo, std::istream& entrada)
      : fModelo(modelo), fEntrada(entrada) {}

  // The next line that holds a puzzle or an error (false at the end of the input).
  bool Proxima(TLeituraLinha& leitura, std::vector<uint8_t>& pistas, std::string& razao);
  int64_t Linha() const { return fLinha; }  // number of the line Proxima last returned

 private:
  const TSudokuModelo& fModelo;
  std::istream& fEntrada;
  std::string fTexto;
  int64_t fLinha = 0;
};

// Opens a list of puzzles: standard input for "-", else the file, kept open in ficheiro. Null
// with the Portuguese reason in erro (the name included) when it cannot be read.
std::istream* AbrirListaPuzzles(const std::string& caminho, std::ifstream& ficheiro,
                                std::string& erro);
