// Content operators of the page canvas, the text state written only on change, text runs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "pdf/core/PdfCanvas.h"
#include "pdf/core/PdfDocument.h"

namespace {

// Returns the whole text of the current page's content stream. Every expectation below compares it
// in full, so each operator must end with its own newline.
std::string Conteudo(TPdfCanvas& ACanvas) { return ACanvas.Contents()->Dados(); }

// One table row: the name printed when the row fails, the calls to make on the canvas, and the
// exact text they must leave.
struct CasoOperador {
  const char* Nome;
  std::function<void(TPdfCanvas&)> Operacao;
  const char* Esperado;
};

TEST(Canvas, OperadoresEscrevemExatamenteOTexto) {
  // Numbers are written with at most two decimals and no trailing zeros. For example, 0xA0A0A0
  // gives 160/255 = 0.627 per channel, written as 0.63, and 0.004 becomes 0.
  const CasoOperador casos[] = {
      {"GSave/GRestore",
       [](TPdfCanvas& c) {
         c.GSave();
         c.GRestore();
       },
       "q\nQ\n"},
      {"MoveTo/LineTo",
       [](TPdfCanvas& c) {
         c.MoveTo(100, 200.5);
         c.LineTo(0.004, 300);
       },
       "100 200.5 m\n0 300 l\n"},
      {"SetLineWidth", [](TPdfCanvas& c) { c.SetLineWidth(0.24); }, "0.24 w\n"},
      {"SetRGBStrokeColor", [](TPdfCanvas& c) { c.SetRGBStrokeColor(0xA0A0A0); },
       "0.63 0.63 0.63 RG\n"},
      {"SetRGBFillColor", [](TPdfCanvas& c) { c.SetRGBFillColor(0); }, "0 0 0 rg\n"},
      {"SetLineCap", [](TPdfCanvas& c) { c.SetLineCap(lcRound_End); }, "1 J\n"},
      {"SetDash",
       [](TPdfCanvas& c) {
         c.SetDash({3, 1}, 2);
         c.SetDash({}, 0);
         // An empty pattern, or one whose first entry is 0, is written as "[] 0 d" with the phase
         // dropped.
         c.SetDash({0, 4}, 0);
       },
       "[3 1 ] 2 d\n[] 0 d\n[] 0 d\n"},
      {"SetMiterLimit", [](TPdfCanvas& c) { c.SetMiterLimit(10); }, "10 M\n"},
      {"CurveToC", [](TPdfCanvas& c) { c.CurveToC(1, 2, 3, 4, 5, 6); }, "1 2 3 4 5 6 c\n"},
      {"Rectangle/Closepath",
       [](TPdfCanvas& c) {
         c.Rectangle(0, 0, 595, 842);
         c.Closepath();
       },
       "0 0 595 842 re\nh\n"},
      {"Pintura",
       [](TPdfCanvas& c) {
         c.NewPath();
         c.Stroke();
         c.Fill();
         c.EoFill();
         c.FillStroke();
         c.EofillStroke();
         c.Clip();
       },
       "n\nS\nf\nf*\nB\nB*\nW\n"},
      {"Texto",
       [](TPdfCanvas& c) {
         c.BeginText();
         c.MoveTextPoint(10, 20);
         c.SetTextMatrix(1, 0, 0, 1, 5, 6);
         c.EndText();
       },
       "BT\n10 20 Td\n1 0 0 1 5 6 Tm\nET\n"},
      {"Ellipse", [](TPdfCanvas& c) { c.Ellipse(0, 0, 200, 100); },
       "0 50 m\n0 22.39 44.77 0 100 0 c\n155.23 0 200 22.39 200 50 c\n"
       "200 77.61 155.23 100 100 100 c\n44.77 100 0 77.61 0 50 c\n"},
      {"RoundRect", [](TPdfCanvas& c) { c.RoundRect(0, 0, 100, 50, 20, 10); },
       "10 0 m\n90 0 l\n95.52 0 100 2.24 100 5 c\n100 45 l\n100 47.76 95.52 50 90 50 c\n10 50 l\n"
       "4.48 50 0 47.76 0 45 c\n0 5 l\n0 2.24 4.48 0 10 0 c\nh\n"},
  };
  // The curves use a control distance of about 0.5523 of each radius. For the ellipse with radii
  // 100 and 50, that gives 55.23 and 27.61, hence 44.77 and 22.39. For RoundRect the corner radii
  // are 10 and 5 (half of 20 and 10), giving 90+5.52 = 95.52 and 5-2.76 = 2.24.
  for (const CasoOperador& caso : casos) {
    TPdfDocument doc;
    doc.AddPage();
    // Each row uses a fresh document with one page, so the stream starts empty and no text state
    // is carried over from an earlier row.
    caso.Operacao(*doc.Canvas());
    EXPECT_EQ(Conteudo(*doc.Canvas()), caso.Esperado) << caso.Nome;
  }
}

// With no page there is no content stream. Drawing calls are dropped without throwing, and only
// Page() throws, with the message "GetPage".
TEST(Canvas, SemPaginaNadaSeEscreveEPageFalha) {
  TPdfDocument doc;
  TPdfCanvas& c = *doc.Canvas();
  EXPECT_NO_THROW(c.MoveTo(1, 1));
  EXPECT_NO_THROW(c.ShowText(u"x"));
  // Contents() is null here, so Conteudo may only be used after AddPage.
  EXPECT_EQ(c.Contents(), nullptr);
  try {
    c.Page();
    FAIL();
  } catch (const EPdfInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "GetPage");
  }
}

