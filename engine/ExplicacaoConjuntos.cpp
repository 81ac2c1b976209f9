// The explainer's almost locked sets: N cells of one house holding N + 1 values together
// (up to four cells). Two of them linked by a restricted common value x (every x of one sees
// every x of the other, so x is in at most one) lock into a set: a common value z is then in
// one of them, and a cell seeing all their z cells does not hold it (ALS-XZ). Through a third
// set linked to each by a different value, the same holds for the two outer sets (ALS-XY-Wing).
#include <algorithm>
#include <bit>

#include "engine/SudokuExplicador.h"

void TSudokuExplicador::JuntarAlsDaCasa(const TGrelhaCandidatos& G, int32_t ACasa) {
  std::vector<TAls>& lista = FAlsDaCasa[static_cast<size_t>(ACasa)];
  lista.clear();
  const int32_t* cel = &FCasaCelulas[static_cast<size_t>(ACasa) * FN];
  int32_t vazias[16], lugar[16];
  uint32_t cand[16];
  int32_t nv = 0;
  for (int32_t p = 0; p < FN; ++p)
    if (G.Cand[cel[p]] != 0) {
      vazias[nv] = cel[p];
      lugar[nv] = p;
      cand[nv++] = G.Cand[cel[p]];
    }
  const int32_t maxTam = std::min(4, nv - 1);
  if (maxTam < 1) return;
  for (std::vector<TAlsAchado>& t : FAlsPorTam) t.clear();
  // Depth first over the cells in house order: a union of more than maxTam + 1 values only
  // grows, so no set lies below it. The sets of one size come out in the order of their cells.
  int32_t esc[4] = {0, 0, 0, 0};
  uint32_t uniao[4] = {0, 0, 0, 0};
  int32_t d = 0;
  for (;;) {
    if (esc[d] >= nv) {
      if (d == 0) break;
      ++esc[--d];
      continue;
    }
    const uint32_t u = (d > 0 ? uniao[d - 1] : 0u) | cand[esc[d]];
    const int32_t k = ContarBits(u);
    if (k <= maxTam + 1) {
      if (k == d + 2) {
        uint32_t pos = 0;
        for (int32_t i = 0; i <= d; ++i) pos |= static_cast<uint32_t>(esc[i]) << (4 * i);
        FAlsPorTam[d].push_back({pos, u});
      }
      if (d + 1 < maxTam && esc[d] + 1 < nv) {
        uniao[d] = u;
        esc[d + 1] = esc[d] + 1;
        ++d;
        continue;
      }
    }
    ++esc[d];
  }
  // Smallest sets first.
  for (int32_t tam = 1; tam <= maxTam; ++tam)
    for (const TAlsAchado& achado : FAlsPorTam[tam - 1]) {
      TAls a{ACasa, tam, {-1, -1, -1, -1}, achado.Cand};
      a.Chave = static_cast<uint32_t>(ACasa) << 20 | static_cast<uint32_t>(tam - 1) << 16;
      for (int32_t i = 0; i < tam; ++i) {
        const int32_t k = (achado.Posicoes >> (4 * i)) & 15;
        a.Cel[i] = vazias[k];
        a.Chave |= static_cast<uint32_t>(lugar[k]) << (12 - 4 * i);
        a.Marca |= 1ull << (a.Cel[i] % 64);
      }
      // A set met again from another house it lies in is kept once: from the first house
      // holding all its cells.
      bool repetido = false;
      for (int32_t w = 0; w <= ACasa / 64 && !repetido; ++w) {
        uint64_t todas = w < ACasa / 64 ? ~0ull : (1ull << (ACasa % 64)) - 1;
        for (int32_t i = 0; i < tam; ++i)
          todas &= FCasasDaCelula[static_cast<size_t>(a.Cel[i]) * FPalavrasCasas + w];
        repetido = todas != 0;
      }
      if (!repetido) lista.push_back(a);
    }
}

