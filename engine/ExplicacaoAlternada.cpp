// The explainer's alternating inference chains with grouped nodes. A strong link joins two
// nodes of which one is true (a cell's two values; a value's two places in a house, where a
// place may be a group of cells of one box and line); a weak link, two that are not both true.
// A chain from a node S, assumed false, through strong and weak links in turn, that ends on a
// strong link at E proves S or E. Then a value seeing S and E (same value) is false, and so
// are the crossed values when S and E are different values of cells that see each other.
#include <algorithm>
#include <bit>
#include <initializer_list>

#include "engine/SudokuExplicador.h"

void TSudokuExplicador::JuntarGrupos(const TGrelhaCandidatos& G) {
  FGrupos.clear();
  JuntarGruposDe(G);
  // Counting sort by value; a value's groups keep their order.
  for (int32_t v = 0; v < 18; ++v) FGruposInicio[v] = 0;
  for (const TNo& g : FGrupos) ++FGruposInicio[g.Valor + 1];
  for (int32_t v = 1; v < 18; ++v) FGruposInicio[v] += FGruposInicio[v - 1];
  FGruposDoValor.resize(FGrupos.size());
  int32_t proximo[17];
  for (int32_t v = 0; v < 17; ++v) proximo[v] = FGruposInicio[v];
  for (size_t i = 0; i < FGrupos.size(); ++i)
    FGruposDoValor[proximo[FGrupos[i].Valor]++] = static_cast<int32_t>(i);
  // Per group, the cells seeing all of its cells: weak links become tests of bits.
  const int32_t ng = static_cast<int32_t>(FGrupos.size());
  FGruposVe.resize(static_cast<size_t>(ng) * FPalavras);
  for (int32_t i = 0; i < ng; ++i) {
    const TNo& g = FGrupos[i];
    uint64_t* ve = &FGruposVe[static_cast<size_t>(i) * FPalavras];
    for (int32_t w = 0; w < FPalavras; ++w) {
      uint64_t m = ~0ull;
      for (int32_t j = 0; j < g.N; ++j) m &= FVe[static_cast<size_t>(g.Cel[j]) * FPalavras + w];
      ve[w] = m;
    }
  }
  // Per cell and value, the groups holding that cell, ascending: NoDe looks only there.
  const int32_t chaves = FNumCelulas * 17;
  FGruposDaCelulaInicio.assign(static_cast<size_t>(chaves) + 1, 0);
  for (const TNo& g : FGrupos)
    for (int32_t j = 0; j < g.N; ++j) ++FGruposDaCelulaInicio[g.Cel[j] * 17 + g.Valor + 1];
  for (int32_t k = 1; k <= chaves; ++k) FGruposDaCelulaInicio[k] += FGruposDaCelulaInicio[k - 1];
  FGruposDaCelula.resize(static_cast<size_t>(FGruposDaCelulaInicio[chaves]));
  FProximoGrupo.assign(FGruposDaCelulaInicio.begin(), FGruposDaCelulaInicio.end() - 1);
  for (int32_t i = 0; i < ng; ++i) {
    const TNo& g = FGrupos[i];
    for (int32_t j = 0; j < g.N; ++j) FGruposDaCelula[FProximoGrupo[g.Cel[j] * 17 + g.Valor]++] = i;
  }
}

void TSudokuExplicador::JuntarGruposDe(const TGrelhaCandidatos& G) {
  for (int32_t b = 0; b < FNumCasas; ++b) {
    if (FTipoCasa[b] != 2) continue;
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(b) * FN];
    for (int32_t k = FVizinhas.Inicio[b]; k < FVizinhas.Inicio[b + 1]; ++k) {
      const TVizinha& viz = FVizinhas.Lista[k];
      if (FTipoCasa[viz.Casa] == 2) continue;
      for (int32_t v = 1; v <= FN; ++v) {
        const uint32_t q = Lugares(G, b, v) & viz.Partilhadas;
        if (ContarBits(q) < 2 || ContarBits(q) > 4) continue;
        if (FGrupos.size() == FGrupos.capacity()) return;
        TNo g{v, 0, {-1, -1, -1, -1}, b, viz.Casa};
        for (uint32_t r = q; r != 0; r &= r - 1) g.Cel[g.N++] = cel[std::countr_zero(r)];
        FGrupos.push_back(g);
      }
    }
  }
}

