// Records that the surface never writes but the translation still reads, and its failure
// cases; each recording is built record by record and translated onto a fresh page.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "pdf/core/PdfCanvas.h"
#include "pdf/core/PdfDocument.h"
#include "pdf/core/PdfError.h"
#include "pdf/gdi/MulDiv.h"
#include "pdf/gdi/PdfEnum.h"
#include "platform/GravadorEmf.h"
#include "platform/MetafileCanvas.h"

using namespace emf;

namespace {

// Each test case builds its own Pagina, so content and font lists from earlier cases never leak
// into later expectations.
struct Pagina {
  TPdfDocument doc;
  Pagina() {
    // 300 matches the recording's resolution, so one logical unit becomes 72/300 = 0.24 points;
    // for example 10 units give the 2.4 seen in the expected strings.
    doc.SetScreenLogPixels(300);
    // Without compression the content stream stays plain text that can be compared with literal
    // operator strings.
    doc.SetCompressionMethod(cmNone);
    doc.AddPage();
  }
  // Translates a recording made by the function; returns the page content without "q" and "Q".
  std::string Traduzir(const std::function<void(TGravadorEmf&)>& gravar, uint16_t handles = 4) {
    // 2479 by 3508 pixels at 300 per inch is 595 by 842 points, as the MulDiv cases work out, so y
    // maps to 842 - y * 0.24.
    TGravadorEmf g(2479, 3508, 300);
    gravar(g);
    // The frame is inclusive (0..2478), and `handles` sizes the object table: with the default 4,
    // indices from 4 upward fall outside it.
    g.Terminar({0, 0, 2478, 3507}, handles);
    TMetafile m(2479, 3508, 300);
    // EXPECT rather than ASSERT: a load failure is reported, but the translation below still runs
    // on whatever was loaded.
    EXPECT_TRUE(m.LoadFromEmf(g.Bytes()));
    TranslateMetafile(*doc.Canvas(), m);
    return Sem_qQ(doc.Canvas()->Contents()->Dados());
  }
  // Checks that the page wraps its content in "q\n" ... "Q\n" and strips both; "q\nQ\n" alone
  // yields "". Content shorter than 4 bytes is returned unchanged after the expectations fail.
  static std::string Sem_qQ(const std::string& c) {
    EXPECT_EQ(c.substr(0, 2), "q\n");
    EXPECT_EQ(c.substr(c.size() - 2), "Q\n");
    return c.size() >= 4 ? c.substr(2, c.size() - 4) : c;
  }
};

// Records a pen at handle `indice` and selects it at once. The width goes in the x of lopnWidth,
// and the colour is 0x00BBGGRR, so 0x0000FF comes out as "1 0 0 RG".
void Caneta(TGravadorEmf& g, uint32_t indice, uint32_t cor, int32_t largura,
            uint32_t estilo = PS_SOLID) {
  EMRCREATEPEN p;
  p.ihPen = indice;
  p.lopn = {estilo, {largura, 0}, cor};
  g.Acrescentar(EMR_CREATEPEN, p);
  g.Valor(EMR_SELECTOBJECT, indice);
}

// A move followed by a line to, so the stroke starts exactly at (x1, y1).
void Linha(TGravadorEmf& g, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  g.Ponto(EMR_MOVETOEX, x1, y1);
  g.Ponto(EMR_LINETO, x2, y2);
}

}  // namespace

// MulDiv computes a * b / c, rounding to nearest with halves away from zero. It gives -1 when c is
// 0 or the quotient leaves 32 bits; for example 595 * 300 / 72 = 2479.17 becomes 2479, and -5 / 2
// = -2.5 becomes -3.
TEST(MulDiv, ArredondaAoMaisProximoEDaMenosUmForaDoIntervalo) {
  struct Caso {
    int64_t a, b, c;
    int32_t esperado;
  };
  const Caso casos[] = {
      {595, 300, 72, 2479},  // an A4 raster at 300 pixels per inch
      {842, 300, 72, 3508},
      {-5, 1, 2, -3},  // halves away from zero
      {5, 1, 2, 3},
      {1, 1, 0, -1},
      // A twips window of a damaged recording: beyond 32 bits, as Windows answers.
      {14400, INT32_MAX, 254, -1},
      {14400, INT32_MIN, 254, -1},
  };
  for (const Caso& c : casos) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.esperado) << c.a << " " << c.b;
}

