// The explainer's level 5 chains: Simple Colouring, X-Chain on one value, XY-Chain and
// Remote Pairs over cells with two candidates. The shortest chain that removes something
// is taken, as longer chains score higher.
#include <algorithm>
#include <bit>

#include "engine/SudokuExplicador.h"

namespace {

int32_t PorComprimento(int32_t ABase, int32_t AElos) {
  const int32_t extra =
      std::max(0, static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(AElos))) - 2);
  return std::min(75, ABase + extra);
}

}  // namespace

// The cells holding a value, joined by strong links (a house with the value in two places),
// fall into clusters of two colours, one of which is the value. A colour seen twice in a
// house is false; a cell seeing both colours cannot hold the value.
bool TSudokuExplicador::Coloracao(const TGrelhaCandidatos& G, TPassoTrabalho& P) const {
  int32_t cor[MaxCelulas];
  int32_t fila[MaxCelulas];
  for (int32_t v = 1; v <= FN; ++v) {
    const uint32_t bit = 1u << v;
    if (!(FValoresAVer & bit)) continue;
    std::fill(cor, cor + FNumCelulas, -1);
    for (int32_t s = 0; s < FNumCelulas; ++s) {
      if (!(G.Cand[s] & bit) || cor[s] >= 0) continue;
      int32_t n = 0;
      fila[n++] = s;
      cor[s] = 0;
      bool conflito = false;
      for (int32_t i = 0; i < n; ++i) {
        const int32_t c = fila[i];
        for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k) {
          const int32_t h = FCasasDeLista[k];
          const uint32_t q = Lugares(G, h, v);
          if (ContarBits(q) != 2) continue;
          const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
          const int32_t a = cel[std::countr_zero(q)], b = cel[31 - std::countl_zero(q)];
          const int32_t o = a == c ? b : a;
          if (cor[o] < 0) {
            cor[o] = 1 - cor[c];
            fila[n++] = o;
          } else if (cor[o] == cor[c]) {
            conflito = true;
          }
        }
      }
      if (n < 3 || conflito) continue;
      P.Limpar(TTecnica::ColoracaoSimples, InfoTecnica(TTecnica::ColoracaoSimples).Pontos);
      P.Valores = bit;
      // Colour wrap.
      for (int32_t cr = 0; cr < 2 && P.Efeitos.empty(); ++cr) {
        bool falsa = false;
        for (int32_t i = 0; i < n && !falsa; ++i)
          for (int32_t j = i + 1; j < n && !falsa; ++j)
            falsa = cor[fila[i]] == cr && cor[fila[j]] == cr && FModelo.SaoPares(fila[i], fila[j]);
        if (!falsa) continue;
        for (int32_t i = 0; i < n; ++i)
          if (cor[fila[i]] == cr) P.Efeitos.push_back({fila[i], v, false});
      }
      // Colour trap.
      if (P.Efeitos.empty()) {
        for (int32_t x = 0; x < FNumCelulas; ++x) {
          if (!(G.Cand[x] & bit) || (cor[x] >= 0 && std::find(fila, fila + n, x) != fila + n))
            continue;
          bool vistas[2] = {false, false};
          for (int32_t i = 0; i < n; ++i)
            if (FModelo.SaoPares(x, fila[i])) vistas[cor[fila[i]]] = true;
          if (vistas[0] && vistas[1]) P.Efeitos.push_back({x, v, false});
        }
      }
      if (P.Efeitos.empty()) continue;
      for (int32_t cr = 0; cr < 2; ++cr)
        for (int32_t i = 0; i < n; ++i)
          if (cor[fila[i]] == cr) P.Celulas.push_back(fila[i]);
      return true;
    }
  }
  return false;
}

