#pragma once
// Level 5 ("Extremo") from one drawn attempt: the clues are removed in mirror pairs, in the
// drawn order, for as long as the puzzle keeps one solution, so the puzzle is as hard as that
// grid and order allow; then the solver must fail within level 4 and the explainer must finish
// it without a forcing chain. The levels 1-4 keep their own removal, bounded by the solver.

#include <cstdint>
#include <vector>

#include "engine/SudokuContador.h"
#include "engine/SudokuEscavacao16.h"
#include "engine/SudokuEscavacao9.h"
#include "engine/SudokuEscavacaoSamurai.h"
#include "engine/SudokuExplicador.h"
#include "engine/SudokuModelo.h"
#include "engine/SudokuSolver.h"

struct TSudokuTentativa;
struct TSudokuPuzzle;

class TGeradorExtremo {
 public:
  static constexpr int32_t Nivel = 5;

  // Keeps a reference to the model, which must outlive the generator.
  explicit TGeradorExtremo(const TSudokuModelo& AModelo);
  TGeradorExtremo(const TGeradorExtremo&) = delete;
  TGeradorExtremo& operator=(const TGeradorExtremo&) = delete;

  // True when the attempt gives a level 5 puzzle: then Nivel, Pistas, Solucao and NumPistas of
  // APuzzle are set; APuzzle is left alone otherwise. Draws nothing.
  bool Avaliar(const TSudokuTentativa& ATentativa, TSudokuPuzzle& APuzzle);

 private:
  // Empties mirror pairs in the drawn order while one solution remains.
  void Escavar(const TSudokuTentativa& ATentativa);
  bool Unico(int32_t AX, int32_t AY);

  const TSudokuModelo& FModelo;
  TSudokuEscavacao9 FEscavacao9;    // 9 x 9: uniqueness without a search for every removal
  TSudokuEscavacao16 FEscavacao16;  // the same on 16 x 16
  TSudokuEscavacaoSamurai FEscavacaoSamurai;  // and on Samurai
  TSudokuContador FContador;                  // the big kinds' removals left unsettled
  TSudokuSolver FSolver;
  TSudokuExplicador FExplicador;
  std::vector<uint8_t> FPuzzle;
  std::vector<uint8_t> FVisitada;
};
