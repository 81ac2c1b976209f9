// The pages of the booklet. Each page routine asks the destination for a new page and draws
// it completely; nothing is drawn on a page once the next one has been started.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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

// Page geometry in pixels at 300 per inch.
constexpr int32_t margemPagina = MmParaPx(15);        // 177
constexpr int32_t faixaTitulo = MmParaPx(14);         // 165: the caption above a figure
constexpr int32_t faixaRodape = MmParaPx(20);         // 236: the footer
constexpr int32_t larguraMaximaCapa = MmParaPx(174);  // 2055
constexpr int32_t maximoLinhasTitulo = 3;

struct TGrelhaSolucoes {
  int32_t Colunas;
  int32_t Linhas;
};
TGrelhaSolucoes GrelhaSolucoes(TSudokuTipo tipo);

// Where a figure sits on its page: its top left corner and its cell, in pixels.
struct TPosicaoFigura {
  int32_t Esquerda;
  int32_t Topo;
  int32_t Celula;
};
// A puzzle of a page with two: slot 0 is the top half, 1 the bottom half.
TPosicaoFigura PosicaoPuzzleDois(const TSudokuModelo& modelo, int32_t slot);
// The solution in row linha and column coluna of a solutions page laid out as grelha.
TPosicaoFigura PosicaoSolucao(const TSudokuModelo& modelo, TGrelhaSolucoes grelha, int32_t linha,
                              int32_t coluna);

// "SUDOKU | Cosme Taborda" and the page number, in grey; nothing when n <= 0.
void Rodape(TCanvasVcl& canvas, int32_t n);
// A cover line centred over the page, its size lowered by passo from inicio down to no less
// than minimo while it is wider than 174 mm.
void TextoAjustado(TCanvasVcl& canvas, double yMm, const std::string& texto, int32_t inicio,
                   int32_t minimo, int32_t passo, TEstiloTexto estilo);
// The cover's title at 150 mm: TextoAjustado from 34 down to 16 points, bold. A title still
// wider than 174 mm at 16 points goes on up to three centred lines (QuebrarTitulo), the first
// at 150 mm.
void TituloCapa(TCanvasVcl& canvas, const std::string& titulo);
// Leading and trailing spaces and control characters removed.
std::string Aparar(const std::string& texto);

void PaginaCapa(TDestinoPaginas& destino, TSudokuTipo tipo, const std::string& titulo,
                const std::string& textoNivel, int32_t quantidade);
void PaginaRegras(TDestinoPaginas& destino, TSudokuTipo tipo, int32_t pagina);
void PaginaSeccao(TDestinoPaginas& destino, const std::string& texto);
void PaginaExemplo(TDestinoPaginas& destino);
void PaginaPuzzleUnico(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                       const TSudokuPuzzle& puzzle, int32_t numero, int32_t pagina);
// b < 0 leaves the bottom slot empty.
void PaginaDoisPuzzles(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                       const std::vector<TSudokuPuzzle>& puzzles, int32_t a, int32_t b,
                       int32_t pagina);
void PaginaSolucoes(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, int32_t primeiro, int32_t colunas,
                    int32_t linhas, int32_t pagina);

// Every page of the booklet in order: cover, rules, "Puzzles", puzzle pages, "Soluções",
// solution pages, with a filler page wherever a divider would fall on an even page.
// Returns the number of pages; an empty list adds none.
int32_t ComporLivro(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel);