void TSudokuExplicador::JuntarAls(const TGrelhaCandidatos& G) {
  if (FAlsDe == FGeracao) return;
  FAlsDe = FGeracao;
  FAls.clear();
  FAlsCand.clear();
  FAlsVe.clear();
  // The links made so far become the old ones.
  std::swap(FLigacoes, FLigacoesVelhas);
  std::swap(FLigacoesInicio, FLigInicioVelho);
  FChaves.swap(FChavesVelhas);
  FLinhasVelhas = FLinhasLigadas;
  FEstadoVelho = FLigEstado;
  FLigEstado = &G == FLembrado ? FEstado : -1;
  FLigacoes.clear();
  FLigacoesInicio.assign(1, 0);
  FLinhasLigadas = 0;
  for (int32_t v = 1; v <= FN; ++v)
    for (int32_t w = 0; w < FPalavras; ++w) FCelulasCom[v][w] = 0;
  for (int32_t c = 0; c < FNumCelulas; ++c)
    for (uint32_t r = G.Cand[c]; r != 0; r &= r - 1)
      FCelulasCom[std::countr_zero(r)][c / 64] |= 1ull << (c % 64);
  if (FAlsDaCasa.empty()) {
    FAlsDaCasa.resize(static_cast<size_t>(FNumCasas));
    FAlsCasaCand.assign(static_cast<size_t>(FNumCasas) * FN, 0);
    FAlsCasaFeita.assign(static_cast<size_t>(FNumCasas), 0);
    FVeDaCasa.resize(static_cast<size_t>(FNumCasas));
    FVeFeito.resize(static_cast<size_t>(FNumCasas));
  }
  for (int32_t h = 0; h < FNumCasas; ++h) {
    // A house's sets depend on its own cells alone: gathered again only when one changed.
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    uint32_t* antes = &FAlsCasaCand[static_cast<size_t>(h) * FN];
    bool igual = FAlsCasaFeita[h] != 0;
    for (int32_t p = 0; p < FN; ++p) {
      igual = igual && antes[p] == G.Cand[cel[p]];
      antes[p] = G.Cand[cel[p]];
    }
    std::vector<uint64_t>& ve = FVeDaCasa[static_cast<size_t>(h)];
    std::vector<uint8_t>& feito = FVeFeito[static_cast<size_t>(h)];
    const size_t palavras = static_cast<size_t>(PalavrasVeAls());
    if (!igual) {
      JuntarAlsDaCasa(G, h);
      FAlsCasaFeita[h] = 1;
      const size_t n = FAlsDaCasa[static_cast<size_t>(h)].size();
      if (feito.size() < n) {
        feito.resize(n);
        ve.resize(n * palavras);
      }
      std::fill(feito.begin(), feito.end(), 0);
    }
    const std::vector<TAls>& lista = FAlsDaCasa[static_cast<size_t>(h)];
    const size_t cabem = std::min(lista.size(), FAls.capacity() - FAls.size());
    for (size_t k = 0; k < cabem; ++k) FAlsVe.push_back({&ve[k * palavras], &feito[k]});
    FAls.insert(FAls.end(), lista.begin(), lista.begin() + static_cast<std::ptrdiff_t>(cabem));
  }
  const size_t n = FAls.size();
  FChaves.resize(n);
  for (size_t i = 0; i < n; ++i) FChaves[i] = FAls[i].Chave;
  FAlsCand.resize(n);
  FAlsCelulas.assign(n * static_cast<size_t>(FPalavras), 0);
  for (size_t i = 0; i < n; ++i) {
    const TAls& a = FAls[i];
    FAlsCand[i] = a.Cand;
    uint64_t* palavras = &FAlsCelulas[i * static_cast<size_t>(FPalavras)];
    for (int32_t k = 0; k < a.N; ++k) palavras[a.Cel[k] / 64] |= 1ull << (a.Cel[k] % 64);
  }
}

