/*
 * Turns explainer steps into text. Cells are named rNcM with 1-based numbers, and houses are named
 * as rows, columns or boxes. Effects read like "r1c2=5" or "r1c2<>A". A reason lists its houses,
 * then its cells after a colon, then its values in brackets. The overloads that take a TExplicacao
 * cut a step's slice out of the explanation's flat arrays and pass it to the span versions.
 */
#include "engine/NotacaoPassos.h"

char SimboloValor(int32_t AValor) {
  // Values above 9 become letters: 10 gives 'A' and 16 gives 'G'.
  return AValor <= 9 ? static_cast<char>('0' + AValor) : static_cast<char>('A' + AValor - 10);
}

std::string NomeCelula(const TSudokuModelo& AModelo, int32_t ACelula) {
  return "r" + std::to_string(AModelo.CelLinha()[ACelula] + 1) + "c" +
         std::to_string(AModelo.CelColuna()[ACelula] + 1);
}

std::string NomeCasa(const TSudokuModelo& AModelo, int32_t ACasa) {
  const auto& cel = AModelo.Casas()[ACasa];
  const auto& lin = AModelo.CelLinha();
  const auto& col = AModelo.CelColuna();
  const bool samurai = AModelo.Tipo() == stSamurai;
  // The house kind is read from its first and last cells: if they share a row it is named as a
  // row, if they share a column it is named as a column, and otherwise it is a box.
  const int32_t a = cel.front(), b = cel.back();
  if (lin[a] == lin[b]) {
    std::string s = "linha " + std::to_string(lin[a] + 1);
    // On Samurai a row number alone does not say which part is meant, so the column range is
    // added.
    if (samurai) s += " (c" + std::to_string(col[a] + 1) + "-" + std::to_string(col[b] + 1) + ")";
    return s;
  }
  if (col[a] == col[b]) {
    std::string s = "coluna " + std::to_string(col[a] + 1);
    if (samurai) s += " (r" + std::to_string(lin[a] + 1) + "-" + std::to_string(lin[b] + 1) + ")";
    return s;
  }
  if (samurai) return "caixa " + NomeCelula(AModelo, a);
  const int32_t porLinha = AModelo.N() / AModelo.LarguraCaixa();
  // Boxes are numbered row by row from 1. On 9 x 9 with 3 x 3 boxes, row 4 and column 7 (0-based)
  // give 4/3*3 + 7/3 + 1 = 6.
  const int32_t numero =
      lin[a] / AModelo.AlturaCaixa() * porLinha + col[a] / AModelo.LarguraCaixa() + 1;
  return "caixa " + std::to_string(numero);
}

std::string FormatarEfeitos(const TSudokuModelo& AModelo, std::span<const TEfeito> AEfeitos) {
  std::string s;
  for (const TEfeito& e : AEfeitos) {
    if (!s.empty()) s += ' ';
    s += NomeCelula(AModelo, e.Celula);
    s += e.Coloca ? "=" : "<>";
    s += SimboloValor(e.Valor);
  }
  return s;
}

std::string FormatarRazao(const TSudokuModelo& AModelo, std::span<const int32_t> ACasas,
                          std::span<const int32_t> ACelulas, uint32_t AValores) {
  std::string s;
  for (int32_t h : ACasas) {
    if (!s.empty()) s += ", ";
    s += NomeCasa(AModelo, h);
  }
  if (!ACelulas.empty()) {
    if (!s.empty()) s += ": ";
    bool primeira = true;
    for (int32_t c : ACelulas) {
      if (!primeira) s += ' ';
      s += NomeCelula(AModelo, c);
      primeira = false;
    }
  }
  if (AValores != 0) {
    s += s.empty() ? "[" : " [";
    bool primeiro = true;
    // Bit v stands for value v and bit 0 is never read, so 0b1010 prints as "[1 3]".
    for (int32_t v = 1; v <= 16; ++v) {
      if (!(AValores & (1u << v))) continue;
      if (!primeiro) s += ' ';
      s += SimboloValor(v);
      primeiro = false;
    }
    s += ']';
  }
  return s;
}

std::string FormatarEfeitos(const TSudokuModelo& AModelo, const TExplicacao& AExplicacao,
                            const TPasso& APasso) {
  return FormatarEfeitos(AModelo,
                         std::span<const TEfeito>(AExplicacao.Efeitos.data() + APasso.InicioEfeitos,
                                                  AExplicacao.Efeitos.data() + APasso.FimEfeitos));
}

std::string FormatarRazao(const TSudokuModelo& AModelo, const TExplicacao& AExplicacao,
                          const TPasso& APasso) {
  return FormatarRazao(AModelo,
                       std::span<const int32_t>(AExplicacao.Casas.data() + APasso.InicioCasas,
                                                AExplicacao.Casas.data() + APasso.FimCasas),
                       std::span<const int32_t>(AExplicacao.Celulas.data() + APasso.InicioCelulas,
                                                AExplicacao.Celulas.data() + APasso.FimCelulas),
                       APasso.Valores);
}
