/*
 * Solves a grid by logical steps alone, reporting how often each level of technique was used and
 * the highest level needed. Resolver loads the clues through Preparar into FVal and the candidate
 * masks FCand, where bit v stands for value v. It then calls Passo until every cell is filled, a
 * cell runs out of candidates, or no technique progresses. Passo tries cheaper techniques first,
 * so each step is credited to the lowest level able to make it.
 */
#include "tests/engine/SolverReferencia.h"

#include <algorithm>
#include <bit>

namespace {

inline int32_t Contar(uint32_t AMascara) { return std::popcount(AMascara); }
inline int32_t MenorValor(uint32_t AMascara) { return std::countr_zero(AMascara); }

// Steps the ascending list c[0..k-1] (a k-subset of 0..n-1) to the next subset in
// lexicographic order; false when c was the last one.
bool ProximaCombinacao(int32_t* c, int32_t k, int32_t n) {
  // For k = 2, n = 4 the subsets run {0,1}, {0,2}, {0,3}, {1,2}, {1,3}, {2,3}. From {1,3}, c[1] =
  // 3 is already at its highest, so c[0] rises to 2 and c[1] resets to 3. From {2,3} no entry can
  // rise, and false is returned.
  int32_t i = k - 1;
  while (i >= 0 && c[i] == n - k + i) --i;
  if (i < 0) return false;
  ++c[i];
  for (int32_t j = i; j <= k - 2; ++j) c[j + 1] = c[j] + 1;
  return true;
}

}  // namespace

TSolverReferencia::TSolverReferencia(const TSudokuModelo& AModelo)
    : FModelo(AModelo),
      FCasas(AModelo.Casas()),
      FCasasDe(AModelo.CasasDe()),
      FPares(AModelo.Pares()),
      FLinhasGrelha(AModelo.LinhasGrelha()),
      FColunasGrelha(AModelo.ColunasGrelha()),
      FN(AModelo.N()),
      FNumCelulas(AModelo.NumCelulas()),
      FTodos(AModelo.Todos()) {
  std::fill(std::begin(FVal), std::end(FVal), 0);
  std::fill(std::begin(FCand), std::end(FCand), 0);
}

int32_t TSolverReferencia::Valor(int32_t ACelula) const {
  if (ACelula < 0 || ACelula >= FNumCelulas) return 0;
  return FVal[ACelula];
}

TSudokuMedida TSolverReferencia::Resolver(const std::vector<uint8_t>& APistas, int32_t ANivelMax) {
  // Too few clues leave an empty state, with every cell counted as missing, and return an empty
  // measure.
  if (static_cast<int64_t>(APistas.size()) < FNumCelulas) {
    std::fill(FVal, FVal + FNumCelulas, 0);
    std::fill(FCand, FCand + FNumCelulas, 0);
    FFalta = FNumCelulas;
    return {};
  }
  return Resolver(APistas.data(), ANivelMax);
}

TSudokuMedida TSolverReferencia::Resolver(const uint8_t* APistas, int32_t ANivelMax) {
  TSudokuMedida r;
  if (!Preparar(APistas)) return r;
  while (FFalta > 0) {
    // A cell with neither a value nor a candidate ends the loop. A level of 0 means no enabled
    // technique made progress, so the grid stays unsolved.
    if (TemContradicao()) break;
    const int32_t nivel = Passo(ANivelMax);
    if (nivel == 0) break;
    ++r.Usos[nivel];
    r.NivelMax = std::max(r.NivelMax, nivel);
  }
  r.Resolvido = FFalta == 0;
  return r;
}

