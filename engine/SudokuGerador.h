#pragma once
// Puzzle generator: a random full solution, clue removal in mirror pairs while the
// solver still solves within the level, then a rating that must equal the level.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/ConjuntosInevitaveis.h"
#include "engine/GeradorExtremo.h"
#include "engine/SudokuEscavacao16.h"
#include "engine/SudokuEscavacao9.h"
#include "engine/SudokuEscavacaoSamurai.h"
#include "engine/SudokuModelo.h"
#include "engine/SudokuRandom.h"
#include "engine/SudokuSolver.h"

struct TSudokuPuzzle {
  TSudokuTipo Tipo = stNormal;
  int32_t Nivel = 0;             // 1..5; 0 when generation failed
  std::vector<uint8_t> Pistas;   // NumCelulas bytes, 0 empty; empty when failed
  std::vector<uint8_t> Solucao;  // NumCelulas bytes; empty when failed
  int32_t NumPistas = 0;
  uint64_t Semente = 0;
  int32_t Tentativas = 0;
  int64_t TempoMs = 0;
};

// What one attempt draws before the clue removal: the full solution and the order in which
// the removal visits the cells. Everything after it draws nothing, so attempts drawn in order
// from one source can be finished anywhere, in any order, with the same outcome.
struct TSudokuTentativa {
  int32_t Numero = 0;  // 1-based, in the order drawn
  std::vector<uint8_t> Solucao;
  std::vector<int32_t> Ordem;
};

class TSudokuGerador {
 public:
  static constexpr int32_t MaxTentativas = 3000;
  static constexpr int64_t MaxTempoMs = 60000;
  static constexpr int32_t MaxNos = 200000;

  explicit TSudokuGerador(TSudokuTipo ATipo);
  TSudokuGerador(const TSudokuGerador&) = delete;
  TSudokuGerador& operator=(const TSudokuGerador&) = delete;

  // Least number of clues a puzzle of that level keeps (only level 1 has a floor).
  int32_t PisoPistas(int32_t ANivel) const;

  // Makes one puzzle of level ANivel from ASemente. Same kind, level and seed give the
  // same puzzle, unless the time limit stops the run before the succeeding attempt.
  bool Gerar(int32_t ANivel, uint64_t ASemente, TSudokuPuzzle& APuzzle);

  const TSudokuModelo& Modelo() const { return FModelo; }

  // The two halves of one attempt of Gerar; the batch generator spreads them over workers.
  // SortearTentativa draws from ARandom exactly what the attempt draws: the full solution
  // and, only when the search found one, the shuffled cell order. False when the search gave
  // up (node limit): that attempt has failed.
  bool SortearTentativa(TSudokuRandom& ARandom, TSudokuTentativa& ATentativa);
  // Clue removal in the drawn order within ANivel, then the rating with every technique.
  // True when the rating equals ANivel, with Nivel, Pistas, Solucao and NumPistas of APuzzle
  // set; APuzzle is left alone otherwise.
  bool AvaliarTentativa(const TSudokuTentativa& ATentativa, int32_t ANivel, TSudokuPuzzle& APuzzle);

  // Called once before each attempt, on the caller's thread. Must not call Gerar.
  const std::function<void()>& AoTentar() const { return FAoTentar; }
  void SetAoTentar(std::function<void()> AAoTentar) { FAoTentar = std::move(AAoTentar); }

  // For tests: lower attempt/time limits and a stand-in clock (milliseconds since
  // any fixed point). The defaults are MaxTentativas, MaxTempoMs and steady_clock.
  void SetLimites(int32_t AMaxTentativas, int64_t AMaxTempoMs);
  void SetRelogio(std::function<int64_t()> ARelogio) { FRelogio = std::move(ARelogio); }
  // A flag that another thread raises when the work under way is no longer wanted: from then
  // on the search and the removal give up at once, attempts fail and Gerar starts no more.
  // What they leave is to be thrown away. Null (the default) never gives up.
  void SetAbandono(const std::atomic<bool>* AAbandonar) { FAbandonar = AAbandonar; }
  // For tests: true decides every removal with the solver alone and rates every puzzle, the
  // plain path that the shortcuts must agree with removal by removal. False by default.
  void SetSoOSolver(bool ASoOSolver) { FSoOSolver = ASoOSolver; }

