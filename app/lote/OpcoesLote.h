// The options of sudoku-lote and their checking. One table names each option, its short form,
// its argument, its help text and its reader, so --ajuda lists exactly what is parsed. Every
// value is checked as given: a value out of range is a usage error, never quietly changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Idioma.h"
#include "puzzles/EscolhaLote.h"

struct TOpcoesLote {
  TEscolhaLote Escolha;              // kind, level, quantity, title, seed and paper
  std::optional<std::string> Saida;  // "-" for standard output; else ".pdf" already appended
  bool Substituir = false;
  std::optional<std::string> Texto;  // "-" for standard output
  int32_t Tarefas = 0;               // workers; 0: the processors available
  bool Silencioso = false;           // no status lines; errors are still written
  std::optional<TIdioma> Idioma;     // --idioma; the environment's language without it
  bool Ajuda = false;
  bool Versao = false;
  std::optional<std::string> Classificar;  // rate the puzzles of this file ("-" standard input)
  std::optional<std::string> Explicar;     // explain the puzzles of this file ("-" likewise)
  std::optional<std::string> DeTexto;      // a booklet of the puzzles of this file ("-" likewise)
  // A part of a longer text-only run: its first puzzle's 0-based position in that run, and the
  // run's whole quantity (which a progressive run's levels depend on).
  int32_t Inicio = 0;
  std::optional<int32_t> Total;

  // Only the text form: any quantity, written as the puzzles are made.
  bool SoTexto() const { return Texto.has_value() && !Saida.has_value(); }

  // The PDF is written unless only the text form was asked for.
  bool EscreverPdf() const { return Saida.has_value() || !Texto.has_value(); }
  bool PdfNaSaidaPadrao() const { return Saida && *Saida == "-"; }
};

// Reads the arguments (without the program name). False with a sentence in erro, in the
// current language, for a usage error; with --ajuda or --versao it stops reading and sets Ajuda
// or Versao.
bool LerOpcoes(const std::vector<std::string>& argumentos, TOpcoesLote& opcoes, std::string& erro);

// The language --idioma asks for, found before the options are read so that their errors are
// already in it; empty without --idioma or with a value that names no language (which LerOpcoes
// then refuses).
std::optional<TIdioma> IdiomaDosArgumentos(const std::vector<std::string>& argumentos);

// The text of --ajuda.
std::string TextoAjuda();
