#include "engine/SudokuSolver.h"

#include <algorithm>
#include <bit>
#include <cassert>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/ListasAchatadas.h"

namespace {

inline bool UmSo(uint32_t m) { return m != 0 && (m & (m - 1)) == 0; }
inline bool Dois(uint32_t m) { return m != 0 && UmSo(m & (m - 1)); }
inline int32_t MenorValor(uint32_t m) { return std::countr_zero(m); }
// True when m has more than K bits: clearing the K lowest leaves some (unrolled).
template <int32_t K>
inline bool MaisDe(uint32_t m) {
  for (int32_t i = 0; i < K; ++i) m &= m - 1;
  return m != 0;
}

// Visits the k-subsets of AItens[0..AN) in lexicographic order of their index lists
// (the order of stepping c[0..k-1] one combination at a time) and calls AAplicar(c) for
// each whose union has exactly k bits, until it returns true. A prefix whose union
// already has more than k bits cannot lead to such a subset, so its branch is skipped:
// the first subset accepted is the same as with a full walk.
template <int32_t AK, class F>
bool ProcurarConjuntos(const uint32_t* AItens, int32_t AN, F&& AAplicar) {
  if (AN < AK) return false;
  int32_t c[4];
  uint32_t uniao[5];
  uniao[0] = 0;
  int32_t d = 0;
  c[0] = 0;
  for (;;) {
    if (c[d] > AN - (AK - d)) {
      if (d == 0) return false;
      --d;
      ++c[d];
      continue;
    }
    const uint32_t u = uniao[d] | AItens[c[d]];
    if (MaisDe<AK>(u)) {
      ++c[d];
      continue;
    }
    if (d == AK - 1) {
      if (MaisDe<AK - 1>(u) && AAplicar(c, u)) return true;
      ++c[d];
      continue;
    }
    uniao[d + 1] = u;
    c[d + 1] = c[d] + 1;
    ++d;
  }
}

}  // namespace

std::string NomeNivel(int32_t ANivel) {
  switch (ANivel) {
    case 1: return "Fácil";
    case 2: return "Médio";
    case 3: return "Difícil";
    case 4: return "Muito Difícil";
    default: return "?";
  }
}

TSudokuSolver::TSudokuSolver(const TSudokuModelo& AModelo)
    : FModelo(AModelo),
      FN(AModelo.N()),
      FNumCelulas(AModelo.NumCelulas()),
      FNumCasas(static_cast<int32_t>(AModelo.Casas().size())),
      FTodos(AModelo.Todos()),
      FVizinhas(AModelo) {
  // The working arrays are sized for the largest kind.
  assert(FNumCelulas <= MaxCelulas && FNumCasas <= MaxCasas && AModelo.NumGrelhas() <= MaxGrelhas &&
         FN <= 16);
  const auto& casas = AModelo.Casas();
  for (const auto& casa : casas) FCasaCelulas.insert(FCasaCelulas.end(), casa.begin(), casa.end());
  AchatarListas(AModelo.CasasDe(), FCasasDeInicio, FCasasDeLista);
  AchatarListas(AModelo.Pares(), FParesInicio, FParesLista);
  for (int32_t g = 0; g < AModelo.NumGrelhas(); ++g) {
    FLinhas.insert(FLinhas.end(), AModelo.LinhasGrelha()[g].begin(),
                   AModelo.LinhasGrelha()[g].end());
    FColunas.insert(FColunas.end(), AModelo.ColunasGrelha()[g].begin(),
                    AModelo.ColunasGrelha()[g].end());
  }

  std::fill(std::begin(FVal), std::end(FVal), 0);
  std::fill(std::begin(FCand), std::end(FCand), 0);
  std::fill(std::begin(FUnicas), std::end(FUnicas), 0);
}

int32_t TSudokuSolver::Valor(int32_t ACelula) const {
  if (ACelula < 0 || ACelula >= FNumCelulas) return 0;
  return FVal[ACelula];
}

TSudokuMedida TSudokuSolver::Resolver(const std::vector<uint8_t>& APistas, int32_t ANivelMax) {
  if (static_cast<int64_t>(APistas.size()) < FNumCelulas) {
    std::fill(FVal, FVal + FNumCelulas, 0);
    std::fill(FCand, FCand + FNumCelulas, 0);
    std::fill(std::begin(FUnicas), std::end(FUnicas), 0);
    FFalta = FNumCelulas;
    return {};
  }
  return Resolver(APistas.data(), ANivelMax);
}

