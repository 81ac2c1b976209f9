#include "engine/SudokuEscavacaoSamurai.h"

#include <algorithm>
#include <bit>
#include <cassert>

namespace {

constexpr uint32_t kCaixa = 0x1C0E07;  // the first box of a band

// The 9 bits of a shared box, moved to the first box's place.
inline uint32_t DaCaixa(uint32_t APalavra, int32_t ADesvio) {
  return (APalavra >> ADesvio) & kCaixa;
}

}  // namespace

TSudokuEscavacaoSamurai::TSudokuEscavacaoSamurai(const TSudokuModelo& AModelo) {
  FSamurai = AModelo.Tipo() == stSamurai;
  if (!FSamurai) return;
  assert(AModelo.NumCelulas() == kCelulas && AModelo.NumGrelhas() == kGrelhas);
  const auto& ol = AModelo.OrigemLinha();
  const auto& oc = AModelo.OrigemColuna();
  for (int32_t c = 0; c < kCelulas; ++c) {
    const int32_t lin = AModelo.CelLinha()[c], col = AModelo.CelColuna()[c];
    for (int32_t g = 0; g < kGrelhas; ++g) {
      if (lin < ol[g] || lin >= ol[g] + 9 || col < oc[g] || col >= oc[g] + 9) continue;
      TLugar& l = FLugar[c];
      l.Grelha[l.Num] = g;
      l.Local[l.Num] = 9 * (lin - ol[g]) + (col - oc[g]);
      ++l.Num;
    }
  }
  // The centre grid is the last; each corner shares one box with it.
  const int32_t centro = kGrelhas - 1;
  for (int32_t g = 0; g < centro; ++g) {
    const int32_t lin = std::max(ol[g], ol[centro]), col = std::max(oc[g], oc[centro]);
    FPartilhas[g] = {g, (lin - ol[g]) / 3, col - oc[g], (lin - ol[centro]) / 3, col - oc[centro]};
  }
}

void TSudokuEscavacaoSamurai::Comecar(const uint8_t* ASolucao) {
  assert(FSamurai);
  std::copy(ASolucao, ASolucao + kCelulas, FSolucao);
  for (int32_t c = 0; c < kCelulas; ++c)
    for (int32_t k = 0; k < FLugar[c].Num; ++k)
      FSolucaoLocal[FLugar[c].Grelha[k]][FLugar[c].Local[k]] = FSolucao[c];
  for (int32_t g = 0; g < kGrelhas; ++g) {
    const bool valida = FPistas.Grelha[g].Montar(FSolucaoLocal[g]);
    assert(valida);
    (void)valida;
    std::copy(&FPistas.Grelha[g].Postos[0][0], &FPistas.Grelha[g].Postos[0][0] + 27,
              &FSolucaoPostos[g][0][0]);
  }
}

void TSudokuEscavacaoSamurai::Retirar(int32_t ACelulaA, int32_t ACelulaB) {
  Esvaziar(FPistas, ACelulaA, ACelulaB);
}

// As on 9 x 9: on a board made by Montar and Recontar, a clue cell's bit in another digit's
// places tells whether that digit could go there, so freeing it needs only its digit recounted.
// Each grid sees only its own clues; Sincronizar adds what the other grid of a shared box knows.
void TSudokuEscavacaoSamurai::Esvaziar(TEstado& AEstado, int32_t ACelulaA, int32_t ACelulaB) const {
  for (int32_t celula : {ACelulaA, ACelulaB}) {
    const TLugar& l = FLugar[celula];
    const int32_t d = FSolucao[celula] - 1;
    for (int32_t k = 0; k < l.Num; ++k) {
      AEstado.Grelha[l.Grelha[k]].Tirar(d, l.Local[k]);
      AEstado.Mudou(l.Grelha[k]);
    }
  }
  for (int32_t celula : {ACelulaA, ACelulaB}) {
    const TLugar& l = FLugar[celula];
    for (int32_t k = 0; k < l.Num; ++k) AEstado.Grelha[l.Grelha[k]].Recontar(FSolucao[celula] - 1);
  }
}