TSudokuExplicador::TVeAls TSudokuExplicador::VeDe(const TGrelhaCandidatos& G, int32_t AIndice) {
  const TVeAlsGuardado& g = FAlsVe[static_cast<size_t>(AIndice)];
  if (!*g.Feito) {
    VeDeAls(G, FAls[static_cast<size_t>(AIndice)], g.Ve);
    *g.Feito = 1;
  }
  return g.Ve;
}

void TSudokuExplicador::VeDeAls(const TGrelhaCandidatos& G, const TAls& A, uint64_t* AVe) const {
  // Per cell of A, its peers into every value it holds: the first such cell sets, the rest
  // narrow.
  uint32_t feitos = 0;
  for (int32_t i = 0; i < A.N; ++i) {
    const uint64_t* ve = &FVe[static_cast<size_t>(A.Cel[i]) * FPalavras];
    for (uint32_t r = G.Cand[A.Cel[i]]; r != 0; r &= r - 1) {
      const int32_t v = std::countr_zero(r);
      uint64_t* linha = &AVe[v * FPalavras];
      if (feitos & (1u << v)) {
        for (int32_t w = 0; w < FPalavras; ++w) linha[w] &= ve[w];
      } else {
        for (int32_t w = 0; w < FPalavras; ++w) linha[w] = ve[w];
      }
    }
    feitos |= G.Cand[A.Cel[i]];
  }
}

void TSudokuExplicador::IndexarAls() {
  const int32_t n = static_cast<int32_t>(FAls.size());
  FPalavrasAls = (n + 63) / 64;
  const size_t np = static_cast<size_t>(FPalavrasAls);
  FAlsDaCelula.assign(static_cast<size_t>(FNumCelulas) * np, 0);
  FAlsComValor.assign(17 * np, 0);
  FLigadosValor.resize(17 * np);
  if (FNaoVe.size() < static_cast<size_t>(FNumCelulas) * 17 * np)
    FNaoVe.resize(static_cast<size_t>(FNumCelulas) * 17 * np);
  if (FNaoVeDe.empty()) FNaoVeDe.assign(static_cast<size_t>(FNumCelulas) * 17, ~0u);
  for (int32_t i = 0; i < n; ++i) {
    const uint64_t bit = 1ull << (i % 64);
    const TAls& a = FAls[static_cast<size_t>(i)];
    for (int32_t k = 0; k < a.N; ++k)
      FAlsDaCelula[static_cast<size_t>(a.Cel[k]) * np + i / 64] |= bit;
    for (uint32_t r = a.Cand; r != 0; r &= r - 1)
      FAlsComValor[static_cast<size_t>(std::countr_zero(r)) * np + i / 64] |= bit;
  }
}

const uint64_t* TSudokuExplicador::NaoVe(int32_t ACelula, int32_t AValor) {
  const size_t np = static_cast<size_t>(FPalavrasAls);
  const size_t k = static_cast<size_t>(ACelula) * 17 + AValor;
  uint64_t* m = &FNaoVe[k * np];
  if (FNaoVeDe[k] == FGeracao) return m;
  FNaoVeDe[k] = FGeracao;
  for (size_t u = 0; u < np; ++u) m[u] = 0;
  // The cells holding the value that are not its peers (itself included).
  const uint64_t* ve = &FVe[static_cast<size_t>(ACelula) * FPalavras];
  for (int32_t w = 0; w < FPalavras; ++w)
    for (uint64_t fora = FCelulasCom[AValor][w] & ~ve[w]; fora != 0; fora &= fora - 1) {
      const uint64_t* da = &FAlsDaCelula[static_cast<size_t>(w * 64 + std::countr_zero(fora)) * np];
      for (size_t u = 0; u < np; ++u) m[u] |= da[u];
    }
  return m;
}