TEST(TraducaoRegistos, CasosDeUmRegistoOuPoucos) {
  struct Caso {
    const char* nome;
    std::function<void(TGravadorEmf&)> gravar;
    std::string esperado;
  };
  // A width of 0 is drawn as one pixel, 0.24 points; "1 J" is a round cap and "[] 0 d" a solid
  // line.
  const std::string canetaPadrao = "0 0 0 RG\n[] 0 d\n1 J\n0.24 w\n";  // black, width 0: one pixel
  const std::vector<Caso> casos = {
      {"linha com a caneta inicial do contexto", [](TGravadorEmf& g) { Linha(g, 0, 0, 10, 0); },
       canetaPadrao + "0 842 m\n2.4 842 l\nS\n"},
      {"pincel de stock preto e caneta nula num retangulo",
       [](TGravadorEmf& g) {
         // The black stock brush with the null pen gives fill only ("f"). The rectangle drops its
         // right and bottom edges: 10..19 gives width 9 * 0.24 = 2.16 and bottom 842 - 19 * 0.24 =
         // 837.44.
         g.Valor(EMR_SELECTOBJECT, STOCK_OBJECT | BLACK_BRUSH);
         g.Valor(EMR_SELECTOBJECT, STOCK_OBJECT | NULL_PEN);
         g.Acrescentar(EMR_RECTANGLE, EMRRECT{{}, {10, 10, 20, 20}});
       },
       "0 0 0 rg\n2.4 837.44 2.16 2.16 re\nf\n"},
      {"pincel nulo e caneta preta contornam",
       [](TGravadorEmf& g) {
         // The same rectangle with the null brush and black pen is only stroked ("S").
         g.Valor(EMR_SELECTOBJECT, STOCK_OBJECT | NULL_BRUSH);
         g.Valor(EMR_SELECTOBJECT, STOCK_OBJECT | BLACK_PEN);
         g.Acrescentar(EMR_RECTANGLE, EMRRECT{{}, {10, 10, 20, 20}});
       },
       canetaPadrao + "2.4 837.44 2.16 2.16 re\nS\n"},
      {"restaurar o estado devolve a caneta guardada",
       [](TGravadorEmf& g) {
         // Pen 1 is red, width 1 (0.24 points). The blue pen 2 selected after SAVEDC is discarded
         // by RESTOREDC -1, so the line comes out red.
         Caneta(g, 1, 0x0000FF, 1);
         g.Acrescentar(EMR_SAVEDC, EMR{});
         Caneta(g, 2, 0xFF0000, 5);
         g.Acrescentar(EMR_RESTOREDC, EMRVALOR{{}, uint32_t(-1)});
         Linha(g, 0, 0, 10, 0);
       },
       "1 0 0 RG\n[] 0 d\n1 J\n0.24 w\n0 842 m\n2.4 842 l\nS\n"},
      {"indices fora da tabela sao ignorados",
       [](TGravadorEmf& g) {
         // Neither index 9 nor index 0 changes the pen, and deleting 77 is skipped, so the line
         // keeps the default pen.
         Caneta(g, 9, 0x0000FF, 5);  // beyond the 4 handles
         Caneta(g, 0, 0x0000FF, 5);
         g.Valor(EMR_DELETEOBJECT, 77);
         Linha(g, 0, 0, 10, 0);
       },
       canetaPadrao + "0 842 m\n2.4 842 l\nS\n"},
      {"objeto apagado nao se seleciona",
       [](TGravadorEmf& g) {
         // The pen is created and deleted at handle 1, so selecting 1 afterwards finds nothing and
         // the default pen stays.
         EMRCREATEPEN p;
         p.ihPen = 1;
         p.lopn = {PS_SOLID, {5, 0}, 0x0000FF};
         g.Acrescentar(EMR_CREATEPEN, p);
         g.Valor(EMR_DELETEOBJECT, 1);
         g.Valor(EMR_SELECTOBJECT, 1);
         Linha(g, 0, 0, 10, 0);
       },
       canetaPadrao + "0 842 m\n2.4 842 l\nS\n"},
      {"transformacao do mundo em escala 2",
       [](TGravadorEmf& g) {
         // Scale 2 maps (10,10)-(20,10) to (20,20)-(40,20), giving 4.8 837.2 to 9.6. The one-pixel
         // default width doubles to 0.48.
         g.Acrescentar(EMR_SETWORLDTRANSFORM, EMRXFORM{{}, {2, 0, 0, 2, 0, 0}, 0});
         Linha(g, 10, 10, 20, 10);
       },
       "0 0 0 RG\n[] 0 d\n1 J\n0.48 w\n4.8 837.2 m\n9.6 837.2 l\nS\n"},
      {"modo anisotropico com janela o dobro do visor",
       [](TGravadorEmf& g) {
         // The window is twice the viewport, so everything halves: 100 units become 50 pixels = 12
         // points, and the pen width becomes 0.12.
         g.Valor(EMR_SETMAPMODE, MM_ANISOTROPIC);
         g.Ponto(EMR_SETWINDOWEXTEX, 1000, 1000);
         g.Ponto(EMR_SETVIEWPORTEXTEX, 500, 500);
         Linha(g, 0, 0, 100, 0);
       },
       "0 0 0 RG\n[] 0 d\n1 J\n0.12 w\n0 842 m\n12 842 l\nS\n"},
      {"no modo de texto as extensoes nao contam",
       [](TGravadorEmf& g) {
         // Without MM_ANISOTROPIC (default mapping mode), the extents leave the output at 10 units
         // = 2.4 points.
         g.Ponto(EMR_SETWINDOWEXTEX, 1000, 1000);
         g.Ponto(EMR_SETVIEWPORTEXTEX, 500, 500);
         Linha(g, 0, 0, 10, 0);
       },
       canetaPadrao + "0 842 m\n2.4 842 l\nS\n"},
      {"caneta tracejada com ponta plana",
       [](TGravadorEmf& g) {
         // Dash-dot becomes the dash array [4 1 1 1], the flat end cap becomes "0 J", and width 2
         // becomes 0.48 points.
         Caneta(g, 1, 0, 2, PS_DASHDOT | PS_ENDCAP_FLAT);
         Linha(g, 0, 0, 10, 0);
       },
       "0 0 0 RG\n[4 1 1 1 ] 0 d\n0 J\n0.48 w\n0 842 m\n2.4 842 l\nS\n"},
      {"regiao de recorte abre um estado que o fim da pagina fecha",
       [](TGravadorEmf& g) {
         // The region data follows the record header directly: an RGNDATAHEADER and then nCount
         // rectangles.
         struct {
           EMREXTSELECTCLIPRGN cab;
           RGNDATAHEADER h;
           RECTL r;
         } rg{};
         // cbRgnData must cover the region header and the one rectangle.
         rg.cab.cbRgnData = sizeof rg.h + sizeof rg.r;
         rg.cab.iMode = RGN_COPY;
         rg.h.nCount = 1;
         rg.h.nRgnSize = 16;
         rg.h.rcBound = {0, 0, 10, 10};
         rg.r = {0, 0, 10, 10};
         // The clip opens "q" and its path (10 units = 2.4 points, edges included here). The
         // matching "Q" appears only when the translation ends.
         g.Acrescentar(EMR_EXTSELECTCLIPRGN, rg);
       },
       "q\nn\n0 842 2.4 -2.4 re\nh\nW\nn\nQ\nn\n"},
      {"recorte por retangulo nao escreve nada",
       [](TGravadorEmf& g) {
         // A clip rectangle alone writes nothing, since no drawing follows it.
         g.Acrescentar(EMR_INTERSECTCLIPRECT, EMRRECT{{}, {0, 0, 100, 100}});
       },
       ""},
      {"registo desconhecido e ignorado",
       [](TGravadorEmf& g) {
         // Type 200 is not a record the translation handles; it is skipped without output.
         g.Acrescentar(200, EMRVALOR{{}, 5});
       },
       ""},
      {"transferencia com outra operacao nao pinta",
       [](TGravadorEmf& g) {
         // A black brush is selected so that any fill would show; the expected output is empty.
         g.Valor(EMR_SELECTOBJECT, STOCK_OBJECT | BLACK_BRUSH);
         EMRBITBLT b;
         b.cxDest = b.cyDest = 10;
         b.dwRop = 0x00CC0020;  // source copy without a source
         g.Acrescentar(EMR_BITBLT, b);
       },
       ""},
  };
  // A fresh page per case, with SCOPED_TRACE naming the failing case.
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Pagina p;
    EXPECT_EQ(p.Traduzir(caso.gravar), caso.esperado);
  }
}

