// The layout on every paper and with every count of puzzles a page, on the recording canvas:
// nothing but the footer outside the margins, figures that do not overlap, one puzzle a page
// filling the space, solution digits of at least 6 points.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "booklet/FormatoPagina.h"
#include "booklet/Paginas.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/PaginasLote.h"
#include "tests/booklet/CanvasFalso.h"

namespace {

std::vector<TSudokuPuzzle> Puzzles(const TSudokuModelo& modelo, int32_t quantidade) {
  return PuzzlesFalsos(modelo, quantidade, 3);
}

struct CasoFormato {
  TPapel Papel;
  TSudokuTipo Tipo;
  int32_t PorPagina;
};

std::string NomeCaso(const CasoFormato& c) {
  std::string papel = CodigoDoPapel(c.Papel).Nome;
  std::replace(papel.begin(), papel.end(), 'x', '_');
  return papel + "_" + CodigoDoTipo(c.Tipo).Nome + "_" + std::to_string(c.PorPagina);
}

void PrintTo(const CasoFormato& c, std::ostream* os) { *os << NomeCaso(c); }

std::vector<CasoFormato> TodosOsCasos() {
  std::vector<CasoFormato> casos;
  for (const auto& papel : CodigosPapel())
    for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai})
      for (int32_t n : PorPaginaPossiveis(tipo, papel.Papel))
        casos.push_back({papel.Papel, tipo, n});
  return casos;
}

bool Rodape(const TOperacaoFalsa& t, const TFormatoPagina& f) { return t.Y == f.LinhaRodape(); }

class FormatoPaginas : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormatoPaginas, TudoDentroDasMargensEFigurasLegiveis) {
  const CasoFormato caso = GetParam();
  const TFormatoPagina f = FormatoPagina(caso.Papel);
  const TSudokuModelo modelo(caso.Tipo);
  // One full page and one more puzzle on the next.
  const int32_t quantidade = caso.PorPagina + 1;
  TDestinoFalso destino;
  std::vector<TMarcador> marcadores;
  ComporLivro(destino, modelo, Puzzles(modelo, quantidade), "Um título de capa bastante comprido",
              "Muito Difícil", {caso.Papel, caso.PorPagina, 4711}, &marcadores);

  const int32_t esquerda = f.Margem(), direita = f.Largura - f.Margem();
  const int32_t topo = f.Margem(), fundo = f.Altura - f.Margem();
  int32_t puzzlesVistos = 0;
  for (size_t p = 0; p < destino.Paginas.size(); ++p) {
    SCOPED_TRACE("página " + std::to_string(p + 1));
    const TCanvasFalso& c = *destino.Paginas[p];
    for (const TLinhaFalsa& l : c.Linhas()) {
      EXPECT_GE(std::min(l.X1, l.X2), esquerda);
      EXPECT_LE(std::max(l.X1, l.X2), direita);
      EXPECT_GE(std::min(l.Y1, l.Y2), topo);
      EXPECT_LE(std::max(l.Y1, l.Y2), f.Altura - f.FaixaRodape());
    }
    int32_t numeros = 0;
    for (const TOperacaoFalsa& t : c.Textos()) {
      if (t.Texto[0] == '#') ++numeros;
      if (Rodape(t, f)) continue;
      const int32_t em = std::abs(t.Fonte.Height);
      EXPECT_GE(t.X, esquerda) << t.Texto;
      EXPECT_LE(t.X + TCanvasFalso::PontosCodigo(t.Texto) * em / 2, direita) << t.Texto;
      EXPECT_GE(t.Y, topo) << t.Texto;
      EXPECT_LE(t.Y + em * 115 / 100, fundo) << t.Texto;
    }
    // Every puzzle page but the last is full.
    if (numeros > 0) {
      EXPECT_EQ(numeros, std::min(caso.PorPagina, quantidade - puzzlesVistos));
      puzzlesVistos += numeros;
    }
  }
  EXPECT_EQ(puzzlesVistos, quantidade);