void TSudokuExplicador::LigarAls(const TGrelhaCandidatos& G, int32_t ALinha) {
  assert(ALinha == FLinhasLigadas);
  if (ALinha == 0) {
    IndexarAls();
    if (ReligarPode(G)) {
      LigarDeNovo(G);
      return;
    }
  }
  LigacoesDe(G, ALinha, ALinha + 1, static_cast<int32_t>(FAls.size()), nullptr, FLigacoes);
  FLigacoesInicio.push_back(static_cast<int32_t>(FLigacoes.size()));
  ++FLinhasLigadas;
}

void TSudokuExplicador::LigacoesDe(const TGrelhaCandidatos& G, int32_t I, int32_t AInicio,
                                   int32_t AFim, const uint64_t* AAceites,
                                   std::vector<TLigacaoAls>& ASaida) {
  if (AInicio >= AFim) return;
  const size_t np = static_cast<size_t>(FPalavrasAls);
  const TAls& a = FAls[static_cast<size_t>(I)];
  // Only the words of the range are read.
  const size_t u0 = static_cast<size_t>(AInicio) / 64;
  const size_t u1 = static_cast<size_t>(AFim - 1) / 64 + 1;
  // The sets left out: those sharing a cell with A and those not accepted (in the unused row
  // of value 0).
  uint64_t* fora = FLigadosValor.data();
  for (size_t u = u0; u < u1; ++u) fora[u] = AAceites != nullptr ? ~AAceites[u] : 0;
  for (int32_t k = 0; k < a.N; ++k) {
    const uint64_t* da = &FAlsDaCelula[static_cast<size_t>(a.Cel[k]) * np];
    for (size_t u = u0; u < u1; ++u) fora[u] |= da[u];
  }
  // Per value x of A: the sets holding x, less those left out and those with a cell holding x
  // that some x of A does not see.
  for (uint32_t r = a.Cand; r != 0; r &= r - 1) {
    const int32_t x = std::countr_zero(r);
    uint64_t* ligados = &FLigadosValor[static_cast<size_t>(x) * np];
    const uint64_t* com = &FAlsComValor[static_cast<size_t>(x) * np];
    for (size_t u = u0; u < u1; ++u) ligados[u] = com[u] & ~fora[u];
    for (int32_t k = 0; k < a.N; ++k) {
      if (!(G.Cand[a.Cel[k]] & (1u << x))) continue;
      const uint64_t* nao = NaoVe(a.Cel[k], x);
      for (size_t u = u0; u < u1; ++u) ligados[u] &= ~nao[u];
    }
  }
  // The sets of the range with some link, ascending, and their values.
  for (size_t u = u0; u < u1; ++u) {
    uint64_t algum = 0;
    for (uint32_t r = a.Cand; r != 0; r &= r - 1)
      algum |= FLigadosValor[static_cast<size_t>(std::countr_zero(r)) * np + u];
    if (u == u0) algum &= ~0ull << (AInicio % 64);
    if (u + 1 == u1 && AFim % 64 != 0) algum &= ~(~0ull << (AFim % 64));
    if (algum == 0) continue;
    uint32_t restritos[64];
    for (uint64_t m = algum; m != 0; m &= m - 1) restritos[std::countr_zero(m)] = 0;
    for (uint32_t r = a.Cand; r != 0; r &= r - 1) {
      const int32_t x = std::countr_zero(r);
      for (uint64_t m = FLigadosValor[static_cast<size_t>(x) * np + u] & algum; m != 0; m &= m - 1)
        restritos[std::countr_zero(m)] |= 1u << x;
    }
    for (; algum != 0; algum &= algum - 1) {
      const int32_t b = std::countr_zero(algum);
      ASaida.push_back({static_cast<int32_t>(u) * 64 + b, restritos[b]});
    }
  }
}

bool TSudokuExplicador::ReligarPode(const TGrelhaCandidatos& G) const {
  return &G == FLembrado && FLigEstado >= 0 && FEstadoVelho >= 0 && FEstadoVelho <= FLigEstado &&
         FLinhasVelhas > 0 && FLinhasVelhas == static_cast<int32_t>(FChavesVelhas.size());
}