// Loads the clues and removes each clue's value from its peers. False for a clue out
// of range or two equal clues that see each other: such a grid is not solved.
bool TSolverReferencia::Preparar(const uint8_t* APistas) {
  FFalta = 0;
  bool valida = true;
  for (int32_t i = 0; i < FNumCelulas; ++i) {
    const uint8_t v = APistas[i];
    // Once one clue exceeds FN, valida stays false and the whole state is cleared below.
    if (v > FN) valida = false;
    FVal[i] = valida ? v : 0;
    FCand[i] = v == 0 ? FTodos : 0;
    if (v == 0) ++FFalta;
  }
  if (!valida) {
    std::fill(FVal, FVal + FNumCelulas, 0);
    std::fill(FCand, FCand + FNumCelulas, 0);
    FFalta = FNumCelulas;
    return false;
  }
  // Removes each clue's value from its peers. An equal value already in a peer marks the grid
  // invalid, though the removals still run to the end.
  for (int32_t i = 0; i < FNumCelulas; ++i) {
    const int32_t v = FVal[i];
    if (v == 0) continue;
    const uint32_t bit = 1u << v;
    for (int32_t q : FPares[i]) {
      if (FVal[q] == v) valida = false;
      FCand[q] &= ~bit;
    }
  }
  return valida;
}

bool TSolverReferencia::TemContradicao() const {
  for (int32_t i = 0; i < FNumCelulas; ++i)
    if (FVal[i] == 0 && FCand[i] == 0) return true;
  return false;
}

void TSolverReferencia::Colocar(int32_t ACelula, int32_t AValor) {
  FVal[ACelula] = static_cast<uint8_t>(AValor);
  FCand[ACelula] = 0;
  --FFalta;
  const uint32_t bit = ~(1u << AValor);
  for (int32_t q : FPares[ACelula]) FCand[q] &= bit;
}

int32_t TSolverReferencia::Passo(int32_t ANivelMax) {
  // Levels are tried strictly in order and only up to ANivelMax. With ANivelMax 2, a grid where
  // only a three-cell subset would progress stops with level 0.
  if (AplicarSimples()) return 1;
  if (ANivelMax >= 2) {
    if (AplicarInterseccao() || AplicarSubconjunto(2)) return 2;
  }
  if (ANivelMax >= 3) {
    if (AplicarSubconjunto(3) || AplicarSubconjunto(4) || AplicarPeixe(2)) return 3;
  }
  if (ANivelMax >= 4) {
    if (AplicarPeixe(3) || AplicarAsaXY()) return 4;
  }
  return 0;
}

bool TSolverReferencia::AplicarSimples() {
  // Naked singles: one sweep is one step; placements earlier in the sweep count.
  bool colocou = false;
  for (int32_t i = 0; i < FNumCelulas; ++i) {
    const uint32_t m = FCand[i];
    // m & (m - 1) clears the lowest bit, so it is zero only for a one-value mask. Colocar updates
    // peers at once, so a later cell in the same sweep sees the reduced mask.
    if (FVal[i] == 0 && m != 0 && (m & (m - 1)) == 0) {
      Colocar(i, MenorValor(m));
      colocou = true;
    }
  }
  if (colocou) return true;

  // One hidden single: values seen exactly once in a house.
  for (const auto& casa : FCasas) {
    // repetidos gathers values met in a second cell. Candidates {1,2}, {2,3}, {2} give vistos
    // {1,2,3}, repetidos {2} and unicos {1,3}. Filled cells have no candidates and add nothing.
    uint32_t vistos = 0, repetidos = 0;
    for (int32_t c : casa) {
      repetidos |= vistos & FCand[c];
      vistos |= FCand[c];
    }
    const uint32_t unicos = vistos & ~repetidos;
    if (unicos == 0) continue;
    for (int32_t c : casa) {
      const uint32_t m = FCand[c] & unicos;
      if (m != 0) {
        Colocar(c, MenorValor(m));
        return true;
      }
    }
  }
  return false;
}

