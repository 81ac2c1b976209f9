// The explainer's almost locked sets: N cells of one house holding N + 1 values together
// (up to four cells). Two of them linked by a restricted common value x (every x of one sees
// every x of the other, so x is in at most one) lock into a set: a common value z is then in
// one of them, and a cell seeing all their z cells does not hold it (ALS-XZ). Through a third
// set linked to each by a different value, the same holds for the two outer sets (ALS-XY-Wing).
#include <bit>

#include "engine/SudokuExplicador.h"

void TSudokuExplicador::JuntarAls(const TGrelhaCandidatos& G) {
  if (FAlsDe == FGeracao) return;
  FAlsDe = FGeracao;
  FAls.clear();
  FAlsCand.clear();
  for (int32_t v = 1; v <= FN; ++v)
    for (int32_t w = 0; w < FPalavras; ++w) FCelulasCom[v][w] = 0;
  for (int32_t c = 0; c < FNumCelulas; ++c)
    for (uint32_t r = G.Cand[c]; r != 0; r &= r - 1)
      FCelulasCom[std::countr_zero(r)][c / 64] |= 1ull << (c % 64);
  for (int32_t h = 0; h < FNumCasas; ++h) {
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    int32_t vazias[16];
    int32_t nv = 0;
    for (int32_t p = 0; p < FN; ++p)
      if (G.Cand[cel[p]] != 0) vazias[nv++] = cel[p];
    for (int32_t tam = 1; tam <= 4 && tam < nv; ++tam) {
      int32_t esc[4] = {0, 1, 2, 3};
      for (;;) {
        uint32_t u = 0;
        for (int32_t i = 0; i < tam; ++i) u |= G.Cand[vazias[esc[i]]];
        if (ContarBits(u) == tam + 1 && FAls.size() < FAls.capacity()) {
          TAls a{h, tam, {-1, -1, -1, -1}, u};
          for (int32_t i = 0; i < tam; ++i) {
            a.Cel[i] = vazias[esc[i]];
            a.Marca |= 1ull << (vazias[esc[i]] % 64);
          }
          // A set met again from another house it lies in is kept once.
          bool repetido = false;
          for (int32_t k = FCasasDeInicio[a.Cel[0]]; k < FCasasDeInicio[a.Cel[0] + 1]; ++k) {
            const int32_t h2 = FCasasDeLista[k];
            if (h2 >= h) continue;
            bool todas = true;
            for (int32_t i = 1; i < tam && todas; ++i) todas = NaCasa(a.Cel[i], h2);
            repetido = repetido || todas;
          }
          if (!repetido) {
            FAls.push_back(a);
            FAlsCand.push_back(a.Cand);
          }
        }
        int32_t i = tam - 1;
        while (i >= 0 && esc[i] == nv - tam + i) --i;
        if (i < 0) break;
        ++esc[i];
        for (int32_t j = i + 1; j < tam; ++j) esc[j] = esc[j - 1] + 1;
      }
    }
  }
  if (FVeAls.size() < FAls.size()) FVeAls.resize(FAls.size());
}

const TSudokuExplicador::TVeAls& TSudokuExplicador::VeDe(const TGrelhaCandidatos& G,
                                                         int32_t AIndice) {
  TVeAlsGuardado& g = FVeAls[static_cast<size_t>(AIndice)];
  if (g.De != FGeracao) {
    VeDeAls(G, FAls[static_cast<size_t>(AIndice)], g.Ve);
    g.De = FGeracao;
  }
  return g.Ve;
}

bool TSudokuExplicador::Disjuntos(const TAls& A, const TAls& B) const {
  for (int32_t i = 0; i < A.N; ++i)
    for (int32_t j = 0; j < B.N; ++j)
      if (A.Cel[i] == B.Cel[j]) return false;
  return true;
}

void TSudokuExplicador::VeDeAls(const TGrelhaCandidatos& G, const TAls& A, TVeAls& AVe) const {
  for (uint32_t r = A.Cand; r != 0; r &= r - 1) {
    const int32_t v = std::countr_zero(r);
    for (int32_t w = 0; w < FPalavras; ++w) AVe[v][w] = ~0ull;
    for (int32_t i = 0; i < A.N; ++i) {
      if (!(G.Cand[A.Cel[i]] & (1u << v))) continue;
      const uint64_t* ve = &FVe[static_cast<size_t>(A.Cel[i]) * FPalavras];
      for (int32_t w = 0; w < FPalavras; ++w) AVe[v][w] &= ve[w];
    }
  }
}

bool TSudokuExplicador::VeTodas(const TGrelhaCandidatos& G, const TVeAls& AVe, const TAls& B,
                                int32_t AValor) const {
  const uint32_t bit = 1u << AValor;
  for (int32_t j = 0; j < B.N; ++j) {
    const int32_t c = B.Cel[j];
    if ((G.Cand[c] & bit) && !((AVe[AValor][c / 64] >> (c % 64)) & 1)) return false;
  }
  return true;
}

