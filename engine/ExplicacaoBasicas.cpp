// The explainer's levels 1-4: the logical solver's techniques, found one step at a time.
#include <bit>

#include "engine/SudokuExplicador.h"

namespace {

inline bool Dois(uint32_t m) { return ContarBits(m) == 2; }

// Index sets of AK items among AItens[0..AN) whose union has exactly AK bits, in
// lexicographic order, until AAceitar(indices, union) returns true.
template <class F>
bool Combinar(const uint32_t* AItens, int32_t AN, int32_t AK, int32_t ADentro, int32_t AInicio,
              uint32_t AUniao, int32_t* AEscolha, F& AAceitar) {
  for (int32_t i = AInicio; i <= AN - (AK - ADentro); ++i) {
    const uint32_t u = AUniao | AItens[i];
    if (ContarBits(u) > AK) continue;
    AEscolha[ADentro] = i;
    if (ADentro == AK - 1) {
      if (ContarBits(u) == AK && AAceitar(AEscolha, u)) return true;
    } else if (Combinar(AItens, AN, AK, ADentro + 1, i + 1, u, AEscolha, AAceitar)) {
      return true;
    }
  }
  return false;
}

template <class F>
bool Combinar(const uint32_t* AItens, int32_t AN, int32_t AK, F&& AAceitar) {
  int32_t escolha[4];
  return Combinar(AItens, AN, AK, 0, 0, 0u, escolha, AAceitar);
}

constexpr TTecnica kNus[] = {TTecnica::ParNu, TTecnica::TrioNu, TTecnica::QuartetoNu};
constexpr TTecnica kEscondidos[] = {TTecnica::ParEscondido, TTecnica::TrioEscondido,
                                    TTecnica::QuartetoEscondido};
constexpr TTecnica kPeixes[] = {TTecnica::AsaX, TTecnica::PeixeEspada, TTecnica::AlforrecaPeixe};

}  // namespace

const uint32_t* TSudokuExplicador::LugaresDaCasa(const TGrelhaCandidatos& G, int32_t ACasa,
                                                 uint32_t* AProprios) const {
  if (FLugaresBasicas != nullptr) return &FLugaresBasicas[static_cast<size_t>(ACasa) * 17];
  const int32_t* cel = &FCasaCelulas[static_cast<size_t>(ACasa) * FN];
  for (int32_t v = 0; v <= FN; ++v) AProprios[v] = 0;
  for (int32_t p = 0; p < FN; ++p)
    for (uint32_t r = G.Cand[cel[p]]; r != 0; r &= r - 1) AProprios[std::countr_zero(r)] |= 1u << p;
  return AProprios;
}

bool TSudokuExplicador::Nivel(const TGrelhaCandidatos& G, int32_t ANivel, TPassoTrabalho& P) {
  using T = TTecnica;
  const auto nu = [&](int32_t k) {
    return PorCasa(G, kNus[k - 2], [&] { return SubconjuntoNu(G, k, P); });
  };
  const auto escondido = [&](int32_t k) {
    return PorCasa(G, kEscondidos[k - 2], [&] { return SubconjuntoEscondido(G, k, P); });
  };
  const auto peixe = [&](int32_t k) {
    return PorValor(G, kPeixes[k - 2], [&] { return Peixe(G, k, P); });
  };
  switch (ANivel) {
    case 1:
      return PorCasa(G, T::SingleEscondidoCaixa, [&] { return SingleEscondido(G, true, P); }) ||
             PorCasa(G, T::SingleEscondidoLinha, [&] { return SingleEscondido(G, false, P); }) ||
             SingleNu(G, P);
    case 2:
      return PorCasa(G, T::BloqueioApontado, [&] { return Interseccao(G, true, P); }) ||
             PorCasa(G, T::BloqueioReclamado, [&] { return Interseccao(G, false, P); }) || nu(2) ||
             escondido(2);
    case 3: return peixe(2) || nu(3) || escondido(3) || nu(4) || escondido(4);
    case 4: return peixe(3) || PorCelula(G, T::AsaXY, [&] { return AsaXY(G, P); });
    default: return false;
  }
}