TSudokuMedida TSudokuSolver::Resolver(const uint8_t* APistas, int32_t ANivelMax) {
  TSudokuMedida r;
  if (!Preparar(APistas)) return r;
  while (FFalta > 0) {
    if (FContradicao) break;
    const int32_t nivel = Passo(ANivelMax);
    if (nivel == 0) break;
    ++r.Usos[nivel];
    r.NivelMax = std::max(r.NivelMax, nivel);
  }
  r.Resolvido = FFalta == 0;
  return r;
}

bool TSudokuSolver::AindaResolve(const uint8_t* APistas, int32_t ANivelMax, int32_t ACelulaA,
                                 int32_t ACelulaB) {
  if (!Preparar(APistas)) return false;
  FComplementos = ANivelMax >= 3;
  // Cheaper techniques first, back to the singles after any of them acts: most removals are
  // settled by the singles and locked candidates alone.
  for (;;) {
    if (!SinglesAteAoFim(ACelulaA, ACelulaB)) return false;
    if (FFalta == 0 || (FVal[ACelulaA] != 0 && FVal[ACelulaB] != 0)) return true;
    const bool agiu = (ANivelMax >= 2 && (InterseccaoTodas() || SubconjuntoDe<2, true>())) ||
                      (ANivelMax >= 3 && (SubconjuntoDe<3, true>() || SubconjuntoDe<4, true>() ||
                                          PeixeDe<2, true>())) ||
                      (ANivelMax >= 4 && (PeixeDe<3, true>() || AsaXY<true>()));
    if (!agiu || FContradicao) return false;
  }
}

bool TSudokuSolver::SinglesAteAoFim(int32_t AAlvoA, int32_t AAlvoB) {
  const int32_t palavras = (FNumCelulas + 63) / 64;
  for (;;) {
    // Naked singles: a placement may leave any cell single, before or after it.
    for (bool colocou = true; colocou;) {
      colocou = false;
      for (int32_t w = 0; w < palavras; ++w)
        while (const uint64_t bits = FUnicas[w]) {
          const int32_t i = w * 64 + std::countr_zero(bits);
          Colocar(i, MenorValor(FCand[i]));
          colocou = true;
        }
    }
    if (FContradicao) return false;
    if (FVal[AAlvoA] != 0 && FVal[AAlvoB] != 0) return true;
    // Hidden singles of every house changed since it was last looked at.
    bool colocou = false;
    for (int32_t h = 0; h < FNumCasas; ++h) {
      if (FMudanca[h] <= FVistoUnico[h]) continue;
      FVistoUnico[h] = FTempo;  // its own placements below mark it changed again
      const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
      uint32_t vistos = 0, repetidos = 0;
      for (int32_t p = 0; p < FN; ++p) {
        const uint32_t m = FCand[cel[p]];
        repetidos |= vistos & m;
        vistos |= m;
      }
      for (uint32_t unicos = vistos & ~repetidos; unicos != 0; unicos &= unicos - 1) {
        const int32_t v = MenorValor(unicos);
        for (int32_t p = 0; p < FN; ++p)
          if (FCand[cel[p]] & (1u << v)) {
            Colocar(cel[p], v);
            colocou = true;
            break;
          }
      }
    }
    if (FContradicao) return false;
    if (!colocou) return true;
  }
}

// Loads the clues; each empty cell starts with the values that no house of it holds.
// False for a clue out of range or two equal clues in one house: not a solvable grid.
bool TSudokuSolver::Preparar(const uint8_t* APistas) {
  FFalta = 0;
  FContradicao = false;
  std::fill(std::begin(FUnicas), std::end(FUnicas), 0);
  // Every house counts as changed after anything looked at in earlier solves.
  std::fill(FMudanca, FMudanca + FNumCasas, ++FTempo);
  bool valida = true;
  for (int32_t i = 0; i < FNumCelulas; ++i) {
    const uint8_t v = APistas[i];
    if (v > FN) valida = false;
    FVal[i] = v;
    if (v == 0) ++FFalta;
  }
  if (!valida) {
    std::fill(FVal, FVal + FNumCelulas, 0);
    std::fill(FCand, FCand + FNumCelulas, 0);
    FFalta = FNumCelulas;
    return false;
  }
  uint32_t usados[MaxCasas];
  for (int32_t h = 0; h < FNumCasas; ++h) {
    uint32_t u = 0;
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    for (int32_t p = 0; p < FN; ++p) {
      const uint32_t bit = (1u << FVal[cel[p]]) & ~1u;
      if (u & bit) valida = false;
      u |= bit;
    }
    usados[h] = u;
  }
  for (int32_t i = 0; i < FNumCelulas; ++i) {
    if (FVal[i] != 0) {
      FCand[i] = 0;
      continue;
    }
    uint32_t u = 0;
    for (int32_t k = FCasasDeInicio[i]; k < FCasasDeInicio[i + 1]; ++k)
      u |= usados[FCasasDeLista[k]];
    FCand[i] = FTodos & ~u;
    if (FCand[i] == 0) FContradicao = true;
    MarcarUnica(i);
  }
  return valida;
}

