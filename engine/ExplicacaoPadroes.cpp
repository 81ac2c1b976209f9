// The explainer's level 5 patterns on one value or few cells: two strong links (Skyscraper,
// Two-String Kite), Empty Rectangle, XYZ- and W-Wing, finned and sashimi fish, Unique Rectangles,
// BUG+1, Jellyfish. Every one is stated on houses, so it holds on any kind: Samurai lines of two
// grids included.
#include <algorithm>
#include <array>
#include <bit>

#include "engine/SudokuExplicador.h"

namespace {

// Whether m has exactly two (three) bits, without counting them all.
inline bool DoisBits(uint32_t m) {
  const uint32_t r = m & (m - 1);
  return r != 0 && (r & (r - 1)) == 0;
}
inline bool TresBits(uint32_t m) { return m != 0 && DoisBits(m & (m - 1)); }

// Bits of a mask of positions in a house (16 at most), by two looks in a table: the finned
// fish count them for every choice of lines.
constexpr auto kBits8 = [] {
  std::array<uint8_t, 256> t{};
  for (int32_t m = 0; m < 256; ++m)
    t[m] = static_cast<uint8_t>(std::popcount(static_cast<uint32_t>(m)));
  return t;
}();
inline int32_t BitsPosicoes(uint32_t m) { return kBits8[m & 255] + kBits8[(m >> 8) & 255]; }

}  // namespace

// FLugares is kept as the places of the candidates in FLugaresCand: a new state changes the
// bits of the cells whose candidates differ, in each of their houses. Consecutive states of an
// explanation differ in few cells; any state is still counted exactly.
void TSudokuExplicador::PrepararLugares(const TGrelhaCandidatos& G) {
  if (FPosicaoNaCasa.empty()) {
    FPosicaoNaCasa.assign(FCasasDeLista.size(), 0);
    for (int32_t c = 0; c < FNumCelulas; ++c)
      for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k) {
        const int32_t* cel = &FCasaCelulas[static_cast<size_t>(FCasasDeLista[k]) * FN];
        FPosicaoNaCasa[k] = static_cast<int32_t>(std::find(cel, cel + FN, c) - cel);
      }
    FLugaresCand.assign(static_cast<size_t>(FNumCelulas), 0u);  // FLugares starts all 0
    std::fill(FLugares.begin(), FLugares.end(), 0u);
    for (auto& com : FComValor) std::fill(std::begin(com), std::end(com), 0ull);
  }
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    const uint32_t mudou = FLugaresCand[c] ^ G.Cand[c];
    if (mudou == 0) continue;
    FLugaresCand[c] = G.Cand[c];
    for (uint32_t r = mudou; r != 0; r &= r - 1)
      FComValor[std::countr_zero(r)][c >> 6] ^= 1ull << (c & 63);
    for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k) {
      uint32_t* lugares = &FLugares[static_cast<size_t>(FCasasDeLista[k]) * 17];
      const uint32_t bit = 1u << FPosicaoNaCasa[k];
      for (uint32_t r = mudou; r != 0; r &= r - 1) lugares[std::countr_zero(r)] ^= bit;
    }
  }
  FLugaresDe = &G;
}

void TSudokuExplicador::JuntarLugares(const TGrelhaCandidatos& G) {
  // ProximoPasso has counted them for this state already.
  if (FLugaresBasicas == nullptr || FLugaresDe != &G) PrepararLugares(G);
  FElos.clear();
  FElosInicio[0] = 0;
  // On the explanation's state, the places that changed since the last search get this step.
  const bool lembrar = &G == FLembrado;
  if (lembrar && FLugaresVistos.size() != FLugares.size()) {
    FLugaresVistos = FLugares;
    FMudouLugar.assign(FLugares.size(), FEstado);
  }
  for (int32_t v = 1; v <= FN; ++v) {
    FElosInicio[v] = static_cast<int32_t>(FElos.size());
    for (int32_t h = 0; h < FNumCasas; ++h) {
      const size_t i = static_cast<size_t>(h) * 17 + v;
      const uint32_t q = FLugares[i];
      if (lembrar && q != FLugaresVistos[i]) {
        FLugaresVistos[i] = q;
        FMudouLugar[i] = FEstado;
      }
      const uint32_t sem1 = q & (q - 1);  // two places: one left without the lowest
      if (sem1 == 0 || (sem1 & (sem1 - 1)) != 0) continue;
      const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
      FElos.push_back({h, cel[std::countr_zero(q)], cel[31 - std::countl_zero(q)]});
    }
  }
  FElosInicio[FN + 1] = static_cast<int32_t>(FElos.size());
  FLugaresDe = &G;
  ++FGeracao;
}

uint32_t TSudokuExplicador::ValoresComEloMudado(int32_t ADesde) const {
  uint32_t valores = 0;
  for (int32_t v = 1; v <= FN; ++v)
    for (int32_t e = FElosInicio[v]; e < FElosInicio[v + 1]; ++e)
      if (LugarMudou(FElos[static_cast<size_t>(e)].Casa, v, ADesde)) {
        valores |= 1u << v;
        break;
      }
  return valores;
}