// Text-state operators are written only when the value differs from the one the page stores.
TEST(Canvas, EstadoDeTextoSoQuandoMuda) {
  TPdfDocument doc;
  doc.AddPage();
  TPdfCanvas& c = *doc.Canvas();
  c.SetWordSpace(0);            // the page starts at 0: nothing
  c.SetHorizontalScaling(100);  // the page starts at 0: written
  c.SetHorizontalScaling(100);
  c.SetWordSpace(2.25);
  c.SetWordSpace(2.25);
  c.SetHorizontalScaling(500);  // operand as given, stored clamped to 300
  c.SetHorizontalScaling(300);  // equal to the stored value: nothing
  EXPECT_EQ(Conteudo(c), "100 Tz\n2.25 Tw\n500 Tz\n");
  EXPECT_EQ(c.Page()->HorizontalScaling(), 300);

  struct Caso {
    std::function<void()> Op;
    const char* Mensagem;
  };
  // Out-of-range values throw EPdfInvalidValue carrying the setter's name: a negative word space,
  // or a font size of 2001.
  const Caso erros[] = {{[&] { c.SetWordSpace(-1); }, "SetWordSpace"},
                        {[&] { c.Page()->SetFontSize(2001); }, "SetFontSize"}};
  for (const Caso& e : erros) {
    try {
      e.Op();
      ADD_FAILURE() << e.Mensagem << " accepted";
    } catch (const EPdfInvalidValue& x) {
      EXPECT_STREQ(x.what(), e.Mensagem);
    }
  }
  EXPECT_EQ(Conteudo(c), "100 Tz\n2.25 Tw\n500 Tz\n");  // refused values write nothing
}

// A font stand-in: fixed widths; for TrueType mode it maps a few characters outside
// Windows-1252 to glyphs and leaves the rest at glyph 0.
class FonteFalsa : public TPdfFont {
 public:
  // A non-null AWinAnsi makes this object the Unicode companion of that font. The index is stored
  // as given, and every character defaults to 500 units.
  FonteFalsa(TPdfDocument* ADoc, int AIndiceMaisUm, std::map<char16_t, uint16_t> AGlifos,
             FonteFalsa* AWinAnsi = nullptr)
      : TPdfFont(ADoc, "Falsa"), fDoc(ADoc), fGlifos(std::move(AGlifos)), fWinAnsi(AWinAnsi) {
    fTrueTypeFontsIndex = AIndiceMaisUm;
    fUnicode = AWinAnsi != nullptr;
    fDefaultWidth = 500;
    Data()->AddItem("Type", "Font");
  }
  // Made and handed to the document, which owns its fonts.
  static FonteFalsa* Registar(TPdfDocument* ADoc, int AIndiceMaisUm,
                              std::map<char16_t, uint16_t> AGlifos,
                              FonteFalsa* AWinAnsi = nullptr) {
    // The cast holds because the object handed to RegisterFont is a FonteFalsa.
    return static_cast<FonteFalsa*>(ADoc->RegisterFont(
        std::make_unique<FonteFalsa>(ADoc, AIndiceMaisUm, std::move(AGlifos), AWinAnsi)));
  }
  // p counts from 1, hence t[p-1]. A space is 250 units and any other byte is 500.
  int GetAnsiCharWidth(std::string_view t, int p) const override {
    return t[size_t(p - 1)] == ' ' ? 250 : 500;
  }
  TPdfFont* WinAnsiFontBase() override { return fWinAnsi ? fWinAnsi : this; }
  // The companion is created only when ACriar is true and is kept in fCompanheira, so later calls
  // return the same one; a companion returns itself.
  TPdfFont* UnicodeFontBase(bool ACriar) override {
    if (fWinAnsi) return this;
    if (!fCompanheira && ACriar)
      fCompanheira = FonteFalsa::Registar(fDoc, fTrueTypeFontsIndex, fGlifos, this);
    return fCompanheira;
  }
  uint16_t UsedWideCharGlyph(char16_t c) override {
    // A companion forwards to its WinAnsi font, so the main font's usados records every wide
    // character asked for through either font.
    if (fWinAnsi) return fWinAnsi->UsedWideCharGlyph(c);
    usados += c;
    auto it = fGlifos.find(c);
    // A character with no entry in the map gets glyph 0.
    return it == fGlifos.end() ? 0 : it->second;
  }
  // Mapped characters are 700 units and others below 256 are 500. Anything else, such as ж here,
  // is 0.
  int GetWideCharWidth(char16_t c) override { return fGlifos.count(c) ? 700 : (c < 256 ? 500 : 0); }
  std::u16string usados;