void TSudokuExplicador::LigarDeNovo(const TGrelhaCandidatos& G) {
  const int32_t n = static_cast<int32_t>(FAls.size());
  const int32_t nv = static_cast<int32_t>(FChavesVelhas.size());
  const size_t np = static_cast<size_t>(FPalavrasAls);
  // The old set of each set: the same key, and none of its cells changed since.
  FNovoDe.assign(static_cast<size_t>(n), -1);
  FVelhoPara.assign(static_cast<size_t>(nv), -1);
  for (int32_t i = 0, o = 0; i < n; ++i) {
    while (o < nv && FChavesVelhas[o] < FChaves[i]) ++o;
    if (o == nv) break;
    if (FChavesVelhas[o] != FChaves[i]) continue;
    const TAls& a = FAls[static_cast<size_t>(i)];
    bool mudou = false;
    for (int32_t k = 0; k < a.N; ++k) mudou = mudou || FMudouCelula[a.Cel[k]] > FEstadoVelho;
    if (mudou) continue;
    FNovoDe[i] = o;
    FVelhoPara[o] = i;
  }
  // Every old row was made: an unchanged set keeps its own, which holds its links to every
  // unchanged set after it.
  FComRecente.assign(np, 0);
  for (int32_t i = 0; i < n; ++i)
    if (FNovoDe[i] >= 0) FComRecente[i / 64] |= 1ull << (i % 64);
  // Their links to the changed sets after them, from the changed sets' side, in the order of
  // the changed sets; then grouped by row, keeping that order.
  FPendentes.clear();
  for (int32_t j = 0; j < n; ++j) {
    if (FNovoDe[j] >= 0) continue;
    FLinhaTemp.clear();
    LigacoesDe(G, j, 0, j, FComRecente.data(), FLinhaTemp);
    for (const TLigacaoAls& l : FLinhaTemp) FPendentes.push_back({l.Outro, {j, l.Restritos}});
  }
  FPendInicio.assign(static_cast<size_t>(n) + 1, 0);
  for (const TLigacaoPendente& p : FPendentes) ++FPendInicio[p.Linha + 1];
  for (int32_t i = 0; i < n; ++i) FPendInicio[i + 1] += FPendInicio[i];
  FPendentesPorLinha.resize(FPendentes.size());
  for (const TLigacaoPendente& p : FPendentes)
    FPendentesPorLinha[FPendInicio[p.Linha]++] = p.Ligacao;
  // FPendInicio[i] now ends row i's pending links (and begins row i + 1's).
  for (int32_t i = 0; i < n; ++i) {
    const int32_t o = FNovoDe[i];
    if (o < 0) {
      LigacoesDe(G, i, i + 1, n, nullptr, FLigacoes);
    } else {
      // The old row's unchanged sets and the pending changed ones, merged by set.
      int32_t k = FLigInicioVelho[o];
      const int32_t kFim = FLigInicioVelho[o + 1];
      int32_t q = i == 0 ? 0 : FPendInicio[i - 1];
      const int32_t qFim = FPendInicio[i];
      for (;;) {
        while (k < kFim && FVelhoPara[FLigacoesVelhas[k].Outro] < 0) ++k;
        const bool temVelho = k < kFim, temNovo = q < qFim;
        if (!temVelho && !temNovo) break;
        if (temVelho && (!temNovo || FVelhoPara[FLigacoesVelhas[k].Outro] <
                                         FPendentesPorLinha[q].Outro)) {
          FLigacoes.push_back({FVelhoPara[FLigacoesVelhas[k].Outro], FLigacoesVelhas[k].Restritos});
          ++k;
        } else {
          FLigacoes.push_back(FPendentesPorLinha[q++]);
        }
      }
    }
    FLigacoesInicio.push_back(static_cast<int32_t>(FLigacoes.size()));
  }
  FLinhasLigadas = n;
}