void TSudokuExplicador::EliminarComum(const TGrelhaCandidatos& G, const TAls& A, const TVeAls& AVeA,
                                      const TAls& B, const TVeAls& AVeB, int32_t AValor,
                                      TPassoTrabalho& P) const {
  const uint32_t bit = 1u << AValor;
  int32_t primeira = -1;
  for (const TAls* s : {&A, &B})
    for (int32_t i = 0; i < s->N && primeira < 0; ++i)
      if (G.Cand[s->Cel[i]] & bit) primeira = s->Cel[i];
  // The peers of the first cell holding the value, in their order, that the rest see too.
  for (int32_t k = FParesInicio[primeira]; k < FParesInicio[primeira + 1]; ++k) {
    const int32_t x = FParesLista[k];
    if ((G.Cand[x] & bit) && ((AVeA[AValor][x / 64] & AVeB[AValor][x / 64]) >> (x % 64) & 1))
      P.Efeitos.push_back({x, AValor, false});
  }
}

bool TSudokuExplicador::AlsXZ(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  JuntarAls(G);
  const int32_t n = static_cast<int32_t>(FAls.size());
  for (int32_t i = 0; i < n; ++i) {
    const TVeAls& veA = VeDe(G, i);
    const uint32_t candA = FAlsCand[i];
    for (int32_t j = i + 1; j < n; ++j) {
      const uint32_t comuns = candA & FAlsCand[j];
      if ((comuns & (comuns - 1)) == 0) continue;  // fewer than two common values
      const TAls &a = FAls[i], &b = FAls[j];
      if ((a.Marca & b.Marca) != 0 && !Disjuntos(a, b)) continue;
      for (uint32_t rx = comuns; rx != 0; rx &= rx - 1) {
        const int32_t x = std::countr_zero(rx);
        if (!VeTodas(G, veA, b, x)) continue;
        // Most links remove nothing: found from the two tables alone.
        const TVeAls& veB = VeDe(G, j);
        bool algum = false;
        for (uint32_t rz = comuns & ~(1u << x); rz != 0 && !algum; rz &= rz - 1)
          algum = EliminaAlgum(veA, veB, std::countr_zero(rz));
        if (!algum) continue;
        P.Limpar(TTecnica::AlsXZ, InfoTecnica(TTecnica::AlsXZ).Pontos);
        for (uint32_t rz = comuns & ~(1u << x); rz != 0; rz &= rz - 1)
          EliminarComum(G, a, veA, b, veB, std::countr_zero(rz), P);
        if (P.Efeitos.empty()) continue;
        P.Valores = comuns;
        P.Celulas.insert(P.Celulas.end(), a.Cel, a.Cel + a.N);
        P.Celulas.insert(P.Celulas.end(), b.Cel, b.Cel + b.N);
        P.Casas.insert(P.Casas.end(), {a.Casa, b.Casa});
        return true;
      }
    }
  }
  return false;
}

bool TSudokuExplicador::AlsAsaXY(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  JuntarAls(G);
  const int32_t n = static_cast<int32_t>(FAls.size());
  int32_t ligadas[512], valor[512];
  for (int32_t c = 0; c < n; ++c) {
    const TAls& pivo = FAls[c];
    const TVeAls& vePivo = VeDe(G, c);
    int32_t nl = 0;
    for (int32_t k = 0; k < n && nl < 512; ++k) {
      if (k == c || (pivo.Cand & FAlsCand[k]) == 0) continue;
      if ((pivo.Marca & FAls[k].Marca) != 0 && !Disjuntos(pivo, FAls[k])) continue;
      for (uint32_t r = pivo.Cand & FAls[k].Cand; r != 0 && nl < 512; r &= r - 1) {
        const int32_t x = std::countr_zero(r);
        if (!VeTodas(G, vePivo, FAls[k], x)) continue;
        ligadas[nl] = k;
        valor[nl++] = x;
      }
    }
    for (int32_t i = 0; i < nl; ++i) {
      for (int32_t j = i + 1; j < nl; ++j) {
        if (valor[i] == valor[j] || ligadas[i] == ligadas[j]) continue;
        const TAls &a = FAls[ligadas[i]], &b = FAls[ligadas[j]];
        const uint32_t zs = a.Cand & b.Cand & ~(1u << valor[i]) & ~(1u << valor[j]);
        if (zs == 0) continue;
        if ((a.Marca & b.Marca) != 0 && !Disjuntos(a, b)) continue;
        const TVeAls& veA = VeDe(G, ligadas[i]);
        const TVeAls& veB = VeDe(G, ligadas[j]);
        bool algum = false;
        for (uint32_t rz = zs; rz != 0 && !algum; rz &= rz - 1)
          algum = EliminaAlgum(veA, veB, std::countr_zero(rz));
        if (!algum) continue;
        P.Limpar(TTecnica::AlsAsaXY, InfoTecnica(TTecnica::AlsAsaXY).Pontos);
        for (uint32_t rz = zs; rz != 0; rz &= rz - 1)
          EliminarComum(G, a, veA, b, veB, std::countr_zero(rz), P);
        if (P.Efeitos.empty()) continue;
        P.Valores = zs | (1u << valor[i]) | (1u << valor[j]);
        P.Celulas.insert(P.Celulas.end(), a.Cel, a.Cel + a.N);
        P.Celulas.insert(P.Celulas.end(), pivo.Cel, pivo.Cel + pivo.N);
        P.Celulas.insert(P.Celulas.end(), b.Cel, b.Cel + b.N);
        P.Casas.insert(P.Casas.end(), {a.Casa, pivo.Casa, b.Casa});
        return true;
      }
    }
  }
  return false;
}