 private:
  TPdfDocument* fDoc;
  std::map<char16_t, uint16_t> fGlifos;
  FonteFalsa* fWinAnsi;
  FonteFalsa* fCompanheira = nullptr;
};

// The font operator is written only when the font or size changes, and the page's Resources gain
// one entry, named F0.
TEST(Canvas, SetPdfFontUmaVezPorMudancaEUmaEntradaNosRecursos) {
  TPdfDocument doc;
  TPdfPage* p = doc.AddPage();
  auto* f = FonteFalsa::Registar(&doc, 0, {});
  TPdfCanvas& c = *doc.Canvas();
  c.SetPdfFont(f, 12);
  c.SetPdfFont(f, 12);
  c.BeginText();
  c.ShowText(u"A");
  c.EndText();
  c.SetPdfFont(f, 9.5);
  EXPECT_EQ(Conteudo(c), "/F0 12 Tf\nBT\n(A) Tj\nET\n/F0 9.5 Tf\n");
  TPdfDictionary* fontes = p->PdfDictionaryByName("Resources")->PdfDictionaryByName("Font");
  EXPECT_EQ(fontes->ItemCount(), 1);
  EXPECT_EQ(fontes->PdfDictionaryByName("F0"), f->Data());
  EXPECT_EQ(f->Data()->PdfNameByName("Name")->Value, "F0");
  try {
    c.SetPdfFont(f, 3000);
    FAIL();
  } catch (const EPdfInvalidValue& e) {
    EXPECT_STREQ(e.what(), "SetFontSize");  // the size is checked after "Tf" was written
  }
  // Because the size is checked only after writing, the refused Tf with 3000 stays in the stream.
  EXPECT_NE(Conteudo(c).find("/F0 3000 Tf\n"), std::string::npos);
}

// Each test starts with one page and principal already set at size 10, so every expected text
// begins with "/F0 10 Tf\n".
class CanvasTextoLargo : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.AddPage();
    // A TrueType stand-in for family 0; Greek alpha and beta and the arrow have glyphs.
    principal = FonteFalsa::Registar(&doc, 1, {{u'α', 0x101}, {u'β', 0x102}, {u'→', 0x2A0}});
    doc.Canvas()->SetPdfFont(principal, 10);
  }
  std::string Texto() { return Conteudo(*doc.Canvas()); }
  TPdfDocument doc;
  FonteFalsa* principal = nullptr;
};

TEST_F(CanvasTextoLargo, SoWinAnsiDaUmLiteralComEscapes) {
  // Expected bytes: ç is E7, õ is F5, × is D7 and the em dash is 97. The no-break space prints as
  // a plain space, and parentheses and the backslash each get a backslash.
  doc.Canvas()->ShowText(u"Soluções (1\\2)\u00A0×—", false);
  EXPECT_EQ(Texto(),
            "/F0 10 Tf\n(Solu\xE7\xF5"
            "es \\(1\\\\2\\) \xD7\x97) Tj\n");
  EXPECT_TRUE(principal->WinAnsiUsed(0xA0));  // marked before the mapping to a space
  EXPECT_TRUE(principal->WinAnsiUsed(0x97));
}

