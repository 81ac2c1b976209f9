#include "booklet/FormatoPagina.h"

#include <algorithm>

#include "puzzles/CodigosLote.h"

int32_t TFormatoPagina::Pontos(int32_t pontosA4) const {
  if (Escala == 1) return pontosA4;
  return std::max(6, ArredondarPar(pontosA4 * Escala));
}

TFormatoPagina FormatoPagina(TPapel papel) {
  TFormatoPagina f;
  f.Papel = papel;
  if (papel == TPapel::A4) {
    // From millimetres, as the layout has always measured it (the PDF page is 595 x 842).
    f.Largura = LarguraPagina();
    f.Altura = AlturaPagina();
    f.LarguraMm = 210;
    f.AlturaMm = 297;
  } else {
    const TCodigoPapel& codigo = CodigoDoPapel(papel);
    f.Largura = ArredondarPar(codigo.Largura * 300 / 72);
    f.Altura = ArredondarPar(codigo.Altura * 300 / 72);
    f.LarguraMm = codigo.Largura * 25.4 / 72;
    f.AlturaMm = codigo.Altura * 25.4 / 72;
  }
  // Letter is as large as A4 and keeps its type; the small papers of books get smaller type and
  // the narrower margins that such books print with.
  const bool pequeno = papel == TPapel::A5 || papel == TPapel::Pol6x9;
  f.MargemMm = pequeno ? 12 : 15;
  f.Escala = pequeno ? 0.75 : 1;
  return f;
}

const TFormatoPagina& FormatoA4() {
  static const TFormatoPagina a4 = FormatoPagina(TPapel::A4);
  return a4;
}
