// --de-texto: given puzzles made into a batch for the booklet, each with the level the solver
// gives it and the solution the counter finds.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "engine/SudokuGerador.h"
#include "engine/SudokuModelo.h"

constexpr int32_t kMaximoPuzzlesDados = 100;

struct TImportacao {
  std::vector<TSudokuPuzzle> Puzzles;  // in input order; complete only when Erros is empty
  std::vector<std::string> Erros;      // "linha N: <razão>" for each bad line, in order
  bool Demasiados = false;             // more than kMaximoPuzzlesDados lines hold a puzzle
};

// Reads every line and rates every puzzle, with up to tarefas threads. A puzzle without exactly
// one solution, or a line that cannot be read, goes into Erros. Levels 1-6 as --classificar
// gives them; the seed is 0.
TImportacao ImportarPuzzles(const TSudokuModelo& modelo, std::istream& entrada, int32_t tarefas);

// --de-texto's list (caminho; "-" for standard input) read and rated. 0 when every puzzle can go
// in the booklet; else nothing may be written, erros holds every reason (one sentence each, bad
// lines with their numbers) and the result is the exit status: 1 for a list or a line that
// cannot be read or a puzzle without exactly one solution, 2 for no puzzle or more than 100.
int LerPuzzlesDados(const std::string& caminho, TSudokuTipo tipo, int32_t tarefas,
                    std::vector<TSudokuPuzzle>& puzzles, std::vector<std::string>& erros);

// The cover's level line: the name of the level that every puzzle has, or empty.
std::string NivelComum(const std::vector<TSudokuPuzzle>& puzzles);

// Default booklet name, without extension: "Sudoku_<nível>_<tipo>_<quantidade>" when every
// puzzle has the same level (1-4), else "Sudoku_<tipo>_<quantidade>".
std::string NomeFicheiroDado(TSudokuTipo tipo, const std::vector<TSudokuPuzzle>& puzzles);

// A line of the text form with "-" in the seed column: given puzzles have no seed.
std::string LinhaTextoDada(int numero, const TSudokuPuzzle& puzzle);
