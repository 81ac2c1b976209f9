// Text records turned into PDF text objects: font size from the height, the baseline position,
// the word-spacing or scaling correction and its bounds, alignment, background, clipping, lines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

#include "pdf/core/PdfError.h"
#include "pdf/core/Stream.h"
#include "pdf/gdi/PdfDocumentGdi.h"
#include "platform/GravadorEmf.h"
#include "platform/ServicoFontes.h"
#include "tests/pdf/gdi/NumeroPdf.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

using namespace emf;

namespace {

// A negative height is the character height: 100 pixels * 0.24 = 24 points, the "/F0 24 Tf" that
// the tests expect.
constexpr int32_t Altura = -100;  // 24 points at 300 pixels per inch

LOGFONTW Arial(int32_t altura, bool negrito = false) {
  LOGFONTW lf = LogFontDe("Arial", altura, negrito ? FW_BOLD : FW_NORMAL);
  lf.lfCharSet = DEFAULT_CHARSET;
  return lf;
}

// Font metrics at a pixel height, as the platform reports them.
TEXTMETRICW Metricas(TServicoFontes& dc, const LOGFONTW& lf) {
  // The previous font is selected back before the new one is deleted, so the deleted font is never
  // left selected.
  TEXTMETRICW tm;
  HFONT f = dc.CreateFontIndirect(lf);
  HFONT antes = dc.SelectObject(f);
  EXPECT_TRUE(dc.GetTextMetrics(tm));
  dc.SelectObject(antes);
  dc.DeleteObject(f);
  return tm;
}

struct Texto {
  std::u16string texto = u"WWWW";
  std::vector<int32_t> avancos;  // empty: no advance array
  int32_t x = 1000, y = 1000;
  uint32_t opcoes = 0;
  RECTL retangulo{};
  RECTL limites{};  // default: from the advances
};

// TPdfDocumentGdi supplies the DC that both font creation and Metricas need.
struct Pagina {
  TPdfDocumentGdi doc;
  Pagina() {
    doc.SetScreenLogPixels(300);
    doc.SetCompressionMethod(cmNone);
    doc.AddPage();
  }

  // The PDF width of a text in logical units, rounded: what the translation measures.
  int32_t LarguraPdf(const std::u16string& texto, int32_t altura = Altura) {
    // A separate document measures, so the page under test gets no extra font resources.
    TPdfDocumentGdi outro;
    outro.SetScreenLogPixels(300);
    outro.AddPage();
    // The font size in points is |altura| * 0.24 (24 for Altura). Dividing the PDF width by 0.24
    // turns it back into logical units.
    outro.Canvas()->SetFont(&outro.DC(), Arial(altura), std::abs(altura) * 0.24);
    return int32_t(std::nearbyint(outro.Canvas()->UnicodeTextWidth(texto) / 0.24));
  }

  // Translates: font 1 = Arial at the height, selected; then what `antes` records; then the text.
  std::string Traduzir(const Texto& t, const std::function<void(TGravadorEmf&)>& antes = {},
                       const std::function<void(TGravadorEmf&)>& depois = {},
                       int32_t altura = Altura) {
    // Font 1 is selected before `antes`, so `antes` can replace it or change alignment and
    // colours.
    TGravadorEmf g(2479, 3508, 300);
    EMREXTCREATEFONTINDIRECTW f;
    f.ihFont = 1;
    LOGFONTW lf = Arial(altura);
    f.elfw = lf;
    g.Acrescentar(EMR_EXTCREATEFONTINDIRECTW, f);
    g.Valor(EMR_SELECTOBJECT, 1);
    if (antes) antes(g);
    int32_t soma = 0;
    for (int32_t a : t.avancos) soma += a;
    RECTL limites = t.limites;
    // With no bounds given, they come from the advances: x 1000 with advances summing 400 gives
    // 1000..1399, and a height of 100.
    if (limites.right == 0) limites = {t.x, t.y, t.x + soma - 1, t.y + 100};
    g.TextoW(limites, t.x, t.y, t.texto, t.avancos, t.opcoes, t.retangulo);
    if (depois) depois(g);
    g.Terminar({0, 0, 2478, 3507}, 4);
    TMetafile m(2479, 3508, 300);
    EXPECT_TRUE(m.LoadFromEmf(g.Bytes()));
    TranslateMetafile(*doc.Canvas(), m);
    std::string c = doc.Canvas()->Contents()->Dados();
    // No check of the q and Q here; the first two and last two bytes are simply dropped.
    return c.substr(2, c.size() - 4);  // without the page's q and Q
  }
};

// n advances that add up to a total (the rest on the first ones).
std::vector<int32_t> Avancos(size_t n, int32_t total) {
  std::vector<int32_t> a(n, total / int32_t(n));
  for (int32_t i = 0; i < total % int32_t(n); ++i) ++a[i];
  return a;
}

}  // namespace