// A cell's houses are listed in ascending order: the first shared is the lowest common bit.
int32_t TSudokuExplicador::CasaComum(int32_t A, int32_t B, int32_t ATipo) const {
  const uint64_t* a = &FCasasDaCelula[static_cast<size_t>(A) * FPalavrasCasas];
  const uint64_t* b = &FCasasDaCelula[static_cast<size_t>(B) * FPalavrasCasas];
  const uint64_t* t = &FCasasDoTipo[static_cast<size_t>(ATipo) * FPalavrasCasas];
  for (int32_t w = 0; w < FPalavrasCasas; ++w)
    if (const uint64_t m = a[w] & b[w] & t[w]) return w * 64 + std::countr_zero(m);
  return -1;
}

bool TSudokuExplicador::Nivel5(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  JuntarLugares(G);
  using T = TTecnica;
  return PorValor(G, T::ArranhaCeus, [&] { return DoisElos(G, false, P); }) ||
         PorValor(G, T::Papagaio, [&] { return DoisElos(G, true, P); }) ||
         PorValor(G, T::RetanguloVazio, [&] { return RetanguloVazio(G, P); }) ||
         PorCelula(G, T::AsaXYZ, [&] { return AsaXYZ(G, P); }) ||
         PorCelula(G, T::AsaW, [&] { return AsaW(G, P); }) ||
         PorValor(G, T::AsaXComBarbatana, [&] { return PeixeComBarbatana(G, 2, P); }) ||
         PorCelula(G, T::RetanguloUnico1, [&] { return RetanguloUnico(G, 1, P); }) ||
         PorCelula(G, T::RetanguloUnico2, [&] { return RetanguloUnico(G, 2, P); }) ||
         PorCelula(G, T::RetanguloUnico3, [&] { return RetanguloUnico(G, 3, P); }) ||
         PorCelula(G, T::RetanguloUnico4, [&] { return RetanguloUnico(G, 4, P); }) ||
         PorValor(G, T::AlforrecaPeixe, [&] { return Peixe(G, 4, P); }) ||
         PorValor(G, T::PeixeEspadaComBarbatana, [&] { return PeixeComBarbatana(G, 3, P); }) ||
         PorCelula(G, T::AlsXZ, [&] { return AlsXZ(G, P); }) || BugMaisUm(G, P) ||
         PorValor(G, T::ColoracaoSimples, [&] { return Coloracao(G, P); }) ||
         PorCelula(G, T::AlsAsaXY, [&] { return AlsAsaXY(G, P); }) || CadeiaXY(G, true, P) ||
         PorValor(G, T::CadeiaX, [&] { return CadeiaX(G, P); }) || CadeiaXY(G, false, P) ||
         CadeiaAlternada(G, P);
}

// Two lines each holding a value in exactly two cells, one end of each seeing the other:
// one of the two far ends holds the value, so a cell seeing both far ends does not. Lines
// of one direction make a Skyscraper; a row and a column joined in a box, a Kite.
bool TSudokuExplicador::DoisElos(const TGrelhaCandidatos& G, bool ACaixaNoMeio,
                                 TPassoTrabalho& P) const {
  const TTecnica t = ACaixaNoMeio ? TTecnica::Papagaio : TTecnica::ArranhaCeus;
  const int32_t desde = DesdeQue(G, t);
  int32_t ca[256], cb[256], casa[256];
  bool mudou[256];
  for (int32_t v = 1; v <= FN; ++v) {
    const uint32_t bit = 1u << v;
    if (!(FValoresAVer & bit)) continue;
    int32_t n = 0;
    bool algum = false;
    for (int32_t e = FElosInicio[v]; e < FElosInicio[v + 1]; ++e) {
      const TElo& elo = FElos[static_cast<size_t>(e)];
      if (FTipoCasa[elo.Casa] == 2) continue;
      mudou[n] = LugarMudou(elo.Casa, v, desde);
      algum = algum || mudou[n];
      ca[n] = elo.A;
      cb[n] = elo.B;
      casa[n++] = elo.Casa;
    }
    // The pattern reads the two links' houses only.
    if (!algum) continue;
    for (int32_t i = 0; i < n; ++i) {
      for (int32_t j = i + 1; j < n; ++j) {
        if (!mudou[i] && !mudou[j]) continue;
        const bool paralelas = FTipoCasa[casa[i]] == FTipoCasa[casa[j]];
        if (paralelas == ACaixaNoMeio) continue;
        for (int32_t k = 0; k < 4; ++k) {
          const int32_t ai = k & 1 ? cb[i] : ca[i], bi = k & 1 ? ca[i] : cb[i];
          const int32_t aj = k & 2 ? cb[j] : ca[j], bj = k & 2 ? ca[j] : cb[j];
          if (ai == aj || ai == bj || bi == aj || bi == bj) continue;
          const int32_t meio =
              ACaixaNoMeio ? CasaComum(ai, aj, 2) : CasaComum(ai, aj, 1 - FTipoCasa[casa[i]]);
          if (meio < 0) continue;
          uint64_t alvos[MaxPalavras];
          if (!AlvosComuns(bi, bj, v, alvos)) continue;
          P.Limpar(t, InfoTecnica(t).Pontos);
          for (int32_t m = FParesInicio[bi]; m < FParesInicio[bi + 1]; ++m) {
            const int32_t x = FParesLista[m];
            if (x != ai && x != aj && TemBit(alvos, x)) P.Efeitos.push_back({x, v, false});
          }
          if (P.Efeitos.empty()) continue;
          P.Valores = bit;
          P.Celulas.insert(P.Celulas.end(), {bi, ai, aj, bj});
          P.Casas.insert(P.Casas.end(), {casa[i], meio, casa[j]});
          return true;
        }
      }
    }
  }
  return false;
}

