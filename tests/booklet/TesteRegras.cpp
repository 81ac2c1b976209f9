#include <gtest/gtest.h>

#include "booklet/Regras.h"
#include "platform/Idioma.h"
#include "puzzles/CodigosLote.h"
#include "tests/booklet/CanvasFalso.h"

namespace {

std::string Tipos(const std::vector<TLinhaRegras>& linhas) {
  std::string s;
  for (const auto& l : linhas) s += "TtiB"[l.Tipo];
  return s;
}

TEST(LinhasRegras, SequenciaPorTipo) {
  // T heading, t paragraph, i item, B gap.
  EXPECT_EQ(Tipos(LinhasRegras(stNormal)), "TBtBtBTBiiiiB");
  EXPECT_EQ(Tipos(LinhasRegras(stHexa)), "TBtBtBTBiiiiB");
  EXPECT_EQ(Tipos(LinhasRegras(stSamurai)), "TBtBtBtBTBiiiiiB");
  for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai}) {
    for (const auto& l : LinhasRegras(tipo)) {
      EXPECT_EQ(l.Texto.empty(), l.Tipo == lrBranco) << l.Texto;
      if (l.Tipo == lrItem) {
        EXPECT_EQ(l.Texto.rfind("- ", 0), 0u) << l.Texto;
      }
      EXPECT_EQ(l.Texto.find("  "), std::string::npos) << l.Texto;
    }
  }
}

// A booklet tells of what it holds beyond the basics with one tip each, after the others.
TEST(LinhasRegras, DicasDoQueOCadernoTem) {
  const struct {
    TConteudoLivro conteudo;
    std::vector<const char*> dicas;  // the page's last tips, in order
  } casos[] = {
      {{}, {}},
      {{.Extremo = true}, {"- Os puzzles Extremo"}},
      {{.Diabolico = true}, {"- Os puzzles Diabólico"}},
      {{.Pistas = true}, {"- No fim do caderno"}},
      {{true, true, true},
       {"- Os puzzles Extremo", "- Os puzzles Diabólico", "- No fim do caderno"}},
  };
  for (const auto& c : casos) {
    for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai}) {
      const auto base = LinhasRegras(tipo);
      const auto linhas = LinhasRegras(tipo, c.conteudo);
      ASSERT_EQ(linhas.size(), base.size() + c.dicas.size());
      // Everything up to the last gap is the page without them.
      for (size_t i = 0; i + 1 < base.size(); ++i) EXPECT_EQ(linhas[i].Texto, base[i].Texto);
      for (size_t k = 0; k < c.dicas.size(); ++k) {
        const TLinhaRegras& l = linhas[base.size() - 1 + k];
        EXPECT_EQ(l.Tipo, lrItem);
        EXPECT_EQ(l.Texto.rfind(c.dicas[k], 0), 0u) << l.Texto;
      }
      EXPECT_EQ(linhas.back().Tipo, lrBranco);
    }
  }
}

TEST(QuebrarTexto, QuebraGulosaEmEspacos) {
  TCanvasFalso c;
  c.Font.Height = -10;  // 5 px per code point
  struct Caso {
    std::string texto;
    int32_t largura;
    std::vector<std::string> linhas;
  } casos[] = {
      {"", 100, {}},
      {"abc", 100, {"abc"}},
      {"abcd efgh", 40, {"abcd", "efgh"}},                  // together 45 > 40: one word per line
      {"abcd efgh", 45, {"abcd efgh"}},                     // exactly the width fits
      {"abcdefghijklmn xy", 20, {"abcdefghijklmn", "xy"}},  // a long word stays whole
      {"a b c d e f", 15, {"a b", "c d", "e f"}},
      {"ab  cd", 25, {"ab ", "cd"}},  // two spaces: an empty word is kept
      {"ab  cd", 30, {"ab  cd"}},
      {"é é é", 15, {"é é", "é"}},  // measured in code points, not bytes
  };
  for (const auto& caso : casos) {
    EXPECT_EQ(QuebrarTexto(c, caso.texto, caso.largura), caso.linhas)
        << caso.texto << " / " << caso.largura;
  }
}

