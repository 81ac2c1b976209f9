// What the recording surface writes for each canvas operation, read back from the EMF bytes.
#include <gtest/gtest.h>

#include <functional>
#include <numeric>

#include "platform/LeitorEmf.h"
#include "platform/MetafileCanvas.h"
#include "platform/ServicoFontes.h"

using namespace emf;

namespace {

// Holds the bytes of a finished recording and the records parsed from them, with helpers that list
// the types and read a record as a given structure.
struct Gravacao {
  std::vector<uint8_t> bytes;
  std::vector<TRegisto> registos;

  // The record types come in file order, with the header first and the end record last.
  std::vector<uint32_t> Tipos() const {
    std::vector<uint32_t> t;
    for (const auto& r : registos) t.push_back(r.Tipo);
    return t;
  }
  // The records after the first one of a type (to look at what one operation wrote).
  std::vector<TRegisto> DepoisDe(size_t indice) const {
    // The result starts one past indice, so indice must be less than the record count.
    return {registos.begin() + indice + 1, registos.end()};
  }
  ENHMETAHEADER Cabecalho() const { return TLeitorEmf(bytes).Cabecalho(); }
  template <class T>
  T Ler(size_t i) const {
    T valor;
    EXPECT_TRUE(registos.at(i).Ler(valor));
    return valor;
  }
};

// One font service, built on first use, is shared by every test in this file.
TServicoFontes& Servico() {
  static TServicoFontes servico;
  return servico;
}

// Records what desenhar draws on a fresh A4 page at 300 per inch, then parses the bytes. The
// checks in the block require that nothing is written while the canvas lives. The EMF appears only
// once the canvas is destroyed and recording has stopped.
Gravacao Gravar(const std::function<void(TMetafileCanvas&)>& desenhar) {
  TMetafile metafile(2479, 3508, 300);
  {
    TMetafileCanvas canvas(metafile, Servico());
    desenhar(canvas);
    EXPECT_TRUE(metafile.Recording());
    EXPECT_TRUE(metafile.Emf().empty());
  }
  EXPECT_FALSE(metafile.Recording());
  Gravacao g;
  g.bytes.assign(metafile.Emf().begin(), metafile.Emf().end());
  TLeitorEmf leitor(g.bytes);
  TRegisto r;
  while (leitor.Proximo(r)) g.registos.push_back(r);
  // Parsing must end at the end record, not stop on damage.
  EXPECT_FALSE(leitor.Danificado());
  return g;
}

void LinhaDePuzzle(TMetafileCanvas& c) {
  c.Pen.Color = clBlack;
  c.Pen.Width = 3;
  c.MoveTo(574, 490);
  c.LineTo(1906, 490);
}

}  // namespace

// The first drawing call writes the pen, the default brush, the background colour and the mode.
// They come after the move-to, which was recorded as soon as it was called.
TEST(Superficie, PrimeiraLinhaGravaCanetaPincelEDepoisOsPontos) {
  Gravacao g = Gravar(LinhaDePuzzle);
  EXPECT_EQ(g.Tipos(),
            (std::vector<uint32_t>{EMR_HEADER, EMR_MOVETOEX, EMR_CREATEPEN, EMR_SELECTOBJECT,
                                   EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT, EMR_SETBKCOLOR,
                                   EMR_SETBKMODE, EMR_LINETO, EMR_EOF}));
  // Handle 0 belongs to the file itself, so the pen gets 1, the brush gets 2 and nHandles is 3.
  auto caneta = g.Ler<EMRCREATEPEN>(2);
  EXPECT_EQ(caneta.ihPen, 1u);
  EXPECT_EQ(caneta.lopn.lopnStyle, PS_SOLID);
  EXPECT_EQ(caneta.lopn.lopnWidth.x, 3);
  EXPECT_EQ(caneta.lopn.lopnColor, 0u);
  EXPECT_EQ(g.Ler<EMRVALOR>(3).valor, 1u);
  auto pincel = g.Ler<EMRCREATEBRUSHINDIRECT>(4);
  EXPECT_EQ(pincel.ihBrush, 2u);
  EXPECT_EQ(pincel.lb.lbStyle, BS_SOLID);
  EXPECT_EQ(pincel.lb.lbColor, 0xFFFFFFu);  // the canvas's default white brush
  EXPECT_EQ(g.Ler<EMRVALOR>(6).valor, 0xFFFFFFu);
  EXPECT_EQ(g.Ler<EMRVALOR>(7).valor, OPAQUE);
  auto mover = g.Ler<EMRPONTO>(1);
  EXPECT_EQ(mover.ptl.x, 574);
  EXPECT_EQ(mover.ptl.y, 490);
  auto linha = g.Ler<EMRPONTO>(8);
  EXPECT_EQ(linha.ptl.x, 1906);
  EXPECT_EQ(linha.ptl.y, 490);

  ENHMETAHEADER c = g.Cabecalho();
  EXPECT_EQ(c.nHandles, 3);
  EXPECT_EQ(c.nRecords, g.registos.size());
  EXPECT_EQ(c.nBytes, g.bytes.size());
  // The drawn line, widened by half the pen on each side.
  EXPECT_EQ(c.rclBounds.left, 573);
  EXPECT_EQ(c.rclBounds.top, 489);
  EXPECT_EQ(c.rclBounds.right, 1907);
  EXPECT_EQ(c.rclBounds.bottom, 491);
}

