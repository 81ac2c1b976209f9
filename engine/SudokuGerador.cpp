#include "engine/SudokuGerador.h"

#include <algorithm>
#include <bit>
#include <chrono>

#include "engine/SudokuEscavacao9.h"

int64_t TSudokuGerador::AgoraMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TSudokuGerador::TSudokuGerador(TSudokuTipo ATipo)
    : FModelo(ATipo),
      FSolver(FModelo),
      FRandom(TSudokuRandom::SementeAleatoria()),
      FEscavacao16(FModelo),
      FEscavacaoSamurai(FModelo),
      FConjuntos(FModelo),
      FPares(FModelo.Pares()),
      FNumCelulas(FModelo.NumCelulas()),
      FN(FModelo.N()),
      FPalavras((FNumCelulas + 63) / 64),
      FParesBits(static_cast<size_t>(FNumCelulas) * kPalavras, 0),
      FRelogio(AgoraMs) {
  std::fill(std::begin(FPVal), std::end(FPVal), 0);
  std::fill(std::begin(FPCand), std::end(FPCand), 0);
  for (int32_t c = 0; c < FNumCelulas; ++c)
    for (int32_t q : FPares[c])
      FParesBits[static_cast<size_t>(c) * kPalavras + (q >> 6)] |= uint64_t{1} << (q & 63);
}

int32_t TSudokuGerador::PisoPistas(int32_t ANivel) const {
  if (ANivel != 1) return 0;
  switch (FModelo.Tipo()) {
    case stNormal: return 32;
    case stHexa: return 118;
    default: return 126;
  }
}

void TSudokuGerador::SetLimites(int32_t AMaxTentativas, int64_t AMaxTempoMs) {
  FMaxTentativas = AMaxTentativas;
  FMaxTempoMs = AMaxTempoMs;
}

bool TSudokuGerador::Gerar(int32_t ANivel, uint64_t ASemente, TSudokuPuzzle& APuzzle) {
  APuzzle = TSudokuPuzzle{};
  APuzzle.Tipo = FModelo.Tipo();
  APuzzle.Semente = ASemente;
  FRandom = TSudokuRandom(ASemente);

  const int64_t inicio = FRelogio();
  int32_t tentativas = 0;
  bool conseguiu = false;
  // Limits are only checked before an attempt: the first always runs (whatever the
  // clock says), a started one finishes.
  while (tentativas < FMaxTentativas && (tentativas == 0 || FRelogio() - inicio < FMaxTempoMs) &&
         !Abandonada()) {
    ++tentativas;
    if (FAoTentar) FAoTentar();
    FTentativa.Numero = tentativas;
    if (!SortearTentativa(FRandom, FTentativa)) continue;
    if (AvaliarTentativa(FTentativa, ANivel, APuzzle)) {
      conseguiu = true;
      break;
    }
  }
  APuzzle.Tentativas = tentativas;
  APuzzle.TempoMs = FRelogio() - inicio;
  return conseguiu;
}

bool TSudokuGerador::SortearTentativa(TSudokuRandom& ARandom, TSudokuTentativa& ATentativa) {
  if (!GerarSolucao(ARandom, ATentativa.Solucao)) return false;
  ATentativa.Ordem.resize(FNumCelulas);
  for (int32_t i = 0; i < FNumCelulas; ++i) ATentativa.Ordem[i] = i;
  ARandom.Baralhar(ATentativa.Ordem);
  return true;
}

bool TSudokuGerador::AvaliarTentativa(const TSudokuTentativa& ATentativa, int32_t ANivel,
                                      TSudokuPuzzle& APuzzle) {
  if (ANivel == TGeradorExtremo::Nivel) {
    if (!FExtremo) FExtremo = std::make_unique<TGeradorExtremo>(FModelo);
    return FExtremo->Avaliar(ATentativa, APuzzle);
  }
  const bool soSingles =
      Escavar(ATentativa.Solucao, ATentativa.Ordem, ANivel, PisoPistas(ANivel), FPuzzle);
  if (Abandonada()) return false;
  // Singles alone solve a puzzle whose every removal they settled, so the solver would rate it
  // 1 (it has an empty cell: the first removal, from the full grid, is always kept).
  if (soSingles && ANivel != 1) return false;
  const TSudokuMedida medida = FSolver.Resolver(FPuzzle, 4);
  if (!medida.Resolvido || medida.NivelMax != ANivel) return false;
  APuzzle.Nivel = medida.NivelMax;
  APuzzle.NumPistas = static_cast<int32_t>(
      std::count_if(FPuzzle.begin(), FPuzzle.end(), [](uint8_t v) { return v != 0; }));
  APuzzle.Pistas = FPuzzle;
  APuzzle.Solucao = ATentativa.Solucao;
  return true;
}

