/*
 * Explains a puzzle as a list of steps. Explicar first makes sure the clues have exactly one
 * solution, either given by the caller or counted up to two. It then loads the clues into a
 * candidate grid and keeps asking ProximoPasso for the easiest step it can find. Each step's
 * effects, cells and houses are appended to the explanation's flat lists, and the step records
 * where its slice begins and ends. Aplicar and Colocar then keep the grid's values, candidates,
 * Falta and Contradicao in step. The constructor flattens the model into index arrays and bit sets
 * and reserves the step, explanation and graph buffers once, up front.
 */
#include "engine/SudokuExplicador.h"

#include <algorithm>
#include <bit>
#include <cassert>

#include "engine/ListasAchatadas.h"
#include "engine/SudokuTabuleiro9.h"

// Puts the step back to a technique and score with no values, effects, cells or houses, so that
// one work step can be filled again for each search.
void TPassoTrabalho::Limpar(TTecnica ATecnica, int32_t APontos) {
  Tecnica = ATecnica;
  Pontos = APontos;
  Valores = 0;
  Efeitos.clear();
  Celulas.clear();
  Casas.clear();
}

TSudokuExplicador::TSudokuExplicador(const TSudokuModelo& AModelo)
    : FModelo(AModelo),
      FN(AModelo.N()),
      FNumCelulas(AModelo.NumCelulas()),
      FNumCasas(static_cast<int32_t>(AModelo.Casas().size())),
      FTodos(AModelo.Todos()),
      FVizinhas(AModelo),
      FContador(AModelo) {
  // Values are bits 1..16 of a uint32_t, and value 0 marks an empty cell, so no more than 16
  // values fit.
  assert(FNumCelulas <= MaxCelulas && FN <= 16);
  const auto& casas = AModelo.Casas();
  for (const auto& casa : casas) FCasaCelulas.insert(FCasaCelulas.end(), casa.begin(), casa.end());
  // Every house starts as type 2. A grid's rows become 0 and its columns 1; any house that is
  // neither stays 2.
  FTipoCasa.assign(FNumCasas, 2);
  for (int32_t g = 0; g < AModelo.NumGrelhas(); ++g) {
    for (int32_t h : AModelo.LinhasGrelha()[g]) FTipoCasa[h] = 0;
    for (int32_t h : AModelo.ColunasGrelha()[g]) FTipoCasa[h] = 1;
    FLinhas.insert(FLinhas.end(), AModelo.LinhasGrelha()[g].begin(),
                   AModelo.LinhasGrelha()[g].end());
    FColunas.insert(FColunas.end(), AModelo.ColunasGrelha()[g].begin(),
                    AModelo.ColunasGrelha()[g].end());
  }
  AchatarListas(AModelo.CasasDe(), FCasasDeInicio, FCasasDeLista);
  AchatarListas(AModelo.Pares(), FParesInicio, FParesLista);

  FCaixaDe.assign(FNumCelulas, -1);
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    // FCaixaDe keeps the last type-2 house found for the cell. FUmaCaixa can only turn false, and
    // does so as soon as some cell lies in more than one type-2 house.
    int32_t caixas = 0;
    for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k)
      if (FTipoCasa[FCasasDeLista[k]] == 2) {
        FCaixaDe[c] = FCasasDeLista[k];
        ++caixas;
      }
    FUmaCaixa = FUmaCaixa && caixas <= 1;
  }
  const int32_t lado = AModelo.Lado();
  FIndice.resize(static_cast<size_t>(lado) * lado);
  for (int32_t r = 0; r < lado; ++r)
    for (int32_t c = 0; c < lado; ++c)
      FIndice[static_cast<size_t>(r) * lado + c] = AModelo.IndiceDe(r, c);
  // 17 entries per house, one per value 0..16, filled by PrepararLugares.
  FLugares.assign(static_cast<size_t>(FNumCasas) * 17, 0);
  // Per cell its houses, per type its houses, as bits.
  FPalavrasCasas = (FNumCasas + 63) / 64;
  FCasasDaCelula.assign(static_cast<size_t>(FNumCelulas) * FPalavrasCasas, 0);
  for (int32_t c = 0; c < FNumCelulas; ++c)
    for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k)
      FCasasDaCelula[static_cast<size_t>(c) * FPalavrasCasas + FCasasDeLista[k] / 64] |=
          1ull << (FCasasDeLista[k] % 64);
  FCasasDoTipo.assign(static_cast<size_t>(3) * FPalavrasCasas, 0);
  for (int32_t h = 0; h < FNumCasas; ++h)
    FCasasDoTipo[static_cast<size_t>(FTipoCasa[h]) * FPalavrasCasas + h / 64] |= 1ull << (h % 64);
  // The finned fish's bands: only the cells and boxes decide them.
  FBandasPeixe.assign(static_cast<size_t>(FModelo.NumGrelhas()) * 2, TBandasPeixe{});
  for (int32_t g = 0; g < FModelo.NumGrelhas(); ++g)
    for (int32_t orientacao = 0; orientacao < 2; ++orientacao) {
      // For each grid and orientation, MesmaCaixaPos[p] has bit q when positions p and q of the
      // first line share a box. MesmaCaixaLinha[p] has bit q when lines p and q start in the same
      // box.
      const int32_t* base = &(orientacao == 0 ? FLinhas : FColunas)[static_cast<size_t>(g) * FN];
      TBandasPeixe& bp = FBandasPeixe[static_cast<size_t>(g) * 2 + orientacao];
      const int32_t* linha0 = &FCasaCelulas[static_cast<size_t>(base[0]) * FN];
      for (int32_t p = 0; p < FN; ++p)
        for (int32_t q = 0; q < FN; ++q) {
          if (FCaixaDe[linha0[p]] == FCaixaDe[linha0[q]]) bp.MesmaCaixaPos[p] |= 1u << q;
          if (FCaixaDe[FCasaCelulas[static_cast<size_t>(base[p]) * FN]] ==
              FCaixaDe[FCasaCelulas[static_cast<size_t>(base[q]) * FN]])
            bp.MesmaCaixaLinha[p] |= 1u << q;
        }
      // Splits the positions greedily: the lowest remaining position takes all its box mates as
      // one band, which are then removed. On 9 x 9 this gives three bands, 0x7, 0x38 and 0x1C0, so
      // NB ends at 3.
      for (uint32_t resto = (1u << FN) - 1; resto != 0; resto &= ~bp.Bandas[bp.NB++])
        bp.Bandas[bp.NB] = bp.MesmaCaixaPos[std::countr_zero(resto)];
    }
  FElos.reserve(static_cast<size_t>(FNumCasas) * 17);
  // Room for every pair of rows times every pair of columns; for example, with side 9 this is 36 *
  // 36 = 1296.
  FRetangulos.reserve(static_cast<size_t>(lado) * (lado - 1) / 2 * lado * (lado - 1) / 2);
  FPalavras = (FNumCelulas + 63) / 64;
  // FVe is each cell's peers as a bit set of FPalavras words.
  FVe.assign(static_cast<size_t>(FNumCelulas) * FPalavras, 0);
  for (int32_t c = 0; c < FNumCelulas; ++c)
    for (int32_t k = FParesInicio[c]; k < FParesInicio[c + 1]; ++k)
      FVe[static_cast<size_t>(c) * FPalavras + FParesLista[k] / 64] |= 1ull
                                                                       << (FParesLista[k] % 64);

  // Room for the largest step and the longest explanation, taken once.
  for (TPassoTrabalho* p : {&FPasso, &FInterno}) {
    p->Efeitos.reserve(static_cast<size_t>(FNumCelulas) * FN);
    p->Celulas.reserve(static_cast<size_t>(FNumCelulas));
    p->Casas.reserve(static_cast<size_t>(FNumCasas));
  }
  FExplicacao.Passos.reserve(static_cast<size_t>(FNumCelulas) * 4);
  FExplicacao.Efeitos.reserve(static_cast<size_t>(FNumCelulas) * FN * 2);
  FExplicacao.Celulas.reserve(static_cast<size_t>(FNumCelulas) * 16);
  FExplicacao.Casas.reserve(static_cast<size_t>(FNumCelulas) * 4);
  FAls.reserve(static_cast<size_t>(FNumCasas) * 2600);
  FAlsCand.reserve(FAls.capacity());
  FGrupos.reserve(static_cast<size_t>(FNumCasas) * FN * 16);
  FGruposDoValor.reserve(FGrupos.capacity());
  // One graph node per cell and value (17 per cell) plus one per group. The distance, parent and
  // queue arrays hold twice that count.
  const size_t nos = static_cast<size_t>(FNumCelulas) * 17 + FGrupos.capacity();
  FEstadosNo = nos * 2;
  FDistNo = std::make_unique_for_overwrite<int32_t[]>(FEstadosNo);
  FPaiNo = std::make_unique_for_overwrite<int32_t[]>(FEstadosNo);
  FFilaNo = std::make_unique_for_overwrite<int32_t[]>(FEstadosNo);
  FAdjInicio.reserve(nos * 2 + 1);
  FAdj.reserve(nos * 16);
  FRamoDe.assign(static_cast<size_t>(FNumCelulas) * 17, -1);
}

