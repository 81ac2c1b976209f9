// The measures of the booklet's pages on one paper, in pixels at 300 per inch. The A4 layout is
// the model: on another paper its type sizes and small distances are scaled by Escala, the cover
// lines keep their heights in proportion to the page, and the margins are the paper's own. On
// A4 every measure is the one the booklet has always had.
#pragma once

#include <cstdint>

#include "booklet/Grelha.h"
#include "puzzles/EscolhaLote.h"

struct TFormatoPagina {
  TPapel Papel = TPapel::A4;
  int32_t Largura = 0;  // pixels
  int32_t Altura = 0;
  double LarguraMm = 0;
  double AlturaMm = 0;
  double MargemMm = 0;
  double Escala = 1;

  int32_t Margem() const { return MmParaPx(MargemMm); }
  // A distance of the A4 layout, in millimetres, on this paper.
  int32_t Mm(double mmA4) const { return MmParaPx(mmA4 * Escala); }
  // A type size of the A4 layout, in points, on this paper; never below 6 points.
  int32_t Pontos(int32_t pontosA4) const;
  // The caption band over a figure and the footer band at the foot of the page.
  int32_t FaixaTitulo() const { return Mm(14); }
  int32_t FaixaRodape() const { return Mm(20); }
  // The space for figures: between the side margins, from the top margin to the footer band.
  int32_t LarguraUtil() const { return Largura - 2 * Margem(); }
  int32_t AlturaUtil() const { return Altura - FaixaRodape() - Margem(); }
  // Text lines (cover, rules, footer) keep a little further in than the figures.
  int32_t MargemTexto() const { return MmParaPx(MargemMm + 3 * Escala); }
  int32_t LarguraTexto() const { return MmParaPx(LarguraMm - 2 * (MargemMm + 3 * Escala)); }
  // The height of a cover line set at yMmA4 on A4, in proportion to this page.
  int32_t AlturaCapa(double yMmA4) const { return MmParaPx(yMmA4 * (AlturaMm / 297.0)); }
  // The top of the footer's text.
  int32_t LinhaRodape() const { return MmParaPx(AlturaMm - 14 * Escala); }
};

// The measures of the paper; the A4 page is 210 x 297 mm, the others come from their size in
// points (CodigosPapel).
TFormatoPagina FormatoPagina(TPapel papel);
// FormatoPagina(TPapel::A4), made once.
const TFormatoPagina& FormatoA4();
