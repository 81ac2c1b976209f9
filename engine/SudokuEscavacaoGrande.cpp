#include "engine/SudokuEscavacaoGrande.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "engine/ListasAchatadas.h"
#include "engine/SinglesEscondidos.h"

TSudokuEscavacaoGrande::TSudokuEscavacaoGrande(const TSudokuModelo& AModelo)
    : FModelo(AModelo),
      FN(AModelo.N()),
      FNumCelulas(AModelo.NumCelulas()),
      FNumCasas(static_cast<int32_t>(AModelo.Casas().size())),
      FTodos(AModelo.Todos()) {
  assert(FNumCelulas <= Max && FN <= 16 && FNumCasas <= 64 * kPalavrasCasas);
  FCasasDe.assign(static_cast<size_t>(FNumCelulas) * kPalavrasCasas, 0);
  for (int32_t c = 0; c < FNumCelulas; ++c)
    for (int32_t h : AModelo.CasasDe()[c])
      FCasasDe[static_cast<size_t>(c) * kPalavrasCasas + (h >> 6)] |= uint64_t{1} << (h & 63);
  for (const auto& casa : AModelo.Casas())
    FCasaCelulas.insert(FCasaCelulas.end(), casa.begin(), casa.end());
  AchatarListas(AModelo.Pares(), FParesInicio, FParesLista);
  // Every branch places a value, so a search is never deeper than NumCelulas + 1 states.
  const size_t estados = static_cast<size_t>(FNumCelulas) + 2;
  FCand.reset(new uint32_t[estados * Max]);
  FVal.reset(new uint8_t[estados * Max]);
  FFila.reset(new int32_t[Max]);
}

void TSudokuEscavacaoGrande::Comecar(const uint8_t* ASolucao) {
  std::copy(ASolucao, ASolucao + FNumCelulas, FSolucao);
  std::copy(ASolucao, ASolucao + FNumCelulas, FPistas);
  std::fill(FBase, FBase + FNumCelulas, 0u);
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    std::fill(std::begin(FConta[c]), std::end(FConta[c]), uint8_t{0});
    for (int32_t k = FParesInicio[c]; k < FParesInicio[c + 1]; ++k)
      ++FConta[c][FSolucao[FParesLista[k]]];
  }
}

void TSudokuEscavacaoGrande::Retirar(int32_t ACelulaA, int32_t ACelulaB) {
  for (int32_t x : {ACelulaA, ACelulaB}) {
    if (FPistas[x] == 0) continue;  // one cell given twice
    const int32_t v = FPistas[x];
    FPistas[x] = 0;
    for (int32_t k = FParesInicio[x]; k < FParesInicio[x + 1]; ++k) {
      const int32_t q = FParesLista[k];
      if (--FConta[q][v] == 0 && FPistas[q] == 0) FBase[q] |= 1u << v;
    }
  }
  FBase[ACelulaA] = CandidatosSem(ACelulaA, -1, -1);
  FBase[ACelulaB] = CandidatosSem(ACelulaB, -1, -1);
}

uint32_t TSudokuEscavacaoGrande::CandidatosSem(int32_t ACelula, int32_t AOutraA,
                                               int32_t AOutraB) const {
  uint32_t r = 0;
  for (int32_t v = 1; v <= FN; ++v) {
    int32_t n = FConta[ACelula][v];
    if (AOutraA >= 0 && FPistas[AOutraA] == v && FModelo.SaoPares(ACelula, AOutraA)) --n;
    if (AOutraB >= 0 && AOutraB != AOutraA && FPistas[AOutraB] == v &&
        FModelo.SaoPares(ACelula, AOutraB))
      --n;
    if (n == 0) r |= 1u << v;
  }
  return r;
}