// Gives para each value placed in de at the box's cells ACelulas (free in para), as it is in
// de. False when para has ruled that value out there.
bool TSudokuEscavacaoSamurai::Passar(const TSudokuTabuleiro9& ADe, int32_t ABandaDe,
                                     int32_t ADesvioDe, TSudokuTabuleiro9& APara,
                                     int32_t ABandaPara, int32_t ADesvioPara, uint32_t ACelulas) {
  for (uint32_t s = ACelulas; s != 0; s &= s - 1) {
    const uint32_t bitDe = (s & (~s + 1)) << ADesvioDe;
    int32_t d = 0;
    while (d < 9 && (ADe.Postos[d][ABandaDe] & bitDe) == 0) ++d;
    if (d == 9) return false;
    const uint32_t bit = (s & (~s + 1)) << ADesvioPara;
    if ((APara.Lugares[d][ABandaPara] & bit) == 0) return false;
    APara.Colocar(d, 27 * ABandaPara + std::countr_zero(bit));
  }
  return true;
}

bool TSudokuEscavacaoSamurai::Sincronizar(TEstado& AEstado, bool& AMudou) const {
  const int32_t c = kGrelhas - 1;
  TSudokuTabuleiro9& centro = AEstado.Grelha[c];
  // Grids changed since the last call, or by this one: a box whose two grids are unchanged is
  // in step already.
  uint32_t mudadas = AEstado.Mudadas;
  AEstado.Mudadas = 0;
  for (int32_t i = 0; i < kGrelhas - 1; ++i) {
    const TPartilha& p = FPartilhas[i];
    if ((mudadas & ((1u << p.Canto) | (1u << c))) == 0) continue;
    TSudokuTabuleiro9& canto = AEstado.Grelha[p.Canto];
    const uint32_t livresCanto = DaCaixa(canto.Livres[p.BandaCanto], p.DesvioCanto);
    const uint32_t livresCentro = DaCaixa(centro.Livres[p.BandaCentro], p.DesvioCentro);
    // Cells given a value since the box was last in step: in both copies, the values must be
    // the same; in one, it goes into the other.
    const uint32_t antes = AEstado.LivresPartilha[i];
    if (const uint32_t ambas = antes & ~livresCanto & ~livresCentro) {
      for (int32_t d = 0; d < 9; ++d)
        if ((DaCaixa(canto.Postos[d][p.BandaCanto], p.DesvioCanto) ^
             DaCaixa(centro.Postos[d][p.BandaCentro], p.DesvioCentro)) &
            ambas)
          return false;
    }
    if (const uint32_t soCanto = livresCentro & ~livresCanto) {
      if (!Passar(canto, p.BandaCanto, p.DesvioCanto, centro, p.BandaCentro, p.DesvioCentro,
                  soCanto))
        return false;
      AEstado.Mudou(c);
      mudadas |= 1u << c;
      AMudou = true;
    }
    if (const uint32_t soCentro = livresCanto & ~livresCentro) {
      if (!Passar(centro, p.BandaCentro, p.DesvioCentro, canto, p.BandaCanto, p.DesvioCanto,
                  soCentro))
        return false;
      AEstado.Mudou(p.Canto);
      AMudou = true;
    }
    // The free cells, now the same in both: each keeps only the digits both allow.
    const uint32_t livres = livresCanto & livresCentro;
    AEstado.LivresPartilha[i] = livres;
    for (int32_t d = 0; d < 9; ++d) {
      const uint32_t a = DaCaixa(canto.Lugares[d][p.BandaCanto], p.DesvioCanto) & livres;
      const uint32_t e = DaCaixa(centro.Lugares[d][p.BandaCentro], p.DesvioCentro) & livres;
      if (a == e) continue;
      if (a & ~e) {
        canto.Lugares[d][p.BandaCanto] &= ~((a & ~e) << p.DesvioCanto);
        AEstado.Mudou(p.Canto);
      }
      if (e & ~a) {
        centro.Lugares[d][p.BandaCentro] &= ~((e & ~a) << p.DesvioCentro);
        AEstado.Mudou(c);
        mudadas |= 1u << c;
      }
      AMudou = true;
    }
  }
  return true;
}