bool TSudokuGerador::GerarSolucao(TSudokuRandom& ARandom, std::vector<uint8_t>& ASolucao) {
  const uint32_t todos = FModelo.Todos();
  std::fill(FPVal, FPVal + FNumCelulas, 0);
  std::fill(FPCand, FPCand + FNumCelulas, todos);
  std::fill(FPCont, FPCont + FNumCelulas, static_cast<uint8_t>(FN));
  for (auto& balde : FPBalde) std::fill(std::begin(balde), std::end(balde), 0);
  for (auto& celulas : FPComValor) std::fill(std::begin(celulas), std::end(celulas), 0);
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    PorNoBalde(c);
    for (int32_t v = 1; v <= FN; ++v) FPComValor[v][c >> 6] |= uint64_t{1} << (c & 63);
  }
  FNos = 0;
  const bool completa = Preencher(ARandom);
  ASolucao.assign(FPVal, FPVal + FNumCelulas);
  return completa;
}

// Backtracking with the most constrained cell first and forward checking; each level keeps
// the peers it took a candidate from, so a dead end can give it back.
bool TSudokuGerador::Preencher(TSudokuRandom& ARandom) {
  if (++FNos > MaxNos || Abandonada()) return false;

  // First empty cell, in cell order, with the fewest candidates; one with at most
  // one candidate ends the scan, so the first cell with 0 or 1 wins outright.
  int32_t escolhida = -1;
  for (int32_t w = 0; w < FPalavras && escolhida < 0; ++w)
    if (const uint64_t b = FPBalde[0][w] | FPBalde[1][w]) escolhida = w * 64 + std::countr_zero(b);
  for (int32_t n = 2; n <= FN && escolhida < 0; ++n)
    for (int32_t w = 0; w < FPalavras; ++w)
      if (FPBalde[n][w] != 0) {
        escolhida = w * 64 + std::countr_zero(FPBalde[n][w]);
        break;
      }
  if (escolhida < 0) return true;
  const uint32_t mascara = FPCand[escolhida];
  if (mascara == 0) return false;

  int32_t valores[16];
  int32_t n = 0;
  for (uint32_t m = mascara; m != 0; m &= m - 1) valores[n++] = std::countr_zero(m);
  for (int32_t i = n - 1; i >= 1; --i) std::swap(valores[i], valores[ARandom.NextInt(0, i)]);

  const uint64_t propria = uint64_t{1} << (escolhida & 63);
  const uint64_t* pares = &FParesBits[static_cast<size_t>(escolhida) * kPalavras];
  for (int32_t k = 0; k < n; ++k) {
    const int32_t v = valores[k];
    const uint32_t bit = 1u << v;
    FPVal[escolhida] = static_cast<uint8_t>(v);
    TirarDoBalde(escolhida);
    for (uint32_t m = mascara; m != 0; m &= m - 1)
      FPComValor[std::countr_zero(m)][escolhida >> 6] &= ~propria;
    // The empty peers that still allow v lose it. One whose last candidate it is makes v a
    // dead end; then nothing is taken away (all of it would be given back at once).
    uint64_t afetadas[kPalavras];
    uint64_t ultimo = 0;  // affected cells whose last candidate v is
    for (int32_t w = 0; w < FPalavras; ++w) {
      afetadas[w] = FPComValor[v][w] & pares[w];
      ultimo |= afetadas[w] & FPBalde[1][w];
    }
    const bool beco = ultimo != 0;
    if (!beco) {
      for (int32_t w = 0; w < FPalavras; ++w) {
        FPComValor[v][w] &= ~afetadas[w];
        for (uint64_t b = afetadas[w]; b != 0; b &= b - 1) {
          const int32_t q = w * 64 + std::countr_zero(b);
          FPCand[q] &= ~bit;
          TirarDoBalde(q);
          --FPCont[q];
          PorNoBalde(q);
        }
      }
      if (Preencher(ARandom)) return true;
      for (int32_t w = 0; w < FPalavras; ++w) {
        FPComValor[v][w] |= afetadas[w];
        for (uint64_t b = afetadas[w]; b != 0; b &= b - 1) {
          const int32_t q = w * 64 + std::countr_zero(b);
          FPCand[q] |= bit;
          TirarDoBalde(q);
          ++FPCont[q];
          PorNoBalde(q);
        }
      }
    }
    FPVal[escolhida] = 0;
    for (uint32_t m = mascara; m != 0; m &= m - 1)
      FPComValor[std::countr_zero(m)][escolhida >> 6] |= propria;
    PorNoBalde(escolhida);
    if (FNos > MaxNos || Abandonada()) return false;
  }
  return false;
}

