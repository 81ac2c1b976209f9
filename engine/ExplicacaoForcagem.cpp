// The explainer's level 6: forcing chains. Each assumption is followed by singles (the
// static chains), by singles and the level 2 techniques (dynamic chains), or by singles with
// assumptions nested inside (nested chains). A nested chain at full depth examines every
// completion, so on a puzzle with one solution it always removes some candidate: the loop
// never stalls.
#include <algorithm>
#include <bit>

#include "engine/SudokuExplicador.h"

namespace {

// Longer chains score higher: one tenth per doubling of the deductions they take.
int32_t Alongar(int32_t ABase, int32_t APassos, int32_t ATeto) {
  // The bonus is bit_width of the step count minus two, never negative. Up to 3 steps add nothing,
  // 4 to 7 add 1, and 8 to 15 add 2. For example, base 80 with 10 steps gives bit_width 4, so the
  // result is 82 unless ATeto is lower.
  const int32_t extra =
      std::max(0, static_cast<int32_t>(std::bit_width(static_cast<uint32_t>(APassos))) - 2);
  return std::min(ATeto, ABase + extra);
}

}  // namespace

// A state is sized for the largest kind: copy only this kind's cells.
void TSudokuExplicador::CopiarEstado(const TGrelhaCandidatos& ADe, TGrelhaCandidatos& APara) const {
  // Entries past FNumCelulas in APara keep whatever they held before; every reader here stops at
  // FNumCelulas.
  std::copy(ADe.Val, ADe.Val + FNumCelulas, APara.Val);
  std::copy(ADe.Cand, ADe.Cand + FNumCelulas, APara.Cand);
  APara.Falta = ADe.Falta;
  APara.Contradicao = ADe.Contradicao;
}

TGrelhaCandidatos& TSudokuExplicador::Empilhar() {
  // The stack is allocated on first use and then reused. Each nested assumption takes the next
  // entry, and its caller releases it by decrementing FPilhaTopo once Propagar returns.
  if (!FPilha) FPilha = std::make_unique<TGrelhaCandidatos[]>(static_cast<size_t>(FNumCelulas) + 2);
  return FPilha[FPilhaTopo++];
}

bool TSudokuExplicador::PropagarSingles(TGrelhaCandidatos& G, int32_t& APassos) const {
  // Passes repeat until one places nothing or a contradiction appears; the contradiction flag is
  // what the function returns.
  for (bool mudou = true; mudou && !G.Contradicao;) {
    mudou = false;
    for (int32_t c = 0; c < FNumCelulas && !G.Contradicao; ++c) {
      const uint32_t m = G.Cand[c];
      // A nonzero power of two is a cell left with one candidate; its bit index is the value,
      // since value v is bit v.
      if (m != 0 && (m & (m - 1)) == 0) {
        Colocar(G, c, std::countr_zero(m));
        ++APassos;
        mudou = true;
      }
    }
    for (int32_t h = 0; h < FNumCasas && !G.Contradicao; ++h) {
      const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
      // repetidos collects values that are candidates in two or more cells of the house; colocados
      // collects values already placed there.
      uint32_t vistos = 0, repetidos = 0, colocados = 0;
      for (int32_t p = 0; p < FN; ++p) {
        const uint32_t m = G.Cand[cel[p]];
        repetidos |= vistos & m;
        vistos |= m;
        colocados |= 1u << G.Val[cel[p]];
      }
      // A value of FTodos that is neither a candidate nor placed anywhere in the house can no
      // longer be filled.
      if (((vistos | colocados) & FTodos) != FTodos) {
        G.Contradicao = true;
        break;
      }
      // These are values with exactly one candidate cell. For example, vistos 0b1110 and repetidos
      // 0b0110 leave 0b1000, so value 3 is a hidden single.
      const uint32_t unicos = vistos & ~repetidos;
      if (unicos == 0) continue;
      for (int32_t p = 0; p < FN && !G.Contradicao; ++p) {
        // Candidates are reread here because a Colocar earlier in this loop may have removed some.
        const uint32_t m = G.Cand[cel[p]] & unicos;
        if (m == 0) continue;
        if (m & (m - 1)) {
          G.Contradicao = true;  // one cell would need two values
          break;
        }
        Colocar(G, cel[p], std::countr_zero(m));
        ++APassos;
        mudou = true;
      }
    }
  }
  return G.Contradicao;
}