const TSudokuExplicador::TNo& TSudokuExplicador::No(int32_t ANo, TNo& AUnico) const {
  const int32_t base = FNumCelulas * 17;
  if (ANo >= base) return FGrupos[ANo - base];
  AUnico = {ANo % 17, 1, {ANo / 17, -1, -1, -1}, -1, -1};
  return AUnico;
}

int32_t TSudokuExplicador::NoDe(const TGrelhaCandidatos& G, const int32_t* ACelulas, int32_t AN,
                                int32_t AValor) const {
  (void)G;
  if (AN == 1) return ACelulas[0] * 17 + AValor;
  // The first group of the value with these cells holds the first of them.
  const int32_t chave = ACelulas[0] * 17 + AValor;
  for (int32_t k = FGruposDaCelulaInicio[chave]; k < FGruposDaCelulaInicio[chave + 1]; ++k) {
    const int32_t i = FGruposDaCelula[k];
    const TNo& g = FGrupos[i];
    if (g.N != AN) continue;
    bool iguais = true;
    for (int32_t k = 0; k < AN && iguais; ++k)
      iguais = std::find(g.Cel, g.Cel + g.N, ACelulas[k]) != g.Cel + g.N;
    if (iguais) return FNumCelulas * 17 + i;
  }
  return -1;
}

bool TSudokuExplicador::Fraca(int32_t ANoA, const TNo& A, const TNo& B) const {
  if (A.Valor != B.Valor) return A.N == 1 && B.N == 1 && A.Cel[0] == B.Cel[0];
  // Same value: every cell of B sees every cell of A, none being one of them.
  const uint64_t* ve = VeTodas(ANoA);
  for (int32_t j = 0; j < B.N; ++j)
    if (!((ve[B.Cel[j] >> 6] >> (B.Cel[j] & 63)) & 1u)) return false;
  return true;
}