void TSudokuExplicador::LigarTodas(const TGrelhaCandidatos& G) {
  const int32_t n = static_cast<int32_t>(FAls.size());
  while (FLinhasLigadas < n) LigarAls(G, FLinhasLigadas);
  if (FAntesDe == FGeracao) return;
  FAntesDe = FGeracao;
  // Counting sort of the rows' links by their other set; rows are read in order, so each
  // set's earlier links come out ascending.
  FAntesInicio.assign(static_cast<size_t>(n) + 2, 0);
  for (const TLigacaoAls& l : FLigacoes) ++FAntesInicio[static_cast<size_t>(l.Outro) + 2];
  for (int32_t i = 2; i < n + 2; ++i) FAntesInicio[i] += FAntesInicio[i - 1];
  FLigacoesAntes.resize(FLigacoes.size());
  for (int32_t i = 0; i < n; ++i)
    for (int32_t k = FLigacoesInicio[i]; k < FLigacoesInicio[i + 1]; ++k) {
      const TLigacaoAls& l = FLigacoes[k];
      FLigacoesAntes[FAntesInicio[static_cast<size_t>(l.Outro) + 1]++] = {i, l.Restritos};
    }
}

void TSudokuExplicador::MarcarAlsUteis(const TGrelhaCandidatos& G) {
  const int32_t n = static_cast<int32_t>(FAls.size());
  FAlsUteis.resize(static_cast<size_t>(n));
  for (int32_t i = 0; i < n; ++i) {
    const TVeAls ve = VeDe(G, i);
    uint32_t uteis = 0;
    for (uint32_t r = FAls[static_cast<size_t>(i)].Cand; r != 0; r &= r - 1) {
      const int32_t z = std::countr_zero(r);
      uint64_t m = 0;
      for (int32_t w = 0; w < FPalavras; ++w) m |= ve[z * FPalavras + w] & FCelulasCom[z][w];
      if (m != 0) uteis |= 1u << z;
    }
    FAlsUteis[static_cast<size_t>(i)] = uteis;
  }
}

void TSudokuExplicador::MarcarAlsMudados() {
  const size_t n = FAls.size();
  FAlsMudou.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const TAls& a = FAls[i];
    bool mudou = false;
    for (int32_t k = 0; k < a.N && !mudou; ++k) mudou = CelulaMudou(a.Cel[k]);
    FAlsMudou[i] = mudou ? 1 : 0;
  }
}

void TSudokuExplicador::EliminarComum(const TGrelhaCandidatos& G, const TAls& A, TVeAls AVeA,
                                      const TAls& B, TVeAls AVeB, int32_t AValor,
                                      TPassoTrabalho& P) const {
  const uint32_t bit = 1u << AValor;
  int32_t primeira = -1;
  for (const TAls* s : {&A, &B})
    for (int32_t i = 0; i < s->N && primeira < 0; ++i)
      if (G.Cand[s->Cel[i]] & bit) primeira = s->Cel[i];
  // The peers of the first cell holding the value, in their order, that the rest see too.
  for (int32_t k = FParesInicio[primeira]; k < FParesInicio[primeira + 1]; ++k) {
    const int32_t x = FParesLista[k];
    const int32_t w = AValor * FPalavras + x / 64;
    if ((G.Cand[x] & bit) && ((AVeA[w] & AVeB[w]) >> (x % 64) & 1))
      P.Efeitos.push_back({x, AValor, false});
  }
}