bool TSudokuExplicador::Propagar(TGrelhaCandidatos& G, bool ABasicas, int32_t AProfundidade,
                                 int32_t& APassos) {
  for (;;) {
    if (PropagarSingles(G, APassos)) return true;
    // A grid with no cells left to fill has nothing more to propagate and has not failed.
    if (G.Falta == 0) return false;
    // The level 2 techniques run only after the singles are exhausted. Each step they apply
    // restarts the loop, so the singles run again first.
    if (ABasicas && Nivel(G, 2, FInterno)) {
      Aplicar(FInterno, G);
      ++APassos;
      continue;
    }
    // Depth 0 stops here; static and dynamic branches never nest further.
    if (AProfundidade == 0) return false;
    bool removeu = false;
    for (int32_t c = 0; c < FNumCelulas && !removeu; ++c) {
      for (uint32_t r = G.Cand[c]; r != 0 && !removeu; r &= r - 1) {
        const int32_t v = std::countr_zero(r);
        TGrelhaCandidatos& h = Empilhar();
        CopiarEstado(G, h);
        Colocar(h, c, v);
        int32_t passos = 0;
        // The nested branch has one less depth. Its steps are counted separately so they are added
        // to APassos only when it fails.
        const bool falha = Propagar(h, ABasicas, AProfundidade - 1, passos);
        // The entry is popped before acting on the result; h is not used after this.
        --FPilhaTopo;
        if (falha) {
          G.Cand[c] &= ~(1u << v);
          // An emptied cell sets the flag, and the next PropagarSingles call returns it, so
          // Propagar reports failure.
          if (G.Cand[c] == 0) G.Contradicao = true;
          APassos += passos + 1;
          removeu = true;
        }
      }
    }
    // One elimination restarts the whole loop, because it may enable new singles; the loop only
    // ends when no assumption fails.
    if (!removeu) return false;
  }
}

bool TSudokuExplicador::Forcagem(const TGrelhaCandidatos& G, bool ABasicas, TTecnica AContradicao,
                                 TTecnica ACelula, TTecnica ACasa, TPassoTrabalho& P) {
  // Every assumption once, kept for the three kinds of chain.
  size_t suposicoes = 0;
  // There is one branch per candidate of every cell. FRamos only grows, so its storage is reused
  // by later calls.
  for (int32_t c = 0; c < FNumCelulas; ++c) suposicoes += std::popcount(G.Cand[c]);
  if (FRamos.size() < suposicoes) {
    FRamos.resize(suposicoes);
    FRamoPassos.resize(suposicoes);
  }
  int32_t n = 0;
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    for (uint32_t r = G.Cand[c]; r != 0; r &= r - 1) {
      const int32_t v = std::countr_zero(r);
      TGrelhaCandidatos& h = FRamos[n];
      CopiarEstado(G, h);
      Colocar(h, c, v);
      FRamoPassos[n] = 0;
      // The failure result is read later from each branch's Contradicao flag, not from this return
      // value.
      Propagar(h, ABasicas, 0, FRamoPassos[n]);
      // A stride of 17 indexes values 1 to 16 by cell.
      FRamoDe[c * 17 + v] = n++;
    }
  }
  // A sentinel far above any score. Each candidate step must score strictly below the best so far,
  // so on ties the earlier one is kept.
  int32_t melhor = 1 << 30;
  // Dynamic chains share one cap of 95; the static kinds are capped lower, and differently for
  // each kind.
  const int32_t tetoContradicao = ABasicas ? 95 : 85;
  const int32_t tetoCelula = ABasicas ? 95 : 88;
  const int32_t tetoCasa = ABasicas ? 95 : 90;

  // Contradiction: an assumption that breaks the grid is false.
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    for (uint32_t r = G.Cand[c]; r != 0; r &= r - 1) {
      const int32_t v = std::countr_zero(r);
      const int32_t i = FRamoDe[c * 17 + v];
      if (!FRamos[i].Contradicao) continue;
      const int32_t pontos =
          Alongar(InfoTecnica(AContradicao).Pontos, FRamoPassos[i], tetoContradicao);
      if (pontos >= melhor) continue;
      melhor = pontos;
      P.Limpar(AContradicao, pontos);
      P.Valores = 1u << v;
      P.Efeitos.push_back({c, v, false});
      P.Celulas.push_back(c);
    }
  }

  // What every surviving branch of a set of assumptions agrees on holds: the set is a
  // cell's candidates, or a value's places in a house.
  TGrelhaCandidatos uniao;
  // A candidate missing from the union of the surviving branches is false in every one of them; a
  // cell whose placed value agrees across all of them gets that value.
  const auto concluir = [&](const int32_t* ARamos, int32_t ANum, TTecnica ATecnica, int32_t ABase,
                            int32_t ATeto, int32_t ACasa, const int32_t* ACelulas,
                            uint32_t AValores) {
    int32_t vivos = 0, passos = 0;
    for (int32_t k = 0; k < ANum; ++k) {
      const TGrelhaCandidatos& b = FRamos[ARamos[k]];
      if (b.Contradicao) continue;
      if (vivos == 0) {
        std::copy(b.Cand, b.Cand + FNumCelulas, uniao.Cand);
        std::copy(b.Val, b.Val + FNumCelulas, uniao.Val);
        // The placed value is folded into Cand, so a placement counts as that value being kept
        // when compared against G.Cand.
        for (int32_t x = 0; x < FNumCelulas; ++x) uniao.Cand[x] |= 1u << uniao.Val[x];
      } else {
        for (int32_t x = 0; x < FNumCelulas; ++x) {
          uniao.Cand[x] |= b.Cand[x] | (1u << b.Val[x]);
          // Val survives only where every branch placed the same value; otherwise it is reset to
          // 0, and the cell yields eliminations only.
          if (uniao.Val[x] != b.Val[x]) uniao.Val[x] = 0;
        }
      }
      ++vivos;
      // The score follows the longest surviving branch.
      passos = std::max(passos, FRamoPassos[ARamos[k]]);
    }
    // At least two surviving branches are required before anything is concluded.
    if (vivos < 2) return;
    const int32_t pontos = Alongar(ABase, passos, ATeto);
    if (pontos >= melhor) return;
    bool algum = false;
    for (int32_t x = 0; x < FNumCelulas && !algum; ++x)
      algum = G.Val[x] == 0 && (G.Cand[x] & ~uniao.Cand[x]) != 0;
    if (!algum) return;
    melhor = pontos;
    P.Limpar(ATecnica, pontos);
    P.Valores = AValores;
    for (int32_t x = 0; x < FNumCelulas; ++x) {
      if (G.Val[x] != 0 || (G.Cand[x] & ~uniao.Cand[x]) == 0) continue;
      if (uniao.Val[x] != 0) {
        P.Efeitos.push_back({x, uniao.Val[x], true});
      } else {
        for (uint32_t r = G.Cand[x] & ~uniao.Cand[x]; r != 0; r &= r - 1)
          P.Efeitos.push_back({x, std::countr_zero(r), false});
      }
    }
    for (int32_t k = 0; k < ANum; ++k) P.Celulas.push_back(ACelulas[k]);
    if (ACasa >= 0) P.Casas.push_back(ACasa);
  };

  int32_t ramos[16], celulas[16];
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    // Cells with one candidate or none give no choice to branch on.
    if (ContarBits(G.Cand[c]) < 2) continue;
    int32_t k = 0;
    for (uint32_t r = G.Cand[c]; r != 0; r &= r - 1) {
      ramos[k] = FRamoDe[c * 17 + std::countr_zero(r)];
      celulas[k++] = c;
    }
    concluir(ramos, k, ACelula, InfoTecnica(ACelula).Pontos, tetoCelula, -1, celulas, G.Cand[c]);
  }
  for (int32_t h = 0; h < FNumCasas; ++h) {
    const int32_t* cel = &FCasaCelulas[static_cast<size_t>(h) * FN];
    for (int32_t v = 1; v <= FN; ++v) {
      int32_t k = 0;
      for (int32_t p = 0; p < FN; ++p) {
        if (!(G.Cand[cel[p]] & (1u << v))) continue;
        ramos[k] = FRamoDe[cel[p] * 17 + v];
        celulas[k++] = cel[p];
      }
      if (k >= 2)
        concluir(ramos, k, ACasa, InfoTecnica(ACasa).Pontos, tetoCasa, h, celulas, 1u << v);
    }
  }
  return melhor < (1 << 30);
}