inline void TSudokuSolver::Mudou(int32_t ACelula, uint64_t AAgora) {
  for (int32_t k = FCasasDeInicio[ACelula]; k < FCasasDeInicio[ACelula + 1]; ++k)
    FMudanca[FCasasDeLista[k]] = AAgora;
}

void TSudokuSolver::Colocar(int32_t ACelula, int32_t AValor) {
  FVal[ACelula] = static_cast<uint8_t>(AValor);
  FCand[ACelula] = 0;
  MarcarUnica(ACelula);
  --FFalta;
  const uint64_t agora = ++FTempo;
  Mudou(ACelula, agora);
  const uint32_t bit = 1u << AValor;
  for (int32_t k = FParesInicio[ACelula]; k < FParesInicio[ACelula + 1]; ++k) {
    const int32_t q = FParesLista[k];
    uint32_t& m = FCand[q];
    if (m & bit) {
      m ^= bit;
      if (m == 0) FContradicao = true;
      MarcarUnica(q);
      Mudou(q, agora);
    }
  }
}

// Removes candidates from an empty cell (the caller knows it holds some of them).
inline void TSudokuSolver::Retirar(int32_t ACelula, uint32_t AValores) {
  FCand[ACelula] &= ~AValores;
  if (FCand[ACelula] == 0) FContradicao = true;
  MarcarUnica(ACelula);
  Mudou(ACelula, ++FTempo);
}

const uint32_t* TSudokuSolver::Posicoes(int32_t ACasa) {
  uint32_t* pos = FPosicoes[ACasa];
  if (FPosicoesTempo[ACasa] == FMudanca[ACasa]) return pos;
  FPosicoesTempo[ACasa] = FMudanca[ACasa];
  const int32_t* cel = &FCasaCelulas[static_cast<size_t>(ACasa) * FN];
#if defined(__SSE2__)
  // The house's masks as a 16 x 16 bit matrix turned on its side: byte p of baixos holds
  // values 1-8 of position p, of altos values 9-16; shifted so that value v's bit is each
  // byte's top bit, one movemask gives the positions holding v.
  alignas(16) uint8_t baixos[16] = {}, altos[16] = {};
  uint32_t vazias = 0;
  for (int32_t p = 0; p < FN; ++p) {
    const uint32_t m = FCand[cel[p]];
    baixos[p] = static_cast<uint8_t>(m >> 1);
    altos[p] = static_cast<uint8_t>(m >> 9);
    vazias |= static_cast<uint32_t>(m != 0) << p;
  }
  pos[0] = vazias;
  const __m128i b = _mm_load_si128(reinterpret_cast<const __m128i*>(baixos));
  const __m128i a = _mm_load_si128(reinterpret_cast<const __m128i*>(altos));
  pos[8] = static_cast<uint32_t>(_mm_movemask_epi8(b));
  pos[16] = static_cast<uint32_t>(_mm_movemask_epi8(a));
  pos[7] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(b, 1)));
  pos[15] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(a, 1)));
  pos[6] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(b, 2)));
  pos[14] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(a, 2)));
  pos[5] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(b, 3)));
  pos[13] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(a, 3)));
  pos[4] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(b, 4)));
  pos[12] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(a, 4)));
  pos[3] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(b, 5)));
  pos[11] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(a, 5)));
  pos[2] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(b, 6)));
  pos[10] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(a, 6)));
  pos[1] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(b, 7)));
  pos[9] = static_cast<uint32_t>(_mm_movemask_epi8(_mm_slli_epi64(a, 7)));
#else
  std::fill(pos, pos + 17, 0u);
  for (int32_t p = 0; p < FN; ++p) {
    const uint32_t m = FCand[cel[p]];
    pos[0] |= static_cast<uint32_t>(m != 0) << p;
    for (uint32_t r = m; r != 0; r &= r - 1) pos[MenorValor(r)] |= 1u << p;
  }