bool TSudokuExplicador::SingleEscondido(const TGrelhaCandidatos& G, bool ACaixa,
                                        TPassoTrabalho& P) const {
  for (int32_t h = 0; h < FNumCasas; ++h) {
    if ((FTipoCasa[h] == 2) != ACaixa || !VerCasa(h)) continue;
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    uint32_t vistos = 0, repetidos = 0;
    for (int32_t p = 0; p < FN; ++p) {
      repetidos |= vistos & G.Cand[cel[p]];
      vistos |= G.Cand[cel[p]];
    }
    const uint32_t unicos = vistos & ~repetidos;
    if (unicos == 0) {
      CasaLimpa(h);
      continue;
    }
    for (int32_t p = 0; p < FN; ++p) {
      const uint32_t m = G.Cand[cel[p]] & unicos;
      if (m == 0) continue;
      const TTecnica t = ACaixa ? TTecnica::SingleEscondidoCaixa : TTecnica::SingleEscondidoLinha;
      const int32_t v = std::countr_zero(m);
      P.Limpar(t, InfoTecnica(t).Pontos);
      P.Valores = 1u << v;
      P.Efeitos.push_back({cel[p], v, true});
      P.Celulas.push_back(cel[p]);
      P.Casas.push_back(h);
      return true;
    }
  }
  return false;
}

bool TSudokuExplicador::SingleNu(const TGrelhaCandidatos& G, TPassoTrabalho& P) const {
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    const uint32_t m = G.Cand[c];
    if (m == 0 || (m & (m - 1)) != 0) continue;
    const int32_t v = std::countr_zero(m);
    P.Limpar(TTecnica::SingleNu, InfoTecnica(TTecnica::SingleNu).Pontos);
    P.Valores = m;
    P.Efeitos.push_back({c, v, true});
    P.Celulas.push_back(c);
    return true;
  }
  return false;
}

// A value whose places in one house all lie in a second house leaves the rest of the second.
bool TSudokuExplicador::Interseccao(const TGrelhaCandidatos& G, bool ADeCaixa,
                                    TPassoTrabalho& P) const {
  const TTecnica t = ADeCaixa ? TTecnica::BloqueioApontado : TTecnica::BloqueioReclamado;
  for (int32_t h = 0; h < FNumCasas; ++h) {
    if ((FTipoCasa[h] == 2) != ADeCaixa || !VerCasa(h)) continue;
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    // Places of every value in the house, in one pass over its cells.
    uint32_t proprios[17];
    const uint32_t* lugares = LugaresDaCasa(G, h, proprios);
    for (int32_t v = 1; v <= FN; ++v) {
      const uint32_t bit = 1u << v;
      const uint32_t q = lugares[v];
      if ((q & (q - 1)) == 0) continue;
      for (int32_t k = FVizinhas.Inicio[h]; k < FVizinhas.Inicio[h + 1]; ++k) {
        const TVizinha& viz = FVizinhas.Lista[k];
        if (q & ~viz.Partilhadas) continue;
        P.Limpar(t, InfoTecnica(t).Pontos);
        for (int32_t f = viz.InicioFora; f < viz.FimFora; ++f)
          if (G.Cand[FVizinhas.Fora[f]] & bit) P.Efeitos.push_back({FVizinhas.Fora[f], v, false});
        if (P.Efeitos.empty()) continue;
        P.Valores = bit;
        for (uint32_t r = q; r != 0; r &= r - 1) P.Celulas.push_back(cel[std::countr_zero(r)]);
        P.Casas.push_back(h);
        P.Casas.push_back(viz.Casa);
        return true;
      }
    }
    CasaLimpa(h);
  }
  return false;
}

// SemSubconjuntoComplementar: in a house with m empty cells, k cells holding k values (naked)
// leave the other m - k cells holding the other m - k values (hidden), and both remove the same
// candidates; so do k values confined to k cells and the m - k other cells. The explainer
// looks for subsets from the smallest up, naked before hidden of each size, after the singles:
// when the complementary subset is smaller (or, for a hidden one, as large), it was looked for
// first on this very state and removed nothing, so neither does this one. A naked search passes
// over houses with fewer than 2k empty cells, a hidden one over houses with 2k or fewer. (On a
// forcing branch, where only pairs are looked for, the singles left nothing to find first.)

