#include "engine/ConjuntosInevitaveis.h"

#include <algorithm>

TConjuntosInevitaveis::TConjuntosInevitaveis(const TSudokuModelo& AModelo)
    : FModelo(AModelo), FN(AModelo.N()), FDaCelula(AModelo.NumCelulas()) {}

void TConjuntosInevitaveis::Comecar(const uint8_t* ASolucao) {
  FSolucao.assign(ASolucao, ASolucao + FModelo.NumCelulas());
  FTroca = FSolucao;
  FCelulasInicio.assign(1, 0);
  FCelulasLista.clear();
  FPistas.clear();
  for (auto& l : FDaCelula) l.clear();
  for (int32_t g = 0; g < FModelo.NumGrelhas(); ++g) {
    JuntarCiclos(FModelo.LinhasGrelha()[g], FModelo.AlturaCaixa());
    JuntarCiclos(FModelo.ColunasGrelha()[g], FModelo.LarguraCaixa());
  }
}

// Two lines of one band (rows) or of one stack (columns), as houses: from a position, go to the
// position where the first line holds the second line's value, until back at the start.
// Swapping the lines' values at the positions of such a cycle keeps both lines, the crossing
// lines and the boxes of this grid whole.
void TConjuntosInevitaveis::JuntarCiclos(const std::vector<int32_t>& ALinhas, int32_t AFaixa) {
  const auto& casas = FModelo.Casas();
  int32_t posicaoDe[17];
  std::vector<int32_t> celulas;
  for (int32_t i1 = 0; i1 < FN; ++i1) {
    for (int32_t i2 = i1 + 1; i2 < i1 / AFaixa * AFaixa + AFaixa; ++i2) {
      const std::vector<int32_t>& l1 = casas[ALinhas[i1]];
      const std::vector<int32_t>& l2 = casas[ALinhas[i2]];
      for (int32_t p = 0; p < FN; ++p) posicaoDe[FSolucao[l1[p]]] = p;
      uint32_t vistas = 0;
      for (int32_t inicio = 0; inicio < FN; ++inicio) {
        if (vistas & (1u << inicio)) continue;
        celulas.clear();
        int32_t p = inicio;
        do {
          vistas |= 1u << p;
          celulas.push_back(l1[p]);
          celulas.push_back(l2[p]);
          p = posicaoDe[FSolucao[l2[p]]];
        } while (p != inicio);
        if (!Trocavel(celulas)) continue;
        const int32_t indice = static_cast<int32_t>(FPistas.size());
        FPistas.push_back(static_cast<int32_t>(celulas.size()));
        FCelulasLista.insert(FCelulasLista.end(), celulas.begin(), celulas.end());
        FCelulasInicio.push_back(static_cast<int32_t>(FCelulasLista.size()));
        for (int32_t c : celulas) FDaCelula[c].push_back(indice);
      }
    }
  }
}

// Whether swapping the values of the cycle's cells, taken two by two (one per line at each
// position), leaves every house of the kind without a repeated value.
bool TConjuntosInevitaveis::Trocavel(const std::vector<int32_t>& ACelulas) {
  // A cycle within one grid's own cells breaks nothing: only shared boxes need the check.
  if (std::all_of(ACelulas.begin(), ACelulas.end(),
                  [&](int32_t c) { return FModelo.CasasDe()[c].size() == 3; }))
    return true;
  for (size_t k = 0; k + 1 < ACelulas.size(); k += 2) {
    FTroca[ACelulas[k]] = FSolucao[ACelulas[k + 1]];
    FTroca[ACelulas[k + 1]] = FSolucao[ACelulas[k]];
  }
  bool inteira = true;
  for (size_t k = 0; k < ACelulas.size() && inteira; ++k) {
    const int32_t c = ACelulas[k];
    for (int32_t h : FModelo.CasasDe()[c]) {
      for (int32_t q : FModelo.Casas()[h])
        if (q != c && FTroca[q] == FTroca[c]) inteira = false;
    }
  }
  for (int32_t c : ACelulas) FTroca[c] = FSolucao[c];
  return inteira;
}

bool TConjuntosInevitaveis::Esvazia(int32_t ACelulaA, int32_t ACelulaB) const {
  for (int32_t s : FDaCelula[ACelulaA]) {
    int32_t resto = FPistas[s] - 1;
    if (ACelulaB != ACelulaA && std::find(FDaCelula[ACelulaB].begin(), FDaCelula[ACelulaB].end(),
                                          s) != FDaCelula[ACelulaB].end())
      --resto;
    if (resto == 0) return true;
  }
  if (ACelulaB == ACelulaA) return false;
  // Sets of b without a: a's own sets were all looked at above.
  for (int32_t s : FDaCelula[ACelulaB])
    if (FPistas[s] == 1) return true;
  return false;
}

void TConjuntosInevitaveis::Retirar(int32_t ACelulaA, int32_t ACelulaB) {
  for (int32_t s : FDaCelula[ACelulaA]) --FPistas[s];
  if (ACelulaB != ACelulaA)
    for (int32_t s : FDaCelula[ACelulaB]) --FPistas[s];
}

std::vector<int32_t> TConjuntosInevitaveis::Celulas(int32_t AIndice) const {
  return {FCelulasLista.begin() + FCelulasInicio[AIndice],
          FCelulasLista.begin() + FCelulasInicio[AIndice + 1]};
}