// A box whose places for a value lie on one row and one column through it: the value is on
// that row or on that column. With a strong link from the row (P on the row, Q elsewhere),
// the cell of the column that sees Q cannot hold the value: it would empty Q, fill P, and
// leave the box's value only on the column, twice on it.
bool TSudokuExplicador::RetanguloVazio(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  // The pattern reads the box's places and the link's house only.
  const int32_t desde = DesdeQue(G, TTecnica::RetanguloVazio);
  if (FElosNaLinhaDe.empty()) {
    FElosNaLinhaDe.assign(static_cast<size_t>(FNumCasas) * 17, ~0u);
    FElosNaLinhaInicio.assign(FElosNaLinhaDe.size(), 0);
    FElosNaLinhaFim.assign(FElosNaLinhaDe.size(), 0);
  }
  if (FElosNaLinhaGeracao != FGeracao) {
    FElosNaLinhaGeracao = FGeracao;
    FElosNaLinha.clear();
  }
  const uint32_t elosMudaram = ValoresComEloMudado(desde);
  for (int32_t b = 0; b < FNumCasas; ++b) {
    if (FTipoCasa[b] != 2) continue;
    const int32_t* celB = &FCasaCelulas[static_cast<size_t>(b) * FN];
    for (int32_t v = 1; v <= FN; ++v) {
      const uint32_t bit = 1u << v;
      const uint32_t q = Lugares(G, b, v);
      if ((q & (q - 1)) == 0 || !(FValoresAVer & bit)) continue;
      const bool caixaMudou = LugarMudou(b, v, desde);
      if (!caixaMudou && !(elosMudaram & bit)) continue;
      // The lines through the box that can be r or c: each must hold some of the box's places
      // and not all of them (else the places would point, or, lying in the other line alone,
      // leave this one with none). Kept in the order of the neighbours.
      const TVizinha* linhas[32];
      int32_t nl = 0;
      for (int32_t k = FVizinhas.Inicio[b]; k < FVizinhas.Inicio[b + 1]; ++k) {
        const TVizinha& r = FVizinhas.Lista[k];
        if (FTipoCasa[r.Casa] != 2 && (q & r.Partilhadas) != 0 && (q & ~r.Partilhadas) != 0)
          linhas[nl++] = &r;
      }
      for (int32_t ir = 0; ir < nl; ++ir) {
        const TVizinha& r = *linhas[ir];
        for (int32_t ic = 0; ic < nl; ++ic) {
          const TVizinha& c = *linhas[ic];
          if (FTipoCasa[c.Casa] == FTipoCasa[r.Casa]) continue;
          if ((r.Partilhadas & c.Partilhadas) == 0) continue;  // they cross in the box
          if ((q & ~(r.Partilhadas | c.Partilhadas)) != 0) continue;
          // The strong link leaves line r at P; the eliminated cell is on line c. Only links
          // with an end on r can: those, in link order, are listed once per search.
          const size_t chave = static_cast<size_t>(r.Casa) * 17 + v;
          if (FElosNaLinhaDe[chave] != FGeracao) {
            FElosNaLinhaDe[chave] = FGeracao;
            FElosNaLinhaInicio[chave] = static_cast<int32_t>(FElosNaLinha.size());
            for (int32_t e = FElosInicio[v]; e < FElosInicio[v + 1]; ++e) {
              const TElo& elo = FElos[static_cast<size_t>(e)];
              if (NaCasa(elo.A, r.Casa)) FElosNaLinha.push_back(e * 2);
              if (NaCasa(elo.B, r.Casa)) FElosNaLinha.push_back(e * 2 + 1);
            }
            FElosNaLinhaFim[chave] = static_cast<int32_t>(FElosNaLinha.size());
          }
          for (int32_t i = FElosNaLinhaInicio[chave]; i < FElosNaLinhaFim[chave]; ++i) {
            const TElo& elo = FElos[static_cast<size_t>(FElosNaLinha[i] >> 1)];
            const int32_t l = elo.Casa;
            if (l == r.Casa || l == b || (!caixaMudou && !LugarMudou(l, v, desde))) continue;
            {
              const int32_t k = FElosNaLinha[i] & 1;
              const int32_t pc = k == 0 ? elo.A : elo.B;
              const int32_t qc = k == 0 ? elo.B : elo.A;
              if (NaCasa(pc, b) || NaCasa(qc, b) || NaCasa(qc, r.Casa)) continue;
              P.Limpar(TTecnica::RetanguloVazio, InfoTecnica(TTecnica::RetanguloVazio).Pontos);
              for (int32_t f = c.InicioFora; f < c.FimFora; ++f) {
                const int32_t x = FVizinhas.Fora[f];
                if (x != qc && (G.Cand[x] & bit) && FModelo.SaoPares(x, qc))
                  P.Efeitos.push_back({x, v, false});
              }
              if (P.Efeitos.empty()) continue;
              P.Valores = bit;
              for (uint32_t e = q; e != 0; e &= e - 1)
                P.Celulas.push_back(celB[std::countr_zero(e)]);
              P.Celulas.insert(P.Celulas.end(), {pc, qc});
              P.Casas.insert(P.Casas.end(), {b, r.Casa, c.Casa, l});
              return true;
            }
          }
        }
      }
    }
  }
  return false;
}

