#pragma once
// Logical solver: solves by deduction only, grouped in four levels, and reports the
// hardest level it needed. Used to keep generated puzzles within a level and to rate them.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/CasasVizinhas.h"
#include "engine/SudokuModelo.h"

struct TSudokuMedida {
  bool Resolvido = false;
  int32_t NivelMax = 0;  // highest level of any successful step; 0 if none
  int32_t Usos[5] = {};  // successful steps per level, index 1..4
};

// "Fácil", "Médio", "Difícil", "Muito Difícil" for 1..4, "?" otherwise (UTF-8).
std::string NomeNivel(int32_t ANivel);

class TSudokuSolver {
 public:
  static constexpr int32_t MaxCelulas = 369;  // the largest kind (Samurai)

  // Keeps references to the model, which must outlive the solver.
  explicit TSudokuSolver(const TSudokuModelo& AModelo);
  TSudokuSolver(const TSudokuSolver&) = delete;
  TSudokuSolver& operator=(const TSudokuSolver&) = delete;

  // APistas: NumCelulas bytes, 0 empty, 1..N a clue. Uses the techniques of levels
  // 1..ANivelMax. Clues out of range or in conflict give an unsolved result.
  TSudokuMedida Resolver(const uint8_t* APistas, int32_t ANivelMax);
  // As above; a vector shorter than NumCelulas gives an unsolved result.
  TSudokuMedida Resolver(const std::vector<uint8_t>& APistas, int32_t ANivelMax);

  // For clue removal: whether the solver still completes APistas, where cells ACelulaA
  // and ACelulaB were just emptied from a puzzle it completes at the same ANivelMax
  // (all clues from one valid solution). Answers exactly as Resolver(...).Resolvido,
  // but stops as soon as both cells are placed again: from there the state holds at
  // least what the previous puzzle started with, and adding facts never stops these
  // techniques from finishing (each one's pattern, under more facts, either has
  // already acted or shrinks to a same-or-lower-level pattern that acts).
  // The order of the deductions does not matter either: since adding facts never stops a
  // technique from acting, whatever order reaches the same final state. So it runs each
  // technique over the whole grid at once, and the singles until none is left, instead of
  // Resolver's steps of one elimination each.
  bool AindaResolve(const uint8_t* APistas, int32_t ANivelMax, int32_t ACelulaA, int32_t ACelulaB);

  // Value of a cell as the last Resolver left it (0 empty, also for a bad cell number).
  int32_t Valor(int32_t ACelula) const;

 private:
  bool Preparar(const uint8_t* APistas);
  void Colocar(int32_t ACelula, int32_t AValor);
  void Retirar(int32_t ACelula, uint32_t AValores);
  int32_t Passo(int32_t ANivelMax);
  bool AplicarSimples();
  // Each technique either stops at its first elimination (AplicarInterseccao, ATodas false: a
  // step of Resolver, whose counts and order are its result) or goes on through every house,
  // grid or cell (InterseccaoTodas, ATodas true: AindaResolve, which wants only the end of the
  // deductions). True when it removed anything.
  bool AplicarInterseccao();
  bool InterseccaoTodas();
  template <int32_t AK, bool ATodas>
  bool SubconjuntoDe();
  template <int32_t AK, bool ATodas>
  bool PeixeDe();
  template <bool ATodas>
  bool AsaXY();
  // AindaResolve's singles: every naked and hidden single, over and over, until none is left
  // or cells AAlvoA and AAlvoB both have a value. False on a contradiction.
  bool SinglesAteAoFim(int32_t AAlvoA, int32_t AAlvoB);
  // Per value v (1..N), the positions of house h that still hold it (bit p for
  // position p); entry 0, never a value, holds the positions of empty cells. Kept,
  // and recomputed only when the house has changed since the last call.
  const uint32_t* Posicoes(int32_t ACasa);

  const TSudokuModelo& FModelo;
  int32_t FN;
  int32_t FNumCelulas;
  int32_t FNumCasas;
  uint32_t FTodos;

  // Geometry flattened once, so the hot loops read contiguous arrays.
  std::vector<int32_t> FCasaCelulas;    // house h: cells [h*N, h*N + N)
  std::vector<int32_t> FCasasDeInicio;  // cell c: houses FCasasDeLista[inicio[c] .. inicio[c+1])
  std::vector<int32_t> FCasasDeLista;
  std::vector<int32_t> FParesInicio;  // cell c: peers FParesLista[inicio[c] .. inicio[c+1])
  std::vector<int32_t> FParesLista;
  std::vector<int32_t> FLinhas;   // grid g: row houses [g*N, g*N + N)
  std::vector<int32_t> FColunas;  // grid g: column houses [g*N, g*N + N)
  // Locked candidates: for house h, the houses meeting it in two cells or more.
  TCasasVizinhas FVizinhas;

  // Change stamps. A technique that found nothing in a house (or a grid's lines) will
  // find nothing there again until a cell of it changes: its result depends only on
  // those cells, as elsewhere candidates can only disappear, which never creates a
  // match. So each technique remembers when it last looked and skips unchanged parts.
  static constexpr int32_t MaxCasas = 131;
  static constexpr int32_t MaxGrelhas = 5;
  // Stamps only grow, across solves too (64 bits never wrap), so a new solve marks
  // its houses changed with a fresh stamp and needs no other reset.
  void Mudou(int32_t ACelula, uint64_t AAgora);
  uint64_t FTempo = 0;
  uint64_t FMudanca[MaxCasas] = {};  // per house: stamp of its last change
  uint64_t FVistoUnico[MaxCasas] = {};
  uint64_t FVistoInterseccao[MaxCasas] = {};
  uint64_t FVistoSubconjunto[5][MaxCasas] = {};  // by size 2..4
  uint64_t FVistoPeixe[4][MaxGrelhas][2] = {};   // by size 2..3, grid, rows or columns as base
  uint64_t FVistoAsa[MaxCelulas] = {};           // per XY-wing pivot, AindaResolve only
  uint32_t FPosicoes[MaxCasas][17] = {};
  uint64_t FPosicoesTempo[MaxCasas] = {};  // stamp FPosicoes[h] was computed at

  uint8_t FVal[MaxCelulas];
  uint32_t FCand[MaxCelulas];                // 0 for a cell with a value
  uint64_t FUnicas[(MaxCelulas + 63) / 64];  // bit c: cell c has exactly one candidate
  void MarcarUnica(int32_t C) {
    const uint64_t b = uint64_t{1} << (C & 63);
    FUnicas[C >> 6] = (FUnicas[C >> 6] & ~b) | (UmaSo(FCand[C]) ? b : 0);
  }
  static bool UmaSo(uint32_t m) { return m != 0 && (m & (m - 1)) == 0; }
  int32_t FFalta = 0;
  bool FComplementos = false;  // AindaResolve with every subset size: see SubconjuntoDe
  bool FContradicao = false;   // some empty cell has lost every candidate
};