// Strong and weak links on one value, alternating, from a strong link to a strong link: one
// of the two ends holds the value, so a cell seeing both does not.
bool TSudokuExplicador::CadeiaX(const TGrelhaCandidatos& G, TPassoTrabalho& P) const {
  // States: cell * 2 + (1 when reached through a strong link).
  int32_t dist[MaxCelulas * 2], pai[MaxCelulas * 2], fila[MaxCelulas * 2];
  int32_t melhor = 1 << 30;
  std::fill(dist, dist + FNumCelulas * 2, -1);
  int32_t n = 0;
  for (int32_t v = 1; v <= FN; ++v) {
    const uint32_t bit = 1u << v;
    if (!(FValoresAVer & bit)) continue;
    for (int32_t s = 0; s < FNumCelulas; ++s) {
      if (!(G.Cand[s] & bit)) continue;
      // Only the states the last search reached are reset, not the whole table.
      for (int32_t i = 0; i < n; ++i) dist[fila[i]] = -1;
      n = 0;
      dist[s * 2] = 0;
      pai[s * 2] = -1;
      fila[n++] = s * 2;
      for (int32_t i = 0; i < n; ++i) {
        const int32_t e = fila[i], c = e / 2;
        if (dist[e] + 1 >= melhor) break;
        if (e % 2 == 0) {
          for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k) {
            const int32_t h = FCasasDeLista[k];
            const uint32_t q = Lugares(G, h, v);
            if (ContarBits(q) != 2) continue;
            const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
            const int32_t a = cel[std::countr_zero(q)], b = cel[31 - std::countl_zero(q)];
            const int32_t o = (a == c ? b : a) * 2 + 1;
            if (dist[o] >= 0) continue;
            dist[o] = dist[e] + 1;
            pai[o] = e;
            fila[n++] = o;
          }
        } else {
          for (int32_t k = FParesInicio[c]; k < FParesInicio[c + 1]; ++k) {
            const int32_t d = FParesLista[k];
            if (!(G.Cand[d] & bit) || dist[d * 2] >= 0) continue;
            dist[d * 2] = dist[e] + 1;
            pai[d * 2] = e;
            fila[n++] = d * 2;
          }
        }
      }
      for (int32_t i = 0; i < n; ++i) {
        const int32_t e = fila[i], fim = e / 2;
        if (e % 2 == 0 || fim == s || dist[e] >= melhor) continue;
        // One of s and fim holds v.
        bool algum = false;
        for (int32_t k = FParesInicio[s]; k < FParesInicio[s + 1] && !algum; ++k) {
          const int32_t x = FParesLista[k];
          algum = x != fim && (G.Cand[x] & bit) && FModelo.SaoPares(x, fim);
        }
        if (!algum) continue;
        melhor = dist[e];
        P.Limpar(TTecnica::CadeiaX, PorComprimento(InfoTecnica(TTecnica::CadeiaX).Pontos, melhor));
        P.Valores = bit;
        for (int32_t k = FParesInicio[s]; k < FParesInicio[s + 1]; ++k) {
          const int32_t x = FParesLista[k];
          if (x != fim && (G.Cand[x] & bit) && FModelo.SaoPares(x, fim))
            P.Efeitos.push_back({x, v, false});
        }
        for (int32_t u = e; u >= 0; u = pai[u]) P.Celulas.push_back(u / 2);
        std::reverse(P.Celulas.begin(), P.Celulas.end());
        break;
      }
    }
  }
  return melhor < (1 << 30);
}

// Cells with two candidates, each seeing the next and sharing a value with it: if the first
// is not a, each next one is forced in turn, and the last is a. So one of the two ends is a,
// and a cell seeing both is not. With every cell the same pair, Remote Pairs.
bool TSudokuExplicador::CadeiaXY(const TGrelhaCandidatos& G, bool ARemotos,
                                 TPassoTrabalho& P) const {
  const TTecnica t = ARemotos ? TTecnica::ParesRemotos : TTecnica::CadeiaXY;
  // States: cell * 17 + the value the cell takes once the first is not a.
  static constexpr int32_t kVal = 17;
  int32_t dist[MaxCelulas * kVal], pai[MaxCelulas * kVal], fila[MaxCelulas * kVal];
  int32_t melhor = 1 << 30;
  std::fill(dist, dist + FNumCelulas * kVal, -1);
  int32_t n = 0;
  for (int32_t s = 0; s < FNumCelulas; ++s) {
    const uint32_t ms = G.Cand[s];
    if (ContarBits(ms) != 2) continue;
    for (uint32_t r = ms; r != 0; r &= r - 1) {
      const int32_t a = std::countr_zero(r);
      const int32_t inicio = s * kVal + std::countr_zero(ms & ~(1u << a));
      for (int32_t i = 0; i < n; ++i) dist[fila[i]] = -1;
      n = 0;
      dist[inicio] = 0;
      pai[inicio] = -1;
      fila[n++] = inicio;
      for (int32_t i = 0; i < n; ++i) {
        const int32_t e = fila[i], c = e / kVal, w = e % kVal;
        if (dist[e] + 1 >= melhor) break;
        for (int32_t k = FParesInicio[c]; k < FParesInicio[c + 1]; ++k) {
          const int32_t d = FParesLista[k];
          const uint32_t md = G.Cand[d];
          if (ContarBits(md) != 2 || !(md & (1u << w))) continue;
          if (ARemotos && md != ms) continue;
          const int32_t o = d * kVal + std::countr_zero(md & ~(1u << w));
          if (dist[o] >= 0) continue;
          dist[o] = dist[e] + 1;
          pai[o] = e;
          fila[n++] = o;
        }
      }
      for (int32_t i = 1; i < n; ++i) {
        const int32_t e = fila[i], fim = e / kVal;
        if (e % kVal != a || fim == s || dist[e] >= melhor) continue;
        bool algum = false;
        for (int32_t k = FParesInicio[s]; k < FParesInicio[s + 1] && !algum; ++k) {
          const int32_t x = FParesLista[k];
          algum = x != fim && (G.Cand[x] & (1u << a)) && FModelo.SaoPares(x, fim);
        }
        if (!algum) continue;
        melhor = dist[e];
        P.Limpar(t, PorComprimento(InfoTecnica(t).Pontos, melhor + 1));
        P.Valores = 1u << a;
        for (int32_t k = FParesInicio[s]; k < FParesInicio[s + 1]; ++k) {
          const int32_t x = FParesLista[k];
          if (x != fim && (G.Cand[x] & (1u << a)) && FModelo.SaoPares(x, fim))
            P.Efeitos.push_back({x, a, false});
        }
        for (int32_t u = e; u >= 0; u = pai[u]) P.Celulas.push_back(u / kVal);
        std::reverse(P.Celulas.begin(), P.Celulas.end());
        break;
      }
    }
  }
  return melhor < (1 << 30);
}