// A pivot xyz sees wings xz and yz: z is in one of the three, so a cell seeing all three
// does not hold it. The pattern reads its three cells only (PorCelula).
bool TSudokuExplicador::AsaXYZ(const TGrelhaCandidatos& G, TPassoTrabalho& P) const {
  for (int32_t p = 0; p < FNumCelulas; ++p) {
    const uint32_t mp = G.Cand[p];
    if (!TresBits(mp)) continue;
    int32_t w[64];
    int32_t nw = 0;
    for (int32_t k = FParesInicio[p]; k < FParesInicio[p + 1]; ++k) {
      const uint32_t mq = G.Cand[FParesLista[k]];
      if ((mq & ~mp) == 0 && DoisBits(mq)) w[nw++] = FParesLista[k];
    }
    for (int32_t ia = 0; ia < nw; ++ia) {
      for (int32_t ib = ia + 1; ib < nw; ++ib) {
        const int32_t a = w[ia], b = w[ib];
        if (G.Cand[a] == G.Cand[b] || (G.Cand[a] | G.Cand[b]) != mp) continue;
        if (!CelulaMudou(p) && !CelulaMudou(a) && !CelulaMudou(b)) continue;
        const uint32_t z = G.Cand[a] & G.Cand[b];
        uint64_t alvos[MaxPalavras];
        if (!AlvosComuns(a, b, std::countr_zero(z), alvos)) continue;
        P.Limpar(TTecnica::AsaXYZ, InfoTecnica(TTecnica::AsaXYZ).Pontos);
        for (int32_t k = FParesInicio[p]; k < FParesInicio[p + 1]; ++k) {
          const int32_t x = FParesLista[k];
          if (TemBit(alvos, x)) P.Efeitos.push_back({x, std::countr_zero(z), false});
        }
        if (P.Efeitos.empty()) continue;
        P.Valores = mp;
        P.Celulas.insert(P.Celulas.end(), {p, a, b});
        return true;
      }
    }
  }
  return false;
}

// Two cells xy that do not see each other, joined by a strong link on x (one end seeing
// each): one of them holds y, so a cell seeing both does not. The pattern reads its two cells
// and the link's house (PorCelula).
bool TSudokuExplicador::AsaW(const TGrelhaCandidatos& G, TPassoTrabalho& P) const {
  // Cells of two candidates, each with the next cell holding the same two (-1 if none).
  int32_t duas[MaxCelulas], seguinte[MaxCelulas];
  int32_t ultima[17 * 17];
  std::fill(std::begin(ultima), std::end(ultima), -1);
  int32_t nd = 0;
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    const uint32_t m = G.Cand[c];
    if (!DoisBits(m)) continue;
    const int32_t par = std::countr_zero(m) * 17 + (31 - std::countl_zero(m));
    if (ultima[par] >= 0) seguinte[ultima[par]] = nd;
    ultima[par] = nd;
    seguinte[nd] = -1;
    duas[nd++] = c;
  }
  const uint32_t elosMudaram = ValoresComEloMudado(FDesde);
  for (int32_t ia = 0; ia < nd; ++ia) {
    const int32_t a = duas[ia];
    const uint32_t m = G.Cand[a];
    for (int32_t ib = seguinte[ia]; ib >= 0; ib = seguinte[ib]) {
      const int32_t b = duas[ib];
      if (FModelo.SaoPares(a, b)) continue;
      const bool celulasMudaram = CelulaMudou(a) || CelulaMudou(b);
      for (uint32_t r = m; r != 0; r &= r - 1) {
        const int32_t x = std::countr_zero(r);
        const int32_t y = std::countr_zero(m & ~(1u << x));
        if (!celulasMudaram && !(elosMudaram & (1u << x))) continue;
        for (int32_t e = FElosInicio[x]; e < FElosInicio[x + 1]; ++e) {
          const TElo& elo = FElos[static_cast<size_t>(e)];
          const int32_t h = elo.Casa, p1 = elo.A, p2 = elo.B;
          if (p1 == a || p1 == b || p2 == a || p2 == b) continue;
          if (!celulasMudaram && !LugarMudou(h, x, FDesde)) continue;
          const bool direto = FModelo.SaoPares(p1, a) && FModelo.SaoPares(p2, b);
          const bool cruzado = FModelo.SaoPares(p1, b) && FModelo.SaoPares(p2, a);
          if (!direto && !cruzado) continue;
          uint64_t alvos[MaxPalavras];
          if (!AlvosComuns(a, b, y, alvos)) continue;
          P.Limpar(TTecnica::AsaW, InfoTecnica(TTecnica::AsaW).Pontos);
          for (int32_t k = FParesInicio[a]; k < FParesInicio[a + 1]; ++k) {
            const int32_t c = FParesLista[k];
            if (TemBit(alvos, c)) P.Efeitos.push_back({c, y, false});
          }
          if (P.Efeitos.empty()) continue;
          P.Valores = m;
          P.Celulas.insert(P.Celulas.end(), {a, b, direto ? p1 : p2, direto ? p2 : p1});
          P.Casas.push_back(h);
          return true;
        }
      }
    }
  }
  return false;
}

