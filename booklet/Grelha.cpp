/*
 * Draws the booklet's basic pieces on a canvas: Arial from a point size, centred text, cell values
 * as symbols, figure captions, the right-aligned puzzle number and a whole puzzle figure.
 * DesenharGrelha makes three passes over the model's grids: thin lines, then symbols, then thick
 * box lines. The thick lines therefore overwrite the thin ones along box borders. Pen, font and
 * brush stay on the canvas after each call, which is why the drawing routines reset the style and
 * colour they rely on.
 */
#include "booklet/Grelha.h"

#include "engine/SudokuSolver.h"
#include "puzzles/CodigosLote.h"

void DefinirFonte(TCanvasVcl& canvas, int32_t pontos, TEstiloTexto estilo, TColor cor) {
  canvas.Font.Name = "Arial";
  canvas.Font.Color = cor;
  canvas.Font.Style = estilo == TEstiloTexto::etNegrito ? TFontStyles(fsBold) : TFontStyles(0);
  // A negative height asks for the em height in pixels rather than the cell height; 9 points gives
  // -38.
  canvas.Font.Height = -TamanhoTextoPx(pontos);
  canvas.Brush.Style = TBrushStyle::bsClear;
}

void TextoCentrado(TCanvasVcl& canvas, int32_t x, int32_t largura, int32_t y,
                   const std::string& texto) {
  canvas.Brush.Style = TBrushStyle::bsClear;
  // With a 400-pixel span at x = 100 and a 300-pixel text, the text starts at 100 + 50 = 150.
  canvas.TextOut(x + (largura - canvas.TextWidth(texto)) / 2, y, texto);
}

std::string TextoSimbolo(TSudokuTipo tipo, int32_t valor) {
  if (tipo == stHexa) {
    static const char simbolos[] = "123456789ABCDEFG";
    // Hexa values outside 1-16, and any value in another kind, fall through to decimal digits.
    if (valor >= 1 && valor <= 16) return std::string(1, simbolos[valor - 1]);
  }
  return std::to_string(valor);
}

std::string TituloPuzzle(const TSudokuModelo& modelo, const TSudokuPuzzle& puzzle) {
  // Given puzzles reach levels 5 and 6; a level without a name shows the kind alone.
  const std::string nivel = NomeNivelPuzzle(puzzle.Nivel);
  if (nivel.empty()) return NomeTipo(modelo.Tipo());
  return NomeTipo(modelo.Tipo()) + " / " + nivel;
}

void NumeroPuzzle(TCanvasVcl& canvas, int32_t y, int32_t n, int32_t direita, int32_t pontos) {
  DefinirFonte(canvas, pontos, TEstiloTexto::etNegrito, corPreta);
  // Built by append: GCC 12 warns falsely (-Wrestrict) on "#" + std::to_string(n).
  std::string texto = std::string("#").append(std::to_string(n));
  // Subtracting the measured width right-aligns the number so that it ends at direita.
  canvas.TextOut(direita - canvas.TextWidth(texto), y, texto);
}

namespace {

void Linha(TCanvasVcl& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

}  // namespace

void DesenharGrelha(TCanvasVcl& canvas, const TSudokuModelo& modelo, const TSudokuPuzzle& puzzle,
                    int32_t esquerda, int32_t topo, int32_t celula, bool solucao, double finoMm,
                    double grossoMm, TColor corFina) {
  const int32_t n = modelo.N();
  // lado is the pixel side of one n x n grid; each grid is placed from its own origin, given in
  // cells.
  const int32_t lado = n * celula;

  canvas.Pen.Color = corFina;
  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Width = EspessuraPx(finoMm);
  // Box borders get a thin line too; the thick lines drawn last cover them.
  for (int32_t g = 0; g < modelo.NumGrelhas(); ++g) {
    const int32_t x0 = esquerda + modelo.OrigemColuna()[g] * celula;
    const int32_t y0 = topo + modelo.OrigemLinha()[g] * celula;
    for (int32_t i = 1; i < n; ++i) {
      const int32_t d = i * celula;
      Linha(canvas, x0, y0 + d, x0 + lado, y0 + d);
      Linha(canvas, x0 + d, y0, x0 + d, y0 + lado);
    }
  }

  canvas.Font.Name = "Arial";
  // The symbol height is 0.6 of the cell, rounded to the nearest even on ties; a 200-pixel cell
  // gives a 120-pixel font.
  canvas.Font.Height = -ArredondarPar(celula * 0.6);
  // Shared Samurai boxes belong to two grids but are one set of cells: each symbol is drawn once.
  for (int32_t j = 0; j < modelo.NumCelulas(); ++j) {
    // An index past the end of Pistas or Solucao counts as empty, so shorter vectors leave the
    // remaining cells blank.
    const int32_t pista = j < int32_t(puzzle.Pistas.size()) ? puzzle.Pistas[j] : 0;
    int32_t valor = pista;
    if (valor == 0 && solucao && j < int32_t(puzzle.Solucao.size())) valor = puzzle.Solucao[j];
    if (valor == 0) continue;
    // Three cases: a clue in a solution is bold black, an answer in a solution is regular dark
    // grey, and a clue in a puzzle is regular black.
    if (solucao && pista != 0) {
      canvas.Font.Style = fsBold;
      canvas.Font.Color = corPreta;
    } else if (solucao) {
      canvas.Font.Style = 0;
      canvas.Font.Color = corCinzaEscura;
    } else {
      canvas.Font.Style = 0;
      canvas.Font.Color = corPreta;
    }
    const std::string texto = TextoSimbolo(modelo.Tipo(), valor);
    canvas.Brush.Style = TBrushStyle::bsClear;
    const int32_t w = canvas.TextWidth(texto);
    const int32_t h = canvas.TextHeight(texto);
    // The symbol is centred in its cell from its measured width and height.
    canvas.TextOut(esquerda + modelo.CelColuna()[j] * celula + (celula - w) / 2,
                   topo + modelo.CelLinha()[j] * celula + (celula - h) / 2, texto);
  }

  // The font goes back to regular black so that the next text drawn does not come out grey or
  // bold.
  canvas.Font.Color = corPreta;
  canvas.Font.Style = 0;
  canvas.Pen.Color = corPreta;
  canvas.Pen.Width = EspessuraPx(grossoMm);
  for (int32_t g = 0; g < modelo.NumGrelhas(); ++g) {
    const int32_t x0 = esquerda + modelo.OrigemColuna()[g] * celula;
    const int32_t y0 = topo + modelo.OrigemLinha()[g] * celula;
    // With boxes three cells high in a 9-cell grid, i runs 0..3: four horizontal lines, both outer
    // edges included.
    for (int32_t i = 0; i <= n / modelo.AlturaCaixa(); ++i) {
      const int32_t y = y0 + i * modelo.AlturaCaixa() * celula;
      Linha(canvas, x0, y, x0 + lado, y);
    }
    for (int32_t i = 0; i <= n / modelo.LarguraCaixa(); ++i) {
      const int32_t x = x0 + i * modelo.LarguraCaixa() * celula;
      Linha(canvas, x, y0, x, y0 + lado);
    }
  }
  // The pen width goes back to 1 for later lines.
  canvas.Pen.Width = 1;
}
