#pragma once
// Clue removal on Samurai with the 9 x 9 bit boards: the five grids as five TSudokuTabuleiro9,
// the four shared boxes kept in step between the corner grid and the centre one. Singles are
// settled exactly, a second solution is looked for by a short search, and the rest is left to
// the solver. A removal's singles run on a few machine words per digit instead of one cell at a
// time over 369 cells, and most second solutions are found in one grid, before the other
// grids' singles have run.

#include <cstdint>

#include "engine/SudokuModelo.h"
#include "engine/SudokuTabuleiro9.h"
#include "engine/VeredictoRemocao.h"

class TSudokuEscavacaoSamurai {
 public:
  // Search nodes one Examinar may spend looking for a second solution before leaving the
  // removal to the solver.
  static constexpr int32_t MaxNos = 30;
  // The same for the search of one grid alone, before the whole Samurai's singles have run.
  static constexpr int32_t MaxNosGrelha = 20;

  // Built for any kind, so that every generator can hold one; only the Samurai model's may be
  // used.
  explicit TSudokuEscavacaoSamurai(const TSudokuModelo& AModelo);
  TSudokuEscavacaoSamurai(const TSudokuEscavacaoSamurai&) = delete;
  TSudokuEscavacaoSamurai& operator=(const TSudokuEscavacaoSamurai&) = delete;

  // Starts from the full grid ASolucao (369 bytes in cell order, a valid solution).
  void Comecar(const uint8_t* ASolucao);
  // About the current clues with cells ACelulaA and ACelulaB (two clues, or one cell given
  // twice) emptied. The current clues must have the solution as their only one.
  TVeredictoRemocao Examinar(int32_t ACelulaA, int32_t ACelulaB);
  // After Examinar answered vrSoOSolver: the clues it was asked about, with every value their
  // singles place (kCelulas bytes in cell order, 0 for an empty cell). The solver's singles
  // reach from them the state they reach from the clues, and its other techniques then act
  // as they would have.
  const uint8_t* Valores();
  // Empties both cells in the current clues.
  void Retirar(int32_t ACelulaA, int32_t ACelulaB);

 private:
  static constexpr int32_t kGrelhas = 5;
  static constexpr int32_t kCelulas = 369;
  struct TEstado {
    TSudokuTabuleiro9 Grelha[kGrelhas];
    // Bit g: grid g changed since its singles last ran to the end (Sujas), since its shared
    // boxes were last brought in step (Mudadas). Only those are looked at again.
    uint32_t Sujas = 0;
    uint32_t Mudadas = 0;
    // Per shared box, at the first box's bits: its free cells when Sincronizar last left both
    // copies in step.
    uint32_t LivresPartilha[kGrelhas - 1] = {};
    void Mudou(int32_t AGrelha) {
      Sujas |= 1u << AGrelha;
      Mudadas |= 1u << AGrelha;
    }
  };
  // A box shared by corner grid Canto and the centre grid: its band and the shift of its first
  // column in each grid's band word.
  struct TPartilha {
    int32_t Canto, BandaCanto, DesvioCanto, BandaCentro, DesvioCentro;
  };
  // Where a cell lies: up to two grids and its cell number in each (9 * row + column).
  struct TLugar {
    int32_t Num = 0;
    int32_t Grelha[2] = {};
    int32_t Local[2] = {};
  };

  void Esvaziar(TEstado& AEstado, int32_t ACelulaA, int32_t ACelulaB) const;
  // Brings each shared box's two copies to the same knowledge: a value placed in one is placed
  // in the other, a digit ruled out of a free cell in one is ruled out in the other. False on a
  // contradiction; AMudou becomes true when anything changed.
  bool Sincronizar(TEstado& AEstado, bool& AMudou) const;
  static bool Passar(const TSudokuTabuleiro9& ADe, int32_t ABandaDe, int32_t ADesvioDe,
                     TSudokuTabuleiro9& APara, int32_t ABandaPara, int32_t ADesvioPara,
                     uint32_t ACelulas);
  // Singles until none is left in any grid, or until cells AAlvoA and AAlvoB (when not -1) both
  // have a value; with ASoAlvos, only until the grids holding a target without a value have
  // none left (called again without it, it goes on from there). False on a contradiction.
  bool Propagar(TEstado& AEstado, int32_t AAlvoA, int32_t AAlvoB, bool ASoAlvos = false) const;
  bool Posta(const TEstado& AEstado, int32_t ACelula) const;
  // The cell's number in grid AGrelha (9 * row + column), or -1 when it is not in that grid.
  int32_t LocalEm(int32_t ACelula, int32_t AGrelha) const;
  bool SingleJa(const TEstado& AEstado, int32_t ACelula) const;
  void Proibir(TEstado& AEstado, int32_t ACelula, int32_t ADigito) const;
  // Whether the state has a completion, within the node budget; the state is used up.
  bool Completar(TEstado& AEstado);
  // Whether the grid of ACelula (a cell of one grid only) has, within a node budget, a
  // completion of the state's values with the cell's solution digit ruled out and its shared
  // boxes as in the solution: the other grids' part of the solution completes it to a second
  // solution of the Samurai.
  bool OutraNaGrelha(const TEstado& AEstado, int32_t ACelula);
  // The search of OutraNaGrelha on grid AGrelha's board, which it uses up.
  bool CompletarGrelha(TSudokuTabuleiro9& ATabuleiro, int32_t AGrelha);

  TPartilha FPartilhas[kGrelhas - 1];
  TLugar FLugar[kCelulas];
  uint8_t FSolucao[kCelulas] = {};
  uint8_t FSolucaoLocal[kGrelhas][81] = {};      // the solution in each grid's cell numbers
  uint32_t FSolucaoPostos[kGrelhas][9][3] = {};  // per grid, digit d + 1: its cells in the solution
  TEstado FPistas;  // the current clues, nothing deduced; each grid made by Montar and Recontar
  TEstado FFecho;   // what Valores gives
  uint8_t FValores[kCelulas] = {};
  int32_t FNos = 0;
  int32_t FNosGrelha = 0;
  int32_t FPrimeira = 0;  // the grid Completar branches in first: the target's
  bool FSamurai = false;
};