// k cells of a house whose candidates together are k values: those values leave the house.
bool TSudokuExplicador::SubconjuntoNu(const TGrelhaCandidatos& G, int32_t AK,
                                      TPassoTrabalho& P) const {
  const TTecnica t = kNus[AK - 2];
  for (int32_t h = 0; h < FNumCasas; ++h) {
    if (!VerCasa(h)) continue;
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    int32_t pos[16];
    uint32_t masc[16];
    int32_t n = 0, vazias = 0;
    for (int32_t p = 0; p < FN; ++p) {
      const uint32_t m = G.Cand[cel[p]];
      if (m == 0) continue;
      ++vazias;
      if (ContarBits(m) <= AK) {
        pos[n] = p;
        masc[n] = m;
        ++n;
      }
    }
    if (vazias < 2 * AK) {  // see SemSubconjuntoComplementar
      CasaLimpa(h);
      continue;
    }
    const bool achou = Combinar(masc, n, AK, [&](const int32_t* c, uint32_t uniao) {
      uint32_t escolhidas = 0;
      for (int32_t i = 0; i < AK; ++i) escolhidas |= 1u << pos[c[i]];
      P.Limpar(t, InfoTecnica(t).Pontos);
      for (int32_t p = 0; p < FN; ++p) {
        if (escolhidas & (1u << p)) continue;
        for (uint32_t r = G.Cand[cel[p]] & uniao; r != 0; r &= r - 1)
          P.Efeitos.push_back({cel[p], std::countr_zero(r), false});
      }
      if (P.Efeitos.empty()) return false;
      P.Valores = uniao;
      for (int32_t i = 0; i < AK; ++i) P.Celulas.push_back(cel[pos[c[i]]]);
      P.Casas.push_back(h);
      return true;
    });
    if (achou) return true;
    CasaLimpa(h);
  }
  return false;
}

// k values of a house confined to k cells: those cells hold nothing else.
bool TSudokuExplicador::SubconjuntoEscondido(const TGrelhaCandidatos& G, int32_t AK,
                                             TPassoTrabalho& P) const {
  const TTecnica t = kEscondidos[AK - 2];
  for (int32_t h = 0; h < FNumCasas; ++h) {
    if (!VerCasa(h)) continue;
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    int32_t vazias = 0;
    for (int32_t p = 0; p < FN; ++p) vazias += G.Cand[cel[p]] != 0 ? 1 : 0;
    if (vazias <= 2 * AK) {  // see SemSubconjuntoComplementar
      CasaLimpa(h);
      continue;
    }
    uint32_t proprios[17];
    const uint32_t* lugares = LugaresDaCasa(G, h, proprios);
    int32_t val[16];
    uint32_t masc[16];
    int32_t n = 0;
    for (int32_t v = 1; v <= FN; ++v) {
      const int32_t k = ContarBits(lugares[v]);
      if (k >= 2 && k <= AK) {
        val[n] = v;
        masc[n] = lugares[v];
        ++n;
      }
    }
    const bool achou = Combinar(masc, n, AK, [&](const int32_t* c, uint32_t uniao) {
      uint32_t valores = 0;
      for (int32_t i = 0; i < AK; ++i) valores |= 1u << val[c[i]];
      P.Limpar(t, InfoTecnica(t).Pontos);
      for (uint32_t e = uniao; e != 0; e &= e - 1) {
        const int32_t cc = cel[std::countr_zero(e)];
        for (uint32_t r = G.Cand[cc] & ~valores; r != 0; r &= r - 1)
          P.Efeitos.push_back({cc, std::countr_zero(r), false});
      }
      if (P.Efeitos.empty()) return false;
      P.Valores = valores;
      for (uint32_t e = uniao; e != 0; e &= e - 1) P.Celulas.push_back(cel[std::countr_zero(e)]);
      P.Casas.push_back(h);
      return true;
    });
    if (achou) return true;
    CasaLimpa(h);
  }
  return false;
}