TSudokuEscavacaoGrande::TVeredicto TSudokuEscavacaoGrande::Examinar(int32_t ACelulaA,
                                                                    int32_t ACelulaB) {
  const int32_t a = ACelulaA, b = ACelulaB;
  uint32_t* cand = Cand(0);
  uint8_t* val = Val(0);
  std::copy(FBase, FBase + FNumCelulas, cand);
  std::copy(FPistas, FPistas + FNumCelulas, val);
  // The peers of a and b that are empty may get back the values those two held.
  for (int32_t x : {a, b}) {
    const int32_t v = FPistas[x];
    if (v == 0) continue;
    for (int32_t k = FParesInicio[x]; k < FParesInicio[x + 1]; ++k) {
      const int32_t q = FParesLista[k];
      if (val[q] != 0 || q == a || q == b) continue;
      int32_t n = FConta[q][v] - 1;
      const int32_t y = x == a ? b : a;
      if (y != x && FPistas[y] == v && FModelo.SaoPares(q, y)) --n;
      if (n == 0) cand[q] |= 1u << v;
    }
  }
  val[a] = val[b] = 0;
  cand[a] = CandidatosSem(a, a, b);
  cand[b] = CandidatosSem(b, a, b);

  if (SingleJa(cand, a) && SingleJa(cand, b)) return vrSingles;

  FNaFila = 0;
  for (int32_t h = 0; h < FNumCasas; ++h) FSujas[h >> 6] |= uint64_t{1} << (h & 63);
  for (int32_t c = 0; c < FNumCelulas; ++c)
    if (val[c] == 0 && (cand[c] & (cand[c] - 1)) == 0) FFila[FNaFila++] = c;
  // A contradiction would break the caller's promise; the solver is left to judge then.
  if (!Propagar(cand, val, a, b)) return vrSoOSolver;
  if (val[a] != 0 && val[b] != 0) return vrSingles;
  // Any other solution differs from this one in a or b: the earlier clues had only this one.
  // A cell that the singles filled holds its value in every solution, so only a free one can
  // differ.
  FNos = 0;
  if (val[a] == 0) {
    if (CompletarSem(0, a, FSolucao[a])) return vrOutraSolucao;
    if (FNos > MaxNos) return vrSoOSolver;
    FNaFila = 0;
    if (!Colocar(cand, val, a, FSolucao[a])) return vrSoOSolver;
  }
  if (b != a && val[b] == 0) {
    if (CompletarSem(0, b, FSolucao[b])) return vrOutraSolucao;
  }
  return vrSoOSolver;
}

bool TSudokuEscavacaoGrande::SingleJa(const uint32_t* ACand, int32_t ACelula) const {
  const uint32_t bit = 1u << FSolucao[ACelula];
  if (ACand[ACelula] == bit) return true;
  for (int32_t h : FModelo.CasasDe()[ACelula]) {
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    bool outro = false;
    for (int32_t p = 0; p < FN && !outro; ++p)
      outro = cel[p] != ACelula && (ACand[cel[p]] & bit) != 0;
    if (!outro) return true;
  }
  return false;
}

bool TSudokuEscavacaoGrande::CompletarSem(int32_t AProfundidade, int32_t ACelula, int32_t AValor) {
  uint32_t* cand = Cand(AProfundidade + 1);
  uint8_t* val = Val(AProfundidade + 1);
  std::copy(Cand(AProfundidade), Cand(AProfundidade) + FNumCelulas, cand);
  std::copy(Val(AProfundidade), Val(AProfundidade) + FNumCelulas, val);
  // The queue stays: the cells it holds are single in the copy too.
  cand[ACelula] &= ~(1u << AValor);
  Sujar(ACelula);
  const uint32_t m = cand[ACelula];
  if (m == 0) return false;
  if ((m & (m - 1)) == 0) FFila[FNaFila++] = ACelula;
  return Completar(AProfundidade + 1);
}