TEST(TraducaoRegistos, PolilinhaEPoligonoDe16Bits) {
  Pagina p;
  const std::string c = p.Traduzir([](TGravadorEmf& g) {
    struct {
      EMRPOLY cab;
      int16_t p[6];
    } linha{};
    linha.cab.cptl = 3;
    int16_t pontos[6] = {0, 0, 10, 0, 10, 10};
    std::memcpy(linha.p, pontos, sizeof pontos);
    g.Acrescentar(EMR_POLYLINE16, linha);
    g.Valor(EMR_SELECTOBJECT, STOCK_OBJECT | BLACK_BRUSH);
    g.Acrescentar(EMR_POLYGON16, linha);
  });
  EXPECT_EQ(c,
            "0 0 0 RG\n[] 0 d\n1 J\n0.24 w\n0 842 m\n2.4 842 l\n2.4 839.6 l\nS\n"
            "0 0 0 rg\n0 842 m\n2.4 842 l\n2.4 839.6 l\nh\nB\n");
}

// The ellipse is drawn as four Bézier segments ("c"); no other character 'c' appears in this
// output. Gray brush with null pen means fill only.
TEST(TraducaoRegistos, ElipseSaoQuatroCurvas) {
  Pagina p;
  const std::string c = p.Traduzir([](TGravadorEmf& g) {
    g.Valor(EMR_SELECTOBJECT, STOCK_OBJECT | NULL_PEN);
    g.Valor(EMR_SELECTOBJECT, STOCK_OBJECT | GRAY_BRUSH);
    g.Acrescentar(EMR_ELLIPSE, EMRRECT{{}, {100, 100, 201, 201}});
  });
  EXPECT_EQ(std::count(c.begin(), c.end(), 'c'), 4);
  EXPECT_EQ(c.substr(0, 14), "0.5 0.5 0.5 rg");
  EXPECT_EQ(c.substr(c.size() - 2), "f\n");
}