// The pen state is cached, so a line drawn with an unchanged pen adds only its move-to and
// line-to.
TEST(Superficie, SegundaLinhaComAMesmaCanetaSoGravaOsPontos) {
  Gravacao g = Gravar([](TMetafileCanvas& c) {
    LinhaDePuzzle(c);
    c.MoveTo(574, 638);
    c.LineTo(1906, 638);
  });
  auto tipos = g.Tipos();
  std::vector<uint32_t> fim(tipos.end() - 3, tipos.end());
  EXPECT_EQ(fim, (std::vector<uint32_t>{EMR_MOVETOEX, EMR_LINETO, EMR_EOF}));
  EXPECT_EQ(std::count(tipos.begin(), tipos.end(), EMR_CREATEPEN), 1);
}

// A changed pen is created under a free index and selected, and only then is the old pen deleted.
// Index 1, freed this way, is reused by the next change. At most pen 1, brush 2 and pen 3 are live
// together, which with handle 0 gives nHandles 4.
TEST(Superficie, TrocarDeCanetaApagaAAnteriorEReusaOIndice) {
  Gravacao g = Gravar([](TMetafileCanvas& c) {
    LinhaDePuzzle(c);  // pen 1, brush 2
    c.Pen.Width = 9;
    c.LineTo(1906, 900);  // pen 3 replaces pen 1
    c.Pen.Color = 0xA0A0A0;
    c.LineTo(100, 900);  // pen 1 again, replacing pen 3
  });
  // Pairs of record type and handle index, so that the order of create, select and delete can be
  // compared as one list.
  std::vector<std::pair<uint32_t, uint32_t>> objetos;  // (type, index)
  for (size_t i = 0; i < g.registos.size(); ++i) {
    const uint32_t t = g.registos[i].Tipo;
    if (t == EMR_CREATEPEN) objetos.push_back({t, g.Ler<EMRCREATEPEN>(i).ihPen});
    if (t == EMR_SELECTOBJECT || t == EMR_DELETEOBJECT)
      objetos.push_back({t, g.Ler<EMRVALOR>(i).valor});
  }
  using P = std::pair<uint32_t, uint32_t>;
  EXPECT_EQ(objetos, (std::vector<P>{{EMR_CREATEPEN, 1},
                                     {EMR_SELECTOBJECT, 1},
                                     {EMR_SELECTOBJECT, 2},
                                     {EMR_CREATEPEN, 3},
                                     {EMR_SELECTOBJECT, 3},
                                     {EMR_DELETEOBJECT, 1},
                                     {EMR_CREATEPEN, 1},
                                     {EMR_SELECTOBJECT, 1},
                                     {EMR_DELETEOBJECT, 3}}));
  EXPECT_EQ(g.Cabecalho().nHandles, 4);
}

