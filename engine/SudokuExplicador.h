#pragma once
// The explainer: solves a puzzle with exactly one solution by deduction alone, one step at a
// time, always by the easiest technique that applies (level first, then score), and keeps
// every step with its effects and the pattern behind it. Levels 1-4 are the logical solver's
// techniques in the solver's grouping, so a puzzle the solver rates 1-4 gets the same level;
// level 5 adds named techniques beyond them and level 6 forcing chains, the last of which
// (nested) always makes progress, so every unique puzzle ends solved.

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/CasasVizinhas.h"
#include "engine/SudokuContador.h"
#include "engine/SudokuModelo.h"
#include "engine/TecnicasExplicacao.h"

struct TEfeito {
  int32_t Celula;
  int32_t Valor;
  bool Coloca;  // true: the cell gets the value; false: the value leaves the cell's candidates
};

// One step; its effects, pattern cells and houses are ranges of TExplicacao's lists.
struct TPasso {
  TTecnica Tecnica;
  int32_t Pontos;    // tenths
  uint32_t Valores;  // the values the pattern is about (bit v)
  int32_t InicioEfeitos, FimEfeitos;
  int32_t InicioCelulas, FimCelulas;
  int32_t InicioCasas, FimCasas;
};

struct TExplicacao {
  bool Resolvido = false;
  int32_t Nivel = 0;   // highest level of any step; 0 when not solved
  int32_t Pontos = 0;  // hardest step's score, tenths
  TTecnica MaisDificil = TTecnica::SingleEscondidoCaixa;
  std::vector<TPasso> Passos;
  std::vector<TEfeito> Efeitos;
  std::vector<int32_t> Celulas;
  std::vector<int32_t> Casas;
};

// Bits of a candidate mask. Without a hardware popcount std::popcount calls a library routine,
// in the innermost loops here; three look-ups in a table of 11-bit counts are cheaper.
namespace detalhe_bits {
inline constexpr auto kBits11 = [] {
  std::array<uint8_t, 2048> t{};
  for (uint32_t i = 1; i < 2048; ++i) t[i] = static_cast<uint8_t>(t[i >> 1] + (i & 1));
  return t;
}();
}  // namespace detalhe_bits
inline int32_t ContarBits(uint32_t m) {
#if defined(__POPCNT__)
  return std::popcount(m);
#else
  const auto& t = detalhe_bits::kBits11;
  return t[m & 0x7FF] + t[(m >> 11) & 0x7FF] + t[m >> 22];
#endif
}

// Values and candidates of every cell: the state the techniques read.
struct TGrelhaCandidatos {
  static constexpr int32_t MaxCelulas = 369;
  uint8_t Val[MaxCelulas];
  uint32_t Cand[MaxCelulas];  // bit v for value v; 0 for a cell with a value
  int32_t Falta = 0;          // empty cells
  bool Contradicao = false;   // an empty cell lost every candidate or a house lost a value
};

// A step being found: the technique, its effects and the pattern. Buffers keep their capacity
// between steps, so finding steps allocates nothing once the explainer is built.
struct TPassoTrabalho {
  TTecnica Tecnica = TTecnica::SingleNu;
  int32_t Pontos = 0;
  uint32_t Valores = 0;
  std::vector<TEfeito> Efeitos;
  std::vector<int32_t> Celulas;
  std::vector<int32_t> Casas;
  void Limpar(TTecnica ATecnica, int32_t APontos);
};

class TSudokuExplicador {
 public:
  static constexpr int32_t MaxCelulas = TGrelhaCandidatos::MaxCelulas;

  // Keeps a reference to the model, which must outlive the explainer.
  explicit TSudokuExplicador(const TSudokuModelo& AModelo);
  ~TSudokuExplicador();
  TSudokuExplicador(const TSudokuExplicador&) = delete;
  TSudokuExplicador& operator=(const TSudokuExplicador&) = delete;