// An assumption whose consequences, with assumptions nested AProfundidade deep, break the
// grid. The shallowest depth that finds one is used.
bool TSudokuExplicador::Aninhada(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  // Depth grows from 1 to Falta + 1, so the first failure found is at the shallowest depth.
  for (int32_t d = 1; d <= G.Falta + 1; ++d) {
    for (int32_t c = 0; c < FNumCelulas; ++c) {
      for (uint32_t r = G.Cand[c]; r != 0; r &= r - 1) {
        const int32_t v = std::countr_zero(r);
        if (FSolucaoConhecida != nullptr && !EFalso(c, v)) continue;  // true: never breaks
        TGrelhaCandidatos& h = Empilhar();
        CopiarEstado(G, h);
        Colocar(h, c, v);
        int32_t passos = 0;
        // Nested chains use singles only; the level 2 techniques are left out.
        const bool falha = Propagar(h, false, d, passos);
        --FPilhaTopo;
        if (!falha) continue;
        // The score adds 5 per depth beyond the first, capped at 120. For example, d = 3 adds 10.
        const int32_t pontos =
            std::min(120, InfoTecnica(TTecnica::CadeiaAninhada).Pontos + 5 * (d - 1));
        P.Limpar(TTecnica::CadeiaAninhada, pontos);
        P.Valores = 1u << v;
        P.Efeitos.push_back({c, v, false});
        P.Celulas.push_back(c);
        // The first failing assumption is returned at once, without comparing scores.
        return true;
      }
    }
  }
  return false;
}

bool TSudokuExplicador::Nivel6(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  using enum TTecnica;
  // The short-circuit order tries static chains first, then dynamic ones, and nested chains only
  // if both find nothing.
  return Forcagem(G, false, CadeiaForcagemContradicao, CadeiaForcagemCelula, CadeiaForcagemCasa,
                  P) ||
         Forcagem(G, true, CadeiaDinamica, CadeiaDinamica, CadeiaDinamica, P) || Aninhada(G, P);
}
