// What the explanation's state remembers between its steps: the step at which each value's
// places and each house's cells last changed, and the step at which each technique last
// found nothing. See PorValor and PorCasa.
#include <algorithm>
#include <bit>

#include "engine/SudokuExplicador.h"

void TSudokuExplicador::ComecarMemoria(const TGrelhaCandidatos& G) {
  FLembrado = &G;
  FEstado = 0;
  std::fill(std::begin(FMudouValor), std::end(FMudouValor), 0);
  FMudouCasa.assign(static_cast<size_t>(FNumCasas), 0);
  FMudouCelula.assign(static_cast<size_t>(FNumCelulas), 0);
  FCasasMarcadas.assign(static_cast<size_t>(FNumCasas), 0);
  std::fill(std::begin(FFalhou), std::end(FFalhou), -1);
}

void TSudokuExplicador::MarcarMudancas(const TGrelhaCandidatos& G) {
  ++FEstado;
  for (int32_t c = 0; c < FNumCelulas; ++c) {
    const uint32_t mudou = FCandAntes[c] ^ G.Cand[c];
    if (mudou == 0) continue;
    FMudouCelula[c] = FEstado;
    for (uint32_t r = mudou; r != 0; r &= r - 1) FMudouValor[std::countr_zero(r)] = FEstado;
    for (int32_t k = FCasasDeInicio[c]; k < FCasasDeInicio[c + 1]; ++k)
      FMudouCasa[FCasasDeLista[k]] = FEstado;
  }
}

bool TSudokuExplicador::Preparar(const TGrelhaCandidatos& G, TTecnica ATecnica, bool APorCasa) {
  const int32_t falhou = &G == FLembrado ? FFalhou[static_cast<int32_t>(ATecnica)] : -1;
  if (falhou < 0) return true;  // search it whole
  if (!APorCasa) {
    uint32_t ver = 0;
    for (int32_t v = 1; v <= FN; ++v)
      if (FMudouValor[v] > falhou) ver |= 1u << v;
    if (ver == 0) return false;
    FValoresAVer = ver;
    return true;
  }
  bool alguma = false;
  for (int32_t h = 0; h < FNumCasas; ++h) {
    FCasasMarcadas[h] = FMudouCasa[h] > falhou ? 1 : 0;
    alguma = alguma || FCasasMarcadas[h] != 0;
  }
  if (!alguma) return false;
  FCasasAVer = FCasasMarcadas.data();
  return true;
}

bool TSudokuExplicador::Lembrar(const TGrelhaCandidatos& G, TTecnica ATecnica, bool AAchou) {
  FValoresAVer = ~0u;
  FCasasAVer = nullptr;
  FDesde = -1;
  // A technique that finds something searches whole next time.
  if (&G == FLembrado) FFalhou[static_cast<int32_t>(ATecnica)] = AAchou ? -1 : FEstado;
  return AAchou;
}