TSudokuExplicador::~TSudokuExplicador() = default;

// Returns false when a value exceeds N or repeats in a house. The & ~1u keeps empty cells (value
// 0) from counting as repeats. An empty cell left with no candidate only sets Contradicao and does
// not fail the load.
bool TSudokuExplicador::Carregar(const uint8_t* APistas, TGrelhaCandidatos& G) const {
  G.Falta = 0;
  G.Contradicao = false;
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    if (APistas[c] > FN) return false;
    G.Val[c] = APistas[c];
    G.Cand[c] = 0;
  }
  for (int32_t h = 0; h < FNumCasas; ++h) {
    uint32_t vistos = 0;
    for (int32_t p = 0; p < FN; ++p) {
      const uint32_t bit = (1u << G.Val[FCasaCelulas[h * FN + p]]) & ~1u;
      if (vistos & bit) return false;
      vistos |= bit;
    }
  }
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    if (G.Val[c] != 0) continue;
    ++G.Falta;
    uint32_t usados = 0;
    for (int32_t k = FParesInicio[c]; k < FParesInicio[c + 1]; ++k)
      usados |= 1u << G.Val[FParesLista[k]];
    G.Cand[c] = FTodos & ~usados;
    if (G.Cand[c] == 0) G.Contradicao = true;
  }
  return true;
}

