#include "engine/GeradorExtremo.h"

#include <algorithm>

#include "engine/SudokuGerador.h"

TGeradorExtremo::TGeradorExtremo(const TSudokuModelo& AModelo)
    : FModelo(AModelo),
      FEscavacao16(AModelo),
      FEscavacaoSamurai(AModelo),
      FContador(AModelo),
      FSolver(AModelo),
      FExplicador(AModelo) {}

bool TGeradorExtremo::Avaliar(const TSudokuTentativa& ATentativa, TSudokuPuzzle& APuzzle) {
  Escavar(ATentativa);
  // Most minimal puzzles fall to the four levels; the solver tells them apart for far less
  // than the explainer.
  if (FSolver.Resolver(FPuzzle, 4).Resolvido) return false;
  // The removal kept one solution: the drawn grid.
  const TExplicacao& explicacao =
      FExplicador.Explicar(FPuzzle.data(), Nivel, ATentativa.Solucao.data());
  if (!explicacao.Resolvido || explicacao.Nivel != Nivel) return false;
  APuzzle.Nivel = Nivel;
  APuzzle.NumPistas = static_cast<int32_t>(
      std::count_if(FPuzzle.begin(), FPuzzle.end(), [](uint8_t v) { return v != 0; }));
  APuzzle.Pistas = FPuzzle;
  APuzzle.Solucao = ATentativa.Solucao;
  return true;
}

// Whether the current clues, just emptied at AX and AY, still have one solution; those before
// the removal had.
bool TGeradorExtremo::Unico(int32_t AX, int32_t AY) {
  if (FModelo.Tipo() == stNormal) {
    // Without a second solution the verdict is singles or the solver's; both mean one.
    return FEscavacao9.Examinar(AX, AY) != vrOutraSolucao;
  }
  const bool hexa = FModelo.Tipo() == stHexa;
  const TVeredictoRemocao veredicto =
      hexa ? FEscavacao16.Examinar(AX, AY) : FEscavacaoSamurai.Examinar(AX, AY);
  if (veredicto != vrSoOSolver) return veredicto == vrSingles;
  // The clues and the values their singles placed.
  const uint8_t* valores = hexa ? FEscavacao16.Valores() : FEscavacaoSamurai.Valores();
  // Deductions that fill both cells again leave only the earlier clues' one solution; the
  // solver reaches them for much less than the counter's search. Values that singles placed
  // hold in every solution, so both may start from them.
  if (FSolver.AindaResolve(valores, 4, AX, AY)) return true;
  return FContador.Contar(valores, 2) == 1;
}

void TGeradorExtremo::Escavar(const TSudokuTentativa& ATentativa) {
  const auto& simetrica = FModelo.Simetrica();
  const int32_t numCelulas = FModelo.NumCelulas();
  FPuzzle = ATentativa.Solucao;
  const TSudokuTipo tipo = FModelo.Tipo();
  if (tipo == stNormal) {
    FEscavacao9.Comecar(ATentativa.Solucao.data());
  } else if (tipo == stHexa) {
    FEscavacao16.Comecar(ATentativa.Solucao.data());
  } else {
    FEscavacaoSamurai.Comecar(ATentativa.Solucao.data());
  }
  FVisitada.assign(numCelulas, 0);
  for (int32_t x : ATentativa.Ordem) {
    if (FVisitada[x]) continue;
    const int32_t y = simetrica[x];
    FVisitada[x] = FVisitada[y] = 1;
    FPuzzle[x] = FPuzzle[y] = 0;
    if (Unico(x, y)) {
      if (tipo == stNormal) {
        FEscavacao9.Retirar(x, y);
      } else if (tipo == stHexa) {
        FEscavacao16.Retirar(x, y);
      } else {
        FEscavacaoSamurai.Retirar(x, y);
      }
    } else {
      FPuzzle[x] = ATentativa.Solucao[x];
      FPuzzle[y] = ATentativa.Solucao[y];
    }
  }
}