// Four empty cells on two rows, two columns and two boxes sharing candidates ab: were they
// all ab, the two values could swap and the puzzle would have two solutions. As it has
// one, the pattern must be broken: type 1 by the one cell with more values; type 2 by the
// one extra value the two roof cells share; type 3 by the roof's extra values, as one cell of
// a naked subset; type 4 by the value that a house of the roof holds only there.
void TSudokuExplicador::JuntarFormas() {
  const int32_t lado = FModelo.Lado();
  const int32_t* indice = FIndice.data();
  for (int32_t r1 = 0; r1 < lado; ++r1)
    for (int32_t r2 = r1 + 1; r2 < lado; ++r2)
      for (int32_t c1 = 0; c1 < lado; ++c1) {
        const int32_t a = indice[r1 * lado + c1], c = indice[r2 * lado + c1];
        if (a < 0 || c < 0) continue;
        const int32_t inicio = static_cast<int32_t>(FFormasBD.size());
        for (int32_t c2 = c1 + 1; c2 < lado; ++c2) {
          // Corners in the order A B / C D: A-B and C-D on rows, A-C and B-D on columns.
          const int32_t k[4] = {a, indice[r1 * lado + c2], c, indice[r2 * lado + c2]};
          if (k[1] < 0 || k[3] < 0) continue;
          // Each house meeting the corners holds exactly two of them, side by side.
          bool deadly = true;
          for (int32_t i = 0; i < 4 && deadly; ++i)
            for (int32_t m = FCasasDeInicio[k[i]]; m < FCasasDeInicio[k[i] + 1] && deadly; ++m) {
              const int32_t h = FCasasDeLista[m];
              int32_t dentro = 0;
              for (int32_t j = 0; j < 4; ++j) dentro |= NaCasa(k[j], h) ? 1 << j : 0;
              deadly = dentro == 0b0011 || dentro == 0b1100 || dentro == 0b0101 || dentro == 0b1010;
            }
          if (!deadly) continue;
          FFormasBD.insert(FFormasBD.end(), {k[1], k[3]});
        }
        const int32_t fim = static_cast<int32_t>(FFormasBD.size());
        if (fim > inicio) FFormasAC.push_back({a, c, inicio, fim});
      }
  FFormasProntas = true;
}

void TSudokuExplicador::JuntarRetangulos(const TGrelhaCandidatos& G) {
  if (!FFormasProntas) JuntarFormas();
  FRetangulos.clear();
  for (const TFormaAC& f : FFormasAC) {
    // A and C must share two values already, whatever the second column.
    const uint32_t comumAC = G.Cand[f.A] & G.Cand[f.C];
    if ((comumAC & (comumAC - 1)) == 0) continue;
    for (int32_t i = f.Inicio; i < f.Fim; i += 2) {
      const int32_t b = FFormasBD[i], d = FFormasBD[i + 1];
      const uint32_t comum = comumAC & G.Cand[b] & G.Cand[d];
      if ((comum & (comum - 1)) == 0) continue;
      if (FRetangulos.size() < FRetangulos.capacity())
        FRetangulos.push_back({{f.A, b, f.C, d}, comum});
    }
  }
  FRetangulosDe = FGeracao;
}

