#include "engine/SudokuContador.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "engine/ListasAchatadas.h"
#include "engine/SinglesEscondidos.h"

TSudokuContador::TSudokuContador(const TSudokuModelo& AModelo)
    : FN(AModelo.N()),
      FN1(AModelo.NumCelulas()),
      FNumCasas(static_cast<int32_t>(AModelo.Casas().size())),
      FTodos(AModelo.Todos()) {
  assert(FN <= 16);
  for (const auto& casa : AModelo.Casas())
    FCasaCelulas.insert(FCasaCelulas.end(), casa.begin(), casa.end());
  AchatarListas(AModelo.Pares(), FParesInicio, FParesLista);
  const size_t estados = static_cast<size_t>(FN1) + 1;
  FCand.reset(new uint32_t[estados * FN1]);
  FVal.reset(new uint8_t[estados * FN1]);
  FFila.reset(new int32_t[FN1]);
}

int32_t TSudokuContador::Contar(const std::vector<uint8_t>& APistas, int32_t ALimite) {
  if (static_cast<int64_t>(APistas.size()) < FN1) {
    FSolucao.clear();
    return 0;
  }
  return Contar(APistas.data(), ALimite);
}

int32_t TSudokuContador::Contar(const uint8_t* APistas, int32_t ALimite) {
  FContagem = 0;
  FLimite = ALimite;
  FSolucao.clear();
  if (ALimite <= 0) return 0;
  uint32_t* cand = Cand(0);
  uint8_t* val = Val(0);
  std::fill(cand, cand + FN1, FTodos);
  std::fill(val, val + FN1, 0);
  FNaFila = 0;
  for (int32_t c = 0; c < FN1; ++c) {
    const uint8_t v = APistas[c];
    if (v == 0) continue;
    // A clue that an earlier clue of one of its houses already holds is a conflict.
    if (v > FN || (cand[c] & (1u << v)) == 0) return 0;
    // A cell left without candidates here is found below.
    Colocar(cand, val, c, v);
  }
  // The queue filled as the clues went in; start it afresh from what they left.
  FNaFila = 0;
  for (int32_t c = 0; c < FN1; ++c) {
    if (val[c] != 0) continue;
    if (cand[c] == 0) return 0;
    if ((cand[c] & (cand[c] - 1)) == 0) FFila[FNaFila++] = c;
  }
  Procurar(0);
  return FContagem;
}

// Gives the cell its value and takes the value from its peers, queueing those left with one
// candidate. False when a peer is left with none.
bool TSudokuContador::Colocar(uint32_t* ACand, uint8_t* AVal, int32_t ACelula, int32_t AValor) {
  const uint32_t bit = 1u << AValor;
  AVal[ACelula] = static_cast<uint8_t>(AValor);
  ACand[ACelula] = 0;
  const int32_t* p = FParesLista.data() + FParesInicio[ACelula];
  const int32_t* fim = FParesLista.data() + FParesInicio[ACelula + 1];
  bool possivel = true;
  for (; p != fim; ++p) {
    uint32_t m = ACand[*p];
    if ((m & bit) == 0) continue;
    m &= ~bit;
    ACand[*p] = m;
    if (m == 0) {
      possivel = false;
    } else if ((m & (m - 1)) == 0) {
      // A cell drops to one candidate once, so the queue never holds more than every cell.
      assert(FNaFila < FN1);
      FFila[FNaFila++] = *p;
    }
  }
  return possivel;
}

// Places every forced value until none is left: the queued cells with one candidate, then
// each value with one place left in a house. False on a contradiction.
bool TSudokuContador::Propagar(uint32_t* ACand, uint8_t* AVal) {
  const auto colocar = [&](int32_t c, int32_t v) { return Colocar(ACand, AVal, c, v); };
  for (;;) {
    while (FNaFila > 0) {
      const int32_t c = FFila[--FNaFila];
      if (AVal[c] != 0) continue;  // placed meanwhile as a hidden single
      const uint32_t m = ACand[c];
      if (m == 0 || !Colocar(ACand, AVal, c, std::countr_zero(m))) return false;
    }
    bool colocou = false;
    for (int32_t h = 0; h < FNumCasas; ++h) {
      const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
      if (!SinglesEscondidosNaCasa(cel, FN, FTodos, ACand, AVal, colocar, colocou)) return false;
    }
    if (!colocou) return true;
  }
}

void TSudokuContador::Procurar(int32_t AProfundidade) {
  uint32_t* cand = Cand(AProfundidade);
  uint8_t* val = Val(AProfundidade);
  if (!Propagar(cand, val)) return;
  // Branch on the empty cell with the fewest candidates; among those, the one with the most
  // empty peers, whose value settles the most (about half the nodes on the hardest puzzles).
  int32_t escolhida = -1, menor = 33, grau = -1;
  for (int32_t c = 0; c < FN1; ++c) {
    if (val[c] != 0) continue;
    int32_t k = 0;
    for (uint32_t m = cand[c]; m != 0 && k <= menor; m &= m - 1) ++k;
    if (k > menor) continue;
    int32_t g = 0;
    for (int32_t i = FParesInicio[c]; i < FParesInicio[c + 1]; ++i)
      g += val[FParesLista[i]] == 0 ? 1 : 0;
    if (k < menor || g > grau) {
      menor = k;
      grau = g;
      escolhida = c;
    }
  }
  if (escolhida < 0) {
    if (FContagem++ == 0) FSolucao.assign(val, val + FN1);
    return;
  }
  uint32_t* filhoCand = Cand(AProfundidade + 1);
  uint8_t* filhoVal = Val(AProfundidade + 1);
  for (uint32_t m = cand[escolhida]; m != 0; m &= m - 1) {
    std::copy(cand, cand + FN1, filhoCand);
    std::copy(val, val + FN1, filhoVal);
    FNaFila = 0;
    if (Colocar(filhoCand, filhoVal, escolhida, std::countr_zero(m))) Procurar(AProfundidade + 1);
    if (FContagem >= FLimite) return;
  }
}
