// Reading given puzzles in the forms people keep them in. Each puzzle is one of:
// - a line whose first field is NumCelulas symbols: "1"-"9" (and "A"-"G" in any case for
//   Hexa), "." or "0" for an empty cell; whatever follows a space, tab, comma or semicolon
//   after it is ignored. This is the usual one-line form, and also a row of qqwing's --csv
//   output (the puzzle is its first field; the "Puzzle,..." header line is skipped);
// - a line of our own text form (number, level, seed or "-", clues, ...): its clues;
// - a line of NumCelulas cells separated by spaces, commas or semicolons ("5,3,0,0,7,...",
//   "5 3 . . 7 ..."), where a Hexa cell may also be written 10-16;
// - except for Samurai, a grid of N lines (9, or 16 for Hexa) of N cells, the cells side by
//   side or separated by spaces, with "|" and "+" between boxes if wanted. A grid counts as
//   its first line.
// Blank lines, "#" comments and separator lines (only "-", "+", "|", "=" and spaces) are
// skipped anywhere, also between the rows of a grid; so is a UTF-8 byte order mark at the start.
#pragma once

#include <cstdint>
#include <fstream>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SudokuModelo.h"
#include "puzzles/LeitorLinhas.h"

enum TLeituraLinha {
  llPuzzle,   // a puzzle was read
  llIgnorar,  // blank line, "#" comment, separator line or CSV header
  llErro,     // the line (or grid) cannot be read; the reason says why
};

// Reads one line for the model's kind into pistas (NumCelulas bytes, 0 empty), in any of the
// one-line forms above; a grid needs TLeitorPuzzles. On llErro, razao holds a Portuguese
// sentence without the line number.
TLeituraLinha LerLinhaPuzzle(const TSudokuModelo& modelo, std::string_view linha,
                             std::vector<uint8_t>& pistas, std::string& razao);

// Reads a stream of puzzles in every form above, counting lines from 1 (skipped ones
// included). A line longer than maximoLinha is an error by its number, and reading goes on
// with the next line; a grid cut short (fewer than N rows before the end or before a line
// that is not a row) is an error by its first line.
class TLeitorPuzzles {
 public:
  TLeitorPuzzles(const TSudokuModelo& modelo, std::istream& entrada,
                 size_t maximoLinha = kMaximoLinha);

  // The next puzzle or error (false at the end of the input).
  bool Proxima(TLeituraLinha& leitura, std::vector<uint8_t>& pistas, std::string& razao);
  // The number of the line that Proxima last returned (the first line of a grid); these
  // numbers only grow.
  int64_t Linha() const { return fLinha; }

 private:
  struct TLido {
    TLeituraLinha Leitura = llErro;
    int64_t Linha = 0;
    std::vector<uint8_t> Pistas;
    std::string Razao;
  };

  bool JuntarLinhaGrelha(int64_t numero, const std::vector<std::string_view>& celulas, TLido& lido);
  void FecharGrelha(TLido& lido);
  bool Entregar(TLido&& lido, TLeituraLinha& leitura, std::vector<uint8_t>& pistas,
                std::string& razao);

  const TSudokuModelo& fModelo;
  TLeitorLinhas fLinhas;
  size_t fMaximoLinha;
  int64_t fLinha = 0;
  // The grid being read: its first line, the rows so far, the first bad symbol.
  int64_t fInicioGrelha = 0;
  int32_t fLinhasGrelha = 0;
  std::vector<uint8_t> fPistasGrelha;
  std::string fErroGrelha;
  // A line read after a grid cut short, handed out on the next call.
  bool fHaPendente = false;
  TLido fPendente;
};

// Opens a list of puzzles: standard input for "-", else the file, kept open in ficheiro. Null
// with the Portuguese reason in erro (the name included) when it cannot be read.
std::istream* AbrirListaPuzzles(const std::string& caminho, std::ifstream& ficheiro,
                                std::string& erro);