int32_t TSudokuEscavacaoSamurai::LocalEm(int32_t ACelula, int32_t AGrelha) const {
  const TLugar& l = FLugar[ACelula];
  for (int32_t k = 0; k < l.Num; ++k)
    if (l.Grelha[k] == AGrelha) return l.Local[k];
  return -1;
}

bool TSudokuEscavacaoSamurai::Posta(const TEstado& AEstado, int32_t ACelula) const {
  const TLugar& l = FLugar[ACelula];
  for (int32_t k = 0; k < l.Num; ++k)
    if (!AEstado.Grelha[l.Grelha[k]].Livre(l.Local[k])) return true;
  return false;
}

bool TSudokuEscavacaoSamurai::Propagar(TEstado& AEstado, int32_t AAlvoA, int32_t AAlvoB,
                                       bool ASoAlvos) const {
  const auto feito = [&] {
    return AAlvoA >= 0 && Posta(AEstado, AAlvoA) && Posta(AEstado, AAlvoB);
  };
  for (;;) {
    bool mudou = false;
    if (!Sincronizar(AEstado, mudou)) return false;
    if (feito()) return true;
    // The grids holding a target still without a value go first, on their own until they
    // stop changing: most removals end there, and the other grids' singles are left for
    // when they do not; then the centre, which meets every grid, on its own too. The singles
    // reach the same end in any order.
    uint32_t grelhas = AEstado.Sujas;
    if (AAlvoA >= 0) {
      uint32_t comAlvo = 0;
      for (int32_t x : {AAlvoA, AAlvoB}) {
        if (Posta(AEstado, x)) continue;
        const TLugar& l = FLugar[x];
        for (int32_t k = 0; k < l.Num; ++k) comAlvo |= 1u << l.Grelha[k];
      }
      if (grelhas & comAlvo)
        grelhas &= comAlvo;
      else if (ASoAlvos)
        return true;
      else if (grelhas & (1u << (kGrelhas - 1)))
        grelhas = 1u << (kGrelhas - 1);
    }
    for (; grelhas != 0; grelhas &= grelhas - 1) {
      const int32_t g = std::countr_zero(grelhas);
      AEstado.Sujas &= ~(1u << g);
      TSudokuTabuleiro9& t = AEstado.Grelha[g];
      const uint32_t livres[3] = {t.Livres[0], t.Livres[1], t.Livres[2]};
      // The grid may stop as soon as its own targets have values; it is then left marked, as
      // its singles may not have run to the end.
      uint32_t alvo[3] = {};
      bool comAlvo = false;
      for (int32_t x : {AAlvoA, AAlvoB}) {
        if (x < 0 || Posta(AEstado, x)) continue;
        const int32_t local = LocalEm(x, g);
        if (local < 0) continue;
        alvo[local / 27] |= TSudokuTabuleiro9::Bit(local);
        comAlvo = true;
      }
      if (!t.Propagar(comAlvo ? alvo : nullptr)) return false;
      if (comAlvo &&
          ((t.Livres[0] & alvo[0]) | (t.Livres[1] & alvo[1]) | (t.Livres[2] & alvo[2])) == 0)
        AEstado.Sujas |= 1u << g;
      if (!std::equal(livres, livres + 3, t.Livres)) {
        AEstado.Mudadas |= 1u << g;
        mudou = true;
        if (feito()) return true;
      }
    }
    if (!mudou && AEstado.Sujas == 0) return true;
  }
}

// Whether the cell is a single already in some grid holding it (its solution digit is its only
// one, or has no other place in one of its houses there): after Sincronizar each grid sees the
// cell's digits as the whole Samurai does.
bool TSudokuEscavacaoSamurai::SingleJa(const TEstado& AEstado, int32_t ACelula) const {
  const TLugar& l = FLugar[ACelula];
  for (int32_t k = 0; k < l.Num; ++k)
    if (AEstado.Grelha[l.Grelha[k]].SingleJa(FSolucao[ACelula] - 1, l.Local[k])) return true;
  return false;
}