bool TSolverReferencia::AplicarInterseccao() {
  const int32_t numCasas = static_cast<int32_t>(FCasas.size());
  for (int32_t h = 0; h < numCasas; ++h) {
    const auto& casa = FCasas[h];
    for (int32_t v = 1; v <= FN; ++v) {
      const uint32_t bit = 1u << v;
      int32_t q[16];
      int32_t nq = 0;
      for (int32_t c : casa)
        if (FCand[c] & bit) q[nq++] = c;
      if (nq < 2) continue;
      // Any other house holding all these cells must contain q[0], so only its houses are tried.
      // Since each house takes its turn as h, confinement is found in either direction between two
      // overlapping houses.
      for (int32_t h2 : FCasasDe[q[0]]) {
        if (h2 == h) continue;
        bool todas = true;
        for (int32_t i = 1; i < nq && todas; ++i) todas = FModelo.CelulaEmCasa(q[i], h2);
        if (!todas) continue;
        bool removeu = false;
        for (int32_t c : FCasas[h2])
          if ((FCand[c] & bit) && !FModelo.CelulaEmCasa(c, h)) {
            FCand[c] &= ~bit;
            removeu = true;
          }
        if (removeu) return true;
      }
    }
  }
  return false;
}

bool TSolverReferencia::AplicarSubconjunto(int32_t AK) {
  for (const auto& casa : FCasas) {
    int32_t e[16];
    int32_t m = 0;
    for (int32_t c : casa)
      if (FCand[c] != 0) e[m++] = c;
    // e lists the unsolved cells; with no more than AK of them, a subset of size AK covers them
    // all and has nothing to remove.
    if (m <= AK) continue;

    // Naked subset: k cells whose candidates together are k values.
    int32_t s[16];
    int32_t ns = 0;
    for (int32_t p = 0; p < m; ++p)
      if (Contar(FCand[e[p]]) <= AK) s[ns++] = p;
    if (ns >= AK) {
      int32_t c[4];
      for (int32_t i = 0; i < AK; ++i) c[i] = i;
      do {
        uint32_t uniao = 0, escolhidas = 0;
        for (int32_t i = 0; i < AK; ++i) {
          uniao |= FCand[e[s[c[i]]]];
          escolhidas |= 1u << s[c[i]];
        }
        // A continue inside the do-while jumps to its condition, so the next combination is still
        // taken.
        if (Contar(uniao) != AK) continue;
        bool removeu = false;
        for (int32_t p = 0; p < m; ++p)
          if (!(escolhidas & (1u << p)) && (FCand[e[p]] & uniao)) {
            FCand[e[p]] &= ~uniao;
            removeu = true;
          }
        if (removeu) return true;
      } while (ProximaCombinacao(c, AK, ns));
    }

    // Hidden subset: k values confined to k cells.
    int32_t dv[16];
    uint32_t dp[16];
    int32_t nd = 0;
    for (int32_t v = 1; v <= FN; ++v) {
      uint32_t pos = 0;
      for (int32_t p = 0; p < m; ++p)
        if (FCand[e[p]] & (1u << v)) pos |= 1u << p;
      const int32_t n = Contar(pos);
      // Values with one place are hidden singles for level 1, and values with more than AK places
      // cannot belong to an AK-subset.
      if (n >= 2 && n <= AK) {
        dv[nd] = v;
        dp[nd] = pos;
        ++nd;
      }
    }
    if (nd >= AK) {
      int32_t c[4];
      for (int32_t i = 0; i < AK; ++i) c[i] = i;
      do {
        uint32_t uniao = 0, valores = 0;
        for (int32_t i = 0; i < AK; ++i) {
          uniao |= dp[c[i]];
          valores |= 1u << dv[c[i]];
        }
        // For AK = 2, values 4 and 7 both confined to e[1] and e[3] give a uniao of two positions,
        // and those two cells keep only 4 and 7.
        if (Contar(uniao) != AK) continue;
        bool removeu = false;
        for (int32_t p = 0; p < m; ++p)
          if ((uniao & (1u << p)) && (FCand[e[p]] & ~valores)) {
            FCand[e[p]] &= valores;
            removeu = true;
          }
        if (removeu) return true;
      } while (ProximaCombinacao(c, AK, nd));
    }
  }
  return false;
}

