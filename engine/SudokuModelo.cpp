/*
 * Builds the fixed geometry of one puzzle kind from the top-left origins of its grids: a numbering
 * of the cells inside the enclosing square, the houses, each cell's houses, its peers and its
 * mirror cell. The constructor's stages must run in this order because each one reads the last:
 * the numbering fills FIndice, which IndiceDe reads while the houses are built; the houses give
 * CasasDe; CasasDe gives the peers. In Samurai the five grids overlap, so shared squares and
 * shared boxes are numbered and listed only once.
 */
#include "engine/SudokuModelo.h"

#include <algorithm>

// The default branch names Samurai and any other value too, matching the constructor's else
// branch.
std::string NomeTipo(TSudokuTipo ATipo) {
  switch (ATipo) {
    case stNormal: return "9 x 9";
    case stHexa: return "16 x 16";
    default: return "Samurai";
  }
}

TSudokuModelo::TSudokuModelo(TSudokuTipo ATipo) {
  // 1. Parameters of the kind.
  if (ATipo == stNormal) {
    FTipo = stNormal;
    FN = 9;
    FAlturaCaixa = 3;
    FLarguraCaixa = 3;
    FOrigemLinha = {0};
    FOrigemColuna = {0};
  } else if (ATipo == stHexa) {
    FTipo = stHexa;
    FN = 16;
    FAlturaCaixa = 4;
    FLarguraCaixa = 4;
    FOrigemLinha = {0};
    FOrigemColuna = {0};
  } else {
    FTipo = stSamurai;
    FN = 9;
    FAlturaCaixa = 3;
    FLarguraCaixa = 3;
    // Top left, top right, bottom left, bottom right, centre.
    FOrigemLinha = {0, 0, 12, 12, 6};
    FOrigemColuna = {0, 12, 0, 12, 6};
  }
  FNumGrelhas = static_cast<int32_t>(FOrigemLinha.size());
  // This sets bits 1..N and leaves bit 0 clear; for N = 9, (1 << 10) - 2 = 1022.
  FTodos = (1u << (FN + 1)) - 2u;
  FLado = 0;
  // The side is the largest row origin plus N, so Samurai gets 12 + 9 = 21 and the other kinds get
  // N.
  for (int32_t o : FOrigemLinha) FLado = std::max(FLado, o + FN);
  FIndice.assign(static_cast<size_t>(FLado) * FLado, -1);

  // Numbering: a square met again by a later grid keeps its first number.
  FNumCelulas = 0;
  for (int32_t g = 0; g < FNumGrelhas; ++g)
    for (int32_t k = 0; k < FN; ++k)
      for (int32_t l = 0; l < FN; ++l) {
        const int32_t lin = FOrigemLinha[g] + k, col = FOrigemColuna[g] + l;
        int32_t& ind = FIndice[static_cast<size_t>(lin) * FLado + col];
        // -1 means the square has not been numbered yet; a square that no grid reaches stays -1
        // and is a hole.
        if (ind == -1) {
          ind = FNumCelulas++;
          FCelLinha.push_back(lin);
          FCelColuna.push_back(col);
        }
      }

  // Houses: per grid its rows and columns alternating, then its boxes; a box shared
  // with an earlier grid (same top-left cell) is not added twice.
  FLinhasGrelha.assign(FNumGrelhas, std::vector<int32_t>(FN));
  FColunasGrelha.assign(FNumGrelhas, std::vector<int32_t>(FN));
  std::vector<uint8_t> caixaTomada(FNumCelulas, 0);
  for (int32_t g = 0; g < FNumGrelhas; ++g) {
    const int32_t ol = FOrigemLinha[g], oc = FOrigemColuna[g];
    for (int32_t j = 0; j < FN; ++j) {
      std::vector<int32_t> linha, coluna;
      for (int32_t m = 0; m < FN; ++m) linha.push_back(IndiceDe(ol + j, oc + m));
      FLinhasGrelha[g][j] = static_cast<int32_t>(FCasas.size());
      FCasas.push_back(std::move(linha));
      for (int32_t m = 0; m < FN; ++m) coluna.push_back(IndiceDe(ol + m, oc + j));
      FColunasGrelha[g][j] = static_cast<int32_t>(FCasas.size());
      FCasas.push_back(std::move(coluna));
    }
    for (int32_t br = 0; br < FN / FAlturaCaixa; ++br)
      for (int32_t bc = 0; bc < FN / FLarguraCaixa; ++bc) {
        const int32_t tl = ol + br * FAlturaCaixa, tc = oc + bc * FLarguraCaixa;
        const int32_t t = IndiceDe(tl, tc);
        // Boxes are keyed by their top-left cell; Samurai's centre grid box at (6, 6) is also the
        // top-left grid's box, so it is skipped.
        if (caixaTomada[t]) continue;
        caixaTomada[t] = 1;
        std::vector<int32_t> caixa;
        for (int32_t a = 0; a < FAlturaCaixa; ++a)
          for (int32_t b = 0; b < FLarguraCaixa; ++b) caixa.push_back(IndiceDe(tl + a, tc + b));
        FCasas.push_back(std::move(caixa));
      }
  }

  FCasasDe.assign(FNumCelulas, {});
  for (int32_t h = 0; h < static_cast<int32_t>(FCasas.size()); ++h)
    for (int32_t c : FCasas[h]) FCasasDe[c].push_back(h);

  // Peers in house order, each once.
  FPares.assign(FNumCelulas, {});
  FEPar.assign(static_cast<size_t>(FNumCelulas) * FNumCelulas, 0);
  // marca[y] == x means y is already listed for x, so a peer shared through a row and a box is
  // added once and no clearing is needed per cell.
  std::vector<int32_t> marca(FNumCelulas, -1);
  for (int32_t x = 0; x < FNumCelulas; ++x)
    for (int32_t h : FCasasDe[x])
      for (int32_t y : FCasas[h])
        if (y != x && marca[y] != x) {
          marca[y] = x;
          FPares[x].push_back(y);
          FEPar[static_cast<size_t>(x) * FNumCelulas + y] = 1;
        }

  FSimetrica.resize(FNumCelulas);
  for (int32_t x = 0; x < FNumCelulas; ++x)
    FSimetrica[x] = IndiceDe(FLado - 1 - FCelLinha[x], FLado - 1 - FCelColuna[x]);
}

int32_t TSudokuModelo::IndiceDe(int32_t ALinha, int32_t AColuna) const {
  // Out-of-range squares return -1 like holes, so callers need only one check.
  if (ALinha < 0 || AColuna < 0 || ALinha >= FLado || AColuna >= FLado) return -1;
  return FIndice[static_cast<size_t>(ALinha) * FLado + AColuna];
}

bool TSudokuModelo::CelulaEmCasa(int32_t ACelula, int32_t ACasa) const {
  const auto& casas = FCasasDe[ACelula];
  return std::find(casas.begin(), casas.end(), ACasa) != casas.end();
}