bool TSudokuExplicador::RetanguloUnico(const TGrelhaCandidatos& G, int32_t ATipo,
                                       TPassoTrabalho& P) {
  static constexpr TTecnica kTipos[] = {TTecnica::RetanguloUnico1, TTecnica::RetanguloUnico2,
                                        TTecnica::RetanguloUnico3, TTecnica::RetanguloUnico4};
  const TTecnica t = kTipos[ATipo - 1];
  // The rectangles are the same for the four types: found once per search.
  if (FRetangulosDe != FGeracao) JuntarRetangulos(G);
  for (const TRetangulo& ret : FRetangulos) {
    const int32_t* k = ret.K;
    const uint32_t comum = ret.Comum;
    // Types 1 and 2 read the corners only; 3 and 4 also a house holding the roof.
    const bool cantos =
        CelulaMudou(k[0]) || CelulaMudou(k[1]) || CelulaMudou(k[2]) || CelulaMudou(k[3]);
    if (!cantos && ATipo <= 2) continue;
    for (uint32_t ra = comum; ra != 0; ra &= ra - 1)
      for (uint32_t rb = ra & (ra - 1); rb != 0; rb &= rb - 1) {
        const uint32_t ab = (ra & -ra) | (rb & -rb);
        uint32_t extra[4];
        int32_t chao = 0;
        for (int32_t i = 0; i < 4; ++i) {
          extra[i] = G.Cand[k[i]] & ~ab;
          chao |= extra[i] == 0 ? 1 << i : 0;
        }
        P.Limpar(t, InfoTecnica(t).Pontos);
        P.Valores = ab;
        if (ATipo == 1) {
          if (ContarBits(static_cast<uint32_t>(chao)) != 3) continue;
          const int32_t i = std::countr_zero(static_cast<uint32_t>(~chao & 15));
          for (uint32_t r = ab; r != 0; r &= r - 1)
            P.Efeitos.push_back({k[i], std::countr_zero(r), false});
        } else {
          if (chao != 0b0011 && chao != 0b1100 && chao != 0b0101 && chao != 0b1010) continue;
          const uint32_t tecto = ~chao & 15;
          const int32_t t1 = k[std::countr_zero(tecto)], t2 = k[31 - std::countl_zero(tecto)];
          const uint32_t e = extra[std::countr_zero(tecto)] | extra[31 - std::countl_zero(tecto)];
          if (ATipo == 2) {
            if (extra[std::countr_zero(tecto)] != extra[31 - std::countl_zero(tecto)] ||
                ContarBits(e) != 1)
              continue;
            for (int32_t m = FParesInicio[t1]; m < FParesInicio[t1 + 1]; ++m) {
              const int32_t x = FParesLista[m];
              if (x != t2 && (G.Cand[x] & e) && FModelo.SaoPares(x, t2))
                P.Efeitos.push_back({x, std::countr_zero(e), false});
            }
          } else {
            for (int32_t m = FCasasDeInicio[t1]; m < FCasasDeInicio[t1 + 1] && P.Efeitos.empty();
                 ++m) {
              const int32_t h = FCasasDeLista[m];
              if (!NaCasa(t2, h) || (!cantos && !CasaMudou(h))) continue;
              const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
              if (ATipo == 4) {
                for (uint32_t r = ab; r != 0 && P.Efeitos.empty(); r &= r - 1) {
                  const int32_t u = std::countr_zero(r);
                  const uint32_t q = Lugares(G, h, u);
                  if (ContarBits(q) != 2) continue;  // u only in the roof of h
                  const int32_t outro = std::countr_zero(ab & ~(1u << u));
                  for (int32_t x : {t1, t2}) P.Efeitos.push_back({x, outro, false});
                  P.Casas.push_back(h);
                }
                continue;
              }
              // Type 3: the roof's extras as one cell of a naked subset of h.
              int32_t outros[16];
              int32_t no = 0;
              for (int32_t p = 0; p < FN; ++p) {
                const int32_t x = cel[p];
                if (x != t1 && x != t2 && G.Cand[x] != 0) outros[no++] = x;
              }
              for (int32_t tam = 1; tam <= 3 && P.Efeitos.empty(); ++tam) {
                int32_t esc[3] = {0, 1, 2};
                if (tam > no) break;
                for (;;) {
                  uint32_t u = e;
                  for (int32_t i = 0; i < tam; ++i) u |= G.Cand[outros[esc[i]]];
                  if (ContarBits(u) == tam + 1) {
                    for (int32_t i = 0; i < no; ++i) {
                      bool noSub = false;
                      for (int32_t j = 0; j < tam; ++j) noSub = noSub || esc[j] == i;
                      if (noSub) continue;
                      for (uint32_t r = G.Cand[outros[i]] & u; r != 0; r &= r - 1)
                        P.Efeitos.push_back({outros[i], std::countr_zero(r), false});
                    }
                    if (!P.Efeitos.empty()) {
                      for (int32_t j = 0; j < tam; ++j) P.Celulas.push_back(outros[esc[j]]);
                      P.Casas.push_back(h);
                      break;
                    }
                  }
                  int32_t i = tam - 1;
                  while (i >= 0 && esc[i] == no - tam + i) --i;
                  if (i < 0) break;
                  ++esc[i];
                  for (int32_t j = i + 1; j < tam; ++j) esc[j] = esc[j - 1] + 1;
                }
              }
            }
          }
        }
        if (P.Efeitos.empty()) continue;
        P.Celulas.insert(P.Celulas.begin(), {k[0], k[1], k[2], k[3]});
        return true;
      }
  }
  return false;
}

// Every empty cell has two candidates but one, with three, and every house holds each of
// its candidates in two places but for one value of that cell: without that value the grid
// would be a deadly pattern with no single solution, so the cell holds it.
bool TSudokuExplicador::BugMaisUm(const TGrelhaCandidatos& G, TPassoTrabalho& P) const {
  int32_t tres = -1;
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    const int32_t n = ContarBits(G.Cand[c]);
    if (n == 0 || n == 2) continue;
    if (n != 3 || tres >= 0) return false;
    tres = c;
  }
  if (tres < 0) return false;
  for (uint32_t r = G.Cand[tres]; r != 0; r &= r - 1) {
    const int32_t v = std::countr_zero(r);
    bool bug = true;
    for (int32_t h = 0; h < FNumCasas && bug; ++h) {
      const bool com = NaCasa(tres, h);
      for (int32_t w = 1; w <= FN && bug; ++w) {
        const int32_t n = ContarBits(Lugares(G, h, w)) - (com && w == v ? 1 : 0);
        bug = n == 0 || n == 2;
      }
    }
    if (!bug) continue;
    P.Limpar(TTecnica::BugMaisUm, InfoTecnica(TTecnica::BugMaisUm).Pontos);
    P.Valores = 1u << v;
    P.Efeitos.push_back({tres, v, true});
    P.Celulas.push_back(tres);
    return true;
  }
  return false;
}

