/*
 * Writes puzzles as text, one character per cell. LinhaTexto builds each puzzle's tab-separated
 * line from two such cell strings.
 */
#include "puzzles/TextoLote.h"

char SimboloTexto(uint8_t valor) {
  if (valor == 0) return '.';
  if (valor <= 9) return static_cast<char>('0' + valor);
  // 10 becomes 'A' and 16 becomes 'G'.
  if (valor <= 16) return static_cast<char>('A' + valor - 10);
  return '?';  // never in a generated puzzle
}

std::string CelulasTexto(const std::vector<uint8_t>& valores) {
  std::string texto;
  // Exactly one character per cell, so the final size is known up front.
  texto.reserve(valores.size());
  for (uint8_t v : valores) texto.push_back(SimboloTexto(v));
  return texto;
}

std::string LinhaTexto(int numero, const TSudokuPuzzle& puzzle) {
  return std::to_string(numero) + '\t' + std::to_string(puzzle.Nivel) + '\t' +
         std::to_string(puzzle.Semente) + '\t' + CelulasTexto(puzzle.Pistas) + '\t' +
         CelulasTexto(puzzle.Solucao) + '\n';
}