  // Explains APistas (NumCelulas bytes, 0 empty, 1..N a clue). Uniqueness is settled first
  // by the exact counter: anything but one solution gives an unsolved result of level 0.
  // ANivelMax 5 stops, unsolved, where a forcing chain would be needed: the generator's test
  // for level 5, without the forcing searches that cost most. A caller that knows the one
  // solution (the generator, from its full grid) passes it in ASolucaoUnica and the count is
  // skipped.
  const TExplicacao& Explicar(const uint8_t* APistas, int32_t ANivelMax = 6,
                              const uint8_t* ASolucaoUnica = nullptr);
  // As above; a vector shorter than NumCelulas gives an unsolved result.
  const TExplicacao& Explicar(const std::vector<uint8_t>& APistas);
  // The solution the last Explicar found unique (empty when it found none).
  const std::vector<uint8_t>& Solucao() const { return FSolucao; }
  // The last Explicar's count of solutions: 0, 1, or 2 for two or more.
  int32_t Solucoes() const { return FSolucoes; }

  // The easiest next step from a pencil-mark state, which must come from a puzzle with one
  // solution (uniqueness techniques rely on it). False when no technique applies.
  bool ProximoPasso(const TGrelhaCandidatos& AGrelha, TPassoTrabalho& APasso);
  // A state from clues: values placed, candidates that no house excludes.
  bool Carregar(const uint8_t* APistas, TGrelhaCandidatos& AGrelha) const;
  // Applies a step's effects to a state.
  void Aplicar(const TPassoTrabalho& APasso, TGrelhaCandidatos& AGrelha) const;

  const TSudokuModelo& Modelo() const { return FModelo; }

 private:
  using TVizinha = TCasasVizinhas::TVizinha;

  // What the explanation's own state remembers between steps (ExplicacaoMemoria.cpp). A
  // technique that reads one value's places at a time, or one house's cells at a time, finds
  // nothing in a value or house whose candidates are as they were when it last found nothing:
  // candidates only ever leave, so no pattern appears and no elimination target gains the
  // value. Such a technique searches again only the values or houses changed since; whatever
  // it finds is what the whole search would have found first. Forcing branches and states
  // passed in from outside are always searched whole.
  template <class F>
  bool PorValor(const TGrelhaCandidatos& G, TTecnica ATecnica, F&& ABuscar) {
    if (!Preparar(G, ATecnica)) return false;
    return Lembrar(G, ATecnica, ABuscar());
  }
  // A technique that searches house by house remembers each house it searched in vain
  // (CasaLimpa), also when a later house gave the step: VerCasa skips it until it changes.
  template <class F>
  bool PorCasa(const TGrelhaCandidatos& G, TTecnica ATecnica, F&& ABuscar) {
    if (&G == FLembrado)
      FLimpas = &FLimpa[static_cast<size_t>(ATecnica) * static_cast<size_t>(FNumCasas)];
    const bool achou = ABuscar();
    FLimpas = nullptr;
    return achou;
  }
  // For a technique whose every pattern reads the candidates of some cells only (and removes
  // candidates elsewhere): a pattern none of whose cells changed since it last found nothing
  // can be passed over; CelulaMudou tells. The search must still go in its own order.
  template <class F>
  bool PorCelula(const TGrelhaCandidatos& G, TTecnica ATecnica, F&& ABuscar) {
    FDesde = &G == FLembrado ? FFalhou[static_cast<int32_t>(ATecnica)] : -1;
    return Lembrar(G, ATecnica, ABuscar());
  }
  bool CelulaMudou(int32_t ACelula) const { return FDesde < 0 || FMudouCelula[ACelula] > FDesde; }
  // The cells CelulaMudou tells, as bits (MaxPalavras words; only FPalavras are written).
  void CelulasMudadas(uint64_t* AMascara) const;
  // Sets what ATecnica must search on G; false when nothing changed since it found nothing.
  bool Preparar(const TGrelhaCandidatos& G, TTecnica ATecnica);
  bool Lembrar(const TGrelhaCandidatos& G, TTecnica ATecnica, bool AAchou);  // returns AAchou
  void ComecarMemoria(const TGrelhaCandidatos& G);
  // After APasso was applied to G: marks the cells, values and houses whose candidates it
  // changed (against FCandAntes, G's candidates before it, which it brings up to date).
  void MarcarMudancas(const TGrelhaCandidatos& G, const TPassoTrabalho& APasso);
  bool VerCasa(int32_t ACasa) const {
    return FLimpas == nullptr || FMudouCasa[ACasa] > FLimpas[ACasa];
  }
  void CasaLimpa(int32_t ACasa) const {
    if (FLimpas != nullptr) FLimpas[ACasa] = FEstado;
  }
  const TGrelhaCandidatos* FLembrado = nullptr;  // the explanation's state, while it runs
  int32_t FEstado = 0;                           // steps applied to it
  int32_t FMudouValor[17] = {};                  // value -> the step that last changed its places
  std::vector<int32_t> FMudouCasa;               // house -> the step that last changed its cells
  std::vector<int32_t> FMudouCelula;             // cell -> the step that last changed it
  int32_t FDesde = -1;  // PorCelula: the step since which changes count; -1: every cell
  int32_t FFalhou[static_cast<int32_t>(TTecnica::Quantas)] = {};  // step it last found nothing, -1
  uint32_t FValoresAVer = ~0u;                                    // bit v: search value v
  // (technique, house) -> the step at which the house was last searched in vain, -1.
  std::vector<int32_t> FLimpa;
  int32_t* FLimpas = nullptr;  // the row of the technique PorCasa runs; null: every house
  uint32_t FCandAntes[MaxCelulas];