// k lines of a grid whose places for a value lie in k cross lines but for a fin, extra
// places all in one box. Either the fish holds, or a fin cell holds the value: both empty
// the cells of the cross lines, outside the base lines, that share the fin's box. Sashimi
// when a base line keeps a single place besides the fin.
namespace {

// The subsets of k of n positions (n <= 7, k <= 3) as masks, from the highest down: the order
// in which the fish's cover sets are tried.
struct TSubconjuntos {
  int32_t N = 0;
  uint8_t M[35] = {};
};

constexpr auto kSubconjuntos = [] {
  std::array<std::array<TSubconjuntos, 4>, 8> t{};
  for (int32_t n = 0; n < 8; ++n)
    for (int32_t k = 0; k < 4; ++k)
      for (int32_t m = (1 << n) - 1; m > 0; --m)
        if (std::popcount(static_cast<uint32_t>(m)) == k)
          t[n][k].M[t[n][k].N++] = static_cast<uint8_t>(m);
  return t;
}();

}  // namespace

bool TSudokuExplicador::PeixeComBarbatana(const TGrelhaCandidatos& G, int32_t AK,
                                          TPassoTrabalho& P) const {
  const TTecnica t = AK == 2 ? TTecnica::AsaXComBarbatana : TTecnica::PeixeEspadaComBarbatana;
  const int32_t desde = DesdeQue(G, t);
  for (int32_t g = 0; g < FModelo.NumGrelhas(); ++g) {
    for (int32_t orientacao = 0; orientacao < 2; ++orientacao) {
      const int32_t* base = &(orientacao == 0 ? FLinhas : FColunas)[static_cast<size_t>(g) * FN];
      const int32_t* cobertura =
          &(orientacao == 0 ? FColunas : FLinhas)[static_cast<size_t>(g) * FN];
      // Positions of a base line sharing a box, and base lines sharing a box, as masks: fins
      // lie in one box only if they lie in one of each.
      const TBandasPeixe& bp = FBandasPeixe[static_cast<size_t>(g) * 2 + orientacao];
      const uint32_t* mesmaCaixaPos = bp.MesmaCaixaPos;
      const uint32_t* mesmaCaixaLinha = bp.MesmaCaixaLinha;
      // The position bands (the positions of one box), each once.
      const uint32_t* bandas = bp.Bandas;
      const int32_t nb = bp.NB;
      for (int32_t v = 1; v <= FN; ++v) {
        const uint32_t bit = 1u << v;
        if (!(FValoresAVer & bit)) continue;
        int32_t li[16];
        uint32_t lp[16];
        uint32_t mudaram = 0;  // bit i: line li[i]'s places changed since the last search
        int32_t nl = 0;
        for (int32_t i = 0; i < FN; ++i) {
          const uint32_t q = Lugares(G, base[i], v);
          if (q != 0 && BitsPosicoes(q) <= AK + 2) {
            if (LugarMudou(base[i], v, desde)) mudaram |= 1u << nl;
            li[nl] = i;
            lp[nl++] = q;
          }
        }
        // The pattern reads the base lines' places only.
        if (nl < AK || mudaram == 0) continue;
        int32_t esc[3] = {0, 1, 2};
        // One choice of AK lines (esc[0..AK)); true when it makes the step.
        const auto tentar = [&](uint32_t uniao, uint32_t linhas) {
          // Cover sets: AK positions of the union, the rest being the fin.
          const int32_t nu = BitsPosicoes(uniao);
          if (nu > AK && nu <= AK + 3) {
            // The union's AK-position subsets, from the highest mask down.
            uint32_t coberturas[35];
            int32_t nc = 0;
            if (FUmaCaixa) {
              // Only those leaving fins in one band can pass; a cover's fins are the union less
              // the cover, so the highest cover has the lowest fins. The cover must also keep a
              // place in the fins' band, or nothing in the fins' box goes.
              const int32_t nf = nu - AK;
              for (int32_t k = 0; k < nb; ++k) {
                const uint32_t m = uniao & bandas[k];
                if (BitsPosicoes(m) <= nf) continue;
                for (uint32_t f = m; f != 0; f = (f - 1) & m) {
                  if (BitsPosicoes(f) != nf) continue;
                  int32_t j = nc++;
                  for (; j > 0 && coberturas[j - 1] < (uniao & ~f); --j)
                    coberturas[j] = coberturas[j - 1];
                  coberturas[j] = uniao & ~f;
                }
              }
            } else {
              int32_t posicao[8];
              int32_t np = 0;
              for (uint32_t r = uniao; r != 0; r &= r - 1) posicao[np++] = std::countr_zero(r);
              const TSubconjuntos& subs = kSubconjuntos[nu][AK];
              for (int32_t s = 0; s < subs.N; ++s) {
                uint32_t cob = 0;
                for (uint32_t r = subs.M[s]; r != 0; r &= r - 1)
                  cob |= 1u << posicao[std::countr_zero(r)];
                coberturas[nc++] = cob;
              }
            }
            for (int32_t s = 0; s < nc; ++s) {
              const uint32_t cob = coberturas[s];
              const uint32_t fins = uniao & ~cob;
              // Never empty: the union has more positions than the cover.
              if (fins == 0) continue;
              bool corpo = true;
              uint32_t linhasFin = 0;
              for (int32_t i = 0; i < AK && corpo; ++i) {
                corpo = (lp[esc[i]] & cob) != 0;
                if (lp[esc[i]] & fins) linhasFin |= 1u << li[esc[i]];
              }
              if (!corpo || linhasFin == 0) continue;
              if (FUmaCaixa) {
                if ((linhasFin & ~mesmaCaixaLinha[std::countr_zero(linhasFin)]) != 0) continue;
                // Boxes are bands by bands here: something goes only if a cover line crossing
                // the fins' box holds the value there, outside the base lines.
                const uint32_t bandaLinhas = mesmaCaixaLinha[std::countr_zero(linhasFin)] & ~linhas;
                uint32_t algum = 0;
                for (uint32_t u = cob & mesmaCaixaPos[std::countr_zero(fins)]; u != 0; u &= u - 1)
                  algum |= Lugares(G, cobertura[std::countr_zero(u)], v) & bandaLinhas;
                if (algum == 0) continue;
              }
              // Fin cells and their box.
              int32_t caixa = -1;
              bool umaCaixa = true;
              int32_t primeiraBarbatana = -1;
              for (int32_t i = 0; i < AK && umaCaixa; ++i) {
                const int32_t* cel = &FCasaCelulas[static_cast<size_t>(base[li[esc[i]]]) * FN];
                for (uint32_t f = lp[esc[i]] & ~cob; f != 0 && umaCaixa; f &= f - 1) {
                  const int32_t c = cel[std::countr_zero(f)];
                  if (primeiraBarbatana < 0) {
                    primeiraBarbatana = c;
                    for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k)
                      if (FTipoCasa[FCasasDeLista[k]] == 2) caixa = FCasasDeLista[k];
                  }
                  umaCaixa = caixa >= 0 && NaCaixa(c, caixa);
                }
              }
              if (!umaCaixa || caixa < 0) continue;
              P.Limpar(t, InfoTecnica(t).Pontos);
              for (uint32_t u = cob; u != 0; u &= u - 1) {
                const int32_t* linha =
                    &FCasaCelulas[static_cast<size_t>(cobertura[std::countr_zero(u)]) * FN];
                for (int32_t r = 0; r < FN; ++r)
                  if (!(linhas & (1u << r)) && (G.Cand[linha[r]] & bit) && NaCaixa(linha[r], caixa))
                    P.Efeitos.push_back({linha[r], v, false});
              }
              if (P.Efeitos.empty()) continue;
              P.Valores = bit;
              for (int32_t i = 0; i < AK; ++i) {
                const int32_t* cel = &FCasaCelulas[static_cast<size_t>(base[li[esc[i]]]) * FN];
                for (uint32_t u = lp[esc[i]]; u != 0; u &= u - 1)
                  P.Celulas.push_back(cel[std::countr_zero(u)]);
                P.Casas.push_back(base[li[esc[i]]]);
              }
              for (uint32_t u = cob; u != 0; u &= u - 1)
                P.Casas.push_back(cobertura[std::countr_zero(u)]);
              P.Casas.push_back(caixa);
              return true;
            }
          }
          return false;
        };
        // The choices in lexicographic order, the unions made as they grow; only those with a
        // line changed since the last search.
        for (esc[0] = 0; esc[0] < nl; ++esc[0]) {
          const uint32_t u0 = lp[esc[0]], l0 = 1u << li[esc[0]];
          const bool m0 = (mudaram >> esc[0]) & 1u;
          for (esc[1] = esc[0] + 1; esc[1] < nl; ++esc[1]) {
            const uint32_t u1 = u0 | lp[esc[1]], l1 = l0 | 1u << li[esc[1]];
            const bool m1 = m0 || ((mudaram >> esc[1]) & 1u);
            if (AK == 2) {
              if (m1 && tentar(u1, l1)) return true;
              continue;
            }
            // Two lines spanning more than AK + 3 positions make no fish with any third.
            if (BitsPosicoes(u1) > AK + 3) continue;
            for (esc[2] = esc[1] + 1; esc[2] < nl; ++esc[2])
              if ((m1 || ((mudaram >> esc[2]) & 1u)) &&
                  tentar(u1 | lp[esc[2]], l1 | 1u << li[esc[2]]))
                return true;
          }
        }
      }
    }
  }
  return false;
}