// One text call writes the font, the text colour, a clear brush and transparent mode, then the
// text, then a move-to past its end.
TEST(Superficie, TextoGravaFonteCorAvancosELimitesEAvancaAPosicao) {
  int32_t largura = 0, altura = 0;
  Gravacao g = Gravar([&](TMetafileCanvas& c) {
    c.Font.Name = "Arial";
    c.Font.Height = -38;
    c.Font.Style = fsBold;
    c.Font.Color = 0x505050;
    c.Brush.Style = TBrushStyle::bsClear;
    largura = c.TextWidth("Puzzle 12");
    altura = c.TextHeight("Puzzle 12");
    c.TextOut(300, 3300, "Puzzle 12");
  });
  EXPECT_EQ(g.Tipos(),
            (std::vector<uint32_t>{EMR_HEADER, EMR_EXTCREATEFONTINDIRECTW, EMR_SELECTOBJECT,
                                   EMR_SETTEXTCOLOR, EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT,
                                   EMR_SETBKMODE, EMR_EXTTEXTOUTW, EMR_MOVETOEX, EMR_EOF}));
  auto fonte = g.Ler<EMREXTCREATEFONTINDIRECTW>(1);
  EXPECT_EQ(fonte.elfw.lfHeight, -38);
  EXPECT_EQ(fonte.elfw.lfWidth, 0);
  // The bold style gives weight 700.
  EXPECT_EQ(fonte.elfw.lfWeight, 700);
  EXPECT_EQ(fonte.elfw.lfItalic, 0);
  EXPECT_EQ(fonte.elfw.lfCharSet, 1);
  EXPECT_EQ(fonte.elfw.lfPitchAndFamily, 0);
  EXPECT_EQ(std::u16string(fonte.elfw.lfFaceName), u"Arial");
  EXPECT_EQ(g.Ler<EMRVALOR>(3).valor, 0x505050u);
  EXPECT_EQ(g.Ler<EMRCREATEBRUSHINDIRECT>(4).lb.lbStyle, BS_NULL);
  EXPECT_EQ(g.Ler<EMRVALOR>(6).valor, TRANSPARENT);

  const TRegisto& r = g.registos[7];
  auto t = g.Ler<EMREXTTEXTOUTW>(7);
  ASSERT_EQ(t.nChars, 9u);
  EXPECT_EQ(t.ptlReference.x, 300);
  EXPECT_EQ(t.ptlReference.y, 3300);
  EXPECT_EQ(t.fOptions, 0u);
  // The text's rectangle field stays at zero and no option flags are set.
  EXPECT_EQ(t.rcl.left, 0);
  EXPECT_EQ(t.rcl.right, 0);
  char16_t texto[9];
  ASSERT_TRUE(r.LerVetor(t.offString, 9, texto));
  EXPECT_EQ(std::u16string(texto, 9), u"Puzzle 12");
  int32_t avancos[9];
  ASSERT_TRUE(r.LerVetor(t.offDx, 9, avancos));
  // The recorded advances add up to the width that TextWidth measured before drawing.
  EXPECT_EQ(std::accumulate(avancos, avancos + 9, 0), largura);
  EXPECT_GT(avancos[0], 10);          // "P" of a 38-pixel bold face
  EXPECT_EQ(avancos[2], avancos[3]);  // the two z
  EXPECT_GT(largura, 9 * 10);
  EXPECT_GT(altura, 38);  // the cell is taller than the em
  EXPECT_LT(altura, 2 * 38);
  EXPECT_EQ(t.rclBounds.left, 300);
  EXPECT_EQ(t.rclBounds.top, 3300);
  // The bounds are inclusive: text 100 wide that starts at x 300 ends at 399.
  EXPECT_EQ(t.rclBounds.right, 300 + largura - 1);
  EXPECT_EQ(t.rclBounds.bottom, 3300 + altura - 1);

  auto mover = g.Ler<EMRPONTO>(8);
  // The current position moves to the end of the text and is recorded as a move-to.
  EXPECT_EQ(mover.ptl.x, 300 + largura);
  EXPECT_EQ(mover.ptl.y, 3300);
}

// With only the colour changed, the second text writes a text colour record but does not create a
// font again.
TEST(Superficie, SoACorDoTextoMudaGravaSoACor) {
  Gravacao g = Gravar([](TMetafileCanvas& c) {
    c.Font.Height = -42;
    c.TextOut(10, 10, "a");
    c.Font.Color = 0x808080;
    c.TextOut(10, 100, "b");
  });
  auto tipos = g.Tipos();
  auto primeiroTexto = std::find(tipos.begin(), tipos.end(), EMR_EXTTEXTOUTW);
  std::vector<uint32_t> entre(primeiroTexto + 1, tipos.end());
  EXPECT_EQ(entre, (std::vector<uint32_t>{EMR_MOVETOEX, EMR_SETTEXTCOLOR, EMR_EXTTEXTOUTW,
                                          EMR_MOVETOEX, EMR_EOF}));
  EXPECT_EQ(std::count(tipos.begin(), tipos.end(), EMR_EXTCREATEFONTINDIRECTW), 1);
}