void TSudokuEscavacaoSamurai::Proibir(TEstado& AEstado, int32_t ACelula, int32_t ADigito) const {
  const TLugar& l = FLugar[ACelula];
  for (int32_t k = 0; k < l.Num; ++k) {
    AEstado.Grelha[l.Grelha[k]].Lugares[ADigito][l.Local[k] / 27] &=
        ~TSudokuTabuleiro9::Bit(l.Local[k]);
    AEstado.Mudou(l.Grelha[k]);
  }
}

TVeredictoRemocao TSudokuEscavacaoSamurai::Examinar(int32_t ACelulaA, int32_t ACelulaB) {
  const int32_t a = ACelulaA, b = ACelulaB;
  TEstado t = FPistas;
  // Each grid of the clues knows only its own clues: every shared box is brought in step first.
  t.Sujas = t.Mudadas = (1u << kGrelhas) - 1;
  Esvaziar(t, a, b);
  // Both copies of a shared box hold the same clues.
  for (int32_t i = 0; i < kGrelhas - 1; ++i) {
    const TPartilha& p = FPartilhas[i];
    t.LivresPartilha[i] = DaCaixa(t.Grelha[p.Canto].Livres[p.BandaCanto], p.DesvioCanto);
  }
  bool mudou = false;
  // A contradiction would break the caller's promise; the solver is left to judge then, from
  // the clues alone.
  const auto soPistas = [&] {
    FFecho = FPistas;
    Esvaziar(FFecho, a, b);
    return vrSoOSolver;
  };
  if (!Sincronizar(t, mudou)) return soPistas();
  if (SingleJa(t, a) && SingleJa(t, b)) return vrSingles;
  if (!Propagar(t, a, b, true)) return soPistas();
  if (Posta(t, a) && Posta(t, b)) return vrSingles;
  // Most removals still open here have a second solution that differs from this one inside
  // one grid: a free target's grid alone finds it for a fraction of the cost of the whole
  // Samurai's singles and search.
  for (int32_t x : {a, b}) {
    if (x == b && b == a) break;
    if (!Posta(t, x) && FLugar[x].Num == 1 && OutraNaGrelha(t, x)) return vrOutraSolucao;
  }
  if (!Propagar(t, a, b)) return soPistas();
  if (Posta(t, a) && Posta(t, b)) return vrSingles;
  FFecho = t;
  // Any other solution differs from this one in a or b: the earlier clues had only this one.
  // A cell that the singles filled holds its value in every solution, so only a free one can
  // differ.
  FNos = 0;
  if (!Posta(t, a)) {
    TEstado outro = t;
    Proibir(outro, a, FSolucao[a] - 1);
    FPrimeira = FLugar[a].Grelha[0];
    if (Completar(outro)) return vrOutraSolucao;
    if (FNos > MaxNos) return vrSoOSolver;
    const TLugar& l = FLugar[a];
    t.Grelha[l.Grelha[0]].Colocar(FSolucao[a] - 1, l.Local[0]);
    t.Mudou(l.Grelha[0]);
  }
  if (b != a && !Posta(t, b)) {
    Proibir(t, b, FSolucao[b] - 1);
    FPrimeira = FLugar[b].Grelha[0];
    if (Completar(t)) return vrOutraSolucao;
  }
  return vrSoOSolver;
}

const uint8_t* TSudokuEscavacaoSamurai::Valores() {
  for (int32_t c = 0; c < kCelulas; ++c) FValores[c] = Posta(FFecho, c) ? FSolucao[c] : 0;
  return FValores;
}

