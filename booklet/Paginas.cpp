#include "booklet/Paginas.h"

#include <algorithm>

#include "booklet/QuebraTitulo.h"
#include "booklet/Regras.h"
#include "platform/ComposicaoUnicode.h"

namespace {

const std::string autor = "Cosme Taborda";

constexpr int32_t meioPagina = AlturaPagina() / 2;                           // 1754
constexpr int32_t alturaUtil = AlturaPagina() - faixaRodape - margemPagina;  // 3095
constexpr int32_t larguraUtil = LarguraPagina() - 2 * margemPagina;          // 2126
static_assert(alturaUtil / 2 == 1547 && larguraUtil == 2126);

std::string MaiusculasAscii(std::string texto) {
  for (char& c : texto) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return texto;
}

// The cover writes the kind with the multiplication sign, the captions with a plain x.
std::string TipoCapa(TSudokuTipo tipo) {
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
  DesenharGrelha(canvas, modelo, puzzle, esquerda, topo, celula, false, 0.25, 0.8, corPreta);
}

void DesenharSolucao(TCanvasVcl& canvas, const TSudokuModelo& modelo, const TSudokuPuzzle& puzzle,
                     int32_t esquerda, int32_t topo, int32_t celula) {
  DesenharGrelha(canvas, modelo, puzzle, esquerda, topo, celula, true, 0.15, 0.5, corCinzaClara);
}

}  // namespace

TGrelhaSolucoes GrelhaSolucoes(TSudokuTipo tipo) {
  switch (tipo) {
    case stNormal: return {2, 3};
    case stHexa: return {2, 2};
    default: return {1, 2};
  }
}

std::string Aparar(const std::string& texto) {
  auto branco = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  size_t inicio = 0, fim = texto.size();
  while (inicio < fim && branco(texto[inicio])) ++inicio;
  while (fim > inicio && branco(texto[fim - 1])) --fim;
  return texto.substr(inicio, fim - inicio);
}

void Rodape(TCanvasVcl& canvas, int32_t n) {
  if (n <= 0) return;
  DefinirFonte(canvas, 9, TEstiloTexto::etRegular, corCinzenta);
  const int32_t y = MmParaPx(283);
  const int32_t margem = MmParaPx(18);
  canvas.TextOut(margem, y, "SUDOKU | " + autor);
  const std::string numero = std::to_string(n);
  canvas.TextOut(LarguraPagina() - margem - canvas.TextWidth(numero), y, numero);
  canvas.Font.Color = corPreta;
}

namespace {

// The largest size from inicio down to minimo, by passo, at which the text is no wider than
// 174 mm; minimo when none is. The font is left set at that size.
void AjustarFonte(TCanvasVcl& canvas, const std::string& texto, int32_t inicio, int32_t minimo,
                  int32_t passo, TEstiloTexto estilo) {
  int32_t pontos = inicio;
  DefinirFonte(canvas, pontos, estilo, corPreta);
  while (pontos > minimo && canvas.TextWidth(texto) > larguraMaximaCapa) {
    pontos -= passo;
    DefinirFonte(canvas, pontos, estilo, corPreta);
  }
}

}  // namespace

void TextoAjustado(TCanvasVcl& canvas, double yMm, const std::string& texto, int32_t inicio,
                   int32_t minimo, int32_t passo, TEstiloTexto estilo) {
  AjustarFonte(canvas, texto, inicio, minimo, passo, estilo);
  TextoCentrado(canvas, 0, LarguraPagina(), MmParaPx(yMm), texto);
}

void TituloCapa(TCanvasVcl& canvas, const std::string& titulo) {
  const int32_t y = MmParaPx(150);
  AjustarFonte(canvas, titulo, 34, 16, 2, TEstiloTexto::etNegrito);
  if (canvas.TextWidth(titulo) <= larguraMaximaCapa) {
    TextoCentrado(canvas, 0, LarguraPagina(), y, titulo);
    return;
  }
  // Still too wide at the smallest size: lines one cell height apart, the first where the
  // one line would have been; the count and the kind further down keep their places.
  const int32_t entrelinha = canvas.TextHeight(titulo);
  const std::vector<std::string> linhas =
      QuebrarTitulo(canvas, titulo, larguraMaximaCapa, maximoLinhasTitulo);
  for (size_t i = 0; i < linhas.size(); ++i)
    TextoCentrado(canvas, 0, LarguraPagina(), y + int32_t(i) * entrelinha, linhas[i]);
}