// A fill is a pattern copy with the current brush and no source bitmap. Switching to a clear brush
// creates a null brush, selects it, deletes the black one and sets transparent mode.
TEST(Superficie, PreencherGravaTransferenciaDePadraoComOPincel) {
  Gravacao g = Gravar([](TMetafileCanvas& c) {
    c.Brush.Color = clBlack;
    c.FillRect({1063, 1919, 1417, 1923});
    c.Brush.Style = TBrushStyle::bsClear;
    c.FillRect({10, 20, 30, 40});
  });
  EXPECT_EQ(g.Tipos(), (std::vector<uint32_t>{
                           EMR_HEADER, EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT, EMR_SETBKCOLOR,
                           EMR_SETBKMODE, EMR_BITBLT, EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT,
                           EMR_DELETEOBJECT, EMR_SETBKMODE, EMR_BITBLT, EMR_EOF}));
  auto b = g.Ler<EMRBITBLT>(5);
  // With no source bitmap the record stays at its fixed 100 bytes.
  EXPECT_EQ(b.emr.nSize, 100u);
  EXPECT_EQ(b.xDest, 1063);
  EXPECT_EQ(b.yDest, 1919);
  // Worked numbers: 1417 − 1063 = 354 and 1923 − 1919 = 4, so the right and bottom edges of the
  // rectangle are exclusive.
  EXPECT_EQ(b.cxDest, 354);
  EXPECT_EQ(b.cyDest, 4);
  EXPECT_EQ(b.dwRop, PATCOPY);
  EXPECT_EQ(b.cbBmiSrc, 0u);
  EXPECT_EQ(b.cbBitsSrc, 0u);
  EXPECT_EQ(g.Ler<EMRVALOR>(9).valor, TRANSPARENT);
  // Only the black bar counts in the bounds: the clear fill paints nothing.
  auto c = g.Cabecalho();
  EXPECT_EQ(c.rclBounds.left, 1063);
  // The exclusive edges become the inclusive bounds 1417 − 1 = 1416 and 1923 − 1 = 1922.
  EXPECT_EQ(c.rclBounds.right, 1416);
  EXPECT_EQ(c.rclBounds.bottom, 1922);
}

// With nothing drawn only handle 0 is counted, and bounds whose left lies past their right stand
// for an empty picture.
TEST(Superficie, GravacaoVaziaTemSoCabecalhoEFim) {
  Gravacao g = Gravar([](TMetafileCanvas&) {});
  EXPECT_EQ(g.Tipos(), (std::vector<uint32_t>{EMR_HEADER, EMR_EOF}));
  auto c = g.Cabecalho();
  EXPECT_EQ(c.nHandles, 1);
  EXPECT_GT(c.rclBounds.left, c.rclBounds.right);  // nothing drawn
}

// Two canvases used one after the other on the same metafile extend a single recording. It has one
// header and one end record, and the handles of the second canvas start above those of the first.
TEST(Superficie, SegundaSuperficieContinuaAGravacaoSemColidirIndices) {
  TMetafile metafile(2479, 3508, 300);
  {
    TMetafileCanvas c(metafile, Servico());
    LinhaDePuzzle(c);
  }
  {
    TMetafileCanvas c(metafile, Servico());
    c.Brush.Color = clBlack;
    c.FillRect({0, 0, 10, 10});
  }
  std::vector<uint32_t> tipos;
  uint32_t indicePincelNovo = 0;
  TLeitorEmf leitor(metafile.Emf());
  TRegisto r;
  while (leitor.Proximo(r)) {
    tipos.push_back(r.Tipo);
    EMRCREATEBRUSHINDIRECT b;
    if (r.Tipo == EMR_CREATEBRUSHINDIRECT && r.Ler(b) && b.lb.lbColor == 0)
      indicePincelNovo = b.ihBrush;
  }
  EXPECT_EQ(std::count(tipos.begin(), tipos.end(), EMR_HEADER), 1);
  EXPECT_EQ(std::count(tipos.begin(), tipos.end(), EMR_EOF), 1);
  EXPECT_EQ(std::count(tipos.begin(), tipos.end(), EMR_LINETO), 1);
  EXPECT_EQ(std::count(tipos.begin(), tipos.end(), EMR_BITBLT), 1);
  EXPECT_EQ(indicePincelNovo, 3u);  // above the pen (1) and brush (2) of the first surface
  // Indices 1 to 3 plus handle 0 give 4.
  EXPECT_EQ(leitor.Cabecalho().nHandles, 4);
}

