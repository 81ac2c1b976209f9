// Drawing vocabulary of the booklet: page units, fonts, centred text and the puzzle figure.
// Every routine draws on the canvas it is given and keeps no state: pen, brush and font carry
// over between calls on one page, and each routine sets what it depends on (except
// TextoCentrado, which draws with the font last set).
#pragma once

#include <cstdint>
#include <string>

#include "engine/SudokuGerador.h"
#include "engine/SudokuModelo.h"
#include "platform/CanvasVcl.h"

// Page units are whole pixels at 300 per inch, origin top left, y downwards.
// One rounding to the nearest integer, ties to even.
// constexpr so that the layout's constants are worked out (and checked) at compile time.
constexpr int32_t ArredondarPar(double v) {
  double piso = static_cast<double>(static_cast<int64_t>(v));
  if (piso > v) piso -= 1.0;  // truncation went up for a negative value
  const double resto = v - piso;
  int64_t n = static_cast<int64_t>(piso);
  if (resto > 0.5 || (resto == 0.5 && n % 2 != 0)) ++n;
  return static_cast<int32_t>(n);
}
constexpr int32_t MmParaPx(double mm) { return ArredondarPar(mm / 25.4 * 300.0); }
// At least 1, so that a hairline never vanishes.
constexpr int32_t EspessuraPx(double mm) { return MmParaPx(mm) < 1 ? 1 : MmParaPx(mm); }
// Em height in pixels of a point size.
constexpr int32_t TamanhoTextoPx(int32_t pontos) { return MmParaPx(pontos * 25.4 / 72.0); }
static_assert(MmParaPx(15) == 177 && MmParaPx(0.15) == 2 && EspessuraPx(0.01) == 1);
static_assert(TamanhoTextoPx(9) == 38 && TamanhoTextoPx(36) == 150 && ArredondarPar(2.5) == 2);
// The layout's A4 page comes from millimetres (2480 x 3508), not from the PDF page raster.
constexpr int32_t LarguraPagina() { return 2480; }
constexpr int32_t AlturaPagina() { return 3508; }

constexpr TColor corPreta = RGBCor(0, 0, 0);
constexpr TColor corCinzenta = RGBCor(128, 128, 128);    // footer
constexpr TColor corCinzaEscura = RGBCor(80, 80, 80);    // answers
constexpr TColor corCinzaClara = RGBCor(160, 160, 160);  // thin lines of a solution figure

enum class TEstiloTexto { etRegular, etNegrito };

// "Arial" at the point size, style and colour; brush clear so text never paints a background.
void DefinirFonte(TCanvasVcl& canvas, int32_t pontos, TEstiloTexto estilo, TColor cor);
// Centred over [x, x + largura) with the current font; a text wider than the span starts left
// of x by half the excess (integer division truncates toward zero).
void TextoCentrado(TCanvasVcl& canvas, int32_t x, int32_t largura, int32_t y,
                   const std::string& texto);

// "1".."9", and "A".."G" for 10..16 in Hexa.
std::string TextoSimbolo(TSudokuTipo tipo, int32_t valor);
// Caption over a figure, e.g. "9 x 9 / Fácil"; the kind alone for a level outside 1-4.
std::string TituloPuzzle(const TSudokuModelo& modelo, const TSudokuPuzzle& puzzle);
// "#n" in bold (14 points on A4), its right edge at direita (on A4, 15 mm from the right side of
// the page).
void NumeroPuzzle(TCanvasVcl& canvas, int32_t y, int32_t n,
                  int32_t direita = LarguraPagina() - MmParaPx(15), int32_t pontos = 14);

// One figure covering Lado x celula pixels from (esquerda, topo): thin lines, then the symbols,
// then the thick lines on top. A puzzle figure shows the clues only; a solution figure shows
// clues in bold and answers in dark grey.
void DesenharGrelha(TCanvasVcl& canvas, const TSudokuModelo& modelo, const TSudokuPuzzle& puzzle,
                    int32_t esquerda, int32_t topo, int32_t celula, bool solucao, double finoMm,
                    double grossoMm, TColor corFina);