TEST_F(CanvasTextoLargo, CorridasForaDeWinAnsiViramGlifos) {
  // With true, the first run is shown with ' and later runs with Tj. Each run outside WinAnsi
  // switches to companion F1 as four hex digits per glyph, then switches back to F0.
  doc.Canvas()->ShowText(u"a αβ → b", true);
  EXPECT_EQ(Texto(),
            "/F0 10 Tf\n(a ) '\n"
            "/F1 10 Tf\n<01010102> Tj\n"
            "/F0 10 Tf\n( ) Tj\n"
            "/F1 10 Tf\n<02A0> Tj\n"
            "/F0 10 Tf\n( b) Tj\n");
  EXPECT_EQ(principal->usados, u"αβ→");
  // Only principal and one companion are registered, though two runs used the companion.
  EXPECT_EQ(doc.FontList().size(), 2u);
}

TEST_F(CanvasTextoLargo, GlifoEmFaltaVaiParaAFamiliaDeReserva) {
  ASSERT_TRUE(doc.AddTrueTypeFont("Zz Reserva Unicode"));
  doc.SetFontFallBackName("Zz Reserva Unicode");
  int reserva = doc.FontFallBackIndex();
  ASSERT_GE(reserva, 0);
  FonteFalsa* fonteReserva = nullptr;
  // The document calls this hook to build the fallback family's font. Here it registers a fake
  // whose only glyph is ж.
  doc.SetCriarFonteTrueType(
      [&](TPdfDocument& d, int indice, TPdfFontStyles, const LOGFONTW&) -> TPdfFont* {
        EXPECT_EQ(indice, reserva);
        fonteReserva = FonteFalsa::Registar(&d, indice + 1, {{u'ж', 0x0333}});
        return fonteReserva;
      });
  doc.Canvas()->ShowText(u"αж", false);
  ASSERT_NE(fonteReserva, nullptr);
  // F0 principal, F1 its companion, F2 the fallback font, F3 the fallback's companion.
  EXPECT_EQ(Texto(), "/F0 10 Tf\n/F1 10 Tf\n<0101> Tj\n/F3 10 Tf\n<0333> Tj\n");
  EXPECT_EQ(fonteReserva->usados, u"ж");
}

TEST_F(CanvasTextoLargo, LarguraUnicodeUsaReservaOu600) {
  // "aα" is 500 + 700 units, which at size 10 gives 1200 * 10 / 1000 = 12.
  EXPECT_DOUBLE_EQ(doc.Canvas()->UnicodeTextWidth(u"aα"), (500 + 700) * 10 / 1000.0);
  EXPECT_DOUBLE_EQ(doc.Canvas()->UnicodeTextWidth(u"ж"), 600 * 10 / 1000.0);  // no fallback family
}

TEST(Canvas, MapeamentoDeCoordenadas) {
  TPdfDocument doc;
  doc.AddPage();
  TPdfCanvas& c = *doc.Canvas();
  // The fields are set directly, so the mapping is known without creating a device context.
  c.fWinOrg = {10, 20};
  c.fWinSize = {100, 200};
  c.fViewOrg = {0, 0};
  c.fViewSize = {50, 100};
  c.fDevScaleX = c.fDevScaleY = 0.24f;
  // x: 110-10 = 100 is the whole window width of 100, mapping to the viewport's 50, then 50 * 0.24
  // = 12. y: (220-20) / 200 * 100 = 100, then 842 - 24, since y runs down from the page top.
  EXPECT_FLOAT_EQ(c.MapXi(110), float(0.24 * 50));
  EXPECT_FLOAT_EQ(c.MapYi(220), float(842 - 0.24 * 100));
  // Only the ordering of the box's edges is checked, not their values.
  TPdfBox b = c.BoxToRect({110, 220, 10, 20}, true);
  EXPECT_LE(b.Left, b.Right);
  EXPECT_LE(b.Top, b.Bottom);
  // The window origin (10, 20) maps to the page's top-left corner, 0 842.
  c.MoveToMapped(10, 20);
  EXPECT_EQ(Conteudo(c), "0 842 m\n");
}

}  // namespace