// k lines of one grid holding a value only in k cross lines: the value leaves the rest of
// those cross lines.
bool TSudokuExplicador::Peixe(const TGrelhaCandidatos& G, int32_t AK, TPassoTrabalho& P) const {
  const TTecnica t = kPeixes[AK - 2];
  for (int32_t g = 0; g < FModelo.NumGrelhas(); ++g) {
    for (int32_t orientacao = 0; orientacao < 2; ++orientacao) {
      const int32_t* base = &(orientacao == 0 ? FLinhas : FColunas)[static_cast<size_t>(g) * FN];
      const int32_t* cobertura =
          &(orientacao == 0 ? FColunas : FLinhas)[static_cast<size_t>(g) * FN];
      // Places of every value in every base line, in one pass over the cells.
      uint32_t proprios[16][17];
      const uint32_t* lugares[16];
      for (int32_t i = 0; i < FN; ++i) lugares[i] = LugaresDaCasa(G, base[i], proprios[i]);
      for (int32_t v = 1; v <= FN; ++v) {
        const uint32_t bit = 1u << v;
        if (!(FValoresAVer & bit)) continue;
        int32_t li[16];
        uint32_t lp[16];
        int32_t nl = 0, livres = 0;
        for (int32_t i = 0; i < FN; ++i) {
          const uint32_t q = lugares[i][v];
          const int32_t k = ContarBits(q);
          livres += k > 0 ? 1 : 0;
          if (k >= 2 && k <= AK) {
            li[nl] = i;
            lp[nl] = q;
            ++nl;
          }
        }
        // With n lines still lacking the value, a fish of k base lines is a fish of n - k base
        // lines the other way, with the same removals: when that one is smaller, or as large
        // and on the rows (looked for first), it was looked for first on this state.
        if (livres < 2 * AK || (orientacao == 1 && livres == 2 * AK)) continue;
        const bool achou = Combinar(lp, nl, AK, [&](const int32_t* c, uint32_t uniao) {
          uint32_t linhas = 0;
          for (int32_t i = 0; i < AK; ++i) linhas |= 1u << li[c[i]];
          P.Limpar(t, InfoTecnica(t).Pontos);
          for (uint32_t u = uniao; u != 0; u &= u - 1) {
            const int32_t* linha =
                &FCasaCelulas[static_cast<size_t>(cobertura[std::countr_zero(u)]) * FN];
            for (int32_t r = 0; r < FN; ++r)
              if (!(linhas & (1u << r)) && (G.Cand[linha[r]] & bit))
                P.Efeitos.push_back({linha[r], v, false});
          }
          if (P.Efeitos.empty()) return false;
          P.Valores = bit;
          for (int32_t i = 0; i < AK; ++i) {
            const int32_t* cel = &FCasaCelulas[static_cast<size_t>(base[li[c[i]]]) * FN];
            for (uint32_t u = lp[c[i]]; u != 0; u &= u - 1)
              P.Celulas.push_back(cel[std::countr_zero(u)]);
            P.Casas.push_back(base[li[c[i]]]);
          }
          for (uint32_t u = uniao; u != 0; u &= u - 1)
            P.Casas.push_back(cobertura[std::countr_zero(u)]);
          return true;
        });
        if (achou) return true;
      }
    }
  }
  return false;
}

// A pivot xy sees wings xz and yz: z leaves every cell that sees both wings.
bool TSudokuExplicador::AsaXY(const TGrelhaCandidatos& G, TPassoTrabalho& P) const {
  // A pivot that did not change, none of whose peers did, has only unchanged patterns.
  uint64_t mudadas[MaxPalavras];
  const bool todas = FDesde < 0;
  if (!todas) CelulasMudadas(mudadas);
  for (int32_t p = 0; p < FNumCelulas; ++p) {
    const uint32_t mp = G.Cand[p];
    if (!Dois(mp)) continue;
    if (!todas && !CelulaMudou(p)) {
      uint64_t perto = 0;
      for (int32_t w = 0; w < FPalavras; ++w)
        perto |= FVe[static_cast<size_t>(p) * FPalavras + w] & mudadas[w];
      if (perto == 0) continue;
    }
    int32_t w[64];
    int32_t nw = 0;
    for (int32_t k = FParesInicio[p]; k < FParesInicio[p + 1]; ++k) {
      const int32_t q = FParesLista[k];
      const uint32_t mq = G.Cand[q];
      if (Dois(mq) && mq != mp && (mq & mp)) w[nw++] = q;
    }
    for (int32_t ia = 0; ia < nw; ++ia) {
      const int32_t a = w[ia];
      const uint32_t ma = G.Cand[a];
      for (int32_t ib = ia + 1; ib < nw; ++ib) {
        const int32_t b = w[ib];
        const uint32_t mb = G.Cand[b];
        const uint32_t z = ma & mb & ~mp;
        if (ContarBits(z) != 1 || ((ma | mb) & mp) != mp || (ma & mp) == (mb & mp)) continue;
        if (!CelulaMudou(p) && !CelulaMudou(a) && !CelulaMudou(b)) continue;
        P.Limpar(TTecnica::AsaXY, InfoTecnica(TTecnica::AsaXY).Pontos);
        for (int32_t k = FParesInicio[a]; k < FParesInicio[a + 1]; ++k) {
          const int32_t x = FParesLista[k];
          if (x != p && FModelo.SaoPares(x, b) && (G.Cand[x] & z))
            P.Efeitos.push_back({x, std::countr_zero(z), false});
        }
        if (P.Efeitos.empty()) continue;
        P.Valores = mp | ma | mb;
        P.Celulas.insert(P.Celulas.end(), {p, a, b});
        return true;
      }
    }
  }
  return false;
}