void PaginaCapa(TDestinoPaginas& destino, TSudokuTipo tipo, const std::string& titulo,
                const std::string& textoNivel, int32_t quantidade) {
  TCanvasVcl& canvas = destino.NovaPagina();
  using enum TEstiloTexto;
  TextoAjustado(canvas, 42, MaiusculasAscii(autor), 24, 24, 1, etNegrito);
  TextoAjustado(canvas, 92, "SUDOKU", 80, 24, 4, etNegrito);
  // Composed, so that a letter typed as a letter and a combining accent prints as one letter.
  const std::string tituloAparado = ComporNfc(Aparar(titulo));
  if (!tituloAparado.empty()) TituloCapa(canvas, tituloAparado);
  const std::string contagem =
      quantidade == 1 ? "1 puzzle" : std::to_string(quantidade) + " puzzles";
  TextoAjustado(canvas, 202, contagem, 16, 16, 1, etRegular);
  TextoAjustado(canvas, 212, TipoCapa(tipo), 16, 16, 1, etRegular);
  if (!textoNivel.empty()) TextoAjustado(canvas, 222, textoNivel, 16, 16, 1, etRegular);
}

void PaginaRegras(TDestinoPaginas& destino, TSudokuTipo tipo, int32_t pagina) {
  TCanvasVcl& canvas = destino.NovaPagina();
  DesenharRegras(canvas, LinhasRegras(tipo), MmParaPx(18));
  Rodape(canvas, pagina);
}

void PaginaSeccao(TDestinoPaginas& destino, const std::string& texto) {
  TCanvasVcl& canvas = destino.NovaPagina();
  DefinirFonte(canvas, 36, TEstiloTexto::etNegrito, corPreta);
  TextoCentrado(canvas, 0, LarguraPagina(), meioPagina - canvas.TextHeight(texto) / 2 - MmParaPx(4),
                texto);
  // A short bar under the text, centred on the page; right and bottom edges are exclusive.
  const int32_t x = LarguraPagina() / 2 - MmParaPx(15);
  const int32_t y = meioPagina + MmParaPx(14);
  canvas.Brush.Style = TBrushStyle::bsSolid;
  canvas.Brush.Color = corPreta;
  canvas.FillRect({x, y, x + MmParaPx(30), y + MmParaPx(0.28) + 1});
  canvas.Brush.Style = TBrushStyle::bsClear;
}

void PaginaExemplo(TDestinoPaginas& destino) {
  TCanvasVcl& canvas = destino.NovaPagina();
  static const char* const solucao[4] = {"1234", "3412", "2143", "4321"};
  static const char* const padrao[4] = {"123.", "....", "....", "4..1"};
  const int32_t u = MmParaPx(18);
  const int32_t lado = 4 * u;
  const int32_t x0 = (LarguraPagina() - lado) / 2;
  const int32_t y0 = (AlturaPagina() - lado) / 2;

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
  for (int32_t i = 0; i <= 2; ++i) {
    Linha(canvas, x0, y0 + 2 * i * u, x0 + lado, y0 + 2 * i * u);
    Linha(canvas, x0 + 2 * i * u, y0, x0 + 2 * i * u, y0 + lado);
  }
  canvas.Pen.Width = 1;
}

void PaginaPuzzleUnico(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                       const TSudokuPuzzle& puzzle, int32_t numero, int32_t pagina) {
  TCanvasVcl& canvas = destino.NovaPagina();
  DefinirFonte(canvas, 12, TEstiloTexto::etRegular, corPreta);
  TextoCentrado(canvas, 0, LarguraPagina(), margemPagina + MmParaPx(2),
                TituloPuzzle(modelo, puzzle));
  NumeroPuzzle(canvas, margemPagina + MmParaPx(1), numero);
  Rodape(canvas, pagina);
  const int32_t celula =
      std::min(larguraUtil, AlturaPagina() - margemPagina - faixaTitulo - faixaRodape) /
      modelo.Lado();
  DesenharPuzzle(canvas, modelo, puzzle, (LarguraPagina() - celula * modelo.Lado()) / 2,
                 margemPagina + faixaTitulo, celula);
}

TPosicaoFigura PosicaoPuzzleDois(const TSudokuModelo& modelo, int32_t slot) {
  const int32_t metade = alturaUtil / 2;
  const int32_t celula = std::min(larguraUtil, metade - faixaTitulo - MmParaPx(4)) / modelo.Lado();
  return {(LarguraPagina() - celula * modelo.Lado()) / 2,
          margemPagina + slot * metade + faixaTitulo, celula};
}