  // Levels 1-4 (ExplicacaoBasicas.cpp).
  bool SingleEscondido(const TGrelhaCandidatos& G, bool ACaixa, TPassoTrabalho& P) const;
  bool SingleNu(const TGrelhaCandidatos& G, TPassoTrabalho& P) const;
  bool Interseccao(const TGrelhaCandidatos& G, bool ADeCaixa, TPassoTrabalho& P) const;
  bool SubconjuntoNu(const TGrelhaCandidatos& G, int32_t AK, TPassoTrabalho& P) const;
  bool SubconjuntoEscondido(const TGrelhaCandidatos& G, int32_t AK, TPassoTrabalho& P) const;
  bool Peixe(const TGrelhaCandidatos& G, int32_t AK, TPassoTrabalho& P) const;
  bool AsaXY(const TGrelhaCandidatos& G, TPassoTrabalho& P) const;
  bool Nivel(const TGrelhaCandidatos& G, int32_t ANivel, TPassoTrabalho& P);
  // Places (bit p) of every value in house h: FLugaresBasicas' row when set, else counted into
  // AProprios (17 words).
  const uint32_t* LugaresDaCasa(const TGrelhaCandidatos& G, int32_t ACasa,
                                uint32_t* AProprios) const;

  // Level 5 (ExplicacaoPadroes.cpp and ExplicacaoCadeias.cpp).
  bool Nivel5(const TGrelhaCandidatos& G, TPassoTrabalho& P);
  bool DoisElos(const TGrelhaCandidatos& G, bool ACaixaNoMeio, TPassoTrabalho& P) const;
  bool RetanguloVazio(const TGrelhaCandidatos& G, TPassoTrabalho& P);
  // Per line house and value (h * 17 + v), the strong links of v with an end in h, as
  // e * 2 + k (k: which end), in link order: made when first asked for in a search.
  std::vector<uint32_t> FElosNaLinhaDe;  // the search it was made for (FGeracao)
  std::vector<int32_t> FElosNaLinhaInicio, FElosNaLinhaFim, FElosNaLinha;
  uint32_t FElosNaLinhaGeracao = ~0u;  // the search FElosNaLinha holds lists for
  bool AsaXYZ(const TGrelhaCandidatos& G, TPassoTrabalho& P) const;
  bool AsaW(const TGrelhaCandidatos& G, TPassoTrabalho& P) const;
  bool PeixeComBarbatana(const TGrelhaCandidatos& G, int32_t AK, TPassoTrabalho& P) const;
  // Per grid and orientation (g * 2 + o) of the fish's base lines: the positions of a line
  // sharing a box, the lines sharing a box, as masks, and the position bands. Made once.
  struct TBandasPeixe {
    uint32_t MesmaCaixaPos[16] = {}, MesmaCaixaLinha[16] = {}, Bandas[16] = {};
    int32_t NB = 0;
  };
  std::vector<TBandasPeixe> FBandasPeixe;
  bool RetanguloUnico(const TGrelhaCandidatos& G, int32_t ATipo, TPassoTrabalho& P);
  // Rectangles of four empty cells sharing two values, each house meeting them holding two.
  struct TRetangulo {
    int32_t K[4];  // A B / C D
    uint32_t Comum;
  };
  void JuntarRetangulos(const TGrelhaCandidatos& G);
  std::vector<TRetangulo> FRetangulos;
  // Whether a rectangle's houses each hold two corners depends on its shape alone: the pairs
  // A C on a column that make such a rectangle with some B D, in the search's order, each with
  // its B D pairs (FFormasBD[Inicio .. Fim), two cells each), found once.
  struct TFormaAC {
    int32_t A, C, Inicio, Fim;
  };
  std::vector<TFormaAC> FFormasAC;
  std::vector<int32_t> FFormasBD;
  bool FFormasProntas = false;
  void JuntarFormas();
  uint32_t FGeracao = 0;  // one per level 5 search, counted by JuntarLugares
  uint32_t FRetangulosDe = ~0u;
  bool BugMaisUm(const TGrelhaCandidatos& G, TPassoTrabalho& P) const;
  // Almost locked sets (ExplicacaoConjuntos.cpp): N cells of a house with N + 1 values.
  struct TAls {
    int32_t Casa;
    int32_t N;
    int32_t Cel[4];
    uint32_t Cand;
    // The set's place in the order of FAls: house, size, then its cells' places in the house
    // (4 bits each). A set found again with the same cells has the same key.
    uint32_t Chave = 0;
    uint64_t Marca = 0;  // bit c % 64 of every cell c: sets without a common bit are disjoint
  };
  void JuntarAls(const TGrelhaCandidatos& G);
  // The sets of one house, smallest first, each size in the order of its cells. They depend on
  // the house's own cells alone: JuntarAls keeps them while those cells are as they were.
  void JuntarAlsDaCasa(const TGrelhaCandidatos& G, int32_t ACasa);
  struct TAlsAchado {
    uint32_t Posicoes;  // 4 bits per cell: its index among the house's empty cells
    uint32_t Cand;
  };
  std::vector<TAlsAchado> FAlsPorTam[4];  // sets of 1-4 cells found in the house being read
  std::vector<std::vector<TAls>> FAlsDaCasa;
  std::vector<uint32_t> FAlsCasaCand;  // house h: its cells' candidates [h*N, h*N + N) then
  std::vector<uint8_t> FAlsCasaFeita;  // house h: FAlsDaCasa[h] was gathered
  bool AlsXZ(const TGrelhaCandidatos& G, TPassoTrabalho& P);
  bool AlsAsaXY(const TGrelhaCandidatos& G, TPassoTrabalho& P);
  bool FAsaXYCortada = false;      // ALS-XY-Wing's last search on the explanation cut a list short
  std::vector<uint8_t> FAlsMudou;  // set i: a cell of it changed (CelulaMudou)
  void MarcarAlsMudados();         // makes FAlsMudou
  // Per set, the values some cell outside it that holds the value sees in every cell of the set
  // holding it: only those can be removed by a pattern the set is a wing of.
  std::vector<uint32_t> FAlsUteis;
  void MarcarAlsUteis(const TGrelhaCandidatos& G);
  // Cell sets as bits, one word per 64 cells.
  static constexpr int32_t MaxPalavras = (MaxCelulas + 63) / 64;
  // Per value v of a set (1..N): the cells that see every cell of the set holding v, as the
  // FPalavras words from v * FPalavras. Only the grid's own words are kept: for 9 x 9 a set's
  // whole table fits in three cache lines.
  using TVeAls = const uint64_t*;
  int32_t PalavrasVeAls() const { return (FN + 1) * FPalavras; }
  void VeDeAls(const TGrelhaCandidatos& G, const TAls& A, uint64_t* AVe) const;
  // Two sets are linked by a restricted common value x when they share no cell and every cell
  // of one holding x sees every cell of the other holding it. The relation is symmetric.
  // Row i of the links: sets j > i with a restricted common value, j ascending. Both ALS
  // techniques read the same links in one search, ALS-XZ row by row until it finds a step.
  struct TLigacaoAls {
    int32_t Outro;
    uint32_t Restritos;
  };
  void LigarAls(const TGrelhaCandidatos& G, int32_t ALinha);
  // The links of set I to the sets j in [AInicio, AFim), j ascending, appended to ASaida; with
  // AAceites (words of sets), to those sets only.
  void LigacoesDe(const TGrelhaCandidatos& G, int32_t I, int32_t AInicio, int32_t AFim,
                  const uint64_t* AAceites, std::vector<TLigacaoAls>& ASaida);
  // A link reads its two sets alone, so between two sets none of whose cells changed since the
  // last links were made on the explanation it is as it was. When that search made every row
  // (ReligarPode), all rows are made at once from the old rows and the links of the changed
  // sets alone (LigarDeNovo); otherwise row by row, as far as ALS-XZ reads.
  bool ReligarPode(const TGrelhaCandidatos& G) const;
  void LigarDeNovo(const TGrelhaCandidatos& G);
  int32_t FLigEstado = -1;     // the step of the explanation the links are made on, -1: other
  int32_t FEstadoVelho = -1;   // FLigEstado of the old links
  std::vector<uint32_t> FChaves, FChavesVelhas;  // keys of the sets, now and of the old links
  std::vector<TLigacaoAls> FLigacoesVelhas;
  std::vector<int32_t> FLigInicioVelho;
  int32_t FLinhasVelhas = 0;
  std::vector<int32_t> FNovoDe, FVelhoPara;  // set -> the same old set, old set -> set; -1
  std::vector<uint64_t> FComRecente;         // words of sets with an old row to keep
  struct TLigacaoPendente {
    int32_t Linha;
    TLigacaoAls Ligacao;
  };
  std::vector<TLigacaoPendente> FPendentes;
  std::vector<TLigacaoAls> FPendentesPorLinha;  // FPendentes grouped by row
  std::vector<int32_t> FPendInicio;
  std::vector<TLigacaoAls> FLinhaTemp;
  // Every row, and per set the links to sets before it (j < i, j ascending).
  void LigarTodas(const TGrelhaCandidatos& G);
  // Sets as bits, one word per 64 sets: per cell the sets holding it, per value the sets
  // holding it. A row of links is then found a word of 64 sets at a time.
  void IndexarAls();
  int32_t FPalavrasAls = 0;
  std::vector<uint64_t> FAlsDaCelula;  // cell c: words [c*FPalavrasAls, +FPalavrasAls)
  std::vector<uint64_t> FAlsComValor;  // value v: words [v*FPalavrasAls, +FPalavrasAls)
  // Per cell c and value x: the sets holding x in a cell that is not a peer of c (or is c).
  // Made when first asked for in a search; a set links A on x unless one of A's x cells
  // has it here.
  const uint64_t* NaoVe(int32_t ACelula, int32_t AValor);
  std::vector<uint64_t> FNaoVe;    // (c * 17 + x): words [(c*17+x)*FPalavrasAls, +FPalavrasAls)
  std::vector<uint32_t> FNaoVeDe;  // (c * 17 + x): the search it was made for
  std::vector<uint64_t> FLigadosValor;  // the row being made, per value: the sets it links
  bool Sobrepostos(int32_t I, int32_t J) const {
    uint64_t m = 0;
    for (int32_t w = 0; w < FPalavras; ++w)
      m |= FAlsCelulas[static_cast<size_t>(I) * FPalavras + w] &
           FAlsCelulas[static_cast<size_t>(J) * FPalavras + w];
    return m != 0;
  }
  // Removes AValor from the cells outside A and B that see all of their cells holding it.
  void EliminarComum(const TGrelhaCandidatos& G, const TAls& A, TVeAls AVeA, const TAls& B,
                     TVeAls AVeB, int32_t AValor, TPassoTrabalho& P) const;
  int32_t FPalavras = 1;
  std::vector<uint64_t> FVe;  // cell c: its peers, words [c*FPalavras, c*FPalavras + FPalavras)
  std::vector<TAls> FAls;
  std::vector<uint32_t> FAlsCand;           // FAls[i].Cand, packed for the pair loops
  std::vector<uint64_t> FAlsCelulas;        // set i: its cells, words [i*FPalavras, +FPalavras)
  std::vector<TLigacaoAls> FLigacoes;       // rows 0..FLinhasLigadas-1 of the links, in order
  std::vector<int32_t> FLigacoesInicio;     // row i: [FLigacoesInicio[i], FLigacoesInicio[i + 1])
  int32_t FLinhasLigadas = 0;               // rows made for the search FAlsDe
  std::vector<TLigacaoAls> FLigacoesAntes;  // links to earlier sets, per set (LigarTodas)
  std::vector<int32_t> FAntesInicio;
  uint32_t FAntesDe = ~0u;                // the search FLigacoesAntes was made for
  uint32_t FAlsDe = ~0u;                  // the level 5 search FAls was gathered for
  uint64_t FCelulasCom[17][MaxPalavras];  // per value, the cells holding it (with FAls)
  // VeDeAls of a set, made when first asked for: both ALS techniques look at the same sets many
  // times. It reads the set's cells alone, so it is kept with its house's sets (table k of
  // FVeDaCasa[h] for FAlsDaCasa[h][k]) while they are kept.
  struct TVeAlsGuardado {
    uint64_t* Ve;
    uint8_t* Feito;
  };
  std::vector<std::vector<uint64_t>> FVeDaCasa;  // house h: PalavrasVeAls() words per set
  std::vector<std::vector<uint8_t>> FVeFeito;    // house h: set k's table was made
  std::vector<TVeAlsGuardado> FAlsVe;            // set i of FAls: its table in FVeDaCasa
  TVeAls VeDe(const TGrelhaCandidatos& G, int32_t AIndice);
  // Whether some cell outside both sets holding AValor sees every cell of both holding it.
  bool EliminaAlgum(TVeAls AVeA, TVeAls AVeB, int32_t AValor) const {
    const int32_t k = AValor * FPalavras;
    uint64_t m = 0;
    for (int32_t w = 0; w < FPalavras; ++w)
      m |= AVeA[k + w] & AVeB[k + w] & FCelulasCom[AValor][w];
    return m != 0;
  }
  bool Coloracao(const TGrelhaCandidatos& G, TPassoTrabalho& P) const;
  bool CadeiaX(const TGrelhaCandidatos& G, TPassoTrabalho& P) const;
  bool CadeiaXY(const TGrelhaCandidatos& G, bool ARemotos, TPassoTrabalho& P) const;
  // Alternating inference chains (ExplicacaoAlternada.cpp). A node is a value in one cell, or
  // in the two or more cells of a box and line crossing that still hold it (a group); single
  // nodes are numbered cell * 17 + value, groups after them.
  struct TNo {
    int32_t Valor;
    int32_t N;
    int32_t Cel[4];
    int32_t Caixa, Linha;  // a group's box and line; -1 for a single node
  };
  bool CadeiaAlternada(const TGrelhaCandidatos& G, TPassoTrabalho& P);
  void JuntarGrupos(const TGrelhaCandidatos& G);
  void JuntarGruposDe(const TGrelhaCandidatos& G);  // the groups alone, unsorted
  const TNo& No(int32_t ANo, TNo& AUnico) const;
  int32_t NoDe(const TGrelhaCandidatos& G, const int32_t* ACelulas, int32_t AN,
               int32_t AValor) const;
  bool Fraca(int32_t ANoA, const TNo& A, const TNo& B) const;  // A true makes B false
  // The cells seeing every cell of node ANo (none of its own): a peer row for a single node.
  const uint64_t* VeTodas(int32_t ANo) const {
    const int32_t base = FNumCelulas * 17;
    return ANo >= base ? &FGruposVe[static_cast<size_t>(ANo - base) * FPalavras]
                       : &FVe[static_cast<size_t>(ANo / 17) * FPalavras];
  }
  std::vector<TNo> FGrupos;
  std::vector<uint64_t> FGruposVe;  // group i: VeTodas, words [i*FPalavras, +FPalavras)
  // Cell c and value v: the groups of v holding c, ascending, in
  // FGruposDaCelula[FGruposDaCelulaInicio[c*17+v] .. FGruposDaCelulaInicio[c*17+v+1]).
  std::vector<int32_t> FGruposDaCelulaInicio, FGruposDaCelula, FProximoGrupo;
  // FGrupos' indices by value, ascending within each: [FGruposInicio[v], FGruposInicio[v + 1]).
  std::vector<int32_t> FGruposDoValor;
  int32_t FGruposInicio[18] = {};
  // Written before they are read: left uninitialised, they touch only the memory searches use.
  size_t FEstadosNo = 0;
  std::unique_ptr<int32_t[]> FDistNo, FPaiNo, FFilaNo;
  std::vector<int32_t> FAdjInicio, FAdj;        // per node state, the states it links to
  std::vector<int32_t> FFortesInicio, FFortes;  // per node, its strong links (states)
  std::vector<uint32_t> FMarcaNo;               // per state, the search that last reached it
  uint32_t FBuscaNo = 0;                        // searches from a start so far
  // Positions (bit p) of value v in house h, from the table ProximoPasso fills for its state
  // past the singles: only the techniques searching that state read it.
  uint32_t Lugares(const TGrelhaCandidatos& G, int32_t ACasa, int32_t AValor) const {
    assert(&G == FLugaresDe);
    (void)G;
    return FLugares[static_cast<size_t>(ACasa) * 17 + AValor];
  }
  void JuntarLugares(const TGrelhaCandidatos& G);
  void PrepararLugares(const TGrelhaCandidatos& G);  // FLugares for G, without the rest
  // FLugares while ProximoPasso searches levels 2-5 on one state, for the level 2-4
  // techniques to read instead of each counting the places again; null elsewhere (the
  // forcing chains' propagation runs them on other states).
  const uint32_t* FLugaresBasicas = nullptr;
  // Strong links of the same state: per value, the houses holding it in exactly two cells,
  // ascending, with those cells (A at the lower position). Several techniques walk them.
  struct TElo {
    int32_t Casa, A, B;
  };
  std::vector<TElo> FElos;
  int32_t FElosInicio[18] = {};              // value v: FElos[FElosInicio[v] .. FElosInicio[v + 1])
  std::vector<uint32_t> FLugares;            // house * 17 + value -> positions
  std::vector<uint32_t> FLugaresCand;        // the candidates FLugares holds the places of
  uint64_t FComValor[17][MaxPalavras] = {};  // per value, the cells holding it (with FLugares)
  // The cells that see both A and B and hold AValor, in AAlvos; false when there are none.
  bool AlvosComuns(int32_t A, int32_t B, int32_t AValor, uint64_t* AAlvos) const {
    const uint64_t* va = &FVe[static_cast<size_t>(A) * FPalavras];
    const uint64_t* vb = &FVe[static_cast<size_t>(B) * FPalavras];
    uint64_t algum = 0;
    for (int32_t w = 0; w < FPalavras; ++w) {
      AAlvos[w] = va[w] & vb[w] & FComValor[AValor][w];
      algum |= AAlvos[w];
    }
    return algum != 0;
  }
  static bool TemBit(const uint64_t* AConjunto, int32_t ACelula) {
    return (AConjunto[ACelula >> 6] >> (ACelula & 63)) & 1u;
  }
  std::vector<uint64_t> FCasasDoTipo;   // type t: its houses, words [t*FPalavrasCasas, +...)
  std::vector<int32_t> FPosicaoNaCasa;  // FCasasDeLista[k] -> the cell's position in that house
  const TGrelhaCandidatos* FLugaresDe = nullptr;
  // Per house and value, the step at which its places were last seen to change on the
  // explanation's state: JuntarLugares compares them with those of the last level 5 search,
  // which ran on every step where a level 5 technique found nothing. A pattern that reads the
  // places of a value in some houses only, none changed since its technique found nothing, is
  // still no pattern or still removes nothing (candidates only leave): it can be passed over.
  std::vector<uint32_t> FLugaresVistos;
  std::vector<int32_t> FMudouLugar;
  // The step since which changes count for ATecnica on G; -1: everything counts.
  int32_t DesdeQue(const TGrelhaCandidatos& G, TTecnica ATecnica) const {
    return &G == FLembrado ? FFalhou[static_cast<int32_t>(ATecnica)] : -1;
  }
  bool LugarMudou(int32_t ACasa, int32_t AValor, int32_t ADesde) const {
    return ADesde < 0 || FMudouLugar[static_cast<size_t>(ACasa) * 17 + AValor] > ADesde;
  }
  // Bit v: some strong link of v lies in a house whose places of v changed since ADesde.
  uint32_t ValoresComEloMudado(int32_t ADesde) const;
  // Whether cell c lies in house h, and the house two cells share of a kind (-1 if none).
  // NaCasa reads a table of bits (houses of each cell) that the constructor makes: the level 5
  // patterns ask it in their inner loops.
  bool NaCasa(int32_t ACelula, int32_t ACasa) const {
    return (FCasasDaCelula[static_cast<size_t>(ACelula) * FPalavrasCasas + (ACasa >> 6)] >>
            (ACasa & 63)) &
           1u;
  }
  int32_t FPalavrasCasas = 0;
  std::vector<uint64_t> FCasasDaCelula;  // cell c: its houses, words [c*FPalavrasCasas, +...)
  // NaCasa for a box: one look-up where no cell lies in two boxes.
  bool NaCaixa(int32_t ACelula, int32_t ACaixa) const {
    return FUmaCaixa ? FCaixaDe[ACelula] == ACaixa : NaCasa(ACelula, ACaixa);
  }
  bool FUmaCaixa = true;
  // PorCelula, for a pattern reading every cell of a house.
  bool CasaMudou(int32_t ACasa) const { return FDesde < 0 || FMudouCasa[ACasa] > FDesde; }
  std::vector<int32_t> FCaixaDe;  // cell -> the last box among its houses, -1 if none
  int32_t CasaComum(int32_t A, int32_t B, int32_t ATipo) const;