bool TSudokuExplicador::CadeiaAlternada(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  JuntarGrupos(G);
  const int32_t base = FNumCelulas * 17;
  const int32_t total = base + static_cast<int32_t>(FGrupos.size());
  int32_t* dist = FDistNo.get();
  int32_t* pai = FPaiNo.get();
  int32_t* fila = FFilaNo.get();
  int32_t melhor = 1 << 30;
  TNo tmpA, tmpB, tmpC;

  // Strong links first, per node: x false makes its partners true.
  FFortesInicio.resize(static_cast<size_t>(total) + 1);
  FFortes.clear();
  const auto fortes = [&](int32_t ANo, bool AExiste) {
    FFortesInicio[ANo] = static_cast<int32_t>(FFortes.size());
    if (!AExiste) return;
    const TNo& x = No(ANo, tmpA);
    const uint32_t bit = 1u << x.Valor;
    if (x.N == 1) {
      // A single node: the cell's other value, and per house the rest of the value's places
      // (the cell's own position taken out).
      const int32_t c = x.Cel[0];
      if (ContarBits(G.Cand[c]) == 2)
        FFortes.push_back((c * 17 + std::countr_zero(G.Cand[c] & ~bit)) * 2 + 1);
      for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k) {
        const uint32_t q = Lugares(G, FCasasDeLista[k], x.Valor) & ~(1u << FPosicaoNaCasa[k]);
        if (q == 0) continue;
        const int32_t* cel = &FCasaCelulas[static_cast<size_t>(FCasasDeLista[k]) * FN];
        if ((q & (q - 1)) == 0) {
          FFortes.push_back((cel[std::countr_zero(q)] * 17 + x.Valor) * 2 + 1);
          continue;
        }
        int32_t resto[16];
        int32_t nr = 0;
        for (uint32_t r = q; r != 0; r &= r - 1) resto[nr++] = cel[std::countr_zero(r)];
        if (nr > 4) continue;
        const int32_t o = NoDe(G, resto, nr, x.Valor);
        if (o >= 0) FFortes.push_back(o * 2 + 1);
      }
      return;
    }
    // A group: its box and its line.
    for (const int32_t h : {x.Caixa, x.Linha}) {
      const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
      int32_t resto[16];
      int32_t nr = 0;
      for (uint32_t r = Lugares(G, h, x.Valor); r != 0; r &= r - 1) {
        const int32_t c = cel[std::countr_zero(r)];
        if (std::find(x.Cel, x.Cel + x.N, c) == x.Cel + x.N) resto[nr++] = c;
      }
      if (nr == 0 || nr > 4) continue;
      const int32_t o = NoDe(G, resto, nr, x.Valor);
      if (o >= 0) FFortes.push_back(o * 2 + 1);
    }
  };
  for (int32_t c = 0; c < FNumCelulas; ++c)
    for (int32_t v = 0; v < 17; ++v) {
      if ((G.Cand[c] >> v) & 1u)
        fortes(c * 17 + v, true);
      else
        FFortesInicio[c * 17 + v] = static_cast<int32_t>(FFortes.size());
    }
  for (int32_t no = base; no < total; ++no) fortes(no, true);
  FFortesInicio[total] = static_cast<int32_t>(FFortes.size());
  // A node without strong links, once false, leads nowhere, and only true states end a chain:
  // weak links to it are left out. Every other state keeps its distance and its place in the
  // search's order.
  const auto temForte = [&](int32_t ANo) { return FFortesInicio[ANo + 1] > FFortesInicio[ANo]; };

  // Links once per call: for each node and truth, the states it leads to.
  FAdjInicio.resize(static_cast<size_t>(total) * 2 + 1);
  FAdj.clear();
  const auto ligar = [&](int32_t ANo, bool AExiste) {
    FAdjInicio[ANo * 2] = static_cast<int32_t>(FAdj.size());
    for (int32_t k = FFortesInicio[ANo]; k < FFortesInicio[ANo + 1]; ++k)
      FAdj.push_back(FFortes[k]);
    // x true: what it sees is false.
    FAdjInicio[ANo * 2 + 1] = static_cast<int32_t>(FAdj.size());
    if (!AExiste) return;
    const TNo& x = No(ANo, tmpA);
    const uint32_t bit = 1u << x.Valor;
    if (x.N == 1) {
      // A peer holding the value; a group of it whose cells all see this cell.
      const int32_t c = x.Cel[0];
      for (int32_t k = FParesInicio[c]; k < FParesInicio[c + 1]; ++k) {
        const int32_t d = FParesLista[k];
        if ((G.Cand[d] & bit) && temForte(d * 17 + x.Valor)) FAdj.push_back((d * 17 + x.Valor) * 2);
      }
      for (int32_t k = FGruposInicio[x.Valor]; k < FGruposInicio[x.Valor + 1]; ++k) {
        const int32_t g = FGruposDoValor[k];
        if (temForte(base + g) && TemBit(&FGruposVe[static_cast<size_t>(g) * FPalavras], c))
          FAdj.push_back((base + g) * 2);
      }
      for (uint32_t r = G.Cand[c] & ~bit; r != 0; r &= r - 1)
        if (temForte(c * 17 + std::countr_zero(r)))
          FAdj.push_back((c * 17 + std::countr_zero(r)) * 2);
    } else {
      const uint64_t* ve = VeTodas(ANo);
      for (int32_t k = FParesInicio[x.Cel[0]]; k < FParesInicio[x.Cel[0] + 1]; ++k) {
        const int32_t d = FParesLista[k];
        if ((G.Cand[d] & bit) && TemBit(ve, d) && temForte(d * 17 + x.Valor))
          FAdj.push_back((d * 17 + x.Valor) * 2);
      }
      for (int32_t k = FGruposInicio[x.Valor]; k < FGruposInicio[x.Valor + 1]; ++k) {
        const int32_t g = FGruposDoValor[k];
        if (temForte(base + g) && Fraca(ANo, x, FGrupos[g])) FAdj.push_back((base + g) * 2);
      }
    }
  };
  for (int32_t c = 0; c < FNumCelulas; ++c)
    for (int32_t v = 0; v < 17; ++v) {
      if ((G.Cand[c] >> v) & 1u) {
        ligar(c * 17 + v, true);
      } else {
        FAdjInicio[(c * 17 + v) * 2] = static_cast<int32_t>(FAdj.size());
        FAdjInicio[(c * 17 + v) * 2 + 1] = static_cast<int32_t>(FAdj.size());
      }
    }
  for (int32_t no = base; no < total; ++no) ligar(no, true);
  FAdjInicio[static_cast<size_t>(total) * 2] = static_cast<int32_t>(FAdj.size());

  // A state is reached in the current search when its mark is the search's number: nothing
  // is reset between searches.
  if (FMarcaNo.size() != FEstadosNo) FMarcaNo.assign(FEstadosNo, 0);
  uint32_t* marca = FMarcaNo.data();
  int32_t n = 0;
  for (int32_t s = 0; s < total; ++s) {
    // A chain starts with a strong link (a node not there has no links).
    if (FAdjInicio[s * 2 + 1] == FAdjInicio[s * 2]) continue;
    if (++FBuscaNo == 0) {  // the numbers went round: no mark may be taken for this one
      std::fill(FMarcaNo.begin(), FMarcaNo.end(), 0u);
      FBuscaNo = 1;
    }
    const uint32_t busca = FBuscaNo;
    n = 0;
    marca[s * 2] = busca;
    dist[s * 2] = 0;
    pai[s * 2] = -1;
    fila[n++] = s * 2;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t e = fila[i];
      if (dist[e] + 1 >= melhor) break;
      for (int32_t k = FAdjInicio[e]; k < FAdjInicio[e + 1]; ++k) {
        const int32_t o = FAdj[k];
        if (marca[o] == busca) continue;
        marca[o] = busca;
        dist[o] = dist[e] + 1;
        pai[o] = e;
        fila[n++] = o;
      }
    }
    const TNo& ns = No(s, tmpB);
    for (int32_t i = 0; i < n; ++i) {
      const int32_t e = fila[i];
      if (dist[e] >= melhor) break;  // the queue is in order of distance
      if (e % 2 == 0 || e / 2 == s || dist[e] < 3) continue;
      const TNo& ne = No(e / 2, tmpC);
      TPassoTrabalho& Q = FInterno;  // scratch: P keeps the best chain so far
      if (ns.Valor == ne.Valor) {
        // The cells holding the value that see every cell of both ends.
        const uint64_t *veS = VeTodas(s), *veE = VeTodas(e / 2);
        uint64_t alvos[MaxPalavras];
        uint64_t algum = 0;
        for (int32_t w = 0; w < FPalavras; ++w) {
          alvos[w] = veS[w] & veE[w] & FComValor[ns.Valor][w];
          algum |= alvos[w];
        }
        if (algum == 0) continue;
        Q.Limpar(TTecnica::CadeiaAlternada, 0);
        for (int32_t k = FParesInicio[ns.Cel[0]]; k < FParesInicio[ns.Cel[0] + 1]; ++k) {
          const int32_t d = FParesLista[k];
          if ((alvos[d >> 6] >> (d & 63)) & 1u) Q.Efeitos.push_back({d, ns.Valor, false});
        }
      } else if (ns.N == 1 && ne.N == 1) {
        Q.Limpar(TTecnica::CadeiaAlternada, 0);
        const int32_t a = ns.Cel[0], b = ne.Cel[0];
        if (a == b) {
          for (uint32_t r = G.Cand[a] & ~(1u << ns.Valor) & ~(1u << ne.Valor); r != 0; r &= r - 1)
            Q.Efeitos.push_back({a, std::countr_zero(r), false});
        } else if (FModelo.SaoPares(a, b)) {
          if (G.Cand[a] & (1u << ne.Valor)) Q.Efeitos.push_back({a, ne.Valor, false});
          if (G.Cand[b] & (1u << ns.Valor)) Q.Efeitos.push_back({b, ns.Valor, false});
        }
        if (Q.Efeitos.empty()) continue;
      } else {
        continue;
      }
      melhor = dist[e];
      int32_t elos = dist[e];
      Q.Pontos = std::min(
          75,
          InfoTecnica(TTecnica::CadeiaAlternada).Pontos +
              std::max(0, static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(elos))) - 2));
      Q.Valores = (1u << ns.Valor) | (1u << ne.Valor);
      for (int32_t u = e; u >= 0; u = pai[u]) Q.Celulas.push_back(No(u / 2, tmpA).Cel[0]);
      std::reverse(Q.Celulas.begin(), Q.Celulas.end());
      P.Limpar(Q.Tecnica, Q.Pontos);
      P.Valores = Q.Valores;
      P.Efeitos = Q.Efeitos;
      P.Celulas = Q.Celulas;
      break;
    }
  }
  return melhor < (1 << 30);
}