  // The default clock: steady milliseconds since a fixed point.
  static int64_t AgoraMs();

 private:
  bool Abandonada() const { return FAbandonar && FAbandonar->load(std::memory_order_relaxed); }
  bool GerarSolucao(TSudokuRandom& ARandom, std::vector<uint8_t>& ASolucao);
  bool Preencher(TSudokuRandom& ARandom);
  bool SoUmValor(const std::vector<uint8_t>& APuzzle, int32_t ACelula) const;
  enum TRemocao { rmRecusada, rmPorSingles, rmAceite };  // rmAceite: not known to be by singles
  TRemocao AindaResolvivel(const std::vector<uint8_t>& APuzzle, int32_t ANivelMax, int32_t AX,
                           int32_t AY);
  bool Escavar(const std::vector<uint8_t>& ASolucao, const std::vector<int32_t>& AOrdem,
               int32_t ANivelMax, int32_t APiso, std::vector<uint8_t>& APuzzle);

  TSudokuModelo FModelo;
  TSudokuSolver FSolver;
  TSudokuRandom FRandom;
  TSudokuEscavacao9 FEscavacao9;              // the 9 x 9 removal's own state
  TSudokuEscavacao16 FEscavacao16;            // the same for 16 x 16
  TSudokuEscavacaoSamurai FEscavacaoSamurai;  // and for Samurai
  TConjuntosInevitaveis FConjuntos;           // 16 x 16 and Samurai: removals with two solutions
  const std::vector<std::vector<int32_t>>& FPares;
  int32_t FNumCelulas;
  int32_t FN;
  uint8_t FPVal[TSudokuSolver::MaxCelulas];
  uint32_t FPCand[TSudokuSolver::MaxCelulas];
  uint8_t FPCont[TSudokuSolver::MaxCelulas] = {};  // candidates left in FPCand, kept in step
  // Empty cells by their candidate count: bit c of FPBalde[n] when cell c is empty with n
  // candidates, so the search finds its cell without looking at every empty one.
  uint64_t FPBalde[17][(TSudokuSolver::MaxCelulas + 63) / 64] = {};
  void PorNoBalde(int32_t C) { FPBalde[FPCont[C]][C >> 6] |= uint64_t{1} << (C & 63); }
  void TirarDoBalde(int32_t C) { FPBalde[FPCont[C]][C >> 6] &= ~(uint64_t{1} << (C & 63)); }
  // Per value v: the empty cells that still allow it (bit c for cell c); per cell: its peers.
  static constexpr int32_t kPalavras = (TSudokuSolver::MaxCelulas + 63) / 64;
  const int32_t FPalavras;  // words in use for this kind
  uint64_t FPComValor[17][kPalavras] = {};
  std::vector<uint64_t> FParesBits;  // NumCelulas x kPalavras
  int32_t FNos = 0;
  std::function<void()> FAoTentar;
  int32_t FMaxTentativas = MaxTentativas;
  int64_t FMaxTempoMs = MaxTempoMs;
  std::function<int64_t()> FRelogio;
  const std::atomic<bool>* FAbandonar = nullptr;
  bool FSoOSolver = false;
  TSudokuTentativa FTentativa;   // Gerar's attempt, kept to avoid reallocating
  std::vector<uint8_t> FPuzzle;  // Escavar's working puzzle
  std::vector<uint8_t> FVisitada;
  std::unique_ptr<TGeradorExtremo> FExtremo;  // level 5's path, made on its first attempt
};