// A save stack that is too deep, or a restore with nothing saved, throws EPdfInvalidOperation. The
// page content is still closed as "q\nQ\n" with nothing from the recording kept.
TEST(TraducaoRegistos, PilhaDeEstadosForaDosLimitesFalhaEFechaAPagina) {
  struct Caso {
    const char* nome;
    std::function<void(TGravadorEmf&)> gravar;
  };
  const std::vector<Caso> casos = {
      {"33 niveis",
       [](TGravadorEmf& g) {
         for (int i = 0; i < 32; ++i) g.Acrescentar(EMR_SAVEDC, EMR{});
       }},
      {"restaurar no nivel 0",
       [](TGravadorEmf& g) {
         g.Acrescentar(EMR_RESTOREDC, EMRVALOR{{}, uint32_t(-1)});
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    Pagina p;
    try {
      p.Traduzir(caso.gravar);
      ADD_FAILURE() << "sem erro";
    } catch (const EPdfInvalidOperation& e) {
      EXPECT_STREQ(e.what(), "Assertion failure");
    }
    // Read straight from the canvas, since Traduzir did not return.
    EXPECT_EQ(p.doc.Canvas()->Contents()->Dados(), "q\nQ\n");
  }
}

// 31 saves followed by 31 restores stay inside the limit and balance out, so nothing is written.
TEST(TraducaoRegistos, TrintaEUmNiveisAindaServem) {
  Pagina p;
  EXPECT_EQ(p.Traduzir([](TGravadorEmf& g) {
    for (int i = 0; i < 31; ++i) g.Acrescentar(EMR_SAVEDC, EMR{});
    for (int i = 0; i < 31; ++i) g.Acrescentar(EMR_RESTOREDC, EMRVALOR{{}, uint32_t(-1)});
  }),
            "");
}

// Each record whose counts or offsets point past its own size is skipped, and translation
// continues; only the final line reaches the page.
TEST(TraducaoRegistos, RegistosCurtosOuComContagensFalsasNaoSaoLidos) {
  Pagina p;
  const std::string c = p.Traduzir([](TGravadorEmf& g) {
    // A polyline that claims a million points but carries none.
    g.Acrescentar(EMR_POLYLINE16, EMRPOLY{{}, {}, 1000000});
    // A text record that claims more characters than it holds.
    EMREXTTEXTOUTW t;
    // 0x40000000 UTF-16 characters starting at offset 76 reach far past the end of this record.
    t.nChars = 0x40000000;
    t.offString = 76;
    g.Acrescentar(EMR_EXTTEXTOUTW, t);
    // A clip region with a false rectangle count.
    struct {
      EMREXTSELECTCLIPRGN cab;
      RGNDATAHEADER h;
    } rg{};
    rg.cab.iMode = RGN_COPY;
    rg.cab.cbRgnData = sizeof rg.h;
    // A rectangle count of all ones with no rectangles following.
    rg.h.nCount = 0xFFFFFFFF;
    g.Acrescentar(EMR_EXTSELECTCLIPRGN, rg);
    // A pen record cut short: only its header and index.
    g.Acrescentar(EMR_CREATEPEN, EMRVALOR{{}, 1});
    Linha(g, 0, 0, 10, 0);
  });
  EXPECT_EQ(c, "0 0 0 RG\n[] 0 d\n1 J\n0.24 w\n0 842 m\n2.4 842 l\nS\n");
}
