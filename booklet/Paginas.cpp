/*
 * Lays out every page of the booklet through a TDestinoPaginas, which gives a fresh canvas for
 * each page: the cover, the rules, section dividers, a filler 4 x 4 example, puzzle pages,
 * solution pages and hint pages. ComporLivro fixes the order and counts pages as it goes. For each
 * section, puzzle and solution it records a bookmark with the 0-based index of the page it lands
 * on. Positions come from a TFormatoPagina, so one layout serves A4 and the smaller papers;
 * PosicaoPuzzleDois and PaginaDoisPuzzles use the A4 measures only. Footers carry the 1-based page
 * number, and the cover gets none.
 */
#include "booklet/Paginas.h"

#include <algorithm>

#include "booklet/QuebraTitulo.h"
#include "booklet/Regras.h"
#include "platform/ComposicaoUnicode.h"
#include "platform/Idioma.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/ContagemLote.h"
#include "puzzles/PaginasLote.h"
#include "puzzles/PistasLote.h"

namespace {

const std::string autor = "Cosme Taborda";

// A compile-time check that the A4 constants leave a figure area 3095 pixels high (3508 - 236 -
// 177).
static_assert(AlturaPagina() - faixaRodape - margemPagina == 3095);
// The usable A4 width is 2480 - 2 x 177 = 2126, and the cover's width limit stays at 2055.
static_assert(LarguraPagina() - 2 * margemPagina == 2126 && larguraMaximaCapa == 2055);

// Only ASCII a-z are raised; bytes of UTF-8 multibyte characters are outside that range, so
// accented letters stay as they are.
std::string MaiusculasAscii(std::string texto) {
  for (char& c : texto) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return texto;
}

// The cover writes the kind with the multiplication sign, the captions with a plain x.
std::string TipoCapa(TSudokuTipo tipo) {
  // Any kind other than 9 x 9 and 16 x 16 is named Samurai on the cover.
  switch (tipo) {
    case stNormal: return "9 × 9";
    case stHexa: return "16 × 16";
    default: return "Samurai";
  }
}

void Linha(TCanvasVcl& canvas, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

void DesenharPuzzle(TCanvasVcl& canvas, const TSudokuModelo& modelo, const TSudokuPuzzle& puzzle,
                    int32_t esquerda, int32_t topo, int32_t celula) {
  // A puzzle figure: 0.25 mm thin lines and 0.8 mm thick lines, all black, showing the clues only.
  DesenharGrelha(canvas, modelo, puzzle, esquerda, topo, celula, false, 0.25, 0.8, corPreta);
}

void DesenharSolucao(TCanvasVcl& canvas, const TSudokuModelo& modelo, const TSudokuPuzzle& puzzle,
                     int32_t esquerda, int32_t topo, int32_t celula) {
  // A solution figure: thinner 0.15 mm grey lines, 0.5 mm thick lines, clues and answers both
  // drawn.
  DesenharGrelha(canvas, modelo, puzzle, esquerda, topo, celula, true, 0.15, 0.5, corCinzaClara);
}

}  // namespace

// The A4 solution grids as {Colunas, Linhas}: six 9 x 9 figures a page, four 16 x 16, and two of
// any other kind.
TGrelhaSolucoes GrelhaSolucoes(TSudokuTipo tipo) {
  switch (tipo) {
    case stNormal: return {2, 3};
    case stHexa: return {2, 2};
    default: return {1, 2};
  }
}

TGrelhaSolucoes GrelhaSolucoes(const TSudokuModelo& modelo, const TFormatoPagina& formato) {
  const TGrelhaSolucoes a4 = GrelhaSolucoes(modelo.Tipo());
  if (formato.Escala == 1) return a4;
  // Fewer figures a page, each larger, until a digit (0.6 of a cell) has 6 points: 25 pixels.
  const TGrelhaSolucoes menores[] = {a4, {2, 2}, {1, 2}, {1, 1}};
  for (const TGrelhaSolucoes& g : menores) {
    // Candidates holding more figures than the A4 grid are skipped; for a Samurai, whose A4 grid
    // is {1, 2}, {2, 2} is passed over.
    if (g.Colunas * g.Linhas > a4.Colunas * a4.Linhas) continue;
    const int32_t celula = PosicaoSolucao(modelo, g, 0, 0, formato).Celula;
    // The height is worked out as DesenharGrelha sizes its font, so the check matches what will be
    // drawn.
    if (ArredondarPar(celula * 0.6) >= 25) return g;
  }
  // When even a single figure a page is too small, one a page is used anyway.
  return {1, 1};
}

// Four and six a page are two columns of two or three rows. Any other count is one column of that
// many rows, and 0 or a negative count becomes 1.
TGrelhaSolucoes GrelhaPuzzles(int32_t porPagina) {
  switch (porPagina) {
    case 4: return {2, 2};
    case 6: return {2, 3};
    default: return {1, porPagina < 1 ? 1 : porPagina};
  }
}

std::string NivelNoLivro(const std::string& textoNivel) {
  // Tr("") would be the catalog's header.
  return textoNivel.empty() ? textoNivel : Tr(textoNivel.c_str());
}

std::string Aparar(const std::string& texto) {
  // Anything at or below a space counts as blank, control characters included. Bytes above 0x7F
  // never do, so a UTF-8 character at either end is kept.
  auto branco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t inicio = 0, fim = texto.size();
  while (inicio < fim && branco(texto[inicio])) ++inicio;
  while (fim > inicio && branco(texto[fim - 1])) --fim;
  return texto.substr(inicio, fim - inicio);
}

void Rodape(TCanvasVcl& canvas, int32_t n, const TFormatoPagina& formato) {
  // A page number of 0 or less prints no footer at all.
  if (n <= 0) return;
  DefinirFonte(canvas, formato.Pontos(9), TEstiloTexto::etRegular, corCinzenta);
  const int32_t y = formato.LinhaRodape();
  const int32_t margem = formato.MargemTexto();
  canvas.TextOut(margem, y, "SUDOKU | " + autor);
  const std::string numero = std::to_string(n);
  // The number is right-aligned to the text margin, mirroring the left-hand label.
  canvas.TextOut(formato.Largura - margem - canvas.TextWidth(numero), y, numero);
  // Only the colour goes back to black; the font stays at the footer's size.
  canvas.Font.Color = corPreta;
}

namespace {

// The largest size from inicio down to minimo, by passo, at which the text is no wider than
// the cover's width (174 mm on A4); minimo when none is. The font is left set at that size.
// On a smaller paper the three sizes are scaled, the steps kept whole points.
void AjustarFonte(TCanvasVcl& canvas, const std::string& texto, int32_t inicio, int32_t minimo,
                  int32_t passo, TEstiloTexto estilo, const TFormatoPagina& formato) {
  const int32_t fim = formato.Pontos(minimo);
  // On A4 the step is exact. On a scaled paper it is scaled and rounded, but is never below 1: 4 x
  // 0.75 gives 3, 2 x 0.75 = 1.5 rounds to 2, and 1 x 0.75 rounds to 1.
  const int32_t degrau =
      formato.Escala == 1 ? passo : std::max(1, ArredondarPar(passo * formato.Escala));
  int32_t pontos = formato.Pontos(inicio);
  DefinirFonte(canvas, pontos, estilo, corPreta);
  // The shrinking stops at fim even when the text is still too wide. The last step is clamped so
  // that fim itself is tried: 34 by 2 on A4 tries 34, 32 and so on down to 16.
  while (pontos > fim && canvas.TextWidth(texto) > formato.LarguraTexto()) {
    pontos = std::max(fim, pontos - degrau);
    DefinirFonte(canvas, pontos, estilo, corPreta);
  }
}

}  // namespace

void TextoAjustado(TCanvasVcl& canvas, double yMm, const std::string& texto, int32_t inicio,
                   int32_t minimo, int32_t passo, TEstiloTexto estilo,
                   const TFormatoPagina& formato) {
  AjustarFonte(canvas, texto, inicio, minimo, passo, estilo, formato);
  // The text is centred across the whole page width; AjustarFonte has already tried to keep it
  // within LarguraTexto.
  TextoCentrado(canvas, 0, formato.Largura, formato.AlturaCapa(yMm), texto);
}

void TituloCapa(TCanvasVcl& canvas, const std::string& titulo, const TFormatoPagina& formato) {
  // 150 mm down on A4, in proportion to the page height on other papers.
  const int32_t y = formato.AlturaCapa(150);
  const int32_t larguraMaxima = formato.LarguraTexto();
  // The title is tried in bold from 34 points down to 16, two points at a time.
  AjustarFonte(canvas, titulo, 34, 16, 2, TEstiloTexto::etNegrito, formato);
  if (canvas.TextWidth(titulo) <= larguraMaxima) {
    TextoCentrado(canvas, 0, formato.Largura, y, titulo);
    return;
  }
  // Still too wide at the smallest size: lines one cell height apart, the first where the
  // one line would have been; the count and the kind further down keep their places.
  const int32_t entrelinha = canvas.TextHeight(titulo);
  const std::vector<std::string> linhas =
      QuebrarTitulo(canvas, titulo, larguraMaxima, maximoLinhasTitulo);
  for (size_t i = 0; i < linhas.size(); ++i)
    TextoCentrado(canvas, 0, formato.Largura, y + int32_t(i) * entrelinha, linhas[i]);
}

void PaginaCapa(TDestinoPaginas& destino, TSudokuTipo tipo, const std::string& titulo,
                const std::string& textoNivel, int32_t quantidade, const TFormatoPagina& formato) {
  TCanvasVcl& canvas = destino.NovaPagina();
  using enum TEstiloTexto;
  // inicio equals minimo, so this line is always at 24 points (scaled) and never shrinks.
  TextoAjustado(canvas, 42, MaiusculasAscii(autor), 24, 24, 1, etNegrito, formato);
  // SUDOKU starts at 80 points and may drop by 4 at a time, down to 24.
  TextoAjustado(canvas, 92, "SUDOKU", 80, 24, 4, etNegrito, formato);
  // Composed, so that a letter typed as a letter and a combining accent prints as one letter.
  const std::string tituloAparado = ComporNfc(Aparar(titulo));
  // An empty or all-blank title leaves the cover without a title line.
  if (!tituloAparado.empty()) TituloCapa(canvas, tituloAparado, formato);
  // Count, kind and level sit 10 mm apart on A4 (202, 212 and 222 mm), at a fixed 16 points.
  TextoAjustado(canvas, 202, ContagemPuzzles(quantidade), 16, 16, 1, etRegular, formato);
  TextoAjustado(canvas, 212, TipoCapa(tipo), 16, 16, 1, etRegular, formato);
  const std::string nivel = NivelNoLivro(textoNivel);
  if (!nivel.empty()) TextoAjustado(canvas, 222, nivel, 16, 16, 1, etRegular, formato);
}

void PaginaRegras(TDestinoPaginas& destino, TSudokuTipo tipo, const TConteudoLivro& conteudo,
                  int32_t pagina, const TFormatoPagina& formato) {
  TCanvasVcl& canvas = destino.NovaPagina();
  // The rules start at the text margin; the page number comes from ComporLivro.
  DesenharRegras(canvas, LinhasRegras(tipo, conteudo), formato.MargemTexto(), formato);
  Rodape(canvas, pagina, formato);
}

void PaginaSeccao(TDestinoPaginas& destino, const std::string& texto, const TFormatoPagina& formato,
                  const std::string& nota) {
  TCanvasVcl& canvas = destino.NovaPagina();
  const int32_t meioPagina = formato.Altura / 2;
  DefinirFonte(canvas, formato.Pontos(36), TEstiloTexto::etNegrito, corPreta);
  // The text's centre sits 4 mm above the middle of the page.
  TextoCentrado(canvas, 0, formato.Largura,
                meioPagina - canvas.TextHeight(texto) / 2 - formato.Mm(4), texto);
  // A short bar under the text, centred on the page; right and bottom edges are exclusive.
  const int32_t x = formato.Largura / 2 - formato.Mm(15);
  const int32_t y = meioPagina + formato.Mm(14);
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Brush.Color = corPreta;
  // The bar is 30 mm wide and Mm(0.28) + 1 pixels high; on A4 that is 3 + 1 = 4 rows.
  canvas.FillRect({x, y, x + formato.Mm(30), y + formato.Mm(0.28) + 1});
  canvas.Brush.Style = TBrushStyle::bsClear;
  if (nota.empty()) return;
  DefinirFonte(canvas, formato.Pontos(9), TEstiloTexto::etRegular, corCinzenta);
  // The note sits 10 mm below the top of the bar, in small grey type.
  TextoCentrado(canvas, 0, formato.Largura, y + formato.Mm(10), nota);
  canvas.Font.Color = corPreta;
}

void PaginaExemplo(TDestinoPaginas& destino, const TFormatoPagina& formato) {
  TCanvasVcl& canvas = destino.NovaPagina();
  // A fixed solved 4 x 4 grid. padrao marks clue cells with anything but a dot; these are drawn
  // bold black, the rest dark grey, as in a solution figure.
  static const char* const solucao[4] = {"1234", "3412", "2143", "4321"};
  static const char* const padrao[4] = {"123.", "....", "....", "4..1"};
  const int32_t u = formato.Mm(18);
  const int32_t lado = 4 * u;
  // Centred on the page both ways; the side is four cells of 18 mm, scaled.
  const int32_t x0 = (formato.Largura - lado) / 2;
  const int32_t y0 = (formato.Altura - lado) / 2;

  canvas.Pen.Style = TPenStyle::psSolid;
  canvas.Pen.Color = corPreta;
  canvas.Pen.Width = EspessuraPx(0.25);
  for (int32_t i = 1; i <= 3; ++i) {
    Linha(canvas, x0, y0 + i * u, x0 + lado, y0 + i * u);
    Linha(canvas, x0 + i * u, y0, x0 + i * u, y0 + lado);
  }

  canvas.Font.Name = "Arial";
  canvas.Font.Height = -ArredondarPar(u * 0.6);
  canvas.Brush.Style = TBrushStyle::bsClear;
  for (int32_t l = 0; l < 4; ++l) {
    for (int32_t c = 0; c < 4; ++c) {
      const bool pista = padrao[l][c] != '.';
      canvas.Font.Style = pista ? TFontStyles(fsBold) : TFontStyles(0);
      canvas.Font.Color = pista ? corPreta : corCinzaEscura;
      const std::string texto(1, solucao[l][c]);
      const int32_t w = canvas.TextWidth(texto);
      const int32_t h = canvas.TextHeight(texto);
      canvas.TextOut(x0 + c * u + (u - w) / 2, y0 + l * u + (u - h) / 2, texto);
    }
  }

  canvas.Font.Color = corPreta;
  canvas.Font.Style = 0;
  canvas.Pen.Width = EspessuraPx(0.8);
  // i = 0..2 draws lines at 0, 2u and 4u: the outer edges plus the middle, marking four 2 x 2
  // boxes.
  for (int32_t i = 0; i <= 2; ++i) {
    Linha(canvas, x0, y0 + 2 * i * u, x0 + lado, y0 + 2 * i * u);
    Linha(canvas, x0 + 2 * i * u, y0, x0 + 2 * i * u, y0 + lado);
  }
  canvas.Pen.Width = 1;
}

TPosicaoFigura PosicaoPuzzle(const TSudokuModelo& modelo, TGrelhaSolucoes grelha, int32_t slot,
                             const TFormatoPagina& formato) {
  // Each slot gets an equal share of the usable area; two columns on A4 are 2126 / 2 = 1063 pixels
  // each.
  const int32_t larguraColuna = formato.LarguraUtil() / grelha.Colunas;
  const int32_t alturaLinha = formato.AlturaUtil() / grelha.Linhas;
  // Room between figures side by side and one above another; none beside the margins.
  const int32_t folgaX = grelha.Colunas > 1 ? formato.Mm(6) : 0;
  const int32_t folgaY = grelha.Linhas > 1 ? formato.Mm(4) : 0;
  // The cell is the smaller of the two fits, across and down, divided by the side in cells and
  // truncated. For one figure a page on A4 and a Lado of 9: min(2126, 3095 - 165) / 9 = 236.
  const int32_t celula =
      std::min(larguraColuna - folgaX, alturaLinha - formato.FaixaTitulo() - folgaY) /
      modelo.Lado();
  // Slots fill row by row; with two columns, slot 3 is column 1 of row 1.
  const int32_t coluna = slot % grelha.Colunas, linha = slot / grelha.Colunas;
  // The figure is centred in its column, and its top sits just under the caption band.
  return {formato.Margem() + coluna * larguraColuna + (larguraColuna - celula * modelo.Lado()) / 2,
          formato.Margem() + linha * alturaLinha + formato.FaixaTitulo(), celula};
}

TPosicaoFigura PosicaoPuzzleDois(const TSudokuModelo& modelo, int32_t slot) {
  return PosicaoPuzzle(modelo, GrelhaPuzzles(2), slot, FormatoA4());
}

namespace {

// The caption and the number over the puzzle in slot; with one column they are centred on,
// and aligned with, the page.
void LegendaPuzzle(TCanvasVcl& canvas, const TSudokuModelo& modelo, const TSudokuPuzzle& puzzle,
                   int32_t numero, TGrelhaSolucoes grelha, int32_t slot,
                   const TFormatoPagina& formato) {
  const int32_t larguraColuna = formato.LarguraUtil() / grelha.Colunas;
  const int32_t coluna = slot % grelha.Colunas, linha = slot / grelha.Colunas;
  const int32_t topo = formato.Margem() + linha * (formato.AlturaUtil() / grelha.Linhas);
  // With one column the caption is centred on the full page width, not on the column.
  const int32_t x0 = grelha.Colunas == 1 ? 0 : formato.Margem() + coluna * larguraColuna;
  const int32_t largura = grelha.Colunas == 1 ? formato.Largura : larguraColuna;
  DefinirFonte(canvas, formato.Pontos(12), TEstiloTexto::etRegular, corPreta);
  TextoCentrado(canvas, x0, largura, topo + formato.Mm(2), TituloPuzzle(modelo, puzzle));
  // The number ends at the right of its column, which for a single column is the right margin.
  NumeroPuzzle(canvas, topo + formato.Mm(1), numero,
               formato.Margem() + (coluna + 1) * larguraColuna, formato.Pontos(14));
}

}  // namespace

void PaginaPuzzleUnico(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                       const TSudokuPuzzle& puzzle, int32_t numero, int32_t pagina,
                       const TFormatoPagina& formato) {
  TCanvasVcl& canvas = destino.NovaPagina();
  const TGrelhaSolucoes grelha = GrelhaPuzzles(1);
  LegendaPuzzle(canvas, modelo, puzzle, numero, grelha, 0, formato);
  Rodape(canvas, pagina, formato);
  const TPosicaoFigura f = PosicaoPuzzle(modelo, grelha, 0, formato);
  DesenharPuzzle(canvas, modelo, puzzle, f.Esquerda, f.Topo, f.Celula);
}

void PaginaPuzzles(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                   const std::vector<TSudokuPuzzle>& puzzles, int32_t primeiro, int32_t porPagina,
                   int32_t pagina, const TFormatoPagina& formato) {
  // One a page goes to PaginaPuzzleUnico, which numbers the puzzle primeiro + 1 as the loop below
  // would.
  if (porPagina == 1) {
    PaginaPuzzleUnico(destino, modelo, puzzles[primeiro], primeiro + 1, pagina, formato);
    return;
  }
  TCanvasVcl& canvas = destino.NovaPagina();
  Rodape(canvas, pagina, formato);
  const TGrelhaSolucoes grelha = GrelhaPuzzles(porPagina);
  for (int32_t s = 0; s < porPagina; ++s) {
    const int32_t i = primeiro + s;
    // The last page of a batch may be only partly filled.
    if (i >= int32_t(puzzles.size())) break;
    LegendaPuzzle(canvas, modelo, puzzles[i], i + 1, grelha, s, formato);
    const TPosicaoFigura f = PosicaoPuzzle(modelo, grelha, s, formato);
    DesenharPuzzle(canvas, modelo, puzzles[i], f.Esquerda, f.Topo, f.Celula);
  }
}

void PaginaDoisPuzzles(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                       const std::vector<TSudokuPuzzle>& puzzles, int32_t a, int32_t b,
                       int32_t pagina) {
  TCanvasVcl& canvas = destino.NovaPagina();
  // Fixed A4 layout: two slots, one above the other, from the two-a-page grid.
  Rodape(canvas, pagina);
  const int32_t indices[2] = {a, b};
  for (int32_t s = 0; s < 2; ++s) {
    const int32_t i = indices[s];
    // A negative index leaves that slot empty.
    if (i < 0) continue;
    LegendaPuzzle(canvas, modelo, puzzles[i], i + 1, GrelhaPuzzles(2), s, FormatoA4());
    const TPosicaoFigura f = PosicaoPuzzleDois(modelo, s);
    DesenharPuzzle(canvas, modelo, puzzles[i], f.Esquerda, f.Topo, f.Celula);
  }
}

TPosicaoFigura PosicaoSolucao(const TSudokuModelo& modelo, TGrelhaSolucoes grelha, int32_t linha,
                              int32_t coluna, const TFormatoPagina& formato) {
  const int32_t larguraColuna = formato.LarguraUtil() / grelha.Colunas;
  const int32_t alturaLinha = formato.AlturaUtil() / grelha.Linhas;
  // The cell fits the column less 6 mm, and the row less 6 mm for the caption and 4 mm of gap. On
  // A4 with 2 x 3 and a Lado of 9: min(1063 - 71, 1031 - 71 - 47) / 9 = 101.
  const int32_t celula =
      std::min(larguraColuna - formato.Mm(6), alturaLinha - formato.Mm(6) - formato.Mm(4)) /
      modelo.Lado();
  return {formato.Margem() + coluna * larguraColuna + (larguraColuna - celula * modelo.Lado()) / 2,
          formato.Margem() + linha * alturaLinha + formato.Mm(6), celula};
}

void PaginaSolucoes(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, int32_t primeiro, int32_t colunas,
                    int32_t linhas, int32_t pagina, const TFormatoPagina& formato) {
  TCanvasVcl& canvas = destino.NovaPagina();
  Rodape(canvas, pagina, formato);
  const int32_t larguraColuna = formato.LarguraUtil() / colunas;
  const int32_t alturaLinha = formato.AlturaUtil() / linhas;
  for (int32_t r = 0; r < linhas; ++r) {
    for (int32_t k = 0; k < colunas; ++k) {
      // Row-major numbering, matching PosicaoSolucao; with two columns, row 1, column 0 is
      // primeiro + 2.
      const int32_t i = primeiro + r * colunas + k;
      // Slots past the end of the batch stay empty on the last page.
      if (i >= int32_t(puzzles.size())) continue;
      const int32_t x0 = formato.Margem() + k * larguraColuna;
      const int32_t y0 = formato.Margem() + r * alturaLinha;
      // The font is set again for each caption because DesenharSolucao leaves it at the size of
      // the digits.
      DefinirFonte(canvas, formato.Pontos(10), TEstiloTexto::etRegular, corPreta);
      TextoCentrado(canvas, x0, larguraColuna, y0, TituloSolucao(i + 1));
      const TPosicaoFigura f = PosicaoSolucao(modelo, {colunas, linhas}, r, k, formato);
      DesenharSolucao(canvas, modelo, puzzles[i], f.Esquerda, f.Topo, f.Celula);
    }
  }
}

std::string TituloSolucao(int32_t numero) {
  return Preencher(Tr("Puzzle %1"), {std::to_string(numero)});
}

// "Puzzle 7 — Difícil"; the number alone for a level without a name.
std::string TituloMarcadorPuzzle(int32_t numero, const TSudokuPuzzle& puzzle) {
  const std::string nivel = NomeNivelPuzzle(puzzle.Nivel);
  if (nivel.empty()) return TituloSolucao(numero);
  // Tradutores: a puzzle's heading; %1 its number, %2 its level ("Difícil").
  return Preencher(Tr("Puzzle %1 — %2"), {std::to_string(numero), nivel});
}

int32_t PaginasPistas(TDestinoPaginas& destino, const std::vector<TSudokuPuzzle>& puzzles,
                      const std::vector<std::vector<std::string>>& pistas, int32_t pagina,
                      const TFormatoPagina& formato) {
  const int32_t x = formato.MargemTexto();
  const int32_t largura = formato.LarguraTexto();
  const int32_t fundo = formato.Altura - formato.FaixaRodape();
  const int32_t pontosTitulo = formato.Pontos(10);
  const int32_t pontosTexto = formato.Pontos(8);
  TCanvasVcl* canvas = nullptr;
  int32_t desenhadas = 0;
  int32_t y = 0;
  // Room for h more pixels above the footer's band, on a new page when this one is full.
  const auto lugar = [&](int32_t h) {
    if (canvas != nullptr && y + h <= fundo) return;
    if (canvas != nullptr) Rodape(*canvas, pagina + desenhadas - 1, formato);
    canvas = &destino.NovaPagina();
    ++desenhadas;
    y = formato.Margem();
  };
  // canvas starts out null, so this always opens the first page.
  lugar(0);
  DefinirFonte(*canvas, pontosTitulo, TEstiloTexto::etNegrito, corPreta);
  // The heights are measured once at each size and used for every line that follows.
  const int32_t alturaTitulo = canvas->TextHeight("Puzzle");
  DefinirFonte(*canvas, pontosTexto, TEstiloTexto::etRegular, corPreta);
  const int32_t alturaLinha = canvas->TextHeight("r1c1");
  const int32_t antesTitulo = formato.Mm(3);

  for (size_t k = 0; k < puzzles.size(); ++k) {
    const std::vector<std::string>& linhas = pistas[k];
    // The heading never ends a page without its first line.
    const bool inicioPagina = y == formato.Margem();
    // The heading and one text line must fit together. The gap above the heading is left out at
    // the top of a page.
    lugar((inicioPagina ? 0 : antesTitulo) + alturaTitulo + alturaLinha);
    // A heading that starts a page begins at the margin without the gap.
    if (y != formato.Margem()) y += antesTitulo;
    DefinirFonte(*canvas, pontosTitulo, TEstiloTexto::etNegrito, corPreta);
    canvas->TextOut(x, y, TituloMarcadorPuzzle(static_cast<int32_t>(k + 1), puzzles[k]));
    y += alturaTitulo;
    DefinirFonte(*canvas, pontosTexto, TEstiloTexto::etRegular, corPreta);
    // A puzzle with no hint lines gets a single line saying that singles suffice.
    const std::vector<std::string> vazio = {Tr("Só precisa de singles.")};
    for (const std::string& linha : linhas.empty() ? vazio : linhas) {
      for (const std::string& parte : QuebrarTexto(*canvas, linha, largura)) {
        const TCanvasVcl* antes = canvas;
        lugar(alturaLinha);
        // A page break in the middle of a list gives a new canvas, so the text font is set on it
        // again.
        if (canvas != antes) DefinirFonte(*canvas, pontosTexto, TEstiloTexto::etRegular, corPreta);
        canvas->TextOut(x, y, parte);
        y += alturaLinha;
      }
    }
  }
  // The last page gets its footer here. The count is returned so that the caller can move its page
  // total on.
  Rodape(*canvas, pagina + desenhadas - 1, formato);
  return desenhadas;
}

namespace {

// Keeps every divider on an odd page: a filler example goes in when the next page would be even.
void AlinharSeccao(TDestinoPaginas& destino, int32_t& paginas, const TFormatoPagina& formato) {
  // paginas counts the pages already made, so an odd count means the next page would be even and a
  // filler goes in. After the cover and rules paginas is 2, so the divider falls on page 3 without
  // one.
  if (paginas % 2 != 0) {
    PaginaExemplo(destino, formato);
    ++paginas;
  }
}

}  // namespace

int32_t ComporLivro(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel, const TFormatoLivro& livro,
                    std::vector<TMarcador>* marcadores) {
  if (puzzles.empty()) return 0;
  const int32_t total = static_cast<int32_t>(puzzles.size());
  const TSudokuTipo tipo = modelo.Tipo();
  const TFormatoPagina formato = FormatoPagina(livro.Papel);
  std::vector<TMarcador> marcas;
  // pagina is the number of pages already made, so the next page's 0-based index.
  auto marcar = [&marcas](const std::string& texto, int32_t nivel, int32_t pagina) {
    marcas.push_back({texto, nivel, pagina});
  };
  int32_t paginas = 0;

  // Tradutores: the bookmarks of the cover and of the rules page.
  marcar(Tr("Capa"), 0, paginas);
  PaginaCapa(destino, tipo, titulo, textoNivel, total, formato);
  ++paginas;
  marcar(Tr("Regras"), 0, paginas);
  TConteudoLivro conteudo;
  conteudo.Pistas = livro.Pistas;
  for (const TSudokuPuzzle& p : puzzles) {
    // Set when any puzzle has level 5 or level 6, for the rules page to cover them.
    conteudo.Extremo = conteudo.Extremo || p.Nivel == 5;
    conteudo.Diabolico = conteudo.Diabolico || p.Nivel == 6;
  }
  // Pre-increment: paginas becomes 2, and that is the number in the rules page's footer.
  PaginaRegras(destino, tipo, conteudo, ++paginas, formato);
  AlinharSeccao(destino, paginas, formato);
  const std::string puzzlesSeccao = Tr("Puzzles");
  marcar(puzzlesSeccao, 0, paginas);
  PaginaSeccao(destino, puzzlesSeccao, formato);
  ++paginas;

  // A PorPagina of 0 is turned into the kind's default here.
  const int32_t porPagina = PorPaginaEfetivo(tipo, livro.PorPagina);
  for (int32_t i = 0; i < total; i += porPagina) {
    for (int32_t k = i; k < std::min(total, i + porPagina); ++k)
      marcar(TituloMarcadorPuzzle(k + 1, puzzles[k]), 1, paginas);
    // paginas is incremented first, so the footer shows the page's 1-based number.
    PaginaPuzzles(destino, modelo, puzzles, i, porPagina, ++paginas, formato);
  }

  AlinharSeccao(destino, paginas, formato);
  const std::string solucoes = Tr("Soluções");
  marcar(solucoes, 0, paginas);
  // Tradutores: under the divider of the solutions, the batch's seed (a number to type back).
  const char* semente = Tr("Semente %1");
  // The seed line is printed only when the batch has a seed.
  PaginaSeccao(destino, solucoes, formato,
               livro.Semente ? Preencher(semente, {std::to_string(*livro.Semente)}) : "");
  ++paginas;
  // On a small paper the solution grid may hold fewer, larger figures so that the digits stay at 6
  // points or more.
  const TGrelhaSolucoes grelha = GrelhaSolucoes(modelo, formato);
  const int32_t solucoesPorPagina = grelha.Colunas * grelha.Linhas;
  for (int32_t primeiro = 0; primeiro < total; primeiro += solucoesPorPagina) {
    for (int32_t k = primeiro; k < std::min(total, primeiro + solucoesPorPagina); ++k)
      marcar(Preencher(Tr("Solução %1"), {std::to_string(k + 1)}), 1, paginas);
    PaginaSolucoes(destino, modelo, puzzles, primeiro, grelha.Colunas, grelha.Linhas, ++paginas,
                   formato);
  }

  if (livro.Pistas) {
    AlinharSeccao(destino, paginas, formato);
    // Tradutores: the section of hints (the steps beyond singles), not the printed clues.
    const std::string pistasSeccao = Tr("Pistas");
    marcar(pistasSeccao, 0, paginas);
    PaginaSeccao(destino, pistasSeccao, formato);
    ++paginas;
    TSudokuExplicador explicador(modelo);
    std::vector<std::vector<std::string>> pistas;
    for (const TSudokuPuzzle& p : puzzles) pistas.push_back(PistasDoPuzzle(explicador, p));
    // The hint pages are numbered from paginas + 1, and the number of pages they took is added to
    // the count.
    paginas += PaginasPistas(destino, puzzles, pistas, paginas + 1, formato);
  }
  // Bookmarks go back only when the caller asked for them; the page count is returned either way.
  if (marcadores) *marcadores = std::move(marcas);
  return paginas;
}