// Bytes that are rejected must leave the recording empty.
TEST(Superficie, CarregarRecusaBytesQueNaoSaoGravacao) {
  TMetafile metafile(100, 100);
  const std::vector<uint8_t> lixo(200, 7);
  EXPECT_FALSE(metafile.LoadFromEmf(lixo));
  EXPECT_TRUE(metafile.Emf().empty());
}

// The face name of 40 characters is cut to 31, which fits a 32-unit face-name field together with
// its terminator.
TEST(Superficie, TextoUtf8InvalidoENomeDeFonteLongoSaoGravadosComSeguranca) {
  Gravacao g = Gravar([](TMetafileCanvas& c) {
    c.Font.Name = std::string(40, 'N');
    // The literal is split after \xC3 because a following b would be read as another hex digit.
    c.TextOut(0, 0, std::string("a\xC3") + "b\xFF");  // a cut sequence and a byte never valid
  });
  auto fonte = g.Ler<EMREXTCREATEFONTINDIRECTW>(1);
  EXPECT_EQ(std::u16string(fonte.elfw.lfFaceName), std::u16string(31, u'N'));
  size_t i = 0;
  while (g.registos[i].Tipo != EMR_EXTTEXTOUTW) ++i;
  auto t = g.Ler<EMREXTTEXTOUTW>(i);
  ASSERT_EQ(t.nChars, 4u);
  char16_t texto[4];
  ASSERT_TRUE(g.registos[i].LerVetor(t.offString, 4, texto));
  // Each invalid byte becomes one U+FFFD.
  EXPECT_EQ(std::u16string(texto, 4), u"a\uFFFDb\uFFFD");
}

namespace {

// The characters of the one text record of a recording.
std::u16string TextoGravado(const Gravacao& g) {
  // Returns the characters of the first text record found. A recording without one fails the test
  // and gives an empty string.
  for (size_t i = 0; i < g.registos.size(); ++i) {
    if (g.registos[i].Tipo != EMR_EXTTEXTOUTW) continue;
    auto t = g.Ler<EMREXTTEXTOUTW>(i);
    std::u16string texto(t.nChars, u'\0');
    EXPECT_TRUE(g.registos[i].LerVetor(t.offString, t.nChars, texto.data()));
    return texto;
  }
  ADD_FAILURE() << "sem registo de texto";
  return {};
}

}  // namespace

// The surface records a line as the Windows text service draws it: right-to-left runs
// reversed, Arabic joined, direction controls gone; left-to-right text exactly as given.
TEST(Superficie, TextoGravadoNaOrdemEmQueSeDesenha) {
  const struct {
    const char* texto;
    std::u16string gravado;
  } casos[] = {
      {"Férias (2024) — 9 × 9", u"Férias (2024) — 9 × 9"},
      {"שלום עולם", u"םלוע םולש"},
      // A Hebrew title: the paragraph reads right to left, so the final "!" and the bracket
      // pair go to the left, the pair mirrored.
      {"שלום (עולם)!", u"!(םלוע) םולש"},
      // Numbers after Hebrew in a left-to-right line belong to the Hebrew run.
      {"Sudoku שלום 2024", u"Sudoku 2024 םולש"},
      // Arabic in joined forms: meem initial, reh final, hah initial, beh medial, alef final;
      // lam-alef as one ligature.
      {"مرحبا", u"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
      {"لا", u"\uFEFB"},
      {"\u202Eabc\u202C", u"cba"},
  };
  // Each case draws its text on a fresh recording at a height of 100, after measuring it with
  // TextWidth.
  for (const auto& caso : casos) {
    int32_t largura = 0;
    Gravacao g = Gravar([&](TMetafileCanvas& c) {
      c.Font.Height = -100;
      largura = c.TextWidth(caso.texto);
      c.TextOut(0, 0, caso.texto);
    });
    EXPECT_EQ(TextoGravado(g), caso.gravado) << caso.texto;
    // Measured as recorded, so that centring uses the width that is drawn.
    for (size_t i = 0; i < g.registos.size(); ++i) {
      if (g.registos[i].Tipo != EMR_EXTTEXTOUTW) continue;
      auto t = g.Ler<EMREXTTEXTOUTW>(i);
      std::vector<int32_t> avancos(t.nChars);
      ASSERT_TRUE(g.registos[i].LerVetor(t.offDx, t.nChars, avancos.data()));
      // This holds for every text record in the recording, whatever the text's direction or
      // shaping.
      EXPECT_EQ(std::accumulate(avancos.begin(), avancos.end(), 0), largura) << caso.texto;
      EXPECT_GT(largura, 0) << caso.texto;
    }
  }
}