bool TSudokuExplicador::AlsXZ(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  JuntarAls(G);
  const int32_t n = static_cast<int32_t>(FAls.size());
  // Under PorCelula, a pair of sets none of whose cells changed since the search that last
  // found nothing was looked at then and still removes nothing.
  const bool saltar = FDesde >= 0;
  if (saltar) MarcarAlsMudados();
  for (int32_t i = 0; i < n; ++i) {
    if (FLinhasLigadas <= i) LigarAls(G, i);
    const uint32_t candA = FAlsCand[i];
    const bool mudou = !saltar || FAlsMudou[static_cast<size_t>(i)] != 0;
    for (int32_t k = FLigacoesInicio[i]; k < FLigacoesInicio[i + 1]; ++k) {
      const int32_t j = FLigacoes[k].Outro;
      if (!mudou && FAlsMudou[static_cast<size_t>(j)] == 0) continue;
      const uint32_t comuns = candA & FAlsCand[j];
      if ((comuns & (comuns - 1)) == 0) continue;  // fewer than two common values
      const TAls &a = FAls[i], &b = FAls[j];
      const TVeAls veA = VeDe(G, i);  // made for the sets that have such a link only
      for (uint32_t rx = FLigacoes[k].Restritos; rx != 0; rx &= rx - 1) {
        const int32_t x = std::countr_zero(rx);
        // Most links remove nothing: found from the two tables alone.
        const TVeAls veB = VeDe(G, j);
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
  LigarTodas(G);
  MarcarAlsUteis(G);
  // Under PorCelula, a pattern of three sets none of whose cells changed since the search that
  // last found nothing was looked at then, unless a pivot's list was cut short then, and still
  // removes nothing: the sets and links read those cells alone, and the cells it would remove
  // from lie outside them and only lose candidates.
  const bool saltar = FDesde >= 0 && !FAsaXYCortada;
  if (saltar) MarcarAlsMudados();
  bool cortada = false;
  for (int32_t c = 0; c < n; ++c) {
    const TAls& pivo = FAls[c];
    int32_t nl = 0;
    // The sets linked to the pivot, ascending: those before it, then those after.
    auto juntar = [&](int32_t AInicio, int32_t AFim, const std::vector<TLigacaoAls>& ALista) {
      for (int32_t k = AInicio; k < AFim && nl < 512; ++k)
        for (uint32_t r = ALista[k].Restritos; r != 0 && nl < 512; r &= r - 1) {
          ligadas[nl] = ALista[k].Outro;
          valor[nl++] = std::countr_zero(r);
        }
    };
    juntar(FAntesInicio[c], FAntesInicio[c + 1], FLigacoesAntes);
    juntar(FLigacoesInicio[c], FLigacoesInicio[c + 1], FLigacoes);
    cortada = cortada || nl == 512;
    const bool pivoMudou = !saltar || FAlsMudou[static_cast<size_t>(c)] != 0;
    // With the pivot unchanged, a wing that did not change pairs only with the changed ones:
    // their places in the list, ascending.
    int32_t mudadas[512];
    int32_t nm = 0;
    if (!pivoMudou)
      for (int32_t p = 0; p < nl; ++p)
        if (FAlsMudou[static_cast<size_t>(ligadas[p])] != 0) mudadas[nm++] = p;
    int32_t m0 = 0;
    for (int32_t i = 0; i < nl; ++i) {
      // The second wings: every later one, or the later changed ones.
      const bool todas = pivoMudou || FAlsMudou[static_cast<size_t>(ligadas[i])] != 0;
      if (!todas)
        while (m0 < nm && mudadas[m0] <= i) ++m0;
      const int32_t qFim = todas ? nl : nm;
      for (int32_t q = todas ? i + 1 : m0; q < qFim; ++q) {
        const int32_t j = todas ? q : mudadas[q];
        if (valor[i] == valor[j] || ligadas[i] == ligadas[j]) continue;
        const uint32_t xy = (1u << valor[i]) | (1u << valor[j]);
        if ((FAlsUteis[ligadas[i]] & FAlsUteis[ligadas[j]] & ~xy) == 0) continue;
        const TAls &a = FAls[ligadas[i]], &b = FAls[ligadas[j]];
        const uint32_t zs = a.Cand & b.Cand & ~xy;
        if ((a.Marca & b.Marca) != 0 && Sobrepostos(ligadas[i], ligadas[j])) continue;
        const TVeAls veA = VeDe(G, ligadas[i]);
        const TVeAls veB = VeDe(G, ligadas[j]);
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
  if (&G == FLembrado) FAsaXYCortada = cortada;
  return false;
}