// Placing a value on a filled cell changes nothing and marks a contradiction if the value differs.
// On an empty cell the value is placed even when it is not a candidate, with a contradiction
// marked. Falta drops only when an empty cell is filled.
void TSudokuExplicador::Colocar(TGrelhaCandidatos& G, int32_t ACelula, int32_t AValor) const {
  if (G.Val[ACelula] != 0) {
    if (G.Val[ACelula] != AValor) G.Contradicao = true;
    return;
  }
  const uint32_t bit = 1u << AValor;
  if (!(G.Cand[ACelula] & bit)) G.Contradicao = true;
  G.Val[ACelula] = static_cast<uint8_t>(AValor);
  G.Cand[ACelula] = 0;
  --G.Falta;
  // Takes the value from each peer's candidates. A contradiction follows when a peer already holds
  // the value or is left with no candidate.
  for (int32_t k = FParesInicio[ACelula]; k < FParesInicio[ACelula + 1]; ++k) {
    const int32_t q = FParesLista[k];
    if (G.Val[q] == AValor) G.Contradicao = true;
    if (G.Cand[q] & bit) {
      G.Cand[q] &= ~bit;
      if (G.Cand[q] == 0) G.Contradicao = true;
    }
  }
}

void TSudokuExplicador::Aplicar(const TPassoTrabalho& APasso, TGrelhaCandidatos& G) const {
  for (const TEfeito& e : APasso.Efeitos) {
    if (e.Coloca) {
      Colocar(G, e.Celula, e.Valor);
    } else if (G.Cand[e.Celula] & (1u << e.Valor)) {
      G.Cand[e.Celula] &= ~(1u << e.Valor);
      if (G.Val[e.Celula] == 0 && G.Cand[e.Celula] == 0) G.Contradicao = true;
    }
  }
}

// A house breaks when a value it still lacks has no place left in it.
bool TSudokuExplicador::CasaFalha(const TGrelhaCandidatos& G, int32_t ACasa) const {
  // Each cell adds its candidates and its own value's bit. If, say, 5 is neither placed nor a
  // candidate anywhere in the house, bit 5 stays missing and the house fails.
  uint32_t cobertos = 0;
  const int32_t* cel = &FCasaCelulas[static_cast<size_t>(ACasa) * FN];
  for (int32_t p = 0; p < FN; ++p) cobertos |= G.Cand[cel[p]] | (1u << G.Val[cel[p]]);
  return (cobertos & FTodos) != FTodos;
}

bool TSudokuExplicador::EFalso(int32_t ACelula, int32_t AValor) const {
  // Always false outside Explicar, because FSolucaoConhecida is set only while one runs.
  return FSolucaoConhecida != nullptr && FSolucaoConhecida[ACelula] != AValor;
}

const TExplicacao& TSudokuExplicador::Explicar(const std::vector<uint8_t>& APistas) {
  // A clue vector shorter than the grid gives an unsolved, empty explanation with zero solutions.
  if (static_cast<int64_t>(APistas.size()) < FNumCelulas) {
    FExplicacao.Resolvido = false;
    FExplicacao.Nivel = 0;
    FExplicacao.Pontos = 0;
    FExplicacao.Passos.clear();
    FExplicacao.Efeitos.clear();
    FExplicacao.Celulas.clear();
    FExplicacao.Casas.clear();
    FSolucao.clear();
    FSolucoes = 0;
    return FExplicacao;
  }
  return Explicar(APistas.data());
}

