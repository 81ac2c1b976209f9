#pragma once
// The 16 x 16 grid as bit boards: per digit, the cells that may still take it. It fills in
// naked and hidden singles, which lets the clue removal settle most removals without the
// logical solver, as TSudokuTabuleiro9 does on 9 x 9.
//
// Cell c = 16 * row + column lies in band c / 64 (four rows, four boxes) at bit c % 64 of the
// band's word, so a band's rows are its four 16-bit quarters and a box is four columns of each.

#include <cstdint>

struct TSudokuTabuleiro16 {
  static constexpr int32_t kDigitos = 16;
  static constexpr int32_t kBandas = 4;

  // Digit d + 1: the free cells that may still take it, per band. Placing a value changes only
  // the placed digit's words, so a bit of a cell that has a value is stale and every reading
  // masks it with Livres; on a board that only Montar and Recontar made, it still tells
  // whether the digit could go there.
  uint64_t Lugares[kDigitos][kBandas];
  uint64_t Postos[kDigitos][kBandas];  // digit d + 1: the cells that hold it
  uint64_t Livres[kBandas];            // cells without a value
  // Digit d + 1's places per band when the band's rows and boxes were last searched for hidden
  // singles (0, never a set of places, when it must be searched), and what that search found
  // for the columns: per column of the band, a place in at least one row (bits 0-15), in at
  // least two (bits 16-31).
  uint64_t Vistos[kDigitos][kBandas];
  uint64_t Colunas[kDigitos][kBandas];

  static uint64_t Bit(int32_t ACelula) { return uint64_t{1} << (ACelula % 64); }
  bool Livre(int32_t ACelula) const { return (Livres[ACelula / 64] & Bit(ACelula)) != 0; }
  // The digit (0-15) that the cell holds, or -1 when it is free.
  int32_t Valor(int32_t ACelula) const;

  // The board of APistas (256 bytes in cell order, 0 empty, 1..16 a clue), nothing deduced
  // yet. False for a clue out of range or two equal clues in one house.
  bool Montar(const uint8_t* APistas);
  // Recomputes digit ADigito's places from the cells that hold it; after a value is taken
  // away from a board that Montar made.
  void Recontar(int32_t ADigito);
  // Gives cell ACelula (free, and able to take it) digit ADigito (0-15).
  void Colocar(int32_t ADigito, int32_t ACelula);
  // Takes digit ADigito away from cell ACelula, which held it; the digit's places stay as they
  // were until Recontar.
  void Tirar(int32_t ADigito, int32_t ACelula) {
    Postos[ADigito][ACelula / 64] &= ~Bit(ACelula);
    Livres[ACelula / 64] |= Bit(ACelula);
  }
  // Fills in naked and hidden singles until there are none, or until every cell of AAlvo
  // (four band words, when given) has a value. False on a contradiction: a free cell without
  // digits, or a house without a place for some digit.
  bool Propagar(const uint64_t* AAlvo = nullptr);
  // Whether free cell ACelula, able to take digit ADigito, is a single already: no other digit
  // left for it, or no other place for the digit in one of its houses.
  bool SingleJa(int32_t ADigito, int32_t ACelula) const;
  // A free cell with two digits left, or -1; the first free cell, or -1. A search branches on
  // the first, the usual case after propagation, and failing that on the second.
  int32_t CelulaComDoisDigitos() const;
  int32_t PrimeiraLivre() const;

 private:
  void Colocar(int32_t ADigito, int32_t ABanda, uint64_t ABit);
};