#endif
  return pos;
}

int32_t TSudokuSolver::Passo(int32_t ANivelMax) {
  if (AplicarSimples()) return 1;
  if (ANivelMax >= 2) {
    if (AplicarInterseccao() || SubconjuntoDe<2, false>()) return 2;
  }
  if (ANivelMax >= 3) {
    if (SubconjuntoDe<3, false>() || SubconjuntoDe<4, false>() || PeixeDe<2, false>()) return 3;
  }
  if (ANivelMax >= 4) {
    if (PeixeDe<3, false>() || AsaXY<false>()) return 4;
  }
  return 0;
}

bool TSudokuSolver::AplicarSimples() {
  // Naked singles: one sweep in cell order is one step; placements earlier in the
  // sweep count, and a cell emptied of candidates is passed over.
  // The flagged cells are exactly those with one candidate; after each placement the word
  // is read again from the next cell on, so a later cell it leaves single is placed too.
  bool colocou = false;
  for (int32_t w = 0; w * 64 < FNumCelulas; ++w) {
    uint64_t adiante = ~uint64_t{0};  // positions of this word not yet passed
    while (const uint64_t bits = FUnicas[w] & adiante) {
      const int32_t b = std::countr_zero(bits);
      adiante = b == 63 ? 0 : ~uint64_t{0} << (b + 1);
      const int32_t i = w * 64 + b;
      Colocar(i, MenorValor(FCand[i]));
      colocou = true;
    }
  }
  if (colocou) return true;

  // One hidden single: the first house with a value seen exactly once.
  for (int32_t h = 0; h < FNumCasas; ++h) {
    if (FMudanca[h] <= FVistoUnico[h]) continue;
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    uint32_t vistos = 0, repetidos = 0;
    for (int32_t p = 0; p < FN; ++p) {
      const uint32_t m = FCand[cel[p]];
      repetidos |= vistos & m;
      vistos |= m;
    }
    const uint32_t unicos = vistos & ~repetidos;
    if (unicos == 0) {
      FVistoUnico[h] = FTempo;
      continue;
    }
    for (int32_t p = 0; p < FN; ++p) {
      const uint32_t m = FCand[cel[p]] & unicos;
      if (m != 0) {
        Colocar(cel[p], MenorValor(m));
        return true;
      }
    }
  }
  return false;
}

bool TSudokuSolver::AplicarInterseccao() {
  // A value whose places in house h all lie in another house h2 leaves the rest of h2.
  for (int32_t h = 0; h < FNumCasas; ++h) {
    if (FMudanca[h] <= FVistoInterseccao[h]) continue;
    const uint32_t* pos = Posicoes(h);
    for (int32_t v = 1; v <= FN; ++v) {
      const uint32_t q = pos[v];
      if ((q & (q - 1)) == 0) continue;  // fewer than two places
      const uint32_t bit = 1u << v;
      for (int32_t k = FVizinhas.Inicio[h]; k < FVizinhas.Inicio[h + 1]; ++k) {
        const TCasasVizinhas::TVizinha& viz = FVizinhas.Lista[k];
        if (q & ~viz.Partilhadas) continue;
        bool removeu = false;
        for (int32_t f = viz.InicioFora; f < viz.FimFora; ++f) {
          const int32_t c = FVizinhas.Fora[f];
          if (FCand[c] & bit) {
            Retirar(c, bit);
            removeu = true;
          }
        }
        if (removeu) return true;
      }
    }
    FVistoInterseccao[h] = FTempo;  // nothing here: skip until h changes
  }
  return false;
}