TEST(TextoRegisto, CorrecaoDeLarguraPorEspacosOuEscala) {
  Pagina medida;
  const int32_t e4 = medida.LarguraPdf(u"WWWW");
  const int32_t e3 = medida.LarguraPdf(u"W W W");
  // Guards that the measurement produced a real width before the percentages below are built on
  // it.
  ASSERT_GT(e4, 300);
  struct Caso {
    const char* nome;
    std::u16string texto;
    int32_t recorded;      // A, the sum of the advances
    std::string antesBT;   // what comes between Tf and "0 0 0 rg"
    std::string depoisET;  // what follows ET
  };
  // Within 1% of the measured width nothing is added. Beyond it the text is scaled by recorded *
  // 100 / measured with Tz, then reset to 100 after ET. Text with spaces takes a positive
  // difference as word spacing instead: e3 + 10 over 2 spaces is 5 units = 1.2 Tw, reset to 0 Tw.
  const std::vector<Caso> casos = {
      {"igual", u"WWWW", e4, "", ""},
      {"1% a mais fica", u"WWWW", int32_t(e4 * 1.0099), "", ""},
      {"mais de 1% escala", u"WWWW", e4 + 10, NumeroPdf((e4 + 10) * 100.0 / e4) + " Tz\n",
       "100 Tz\n"},
      {"mais de 1% a menos escala", u"WWWW", e4 - 10, NumeroPdf((e4 - 10) * 100.0 / e4) + " Tz\n",
       "100 Tz\n"},
      {"espacos absorvem a diferenca", u"W W W", e3 + 10, "1.2 Tw\n", "0 Tw\n"},
      {"menos de uma unidade por espaco escala", u"W W W", e3 + 1, "", ""},
      {"espacos nao encolhem o texto", u"W W W", e3 - 10,
       NumeroPdf((e3 - 10) * 100.0 / e3) + " Tz\n", "100 Tz\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Pagina p;
    Texto t;
    t.texto = caso.texto;
    t.avancos = Avancos(caso.texto.size(), caso.recorded);
    const std::string c = p.Traduzir(t);
    // The first font created is resource F0; 24 points as Altura gives.
    const std::string tf = "/F0 24 Tf\n";
    ASSERT_EQ(c.substr(0, tf.size()), tf);
    const size_t rg = c.find("0 0 0 rg\nBT\n");
    ASSERT_NE(rg, std::string::npos) << c;
    // Anything between Tf and the fill colour is the width correction for this case.
    EXPECT_EQ(c.substr(tf.size(), rg - tf.size()), caso.antesBT);
    const size_t et = c.find("ET\n");
    EXPECT_EQ(c.substr(et + 3), caso.depoisET);
  }
}

// Scaling or word spacing needs advances, and bounds no wider than their sum. Without them, the
// PDF width is used as it stands.
TEST(TextoRegisto, SemAvancosOuComLimitesMaisLargosUsaALarguraPdf) {
  Pagina medida;
  const int32_t e4 = medida.LarguraPdf(u"WWWW");
  Texto semAvancos;
  Texto limitesLargos;
  limitesLargos.avancos = Avancos(4, e4 + 40);
  // The advances alone would give right edge 1000 + e4 + 39, so this box is two units wider.
  limitesLargos.limites = {1000, 1000, 1000 + e4 + 41, 1100};  // wider than the advances
  for (const Texto& t : {semAvancos, limitesLargos}) {
    Pagina p;
    const std::string c = p.Traduzir(t);
    EXPECT_EQ(c.find("Tz"), std::string::npos) << c;
    EXPECT_EQ(c.find("Tw"), std::string::npos) << c;
  }
}

// Alignment shifts the reference point to the baseline start: top adds the ascent, bottom
// subtracts the descent, right subtracts the whole width and center half of it.
TEST(TextoRegisto, AlinhamentoDesviaOPontoDeReferencia) {
  Pagina medida;
  const int32_t e4 = medida.LarguraPdf(u"WWWW");
  TEXTMETRICW tm = Metricas(medida.doc.DC(), Arial(Altura));
  const double A = e4;
  struct Caso {
    const char* nome;
    uint32_t alinhamento;
    double x, y;  // logical position of the baseline start
  };
  const std::vector<Caso> casos = {
      {"topo esquerda", TA_TOP | TA_LEFT, 1000, 1000.0 + tm.tmAscent},
      {"linha de base", TA_BASELINE, 1000, 1000},
      {"fundo direita", TA_BOTTOM | TA_RIGHT, 1000 - A, 1000.0 - tm.tmDescent},
      {"centro", TA_CENTER, 1000 - A / 2, 1000.0 + tm.tmAscent},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Pagina p;
    Texto t;
    t.avancos = Avancos(4, e4);
    const std::string c =
        p.Traduzir(t, [&](TGravadorEmf& g) { g.Valor(EMR_SETTEXTALIGN, caso.alinhamento); });
    // Td is x * 0.24 and 842 - y * 0.24, both rounded through float as the translation writes
    // them.
    const std::string td =
        NumeroPdf(float(caso.x * 0.24)) + " " + NumeroPdf(float(842 - caso.y * 0.24)) + " Td\n";
    EXPECT_NE(c.find("BT\n" + td), std::string::npos) << c << "\nesperado " << td;
  }
}

// With TA_UPDATECP the text starts at the current point (200,300) and moves it by the text width.
// The LINETO therefore starts at (200 + e4, 300), and 842 - 300 * 0.24 = 770.
TEST(TextoRegisto, PosicaoCorrenteUsadaEAvancadaComAtualizacao) {
  Pagina medida;
  const int32_t e4 = medida.LarguraPdf(u"WWWW");
  TEXTMETRICW tm = Metricas(medida.doc.DC(), Arial(Altura));
  Pagina p;
  Texto t;
  t.avancos = Avancos(4, e4);
  t.x = 5;  // ignored: the current position counts
  const std::string c = p.Traduzir(
      t,
      [](TGravadorEmf& g) {
        g.Valor(EMR_SETTEXTALIGN, TA_UPDATECP);
        g.Ponto(EMR_MOVETOEX, 200, 300);
      },
      [](TGravadorEmf& g) { g.Ponto(EMR_LINETO, 200, 2000); });
  const std::string td =
      NumeroPdf(200 * 0.24) + " " + NumeroPdf(float(842 - (300.0 + tm.tmAscent) * 0.24)) + " Td\n";
  EXPECT_NE(c.find(td), std::string::npos) << c;
  // A line drawn after the text starts where the text ended.
  const std::string inicio = NumeroPdf(float((200 + e4) * 0.24)) + " 770 m\n";
  EXPECT_NE(c.find(inicio), std::string::npos) << c << "\nesperado " << inicio;
}

// Per the table, the background box is filled only with the gray stock brush, OPAQUE mode and
// background colour 0x808080. Every other combination paints nothing before BT.
TEST(TextoRegisto, FundoSoComPincelSolidoNaoBrancoEModoOpaco) {
  struct Caso {
    const char* nome;
    uint32_t pincel;  // stock object number
    uint32_t modo;
    uint32_t corFundo;
    bool pinta;
  };
  const std::vector<Caso> casos = {
      {"pincel cinzento opaco", 2, OPAQUE, 0x808080, true},
      {"pincel branco", 0, OPAQUE, 0xFFFFFF, false},
      {"pincel nulo", 5, OPAQUE, 0x808080, false},
      {"transparente", 2, TRANSPARENT, 0x808080, false},
      {"cor de fundo diferente", 2, OPAQUE, 0x000000, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Pagina p;
    Texto t;
    t.avancos = Avancos(4, 400);
    const std::string c = p.Traduzir(t, [&](TGravadorEmf& g) {
      g.Valor(EMR_SELECTOBJECT, STOCK_OBJECT | caso.pincel);
      g.Valor(EMR_SETBKMODE, caso.modo);
      g.Valor(EMR_SETBKCOLOR, caso.corFundo);
    });
    const size_t bt = c.find("BT\n");
    const std::string antes = c.substr(0, bt);
    EXPECT_EQ(antes.find("0.5 0.5 0.5 rg\n") != std::string::npos, caso.pinta) << c;
    EXPECT_EQ(antes.find(" re\nf\n") != std::string::npos, caso.pinta) << c;
    EXPECT_EQ(c.find("q\n"), std::string::npos);  // no clipping with an empty rectangle
  }
}

TEST(TextoRegisto, RetanguloDoRegistoRecortaOTexto) {
  Pagina p;
  Texto t;
  t.avancos = Avancos(4, 400);
  t.retangulo = {1000, 1000, 1200, 1100};
  const std::string c = p.Traduzir(t);
  // BoxToRect leaves out the right and bottom edges: 1000..1199, 1000..1099.
  const std::string recorte = "q\nn\n240 578.24 47.76 23.76 re\nh\nW\nn\n";
  EXPECT_NE(c.find(recorte), std::string::npos) << c;
  // The clip must be in place before BT, and its state closes right after ET.
  EXPECT_LT(c.find(recorte), c.find("BT\n"));
  EXPECT_NE(c.find("ET\nQ\n"), std::string::npos) << c;
}

TEST(TextoRegisto, SublinhadoERiscadoSaoLinhasNaCorDoTexto) {
  Pagina p;
  Texto t;
  t.avancos = Avancos(4, 400);
  const std::string c = p.Traduzir(t, [](TGravadorEmf& g) {
    EMREXTCREATEFONTINDIRECTW f;
    f.ihFont = 2;
    LOGFONTW lf = Arial(Altura);
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    f.elfw = lf;
    g.Acrescentar(EMR_EXTCREATEFONTINDIRECTW, f);
    g.Valor(EMR_SELECTOBJECT, 2);
    g.Valor(EMR_SETTEXTCOLOR, 0x0000FF);
  });
  const std::string depois = c.substr(c.find("ET\n") + 3);
  // Two strokes in red, each 400 units long (96 points), 24/15 points wide.
  EXPECT_EQ(std::count(depois.begin(), depois.end(), 'S'), 2) << depois;
  EXPECT_NE(depois.find("1 0 0 RG\n"), std::string::npos) << depois;
  EXPECT_NE(depois.find("1.6 w\n"), std::string::npos) << depois;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const size_t m = depois.find(" m\n");
  ASSERT_NE(m, std::string::npos) << depois;
  // Finds the start of the line that holds the first " m", so sscanf reads its coordinates.
  const size_t inicio = depois.rfind('\n', m) == std::string::npos ? 0 : depois.rfind('\n', m) + 1;
  ASSERT_EQ(std::sscanf(depois.c_str() + inicio, "%lf %lf m\n%lf %lf l\n", &x1, &y1, &x2, &y2), 4)
      << depois;
  // 400 advance units * 0.24 = 96 points, on a horizontal line.
  EXPECT_NEAR(x2 - x1, 96, 0.01);
  EXPECT_EQ(y1, y2);
}

// Exact positioning gives each character its own BT/Td. A sits at 1000 (240 points); B sits at
// 1000 + 100 = 1100 (264 points), with baseline 842 - 1000 * 0.24 = 602.
TEST(TextoRegisto, PosicionamentoExatoPoeCadaCaracterNoSeuAvanco) {
  Pagina p;
  Texto t;
  t.texto = u"AB";
  t.avancos = {100, 90};
  TMetafile m(2479, 3508, 300);
  TGravadorEmf g(2479, 3508, 300);
  EMREXTCREATEFONTINDIRECTW f;
  f.ihFont = 1;
  LOGFONTW lf = Arial(Altura);
  f.elfw = lf;
  g.Acrescentar(EMR_EXTCREATEFONTINDIRECTW, f);
  g.Valor(EMR_SELECTOBJECT, 1);
  g.Valor(EMR_SETTEXTALIGN, TA_BASELINE);
  // Right edge 1189 = 1000 + 100 + 90 - 1, the inclusive end of both advances.
  g.TextoW({1000, 1000, 1189, 1100}, 1000, 1000, t.texto, t.avancos);
  g.Terminar({}, 2);
  ASSERT_TRUE(m.LoadFromEmf(g.Bytes()));
  TranslateMetafile(*p.doc.Canvas(), m, 1, 1, 0, 0, tpExactTextCharacterPositining);
  const std::string c = p.doc.Canvas()->Contents()->Dados();
  EXPECT_NE(c.find("BT\n240 602 Td\n(A) Tj\nET\nBT\n264 602 Td\n(B) Tj\nET\n"), std::string::npos)
      << c;
}

// Zero characters produce no font, colour or text operators at all.
TEST(TextoRegisto, RegistoSemCaracteresNaoEscreveNada) {
  Pagina p;
  Texto t;
  t.texto = u"";
  EXPECT_EQ(p.Traduzir(t), "");
}

// Rotation goes into a Tm matrix instead of Td. With the font escapement of 900 (90 degrees), the
// default top alignment moves the baseline one ascent along x. The rotated world gives the matrix
// 0 -1 1 0 with x at -240.
TEST(TextoRegisto, TextoRodadoUsaMatrizDeTexto) {
  Pagina medida;
  TEXTMETRICW tm = Metricas(medida.doc.DC(), Arial(Altura));
  struct Caso {
    const char* nome;
    std::function<void(TGravadorEmf&)> antes;
    std::string tm;
  };
  const std::vector<Caso> casos = {
      {"fonte a 90 graus",
       [](TGravadorEmf& g) {
         EMREXTCREATEFONTINDIRECTW f;
         f.ihFont = 2;
         LOGFONTW lf = Arial(Altura);
         lf.lfEscapement = lf.lfOrientation = 900;
         f.elfw = lf;
         g.Acrescentar(EMR_EXTCREATEFONTINDIRECTW, f);
         g.Valor(EMR_SELECTOBJECT, 2);
       },
       // Turned about the reference point: the baseline lies one ascent to its right.
       "0 1 -1 0 " + NumeroPdf(float((1000 + tm.tmAscent) * 0.24)) + " 602 Tm\n"},
      {"mundo rodado 90 graus",
       [](TGravadorEmf& g) {
         g.Acrescentar(EMR_SETWORLDTRANSFORM, EMRXFORM{{}, {0, 1, -1, 0, 0, 0}, 0});
       },
       "0 -1 1 0 -240 602 Tm\n"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Pagina p;
    Texto t;
    t.avancos = Avancos(4, 400);
    const std::string c = p.Traduzir(t, caso.antes);
    EXPECT_NE(c.find("BT\n" + caso.tm), std::string::npos) << c;
    EXPECT_EQ(c.find(" Td\n"), std::string::npos) << c;
  }
}