TPosicaoFigura PosicaoSolucao(const TSudokuModelo& modelo, TGrelhaSolucoes grelha, int32_t linha,
                              int32_t coluna) {
  const int32_t larguraColuna = larguraUtil / grelha.Colunas;
  const int32_t alturaLinha = alturaUtil / grelha.Linhas;
  const int32_t celula =
      std::min(larguraColuna - MmParaPx(6), alturaLinha - MmParaPx(6) - MmParaPx(4)) /
      modelo.Lado();
  return {margemPagina + coluna * larguraColuna + (larguraColuna - celula * modelo.Lado()) / 2,
          margemPagina + linha * alturaLinha + MmParaPx(6), celula};
}

void PaginaDoisPuzzles(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                       const std::vector<TSudokuPuzzle>& puzzles, int32_t a, int32_t b,
                       int32_t pagina) {
  TCanvasVcl& canvas = destino.NovaPagina();
  Rodape(canvas, pagina);
  const int32_t indices[2] = {a, b};
  for (int32_t s = 0; s < 2; ++s) {
    const int32_t i = indices[s];
    if (i < 0) continue;
    const int32_t topo = margemPagina + s * (alturaUtil / 2);
    DefinirFonte(canvas, 12, TEstiloTexto::etRegular, corPreta);
    TextoCentrado(canvas, 0, LarguraPagina(), topo + MmParaPx(2), TituloPuzzle(modelo, puzzles[i]));
    NumeroPuzzle(canvas, topo + MmParaPx(1), i + 1);
    const TPosicaoFigura f = PosicaoPuzzleDois(modelo, s);
    DesenharPuzzle(canvas, modelo, puzzles[i], f.Esquerda, f.Topo, f.Celula);
  }
}

void PaginaSolucoes(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, int32_t primeiro, int32_t colunas,
                    int32_t linhas, int32_t pagina) {
  TCanvasVcl& canvas = destino.NovaPagina();
  Rodape(canvas, pagina);
  const int32_t larguraColuna = larguraUtil / colunas;
  const int32_t alturaLinha = alturaUtil / linhas;
  for (int32_t r = 0; r < linhas; ++r) {
    for (int32_t k = 0; k < colunas; ++k) {
      const int32_t i = primeiro + r * colunas + k;
      if (i >= int32_t(puzzles.size())) continue;
      const int32_t x0 = margemPagina + k * larguraColuna;
      const int32_t y0 = margemPagina + r * alturaLinha;
      DefinirFonte(canvas, 10, TEstiloTexto::etRegular, corPreta);
      TextoCentrado(canvas, x0, larguraColuna, y0, "Puzzle " + std::to_string(i + 1));
      const TPosicaoFigura f = PosicaoSolucao(modelo, {colunas, linhas}, r, k);
      DesenharSolucao(canvas, modelo, puzzles[i], f.Esquerda, f.Topo, f.Celula);
    }
  }
}

namespace {

// Keeps every divider on an odd page: a filler example goes in when the next page would be even.
void AlinharSeccao(TDestinoPaginas& destino, int32_t& paginas) {
  if (paginas % 2 != 0) {
    PaginaExemplo(destino);
    ++paginas;
  }
}

}  // namespace

int32_t ComporLivro(TDestinoPaginas& destino, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel) {
  if (puzzles.empty()) return 0;
  const int32_t total = static_cast<int32_t>(puzzles.size());
  const TSudokuTipo tipo = modelo.Tipo();
  int32_t paginas = 0;

  PaginaCapa(destino, tipo, titulo, textoNivel, total);
  ++paginas;
  PaginaRegras(destino, tipo, ++paginas);
  AlinharSeccao(destino, paginas);
  PaginaSeccao(destino, "Puzzles");
  ++paginas;

  if (tipo == stNormal) {
    for (int32_t i = 0; i < total; i += 2) {
      PaginaDoisPuzzles(destino, modelo, puzzles, i, i + 1 < total ? i + 1 : -1, ++paginas);
    }
  } else {
    for (int32_t i = 0; i < total; ++i)
      PaginaPuzzleUnico(destino, modelo, puzzles[i], i + 1, ++paginas);
  }

  AlinharSeccao(destino, paginas);
  PaginaSeccao(destino, "Soluções");
  ++paginas;
  const TGrelhaSolucoes grelha = GrelhaSolucoes(tipo);
  const int32_t porPagina = grelha.Colunas * grelha.Linhas;
  for (int32_t primeiro = 0; primeiro < total; primeiro += porPagina) {
    PaginaSolucoes(destino, modelo, puzzles, primeiro, grelha.Colunas, grelha.Linhas, ++paginas);
  }
  return paginas;
}
