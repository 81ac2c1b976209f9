// The pages of the booklet. Each page routine asks the destination for a new page and draws
// it completely; nothing is drawn on a page once the next one has been started.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "booklet/FormatoLivro.h"
#include "booklet/FormatoPagina.h"
#include "booklet/Grelha.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuModelo.h"
#include "platform/CanvasVcl.h"

// Where pages go: the PDF document, or a recording fake in the tests.
class TDestinoPaginas {
 public:
  virtual ~TDestinoPaginas() = default;
  // Finishes the current page, starts the next one and returns its fresh canvas.
  virtual TCanvasVcl& NovaPagina() = 0;
};

// The A4 page's geometry in pixels at 300 per inch (FormatoA4 gives the same measures).
constexpr int32_t margemPagina = MmParaPx(15);        // 177
constexpr int32_t faixaTitulo = MmParaPx(14);         // 165: the caption above a figure
constexpr int32_t faixaRodape = MmParaPx(20);         // 236: the footer
constexpr int32_t larguraMaximaCapa = MmParaPx(174);  // 2055
constexpr int32_t maximoLinhasTitulo = 3;

struct TGrelhaSolucoes {
  int32_t Colunas;
  int32_t Linhas;
};
// Today's A4 grids: 2 x 3 for 9 x 9, 2 x 2 for Hexa, 1 x 2 for Samurai.
TGrelhaSolucoes GrelhaSolucoes(TSudokuTipo tipo);
// The grid of a solutions page on the paper: the A4 grid, or on a smaller page the largest one
// (fewer figures a page) whose digits keep at least 6 points.
TGrelhaSolucoes GrelhaSolucoes(const TSudokuModelo& modelo, const TFormatoPagina& formato);

// How the puzzles of a page are set out: 1 and 2 in one column, 4 as 2 x 2, 6 as 2 x 3.
TGrelhaSolucoes GrelhaPuzzles(int32_t porPagina);

// Where a figure sits on its page: its top left corner and its cell, in pixels.
struct TPosicaoFigura {
  int32_t Esquerda;
  int32_t Topo;
  int32_t Celula;
};
// The puzzle in slot (row by row) of a page laid out as grelha; the grid as large as its slot
// allows below the caption band.
TPosicaoFigura PosicaoPuzzle(const TSudokuModelo& modelo, TGrelhaSolucoes grelha, int32_t slot,
                             const TFormatoPagina& formato);
// A puzzle of an A4 page with two: slot 0 is the top half, 1 the bottom half.
TPosicaoFigura PosicaoPuzzleDois(const TSudokuModelo& modelo, int32_t slot);
// The solution in row linha and column coluna of a solutions page laid out as grelha.
TPosicaoFigura PosicaoSolucao(const TSudokuModelo& modelo, TGrelhaSolucoes grelha, int32_t linha,
                              int32_t coluna, const TFormatoPagina& formato = FormatoA4());

// "SUDOKU | Cosme Taborda" and the page number, in grey; nothing when n <= 0.
void Rodape(TCanvasVcl& canvas, int32_t n, const TFormatoPagina& formato = FormatoA4());
// A cover line centred over the page, its size lowered by passo from inicio down to no less
// than minimo while it is wider than 174 mm (A4's sizes and heights, scaled to formato's paper).
void TextoAjustado(TCanvasVcl& canvas, double yMm, const std::string& texto, int32_t inicio,
                   int32_t minimo, int32_t passo, TEstiloTexto estilo,
                   const TFormatoPagina& formato = FormatoA4());
// The cover's title at 150 mm: TextoAjustado from 34 down to 16 points, bold. A title still
// wider than 174 mm at 16 points goes on up to three centred lines (QuebrarTitulo), the first
// at 150 mm.
void TituloCapa(TCanvasVcl& canvas, const std::string& titulo,
                const TFormatoPagina& formato = FormatoA4());
// The level's text as the booklet prints it: a label of the level table (its Portuguese source
// text) in the reader's language; any other text, and an empty one, as it is.
std::string NivelNoLivro(const std::string& textoNivel);
// Leading and trailing spaces and control characters removed.
std::string Aparar(const std::string& texto);

void PaginaCapa(TDestinoPaginas& destino, TSudokuTipo tipo, const std::string& titulo,
                const std::string& textoNivel, int32_t quantidade,
                const TFormatoPagina& formato = FormatoA4());
void PaginaRegras(TDestinoPaginas& destino, TSudokuTipo tipo, int32_t pagina,
                  const TFormatoPagina& formato = FormatoA4());
// A divider; nota, when not empty, in small grey print under the bar.
void PaginaSeccao(TDestinoPaginas& destino, const std::string& texto,
                  const TFormatoPagina& formato = FormatoA4(), const std::string& nota = "");
void PaginaExemplo(TDestinoPaginas& destino, const TFormatoPagina& formato = FormatoA4());
void PaginaPuzzleUnico(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                       const TSudokuPuzzle& puzzle, int32_t numero, int32_t pagina,
                       const TFormatoPagina& formato = FormatoA4());
// b < 0 leaves the bottom slot empty.
void PaginaDoisPuzzles(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                       const std::vector<TSudokuPuzzle>& puzzles, int32_t a, int32_t b,
                       int32_t pagina);
// The puzzles from primeiro on, up to porPagina of them, laid out as GrelhaPuzzles(porPagina).
void PaginaPuzzles(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                   const std::vector<TSudokuPuzzle>& puzzles, int32_t primeiro, int32_t porPagina,
                   int32_t pagina, const TFormatoPagina& formato);
void PaginaSolucoes(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, int32_t primeiro, int32_t colunas,
                    int32_t linhas, int32_t pagina, const TFormatoPagina& formato = FormatoA4());

// A bookmark of the booklet: its title, its depth (0 at the top, 1 under the previous top one)
// and its page, 0-based.
struct TMarcador {
  std::string Titulo;
  int32_t Nivel = 0;
  int32_t Pagina = 0;
};

// "Puzzle 7": a solution's caption, in the reader's language.
std::string TituloSolucao(int32_t numero);
// "Puzzle 7 — Difícil": a puzzle's caption in the bookmarks and the hints; the number alone for
// a level without a name.
std::string TituloMarcadorPuzzle(int32_t numero, const TSudokuPuzzle& puzzle);

// The hints after the divider "Pistas": per puzzle a heading ("Puzzle 7 — Difícil") and its
// lines (PistasDoPuzzle) in small print, as many a page as fit. pagina is the number of the
// first page; returns the number of pages drawn.
int32_t PaginasPistas(TDestinoPaginas& destino, const std::vector<TSudokuPuzzle>& puzzles,
                      const std::vector<std::vector<std::string>>& pistas, int32_t pagina,
                      const TFormatoPagina& formato);

// Every page of the booklet in order: cover, rules, "Puzzles", puzzle pages, "Soluções" (with
// the base seed when it is known), solution pages, then, when livro asks for them, "Pistas" and
// the hint pages, with a filler page wherever a divider would fall on an even page. Returns the
// number of pages; an empty list adds none. marcadores, when given, receives the cover, the
// rules, the dividers and each puzzle and solution. Every text is in the reader's language
// (IdiomaAtual), the title as typed.
int32_t ComporLivro(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel, const TFormatoLivro& formato = {},
                    std::vector<TMarcador>* marcadores = nullptr);