bool TSudokuEscavacaoSamurai::OutraNaGrelha(const TEstado& AEstado, int32_t ACelula) {
  const int32_t g = FLugar[ACelula].Grelha[0];
  TSudokuTabuleiro9 t = AEstado.Grelha[g];
  for (const TPartilha& p : FPartilhas) {
    if (g != p.Canto && g != kGrelhas - 1) continue;
    const int32_t banda = g == p.Canto ? p.BandaCanto : p.BandaCentro;
    const int32_t desvio = g == p.Canto ? p.DesvioCanto : p.DesvioCentro;
    for (uint32_t s = t.Livres[banda] & (kCaixa << desvio); s != 0; s &= s - 1) {
      const int32_t local = 27 * banda + std::countr_zero(s);
      const int32_t d = FSolucaoLocal[g][local] - 1;
      if ((t.Lugares[d][banda] & TSudokuTabuleiro9::Bit(local)) == 0) return false;
      t.Colocar(d, local);
    }
  }
  const int32_t local = FLugar[ACelula].Local[0];
  t.Lugares[FSolucao[ACelula] - 1][local / 27] &= ~TSudokuTabuleiro9::Bit(local);
  FNosGrelha = 0;
  return CompletarGrelha(t, g);
}

bool TSudokuEscavacaoSamurai::CompletarGrelha(TSudokuTabuleiro9& ATabuleiro, int32_t AGrelha) {
  if (++FNosGrelha > MaxNosGrelha) return false;
  if (!ATabuleiro.Propagar()) return false;
  // The solution's digits may fill the free cells: the values placed, which differ from the
  // solution in the cell whose digit was ruled out, and those make a completion.
  uint32_t falta = 0;
  for (int32_t d = 0; d < 9; ++d)
    for (int32_t b = 0; b < 3; ++b)
      falta |= FSolucaoPostos[AGrelha][d][b] & ATabuleiro.Livres[b] & ~ATabuleiro.Lugares[d][b];
  if (falta == 0) return true;
  int32_t local = ATabuleiro.CelulaComDoisDigitos();
  if (local < 0) local = ATabuleiro.PrimeiraLivre();
  if (local < 0) return true;
  const int32_t primeiro = FSolucaoLocal[AGrelha][local] - 1;
  for (int32_t k = 0; k < 9; ++k) {
    const int32_t d = k == 0 ? primeiro : (k <= primeiro ? k - 1 : k);
    if ((ATabuleiro.Lugares[d][local / 27] & TSudokuTabuleiro9::Bit(local)) == 0) continue;
    TSudokuTabuleiro9 ramo = ATabuleiro;
    ramo.Colocar(d, local);
    if (CompletarGrelha(ramo, AGrelha)) return true;
    if (FNosGrelha > MaxNosGrelha) return false;
  }
  return false;
}

bool TSudokuEscavacaoSamurai::Completar(TEstado& AEstado) {
  if (++FNos > MaxNos) return false;
  if (!Propagar(AEstado, -1, -1)) return false;
  // Branch on a free cell with two digits left, the usual case after propagation; failing
  // that, on the first free cell. After Propagar every grid sees the Samurai's digits.
  int32_t grelha = -1, local = -1;
  for (int32_t i = 0; i < kGrelhas && grelha < 0; ++i) {
    const int32_t g = (FPrimeira + i) % kGrelhas;
    if ((local = AEstado.Grelha[g].CelulaComDoisDigitos()) >= 0) grelha = g;
  }
  for (int32_t i = 0; i < kGrelhas && grelha < 0; ++i) {
    const int32_t g = (FPrimeira + i) % kGrelhas;
    if ((local = AEstado.Grelha[g].PrimeiraLivre()) >= 0) grelha = g;
  }
  if (grelha < 0) return true;  // no free cell: complete
  // The solution's digit first: another solution agrees with it outside a few cells, so
  // following it elsewhere reaches one in fewer nodes. The order only changes what the search
  // costs: what it finds is refused, as the solver would refuse it.
  const int32_t primeiro = FSolucaoLocal[grelha][local] - 1;
  for (int32_t k = 0; k < 9; ++k) {
    const int32_t d = k == 0 ? primeiro : (k <= primeiro ? k - 1 : k);
    if ((AEstado.Grelha[grelha].Lugares[d][local / 27] & TSudokuTabuleiro9::Bit(local)) == 0)
      continue;
    TEstado ramo = AEstado;
    ramo.Grelha[grelha].Colocar(d, local);
    ramo.Mudou(grelha);
    if (Completar(ramo)) return true;
    if (FNos > MaxNos) return false;
  }
  return false;
}