const TExplicacao& TSudokuExplicador::Explicar(const uint8_t* APistas, int32_t ANivelMax,
                                               const uint8_t* ASolucaoUnica) {
  TExplicacao& e = FExplicacao;
  e.Resolvido = false;
  e.Nivel = 0;
  e.Pontos = 0;
  e.MaisDificil = TTecnica::SingleEscondidoCaixa;
  e.Passos.clear();
  e.Efeitos.clear();
  e.Celulas.clear();
  e.Casas.clear();
  FSolucao.clear();
  // The caller's solution is taken as the only one, and no counting is done.
  if (ASolucaoUnica != nullptr) {
    FSolucoes = 1;
    FSolucao.assign(ASolucaoUnica, ASolucaoUnica + FNumCelulas);
  } else if (FNumCelulas == 81) {
    // The 9 x 9 bit board counts the same completions several times faster.
    TSudokuTabuleiro9 tabuleiro;
    FSolucao.resize(81);
    // Counting stops at 2, which is enough to tell no solution, one, or several. Clues that Montar
    // rejects count as 0.
    FSolucoes = tabuleiro.Montar(APistas) ? tabuleiro.Contar(2, FSolucao.data()) : 0;
    if (FSolucoes != 1) {
      FSolucao.clear();
      return e;
    }
  } else {
    FSolucoes = FContador.Contar(APistas, 2);
    if (FSolucoes != 1) return e;
    FSolucao = FContador.Solucao();
  }
  FSolucaoConhecida = FSolucao.data();

  TGrelhaCandidatos g;
  Carregar(APistas, g);
  FNivelMax = ANivelMax;
  ComecarMemoria(g);
  int32_t nivel = 0;
  // Ends when the grid is full, breaks, or no technique finds a step; only the first of these
  // makes Resolvido true.
  while (g.Falta > 0 && !g.Contradicao) {
    if (!ProximoPasso(g, FPasso)) break;
    const TInfoTecnica& info = InfoTecnica(FPasso.Tecnica);
    // The zeros are the end indices, filled in once this step's effects, cells and houses have
    // been appended.
    TPasso passo{FPasso.Tecnica,
                 FPasso.Pontos,
                 FPasso.Valores,
                 static_cast<int32_t>(e.Efeitos.size()),
                 0,
                 static_cast<int32_t>(e.Celulas.size()),
                 0,
                 static_cast<int32_t>(e.Casas.size()),
                 0};
    e.Efeitos.insert(e.Efeitos.end(), FPasso.Efeitos.begin(), FPasso.Efeitos.end());
    e.Celulas.insert(e.Celulas.end(), FPasso.Celulas.begin(), FPasso.Celulas.end());
    e.Casas.insert(e.Casas.end(), FPasso.Casas.begin(), FPasso.Casas.end());
    passo.FimEfeitos = static_cast<int32_t>(e.Efeitos.size());
    passo.FimCelulas = static_cast<int32_t>(e.Celulas.size());
    passo.FimCasas = static_cast<int32_t>(e.Casas.size());
    e.Passos.push_back(passo);
    nivel = std::max(nivel, info.Nivel);
    // Strict >, so MaisDificil is the technique of the first step that reached the highest score.
    if (FPasso.Pontos > e.Pontos) {
      e.Pontos = FPasso.Pontos;
      e.MaisDificil = FPasso.Tecnica;
    }
    Aplicar(FPasso, g);
    // Runs after Aplicar, so it reports the step against the grid as that step left it, to the
    // state begun by ComecarMemoria.
    MarcarMudancas(g, FPasso);
  }
  // Restored after each call: no known solution, and all six levels allowed.
  FLembrado = nullptr;
  FSolucaoConhecida = nullptr;
  FNivelMax = 6;
  e.Resolvido = g.Falta == 0 && !g.Contradicao;
  // An unsolved puzzle reports level 0 even when some steps were found.
  e.Nivel = e.Resolvido ? nivel : 0;
  return e;
}

// Tries levels from easiest to hardest and stops at the first step found. Singles run before the
// places of values are counted, since they do not need them. FLugaresBasicas points at those
// counts only while levels 2 to 5 run and is null again before level 6. Level 6 runs only when
// FNivelMax allows it.
bool TSudokuExplicador::ProximoPasso(const TGrelhaCandidatos& G, TPassoTrabalho& P) {
  if (Nivel(G, 1, P)) return true;
  // Past the singles every level reads the places of values in houses: counted once.
  PrepararLugares(G);
  FLugaresBasicas = FLugares.data();
  bool achou = false;
  for (int32_t nivel = 2; nivel <= 4 && !achou; ++nivel) achou = Nivel(G, nivel, P);
  achou = achou || Nivel5(G, P);
  FLugaresBasicas = nullptr;
  return achou || (FNivelMax >= 6 && Nivel6(G, P));
}