bool TSolverReferencia::AplicarPeixe(int32_t AK) {
  const int32_t numGrelhas = FModelo.NumGrelhas();
  for (int32_t g = 0; g < numGrelhas; ++g) {
    for (int32_t orientacao = 0; orientacao < 2; ++orientacao) {
      const auto& base = orientacao == 0 ? FLinhasGrelha[g] : FColunasGrelha[g];
      const auto& cobertura = orientacao == 0 ? FColunasGrelha[g] : FLinhasGrelha[g];
      for (int32_t v = 1; v <= FN; ++v) {
        const uint32_t bit = 1u << v;
        int32_t li[16];
        uint32_t lp[16];
        int32_t nl = 0;
        for (int32_t i = 0; i < FN; ++i) {
          const auto& linha = FCasas[base[i]];
          uint32_t pos = 0;
          for (int32_t p = 0; p < FN; ++p)
            if (FCand[linha[p]] & bit) pos |= 1u << p;
          const int32_t n = Contar(pos);
          if (n >= 2 && n <= AK) {
            li[nl] = i;
            lp[nl] = pos;
            ++nl;
          }
        }
        if (nl < AK) continue;
        int32_t c[4];
        for (int32_t i = 0; i < AK; ++i) c[i] = i;
        do {
          uint32_t uniao = 0, linhas = 0;
          for (int32_t i = 0; i < AK; ++i) {
            uniao |= lp[c[i]];
            linhas |= 1u << li[c[i]];
          }
          if (Contar(uniao) != AK) continue;
          bool removeu = false;
          for (int32_t p = 0; p < FN; ++p) {
            if (!(uniao & (1u << p))) continue;
            // Bit p of a base line is taken to mean cover line p, and the r-th cell of a cover
            // line to lie on base line r. The rows and columns of each grid must therefore be
            // listed in matching order.
            const auto& linhaCobertura = FCasas[cobertura[p]];
            for (int32_t r = 0; r < FN; ++r) {
              const int32_t cel = linhaCobertura[r];
              if (!(linhas & (1u << r)) && (FCand[cel] & bit)) {
                FCand[cel] &= ~bit;
                removeu = true;
              }
            }
          }
          if (removeu) return true;
        } while (ProximaCombinacao(c, AK, nl));
      }
    }
  }
  return false;
}

bool TSolverReferencia::AplicarAsaXY() {
  for (int32_t p = 0; p < FNumCelulas; ++p) {
    const uint32_t mp = FCand[p];
    if (Contar(mp) != 2) continue;
    int32_t w[40];
    int32_t nw = 0;
    for (int32_t q : FPares[p]) {
      const uint32_t mq = FCand[q];
      if (Contar(mq) == 2 && mq != mp && (mq & mp)) w[nw++] = q;
    }
    for (int32_t ia = 0; ia < nw; ++ia) {
      const int32_t a = w[ia];
      const uint32_t ma = FCand[a];
      for (int32_t ib = ia + 1; ib < nw; ++ib) {
        const int32_t b = w[ib];
        const uint32_t mb = FCand[b];
        const uint32_t z = ma & mb & ~mp;
        // Pivot {1,2} with wings {1,3} and {2,3} passes: z is {3}, the wings together hold both
        // pivot values, and each shares a different one with the pivot. Every cell seeing both
        // wings, found among a's peers that SaoPares with b, then loses 3.
        if (Contar(z) != 1 || ((ma | mb) & mp) != mp || (ma & mp) == (mb & mp)) continue;
        bool removeu = false;
        for (int32_t x : FPares[a])
          if (x != p && FModelo.SaoPares(x, b) && (FCand[x] & z)) {
            FCand[x] &= ~z;
            removeu = true;
          }
        if (removeu) return true;
      }
    }
  }
  return false;
}