// Gives the cell its value and takes the value from its peers, queueing those left with one
// candidate. False when a peer is left with none.
bool TSudokuEscavacaoGrande::Colocar(uint32_t* ACand, uint8_t* AVal, int32_t ACelula,
                                     int32_t AValor) {
  const uint32_t bit = 1u << AValor;
  AVal[ACelula] = static_cast<uint8_t>(AValor);
  ACand[ACelula] = 0;
  Sujar(ACelula);
  bool possivel = true;
  for (int32_t k = FParesInicio[ACelula]; k < FParesInicio[ACelula + 1]; ++k) {
    const int32_t q = FParesLista[k];
    uint32_t m = ACand[q];
    if ((m & bit) == 0) continue;
    m &= ~bit;
    ACand[q] = m;
    Sujar(q);
    if (m == 0)
      possivel = false;
    else if ((m & (m - 1)) == 0)
      FFila[FNaFila++] = q;  // a cell drops to one candidate once per state
  }
  return possivel;
}

bool TSudokuEscavacaoGrande::Propagar(uint32_t* ACand, uint8_t* AVal, int32_t AAlvoA,
                                      int32_t AAlvoB) {
  const auto feito = [&] { return AAlvoA >= 0 && AVal[AAlvoA] != 0 && AVal[AAlvoB] != 0; };
  const auto colocar = [&](int32_t c, int32_t v) { return Colocar(ACand, AVal, c, v); };
  for (;;) {
    while (FNaFila > 0) {
      const int32_t c = FFila[--FNaFila];
      if (AVal[c] != 0) continue;  // placed meanwhile as a hidden single
      const uint32_t m = ACand[c];
      if (m == 0 || !Colocar(ACand, AVal, c, std::countr_zero(m))) return false;
      if (feito()) return true;
    }
    bool colocou = false;
    uint64_t olhar[kPalavrasCasas];
    for (int32_t w = 0; w < kPalavrasCasas; ++w) {
      olhar[w] = FSujas[w];
      FSujas[w] = 0;
    }
    for (int32_t w = 0; w < kPalavrasCasas; ++w)
      for (uint64_t e = olhar[w]; e != 0; e &= e - 1) {
        const int32_t h = w * 64 + std::countr_zero(e);
        const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
        if (!SinglesEscondidosNaCasa(cel, FN, FTodos, ACand, AVal, colocar, colocou)) return false;
        if (colocou && feito()) return true;
      }
    if (!colocou) return true;
  }
}

bool TSudokuEscavacaoGrande::Completar(int32_t AProfundidade) {
  if (++FNos > MaxNos) return false;
  uint32_t* cand = Cand(AProfundidade);
  uint8_t* val = Val(AProfundidade);
  if (!Propagar(cand, val, -1, -1)) return false;
  int32_t escolhida = -1, menor = 33;
  for (int32_t c = 0; c < FNumCelulas && menor > 2; ++c) {
    if (val[c] != 0) continue;
    const int32_t k = std::popcount(cand[c]);
    if (k < menor) {
      menor = k;
      escolhida = c;
    }
  }
  if (escolhida < 0) return true;
  // The solution's value first: another solution agrees with it outside a few cells, so
  // following it elsewhere reaches one in fewer nodes. The order only changes what the search
  // costs, never the verdict's meaning.
  const uint32_t daSolucao = cand[escolhida] & (1u << FSolucao[escolhida]);
  for (uint32_t m = cand[escolhida]; m != 0;) {
    const uint32_t bit = (m & daSolucao) ? daSolucao : (m & (~m + 1));
    m &= ~bit;
    const int32_t v = std::countr_zero(bit);
    uint32_t* filhoCand = Cand(AProfundidade + 1);
    uint8_t* filhoVal = Val(AProfundidade + 1);
    std::copy(cand, cand + FNumCelulas, filhoCand);
    std::copy(val, val + FNumCelulas, filhoVal);
    FNaFila = 0;
    if (Colocar(filhoCand, filhoVal, escolhida, v) && Completar(AProfundidade + 1)) return true;
    if (FNos > MaxNos) return false;
  }
  return false;
}
