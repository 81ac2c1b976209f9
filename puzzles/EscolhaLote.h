// What a batch is made of, as the user chose it: both front ends fill it (the window from its
// controls, sudoku-lote from its options) and the export run reads nothing else.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/SudokuModelo.h"

// The level of every puzzle of the batch (its value is the level, 1 to 5), or the four levels
// of the solver in turn.
enum class TEscolhaNivel : int32_t {
  Facil = 1,
  Medio = 2,
  Dificil = 3,
  MuitoDificil = 4,
  Extremo = 5,
  Progressivo = 6,
};

// The booklet's paper: A4 (the default), A5, US Letter and the 6 x 9 inch trim of
// print-on-demand books.
enum class TPapel { A4, A5, Carta, Pol6x9 };

struct TEscolhaLote {
  TSudokuTipo Tipo = stNormal;
  TEscolhaNivel Nivel = TEscolhaNivel::Progressivo;
  int32_t Quantidade = 40;
  std::string Titulo;               // as typed; the booklet trims it
  std::optional<uint64_t> Semente;  // base seed; empty draws a fresh one
  TPapel Papel = TPapel::A4;
  int32_t PorPagina = 0;  // puzzles a page; 0 is the kind's default (two 9 x 9, one otherwise)
  bool Pistas = false;    // the booklet ends with each puzzle's steps beyond singles
};

// The least quantity of a batch: one puzzle per level in a progressive one.
int32_t QuantidadeMinima(TEscolhaNivel escolha);

// Level (1-5) of the puzzle at 0-based posicao in a batch of quantidade puzzles.
int32_t NivelDoPuzzle(TEscolhaNivel escolha, int32_t posicao, int32_t quantidade);
