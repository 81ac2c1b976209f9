// What the explanation's state remembers between its steps: the step at which each value's
// places, each house's cells and each cell last changed, and the step at which each technique
// last found nothing. See PorValor, PorCasa and PorCelula; the links between almost locked sets
// are kept with the step they were made at (ReligarPode).
#include <algorithm>
#include <bit>

#include "engine/SudokuExplicador.h"

void TSudokuExplicador::ComecarMemoria(const TGrelhaCandidatos& G) {
  FLembrado = &G;
  std::copy(G.Cand, G.Cand + FNumCelulas, FCandAntes);
  FEstado = 0;
  std::fill(std::begin(FMudouValor), std::end(FMudouValor), 0);
  FMudouCasa.assign(static_cast<size_t>(FNumCasas), 0);
  FMudouCelula.assign(static_cast<size_t>(FNumCelulas), 0);
  FLimpa.assign(static_cast<size_t>(TTecnica::Quantas) * static_cast<size_t>(FNumCasas), -1);
  std::fill(std::begin(FFalhou), std::end(FFalhou), -1);
  FLigEstado = -1;  // links made before belong to another explanation
}

void TSudokuExplicador::MarcarMudancas(const TGrelhaCandidatos& G, const TPassoTrabalho& APasso) {
  ++FEstado;
  // A step changes the cells of its effects and, for a placement, the peers of the cell.
  const auto marcar = [&](int32_t c) {
    const uint32_t mudou = FCandAntes[c] ^ G.Cand[c];
    if (mudou == 0) return;
    FCandAntes[c] = G.Cand[c];
    FMudouCelula[c] = FEstado;
    for (uint32_t r = mudou; r != 0; r &= r - 1) FMudouValor[std::countr_zero(r)] = FEstado;
    for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k)
      FMudouCasa[FCasasDeLista[k]] = FEstado;
  };
  for (const TEfeito& e : APasso.Efeitos) {
    marcar(e.Celula);
    if (!e.Coloca) continue;
    for (int32_t k = FParesInicio[e.Celula]; k < FParesInicio[e.Celula + 1]; ++k)
      marcar(FParesLista[k]);
  }
}

bool TSudokuExplicador::Preparar(const TGrelhaCandidatos& G, TTecnica ATecnica) {
  const int32_t falhou = &G == FLembrado ? FFalhou[static_cast<int32_t>(ATecnica)] : -1;
  if (falhou < 0) return true;  // search it whole
  uint32_t ver = 0;
  for (int32_t v = 1; v <= FN; ++v)
    if (FMudouValor[v] > falhou) ver |= 1u << v;
  if (ver == 0) return false;
  FValoresAVer = ver;
  return true;
}

bool TSudokuExplicador::Lembrar(const TGrelhaCandidatos& G, TTecnica ATecnica, bool AAchou) {
  FValoresAVer = ~0u;
  FDesde = -1;
  // A technique that finds something searches whole next time.
  if (&G == FLembrado) FFalhou[static_cast<int32_t>(ATecnica)] = AAchou ? -1 : FEstado;
  return AAchou;
}

void TSudokuExplicador::CelulasMudadas(uint64_t* AMascara) const {
  std::fill(AMascara, AMascara + FPalavras, 0ull);
  for (int32_t c = 0; c < FNumCelulas; ++c)
    if (CelulaMudou(c)) AMascara[c / 64] |= 1ull << (c % 64);
}
