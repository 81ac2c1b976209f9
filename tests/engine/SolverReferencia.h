#pragma once
// The solver as first written, each technique a direct loop over the houses: kept as
// an oracle so that the engine's faster solver can be compared with it on many grids.

#include <cstdint>
#include <vector>

#include "engine/SudokuModelo.h"
#include "engine/SudokuSolver.h"

class TSolverReferencia {
 public:
  static constexpr int32_t MaxCelulas = 369;  // the largest kind (Samurai)

  // Keeps references to the model, which must outlive the solver.
  explicit TSolverReferencia(const TSudokuModelo& AModelo);
  TSolverReferencia(const TSolverReferencia&) = delete;
  TSolverReferencia& operator=(const TSolverReferencia&) = delete;

  TSudokuMedida Resolver(const uint8_t* APistas, int32_t ANivelMax);
  TSudokuMedida Resolver(const std::vector<uint8_t>& APistas, int32_t ANivelMax);

  int32_t Valor(int32_t ACelula) const;

 private:
  bool Preparar(const uint8_t* APistas);
  bool TemContradicao() const;
  void Colocar(int32_t ACelula, int32_t AValor);
  int32_t Passo(int32_t ANivelMax);
  bool AplicarSimples();
  bool AplicarInterseccao();
  bool AplicarSubconjunto(int32_t AK);
  bool AplicarPeixe(int32_t AK);
  bool AplicarAsaXY();

  const TSudokuModelo& FModelo;
  const std::vector<std::vector<int32_t>>& FCasas;
  const std::vector<std::vector<int32_t>>& FCasasDe;
  const std::vector<std::vector<int32_t>>& FPares;
  const std::vector<std::vector<int32_t>>& FLinhasGrelha;
  const std::vector<std::vector<int32_t>>& FColunasGrelha;
  int32_t FN;
  int32_t FNumCelulas;
  uint32_t FTodos;
  uint8_t FVal[MaxCelulas];
  uint32_t FCand[MaxCelulas];
  int32_t FFalta = 0;
};