  // Level 6 (ExplicacaoForcagem.cpp).
  bool Nivel6(const TGrelhaCandidatos& G, TPassoTrabalho& P);
  // Applies singles (and, with ABasicas, the level 2 techniques) until nothing changes or the state
  // breaks; true when it broke. AProfundidade > 0 also removes candidates whose own
  // assumption breaks at one depth less. APassos counts the deductions made.
  bool Propagar(TGrelhaCandidatos& G, bool ABasicas, int32_t AProfundidade, int32_t& APassos);
  bool PropagarSingles(TGrelhaCandidatos& G, int32_t& APassos) const;
  void CopiarEstado(const TGrelhaCandidatos& ADe, TGrelhaCandidatos& APara) const;
  bool Forcagem(const TGrelhaCandidatos& G, bool ABasicas, TTecnica AContradicao, TTecnica ACelula,
                TTecnica ACasa, TPassoTrabalho& P);
  bool Aninhada(const TGrelhaCandidatos& G, TPassoTrabalho& P);

  // State helpers.
  void Colocar(TGrelhaCandidatos& G, int32_t ACelula, int32_t AValor) const;
  bool CasaFalha(const TGrelhaCandidatos& G, int32_t ACasa) const;
  bool EFalso(int32_t ACelula, int32_t AValor) const;  // known not to be in the solution

