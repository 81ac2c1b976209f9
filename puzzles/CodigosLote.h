// The one table of the kinds and level choices of a batch: the names and codes the program
// prints (help, file names, text form, status lines) and the codes it accepts back, in the
// order of the window's items.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SudokuModelo.h"
#include "puzzles/EscolhaLote.h"

struct TCodigoTipo {
  TSudokuTipo Tipo;
  std::string Nome;                  // as the help writes it, plain ASCII: "normal"
  std::string Rotulo;                // the window's item, shown through Tr: "Normal (9x9)"
  std::string CodigoFicheiro;        // in default file names: "9x9"
  std::vector<std::string> Aceites;  // in lower case, compared without regard to case
};

struct TCodigoNivel {
  TEscolhaNivel Escolha;
  std::string Nome;            // "muito-dificil"
  std::string Rotulo;          // for people, shown through Tr: "Muito Difícil"
  std::string CodigoFicheiro;  // "MD"
  std::vector<std::string> Aceites;
  std::string Ingles;  // "very-hard": the English code, also in Aceites
};

struct TCodigoPapel {
  TPapel Papel;
  std::string Nome;    // "carta"
  std::string Rotulo;  // the window's item, shown through Tr: "Carta (US Letter)"
  double Largura;      // in points
  double Altura;
  std::vector<std::string> Aceites;
};

// In the window's item order.
const std::vector<TCodigoTipo>& CodigosTipo();
const std::vector<TCodigoNivel>& CodigosNivel();
const std::vector<TCodigoPapel>& CodigosPapel();

const TCodigoTipo& CodigoDoTipo(TSudokuTipo tipo);
const TCodigoNivel& CodigoDoNivel(TEscolhaNivel escolha);
const TCodigoPapel& CodigoDoPapel(TPapel papel);

// A code in any letter case (accented capitals included); empty when none matches.
std::optional<TSudokuTipo> LerCodigoTipo(std::string_view codigo);
std::optional<TEscolhaNivel> LerCodigoNivel(std::string_view codigo);
std::optional<TPapel> LerCodigoPapel(std::string_view codigo);

// The name of a puzzle's level, 1-6: the solver's four, then "Extremo" (techniques beyond
// them, no forcing chain) and "Diabólico" (forcing chains); empty for any other number.
std::string NomeNivelPuzzle(int32_t nivel);

// The choice of a window item; an index off the list (-1: no item selected) is the first item.
TSudokuTipo TipoDoItem(int indice);
TEscolhaNivel NivelDoItem(int indice);
int ItemDoTipo(TSudokuTipo tipo);
int ItemDoNivel(TEscolhaNivel escolha);