// AplicarInterseccao over every house at once, by whole value sets: for each house meeting h, the
// values with two places or more among the shared cells and none elsewhere in h, read off the masks
// without Posicoes.
bool TSudokuSolver::InterseccaoTodas() {
  bool algum = false;
  for (int32_t h = 0; h < FNumCasas; ++h) {
    if (FMudanca[h] <= FVistoInterseccao[h]) continue;
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    uint32_t m[16];
    for (int32_t p = 0; p < FN; ++p) m[p] = FCand[cel[p]];
    for (int32_t k = FVizinhas.Inicio[h]; k < FVizinhas.Inicio[h + 1]; ++k) {
      const TCasasVizinhas::TVizinha& viz = FVizinhas.Lista[k];
      // Position by position of each side: a branch on whether each one is shared would
      // follow no pattern from one house to the next.
      uint32_t uma = 0, duas = 0, fora = 0;
      for (uint32_t s = viz.Partilhadas; s != 0; s &= s - 1) {
        const uint32_t v = m[std::countr_zero(s)];
        duas |= uma & v;
        uma |= v;
      }
      for (uint32_t s = ~viz.Partilhadas & ((1u << FN) - 1); s != 0; s &= s - 1)
        fora |= m[std::countr_zero(s)];
      const uint32_t valores = duas & ~fora;
      if (valores == 0) continue;
      for (int32_t f = viz.InicioFora; f < viz.FimFora; ++f) {
        const int32_t c = FVizinhas.Fora[f];
        if (FCand[c] & valores) {
          Retirar(c, valores);
          algum = true;
        }
      }
    }
    FVistoInterseccao[h] = FTempo;  // its removals are outside it: nothing more until h changes
  }
  return algum;
}

template <int32_t AK, bool ATodas>
bool TSudokuSolver::SubconjuntoDe() {
  // All at once: a house that lost candidates is left for the next round, its positions
  // being out of date.
  bool algum = false;
  uint64_t* visto = FVistoSubconjunto[AK];
  for (int32_t h = 0; h < FNumCasas; ++h) {
    if (FMudanca[h] <= visto[h]) continue;
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    const uint32_t* pos = Posicoes(h);
    const uint32_t vazias = pos[0];
    if (!MaisDe<AK>(vazias)) {
      visto[h] = FTempo;
      continue;
    }
    // With sizes 2 to 4 all allowed and no single left, the naked subset of k of the house's n
    // empty cells and the hidden subset of the other n - k are one pattern with the same
    // removals: only the smaller side is searched. (A single made earlier in this pass is
    // placed before the next, which marks the house changed.)
    const int32_t resto = ATodas && FComplementos ? std::popcount(vazias) - AK : 0;
    const bool procurarNu = !(resto >= 2 && resto < AK);
    const bool procurarEscondido = !(resto >= 2 && resto <= AK);

    // Naked subset: k cells whose candidates together are k values.
    int32_t sPos[16];
    uint32_t sMasc[16];
    int32_t ns = 0;
    for (uint32_t e = procurarNu ? vazias : 0; e != 0; e &= e - 1) {
      const int32_t p = MenorValor(e);
      const uint32_t m = FCand[cel[p]];
      if (MaisDe<AK>(m)) continue;
      sPos[ns] = p;
      sMasc[ns] = m;
      ++ns;
    }
    const bool nu = ProcurarConjuntos<AK>(sMasc, ns, [&](const int32_t* c, uint32_t uniao) {
      uint32_t escolhidas = 0;
      for (int32_t i = 0; i < AK; ++i) escolhidas |= 1u << sPos[c[i]];
      bool removeu = false;
      for (uint32_t e = vazias & ~escolhidas; e != 0; e &= e - 1) {
        const int32_t cc = cel[MenorValor(e)];
        if (FCand[cc] & uniao) {
          Retirar(cc, uniao);
          removeu = true;
        }
      }
      return removeu;
    });
    if (nu) {
      if (!ATodas) return true;
      algum = true;
      continue;
    }

    // Hidden subset: k values confined to k cells.
    int32_t dv[16];
    uint32_t dp[16];
    int32_t nd = 0;
    for (int32_t v = 1; v <= (procurarEscondido ? FN : 0); ++v) {
      if (MaisDe<1>(pos[v]) && !MaisDe<AK>(pos[v])) {
        dv[nd] = v;
        dp[nd] = pos[v];
        ++nd;
      }
    }
    const bool escondido = ProcurarConjuntos<AK>(dp, nd, [&](const int32_t* c, uint32_t uniao) {
      uint32_t valores = 0;
      for (int32_t i = 0; i < AK; ++i) valores |= 1u << dv[c[i]];
      bool removeu = false;
      for (uint32_t e = uniao; e != 0; e &= e - 1) {
        const int32_t cc = cel[MenorValor(e)];
        if (FCand[cc] & ~valores) {
          Retirar(cc, ~valores);
          removeu = true;
        }
      }
      return removeu;
    });
    if (escondido) {
      if (!ATodas) return true;
      algum = true;
      continue;
    }
    visto[h] = FTempo;
  }
  return algum;
}

