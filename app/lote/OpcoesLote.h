// The options of sudoku-lote and their checking. Every value is checked as given: a value out
// of range is a usage error, never quietly changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/exportacao/ExportarLote.h"

struct TOpcoesLote {
  int IndiceTipo = 0;                    // 0 normal, 1 hexa, 2 samurai (as the window's kind group)
  int IndiceNivel = kIndiceProgressivo;  // 0 fácil .. 3 muito difícil, then progressivo
  int32_t Quantidade = 40;
  std::string Titulo;
  std::optional<uint64_t> Semente;
  std::optional<std::string> Saida;  // never a folder; ".pdf" already appended when missing
  bool Substituir = false;
  std::optional<std::string> Texto;  // "-" for standard output
  int32_t Tarefas = 0;               // workers; 0: the processors available
  bool Ajuda = false;
  std::optional<std::string> Classificar;  // rate the puzzles of this file ("-" standard input)
  std::optional<std::string> DeTexto;      // a booklet of the puzzles of this file ("-" likewise)

  // The PDF is written unless only the text form was asked for.
  bool EscreverPdf() const { return Saida.has_value() || !Texto.has_value(); }
};

// Reads the arguments (without the program name). False with a Portuguese sentence in erro
// for a usage error; with --ajuda it stops reading and sets Ajuda.
bool LerOpcoes(const std::vector<std::string>& argumentos, TOpcoesLote& opcoes, std::string& erro);

// The text of --ajuda.
std::string TextoAjuda();