  const TSudokuModelo& FModelo;
  int32_t FN;
  int32_t FNumCelulas;
  int32_t FNumCasas;
  uint32_t FTodos;
  std::vector<int32_t> FCasaCelulas;  // house h: cells [h*N, h*N + N)
  std::vector<uint8_t> FTipoCasa;     // 0 row, 1 column, 2 box
  std::vector<int32_t> FCasasDeInicio;
  std::vector<int32_t> FCasasDeLista;
  std::vector<int32_t> FParesInicio;
  std::vector<int32_t> FParesLista;
  std::vector<int32_t> FLinhas;   // grid g: row houses [g*N, g*N + N)
  std::vector<int32_t> FColunas;  // grid g: column houses [g*N, g*N + N)
  TCasasVizinhas FVizinhas;       // houses meeting in two cells or more
  std::vector<int32_t> FIndice;   // row * side + column -> cell, -1 outside every grid

  TSudokuContador FContador;
  std::vector<uint8_t> FSolucao;
  int32_t FSolucoes = 0;
  const uint8_t* FSolucaoConhecida = nullptr;  // set while explaining a counted puzzle
  TExplicacao FExplicacao;
  int32_t FNivelMax = 6;  // the highest level ProximoPasso tries
  TPassoTrabalho FPasso;
  TPassoTrabalho FInterno;  // steps applied while propagating an assumption
  // Per assumption (cell, value) of one forcing search: the state it propagated to. Grown by
  // the first forcing search that needs more (most puzzles never get there; a state is large).
  std::vector<TGrelhaCandidatos> FRamos;
  std::vector<int32_t> FRamoDe;  // cell * 17 + value -> index into FRamos, -1 if none
  std::vector<int32_t> FRamoPassos;
  // Nested assumptions, one state per depth; made when first needed (most puzzles never are).
  std::unique_ptr<TGrelhaCandidatos[]> FPilha;
  TGrelhaCandidatos& Empilhar();
  int32_t FPilhaTopo = 0;
};