template <int32_t AK, bool ATodas>
bool TSudokuSolver::PeixeDe() {
  // All at once: removing value v touches only v's positions, so the other values' positions
  // read for the same lines stay exact.
  bool algum = false;
  const int32_t numGrelhas = FModelo.NumGrelhas();
  const uint32_t* pos[16];  // per base line, per value: positions holding it
  for (int32_t g = 0; g < numGrelhas; ++g) {
    for (int32_t orientacao = 0; orientacao < 2; ++orientacao) {
      const int32_t* base = &(orientacao == 0 ? FLinhas : FColunas)[static_cast<size_t>(g) * FN];
      const int32_t* cobertura =
          &(orientacao == 0 ? FColunas : FLinhas)[static_cast<size_t>(g) * FN];
      uint64_t& visto = FVistoPeixe[AK][g][orientacao];
      bool mudou = false;
      for (int32_t i = 0; i < FN && !mudou; ++i) mudou = FMudanca[base[i]] > visto;
      if (!mudou) continue;
      for (int32_t i = 0; i < FN; ++i) pos[i] = Posicoes(base[i]);
      bool aqui = false;
      for (int32_t v = 1; v <= FN; ++v) {
        const uint32_t bit = 1u << v;
        int32_t li[16];
        uint32_t lp[16];
        int32_t nl = 0;
        for (int32_t i = 0; i < FN; ++i) {
          if (MaisDe<1>(pos[i][v]) && !MaisDe<AK>(pos[i][v])) {
            li[nl] = i;
            lp[nl] = pos[i][v];
            ++nl;
          }
        }
        const bool achou = ProcurarConjuntos<AK>(lp, nl, [&](const int32_t* c, uint32_t uniao) {
          uint32_t linhas = 0;
          for (int32_t i = 0; i < AK; ++i) linhas |= 1u << li[c[i]];
          bool removeu = false;
          for (uint32_t u = uniao; u != 0; u &= u - 1) {
            const int32_t* linha =
                &FCasaCelulas[static_cast<size_t>(cobertura[MenorValor(u)]) * FN];
            for (int32_t r = 0; r < FN; ++r) {
              if (linhas & (1u << r)) continue;
              if (FCand[linha[r]] & bit) {
                Retirar(linha[r], bit);
                removeu = true;
              }
            }
          }
          return removeu;
        });
        if (!achou) continue;
        if (!ATodas) return true;
        aqui = true;
      }
      if (aqui)
        algum = true;
      else
        visto = FTempo;
    }
  }
  return algum;
}

template <bool ATodas>
bool TSudokuSolver::AsaXY() {
  bool algum = false;
  for (int32_t p = 0; p < FNumCelulas; ++p) {
    const uint32_t mp = FCand[p];
    if (!Dois(mp)) continue;
    // All at once, a pivot whose houses are unchanged since it last gave nothing is passed
    // over: its wings lie in those houses, and the targets' candidates can only have gone.
    bool mudou = !ATodas;
    for (int32_t k = FCasasDeInicio[p]; k < FCasasDeInicio[p + 1] && !mudou; ++k)
      mudou = FMudanca[FCasasDeLista[k]] > FVistoAsa[p];
    if (!mudou) continue;
    bool aqui = false;
    int32_t w[40];
    int32_t nw = 0;
    for (int32_t k = FParesInicio[p]; k < FParesInicio[p + 1]; ++k) {
      const int32_t q = FParesLista[k];
      const uint32_t mq = FCand[q];
      if (Dois(mq) && mq != mp && (mq & mp)) w[nw++] = q;
    }
    for (int32_t ia = 0; ia < nw; ++ia) {
      const int32_t a = w[ia];
      const uint32_t ma = FCand[a];
      for (int32_t ib = ia + 1; ib < nw; ++ib) {
        const int32_t b = w[ib];
        const uint32_t mb = FCand[b];
        const uint32_t z = ma & mb & ~mp;
        if (!UmSo(z) || ((ma | mb) & mp) != mp || (ma & mp) == (mb & mp)) continue;
        bool removeu = false;
        for (int32_t k = FParesInicio[a]; k < FParesInicio[a + 1]; ++k) {
          const int32_t x = FParesLista[k];
          if (x != p && FModelo.SaoPares(x, b) && (FCand[x] & z)) {
            Retirar(x, z);
            removeu = true;
          }
        }
        if (!removeu) continue;
        if (!ATodas) return true;
        aqui = true;
      }
    }
    if (aqui)
      algum = true;
    else
      FVistoAsa[p] = FTempo;
  }
  return algum;
}