// True when the clues among the cell's peers leave it exactly one value.
bool TSudokuGerador::SoUmValor(const std::vector<uint8_t>& APuzzle, int32_t ACelula) const {
  uint32_t vistos = 0;
  for (int32_t q : FPares[ACelula]) vistos |= 1u << APuzzle[q];
  const uint32_t resto = FModelo.Todos() & ~vistos;
  return resto != 0 && (resto & (resto - 1)) == 0;
}

// Whether the solver still completes APuzzle within ANivelMax, just emptied at cells AX and AY.
// The puzzle before this removal is solved at ANivelMax (the full grid, or the last removal
// kept), so it has one solution; AindaResolve's early answer and the 9 x 9 removal rely on it.
TSudokuGerador::TRemocao TSudokuGerador::AindaResolvivel(const std::vector<uint8_t>& APuzzle,
                                                         int32_t ANivelMax, int32_t AX,
                                                         int32_t AY) {
  if (FSoOSolver)
    return FSolver.AindaResolve(APuzzle.data(), ANivelMax, AX, AY) ? rmAceite : rmRecusada;
  // When the clues around both cells already leave each a single value, the solver's first
  // sweep places both.
  if (SoUmValor(APuzzle, AX) && SoUmValor(APuzzle, AY)) return rmPorSingles;
  if (FModelo.Tipo() != stNormal && FConjuntos.Esvazia(AX, AY)) return rmRecusada;
  TVeredictoRemocao veredicto;
  const uint8_t* valores = APuzzle.data();
  switch (FModelo.Tipo()) {
    case stNormal: veredicto = FEscavacao9.Examinar(AX, AY); break;
    case stHexa:
      veredicto = FEscavacao16.Examinar(AX, AY);
      if (veredicto == vrSoOSolver) valores = FEscavacao16.Valores();
      break;
    default:
      veredicto = FEscavacaoSamurai.Examinar(AX, AY);
      if (veredicto == vrSoOSolver) valores = FEscavacaoSamurai.Valores();
      break;
  }
  if (veredicto == vrSingles) return rmPorSingles;
  if (veredicto == vrOutraSolucao) return rmRecusada;
  // On the big kinds the singles already placed are left out of the solver's work.
  return FSolver.AindaResolve(valores, ANivelMax, AX, AY) ? rmAceite : rmRecusada;
}

// Empties mirror pairs in the drawn order, keeping each removal the solver still solves
// within the level; a pair that would go below the floor is skipped for good. True when
// singles settled every removal kept: then, as the full grid, the puzzle needs nothing else.
bool TSudokuGerador::Escavar(const std::vector<uint8_t>& ASolucao,
                             const std::vector<int32_t>& AOrdem, int32_t ANivelMax, int32_t APiso,
                             std::vector<uint8_t>& APuzzle) {
  const auto& simetrica = FModelo.Simetrica();
  APuzzle = ASolucao;
  const bool normal = FModelo.Tipo() == stNormal;
  const bool hexa = FModelo.Tipo() == stHexa;
  const bool samurai = FModelo.Tipo() == stSamurai;
  if (normal) FEscavacao9.Comecar(ASolucao.data());
  if (hexa) FEscavacao16.Comecar(ASolucao.data());
  if (samurai) FEscavacaoSamurai.Comecar(ASolucao.data());
  if (!normal) FConjuntos.Comecar(ASolucao.data());
  int32_t pistas = FNumCelulas;
  bool soSingles = true;
  FVisitada.assign(FNumCelulas, 0);
  for (int32_t x : AOrdem) {
    if (FVisitada[x]) continue;
    if (Abandonada()) return false;
    const int32_t y = simetrica[x];
    FVisitada[x] = FVisitada[y] = 1;
    const int32_t w = y == x ? 1 : 2;
    if (pistas - w < APiso) continue;
    APuzzle[x] = APuzzle[y] = 0;
    const TRemocao remocao = AindaResolvivel(APuzzle, ANivelMax, x, y);
    if (remocao != rmRecusada) {
      pistas -= w;
      soSingles = soSingles && remocao == rmPorSingles;
      if (normal) FEscavacao9.Retirar(x, y);
      if (hexa) FEscavacao16.Retirar(x, y);
      if (samurai) FEscavacaoSamurai.Retirar(x, y);
      if (!normal) FConjuntos.Retirar(x, y);
    } else {
      APuzzle[x] = ASolucao[x];
      APuzzle[y] = ASolucao[y];
    }
  }
  return soSingles;
}