TEST(DesenharRegras, PosicoesDeTitulosTextosEItens) {
  TCanvasFalso c;
  const std::string longo(60, 'x');  // 60 x 23 px = 1380 px at 11 points
  std::vector<TLinhaRegras> linhas = {{lrTitulo, "Primeiro"},
                                      {lrBranco, ""},
                                      {lrTexto, longo + " " + longo},
                                      {lrTexto, ""},
                                      {lrBranco, ""},
                                      {lrTitulo, "Dicas"},
                                      {lrItem, "- " + longo + " " + longo},
                                      {lrItem, "semespaco"}};
  DesenharRegras(c, linhas, 213);
  auto t = c.Textos();
  ASSERT_EQ(t.size(), 8u);
  // First heading: 20 points bold, centred over the whole page.
  EXPECT_EQ(t[0].Texto, "Primeiro");
  EXPECT_EQ(t[0].Fonte.Height, -83);
  EXPECT_EQ(t[0].Fonte.Style, fsBold);
  EXPECT_EQ(t[0].X, (2480 - 8 * 83 / 2) / 2);
  EXPECT_EQ(t[0].Y, 213);
  // 142 below it, a gap of 33: the paragraph wraps into two lines 66 apart.
  EXPECT_EQ(t[1].Texto, longo);
  EXPECT_EQ(t[1].Fonte.Height, -46);
  EXPECT_EQ(t[1].Fonte.Style, 0);
  EXPECT_EQ(t[1].X, 213);
  EXPECT_EQ(t[1].Y, 213 + 142 + 33);
  EXPECT_EQ(t[2].Y, t[1].Y + 66);
  // The empty paragraph adds nothing; a gap, then a later heading 47 further, at 13 points.
  EXPECT_EQ(t[3].Texto, "Dicas");
  EXPECT_EQ(t[3].Fonte.Height, -54);
  EXPECT_EQ(t[3].Fonte.Style, fsBold);
  EXPECT_EQ(t[3].X, 213);
  EXPECT_EQ(t[3].Y, t[2].Y + 66 + 33 + 47);
  // The item: its dash at the margin, both lines of its text at one hanging indent.
  const int32_t p = 2 * 23;
  EXPECT_EQ(t[4].Texto, "- ");
  EXPECT_EQ(t[4].X, 213);
  EXPECT_EQ(t[4].Y, t[3].Y + 83);
  EXPECT_EQ(t[5].Texto, longo);
  EXPECT_EQ(t[5].X, 213 + p);
  EXPECT_EQ(t[5].Y, t[4].Y);
  EXPECT_EQ(t[6].Texto, longo);
  EXPECT_EQ(t[6].X, 213 + p);
  EXPECT_EQ(t[6].Y, t[5].Y + 66);
  // Without a space the whole text is the rest, at the margin.
  EXPECT_EQ(t[7].Texto, "semespaco");
  EXPECT_EQ(t[7].X, 213);
  EXPECT_EQ(t[7].Y, t[6].Y + 66);
}

TEST(DesenharRegras, PaginaRealCabeNaFolha) {
  for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai}) {
    TCanvasFalso c;
    DesenharRegras(c, LinhasRegras(tipo), 213);
    int titulosCentrados = 0;
    for (const auto& t : c.Textos()) {
      EXPECT_LT(t.Y, 3343 - 66) << "o texto chega ao rodapé";
      EXPECT_LE(t.X + c.PontosCodigo(t.Texto) * std::abs(t.Fonte.Height) / 2, 213 + 2055)
          << t.Texto;
      titulosCentrados += t.Fonte.Height == -83;
    }
    EXPECT_EQ(titulosCentrados, 1);
  }
}

// The fullest page (every extra tip) inside the text margins and above the footer on every
// paper, in both languages: the English sentences are the longer ones.
TEST(DesenharRegras, PaginaMaisCheiaCabeEmCadaPapel) {
  for (TIdioma idioma : {TIdioma::Portugues, TIdioma::Ingles}) {
    UsarIdioma(idioma);
    for (TPapel papel : {TPapel::A4, TPapel::A5, TPapel::Carta, TPapel::Pol6x9}) {
      const TFormatoPagina formato = FormatoPagina(papel);
      for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai}) {
        TCanvasFalso c;
        DesenharRegras(c, LinhasRegras(tipo, {true, true, true}), formato.MargemTexto(), formato);
        ASSERT_FALSE(c.Textos().empty());
        for (const auto& t : c.Textos()) {
          EXPECT_LT(t.Y + std::abs(t.Fonte.Height), formato.Altura - formato.FaixaRodape())
              << CodigoIdioma(idioma) << " " << CodigoDoPapel(papel).Nome << ": " << t.Texto;
          EXPECT_LE(t.X + c.PontosCodigo(t.Texto) * std::abs(t.Fonte.Height) / 2,
                    formato.MargemTexto() + formato.LarguraTexto())
              << t.Texto;
        }
      }
    }
  }
  UsarIdioma(TIdioma::Portugues);
}

}  // namespace