  // The figures of a page lie apart, inside the space between the margins and the footer band.
  const TGrelhaSolucoes disposicao = GrelhaPuzzles(caso.PorPagina);
  std::vector<TPosicaoFigura> figuras;
  for (int32_t s = 0; s < caso.PorPagina; ++s)
    figuras.push_back(PosicaoPuzzle(modelo, disposicao, s, f));
  const int32_t lado = figuras[0].Celula * modelo.Lado();
  for (size_t a = 0; a < figuras.size(); ++a) {
    for (size_t b = a + 1; b < figuras.size(); ++b) {
      const bool separadas = figuras[a].Esquerda + lado <= figuras[b].Esquerda ||
                             figuras[b].Esquerda + lado <= figuras[a].Esquerda ||
                             figuras[a].Topo + lado <= figuras[b].Topo ||
                             figuras[b].Topo + lado <= figuras[a].Topo;
      EXPECT_TRUE(separadas) << "figuras " << a << " e " << b;
    }
  }
  // One a page: the grid fills the width or the height left under the caption, to a cell.
  if (caso.PorPagina == 1) {
    const int32_t espaco = std::min(f.LarguraUtil(), f.AlturaUtil() - f.FaixaTitulo());
    EXPECT_GT(lado + modelo.Lado(), espaco);
  }

  // Solutions: digits of at least 6 points (25 pixels at 300 per inch); on A4 and Letter as many
  // a page as the A4 booklet has always had.
  const TGrelhaSolucoes solucoes = GrelhaSolucoes(modelo, f);
  const int32_t celula = PosicaoSolucao(modelo, solucoes, 0, 0, f).Celula;
  EXPECT_GE(ArredondarPar(celula * 0.6), 25);
  const TGrelhaSolucoes a4 = GrelhaSolucoes(caso.Tipo);
  if (f.Escala == 1) {
    EXPECT_GE(solucoes.Colunas * solucoes.Linhas, a4.Colunas * a4.Linhas);
  }

  // Bookmarks: each puzzle's on the page that shows its number, each solution's on the page
  // that shows its caption.
  for (const TMarcador& m : marcadores) {
    ASSERT_LT(size_t(m.Pagina), destino.Paginas.size()) << m.Titulo;
    const TCanvasFalso& c = *destino.Paginas[size_t(m.Pagina)];
    if (m.Titulo.rfind("Puzzle ", 0) == 0) {
      const std::string numero = m.Titulo.substr(7, m.Titulo.find(' ', 7) - 7);
      EXPECT_TRUE(c.Texto("#" + numero)) << m.Titulo;
    } else if (m.Titulo.rfind("Solução ", 0) == 0) {
      EXPECT_TRUE(c.Texto("Puzzle " + m.Titulo.substr(std::string("Solução ").size()))) << m.Titulo;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Todos, FormatoPaginas, ::testing::ValuesIn(TodosOsCasos()),
                         [](const auto& info) { return NomeCaso(info.param); });

TEST(FormatoPaginas, MarcadoresPorOrdemComSementeNaDivisoria) {
  const TSudokuModelo modelo(stNormal);
  TDestinoFalso destino;
  std::vector<TMarcador> marcadores;
  auto puzzles = Puzzles(modelo, 3);
  puzzles[2].Nivel = 6;
  puzzles[1].Nivel = 9;  // a level without a name: the number alone
  ComporLivro(destino, modelo, puzzles, "", "", {TPapel::A4, 0, 4711}, &marcadores);
  std::vector<std::string> vistos;
  for (const TMarcador& m : marcadores)
    vistos.push_back(std::to_string(m.Nivel) + " " + m.Titulo + " " + std::to_string(m.Pagina));
  EXPECT_EQ(vistos, (std::vector<std::string>{"0 Capa 0", "0 Regras 1", "0 Puzzles 2",
                                              "1 Puzzle 1 — Fácil 3", "1 Puzzle 2 3",
                                              "1 Puzzle 3 — Diabólico 4", "0 Soluções 6",
                                              "1 Solução 1 7", "1 Solução 2 7", "1 Solução 3 7"}));
  // The seed on the solutions divider only, in grey under the bar.
  const TOperacaoFalsa* semente = destino.Paginas[6]->Texto("Semente 4711");
  ASSERT_TRUE(semente);
  EXPECT_EQ(semente->Fonte.Color, corCinzenta);
  EXPECT_FALSE(destino.Paginas[2]->Texto("Semente 4711"));
  // Without a seed (given puzzles) the divider is as it always was.
  TDestinoFalso semSemente;
  ComporLivro(semSemente, modelo, puzzles, "", "");
  for (const auto& t : semSemente.Paginas[6]->Textos()) EXPECT_EQ(t.Texto, "Soluções");
}

}  // namespace
