#pragma once
// Geometry of one puzzle kind: cells, houses, peers and mirror cells.
// Built once by the constructor and read-only afterwards; holds no values.

#include <cstdint>
#include <string>
#include <vector>

enum TSudokuTipo { stNormal, stHexa, stSamurai };

// "9 x 9", "16 x 16" or "Samurai" (plain letter x), for status lines and captions.
std::string NomeTipo(TSudokuTipo ATipo);

class TSudokuModelo {
 public:
  // stNormal and stHexa build their kinds; any other value builds Samurai.
  explicit TSudokuModelo(TSudokuTipo ATipo);

  TSudokuTipo Tipo() const { return FTipo; }
  int32_t N() const { return FN; }
  int32_t AlturaCaixa() const { return FAlturaCaixa; }
  int32_t LarguraCaixa() const { return FLarguraCaixa; }
  int32_t Lado() const { return FLado; }
  int32_t NumCelulas() const { return FNumCelulas; }
  int32_t NumGrelhas() const { return FNumGrelhas; }
  const std::vector<int32_t>& OrigemLinha() const { return FOrigemLinha; }
  const std::vector<int32_t>& OrigemColuna() const { return FOrigemColuna; }
  const std::vector<int32_t>& CelLinha() const { return FCelLinha; }
  const std::vector<int32_t>& CelColuna() const { return FCelColuna; }
  // Houses in house-number order, each N cell numbers in the house's own order.
  const std::vector<std::vector<int32_t>>& Casas() const { return FCasas; }
  // Per cell: numbers of the houses that hold it, ascending.
  const std::vector<std::vector<int32_t>>& CasasDe() const { return FCasasDe; }
  // Per cell: every other cell sharing a house with it, once, in house order.
  const std::vector<std::vector<int32_t>>& Pares() const { return FPares; }
  // Per cell: the cell at its 180-degree rotation about the centre.
  const std::vector<int32_t>& Simetrica() const { return FSimetrica; }
  // Per grid: house numbers of its rows (top to bottom) and columns (left to right).
  const std::vector<std::vector<int32_t>>& LinhasGrelha() const { return FLinhasGrelha; }
  const std::vector<std::vector<int32_t>>& ColunasGrelha() const { return FColunasGrelha; }
  // Candidate mask with bits 1..N set.
  uint32_t Todos() const { return FTodos; }

  // Cell number at a square of the enclosing square; -1 outside it or in a hole.
  int32_t IndiceDe(int32_t ALinha, int32_t AColuna) const;
  // Both arguments must be cell numbers (not checked). SaoPares(a, a) is false.
  bool SaoPares(int32_t A, int32_t B) const {
    return FEPar[static_cast<size_t>(A) * FNumCelulas + B] != 0;
  }
  // ACelula must be a cell number; any house not holding it gives false.
  bool CelulaEmCasa(int32_t ACelula, int32_t ACasa) const;

 private:
  TSudokuTipo FTipo;
  int32_t FN;
  int32_t FAlturaCaixa;
  int32_t FLarguraCaixa;
  int32_t FLado;
  int32_t FNumCelulas;
  int32_t FNumGrelhas;
  std::vector<int32_t> FOrigemLinha;
  std::vector<int32_t> FOrigemColuna;
  std::vector<int32_t> FIndice;  // Lado x Lado, row-major, -1 for a hole
  std::vector<int32_t> FCelLinha;
  std::vector<int32_t> FCelColuna;
  std::vector<std::vector<int32_t>> FCasas;
  std::vector<std::vector<int32_t>> FCasasDe;
  std::vector<std::vector<int32_t>> FPares;
  std::vector<uint8_t>
      FEPar;  // NumCelulas x NumCelulas peer matrix (bytes, not vector<bool>: read in hot loops)
  std::vector<int32_t> FSimetrica;
  std::vector<std::vector<int32_t>> FLinhasGrelha;
  std::vector<std::vector<int32_t>> FColunasGrelha;
  uint32_t FTodos;
};
