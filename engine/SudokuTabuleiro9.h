#pragma once
// A classic 9 x 9 grid as bit boards, for exact search: per digit, the cells that may still
// take it. It fills in naked and hidden singles and searches for a completion; the clue
// removal uses it to settle most removals without the logical solver.
//
// Cell c = 9 * row + column lies in band c / 27 at bit c % 27 of the band's 32-bit word, so a
// band's rows are its bits 0-8, 9-17 and 18-26, and column k is bits k, 9 + k and 18 + k.

#include <cstdint>

struct TSudokuTabuleiro9 {
  // Digit d + 1: the free cells that may still take it, per band. Placing a value changes only
  // the placed digit's words, so a bit of a cell that has a value is stale and every reading
  // masks it with Livres; on a board that only Montar and Recontar made, it still tells
  // whether the digit could go there.
  uint32_t Lugares[9][3];
  uint32_t Postos[9][3];  // digit d + 1: the cells that hold it
  uint32_t Livres[3];     // cells without a value
  // Digit d + 1's places per band (free cells that may take it, cells that hold it) when the
  // band's rows and boxes were last searched for hidden singles, and what that search found
  // for the columns: per column of the band, a place in at least one row (bits 0-8), in at
  // least two (bits 9-17). A band whose places have not changed has no new single to give.
  uint32_t Vistos[9][3];
  uint32_t Colunas[9][3];

  static uint32_t Bit(int32_t ACelula) { return 1u << (ACelula % 27); }
  // The peers of a cell, per band.
  static const uint32_t* Pares(int32_t ACelula);
  bool Livre(int32_t ACelula) const { return (Livres[ACelula / 27] & Bit(ACelula)) != 0; }

  // The board of APistas (81 bytes in cell order, 0 empty, 1..9 a clue), nothing deduced yet.
  // False for a clue out of range or two equal clues in one house.
  bool Montar(const uint8_t* APistas);
  // Recomputes digit ADigito's places from the cells that hold it; after a value is taken
  // away from a board that Montar made.
  void Recontar(int32_t ADigito);
  // Gives cell ACelula (free, and able to take it) digit ADigito (0-8).
  void Colocar(int32_t ADigito, int32_t ACelula);
  // Takes digit ADigito away from cell ACelula, which held it; the digit's places stay as they
  // were until Recontar.
  void Tirar(int32_t ADigito, int32_t ACelula) {
    Postos[ADigito][ACelula / 27] &= ~Bit(ACelula);
    Livres[ACelula / 27] |= Bit(ACelula);
  }
  // Fills in naked and hidden singles until there are none, or until every cell of AAlvo
  // (three band words, when given) has a value. False on a contradiction: a free cell without
  // digits, or a house without a place for some digit.
  bool Propagar(const uint32_t* AAlvo = nullptr);
  // Whether free cell ACelula, able to take digit ADigito, is a single already: no other digit
  // left for it, or no other place for the digit in one of its houses.
  bool SingleJa(int32_t ADigito, int32_t ACelula) const;
  // A free cell with two digits left, or -1; the first free cell, or -1. A search branches on
  // the first, the usual case after propagation, and failing that on the second.
  int32_t CelulaComDoisDigitos() const;
  int32_t PrimeiraLivre() const;
  // Whether the board can be completed; depth-first, and the board is used up.
  bool Completar();
  // The board's completions, counted until ALimite; the first one found goes to ASolucao (81
  // values 1-9, when given). The board is used up.
  int32_t Contar(int32_t ALimite, uint8_t* ASolucao);

 private:
  void Colocar(int32_t ADigito, int32_t ABanda, uint32_t ABit);
};
