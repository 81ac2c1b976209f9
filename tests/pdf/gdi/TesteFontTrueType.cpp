// Choosing TrueType fonts, their dictionaries and widths, and the used-character bookkeeping.
#include <gtest/gtest.h>

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "platform/ServicoFontes.h"
#include "tests/pdf/gdi/DocumentoComFontes.h"
#include "tests/support/PastaTemporaria.h"

using namespace fontes_teste;

namespace {

// Advance widths at 1000 units per em read with FreeType straight from the font file.
int LarguraFreeType(const std::string& AFicheiro, char32_t ACaracter) {
  // FT_LOAD_NO_SCALE gives the advance in font units, which is scaled to 1000 per em and rounded.
  // The result stays -1 if the face or glyph fails to load.
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  int largura = -1;
  if (FT_New_Face(lib, AFicheiro.c_str(), 0, &face) == 0) {
    FT_UInt g = FT_Get_Char_Index(face, ACaracter);
    if (FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE) == 0) {
      largura = int(std::lround(face->glyph->advance.x * 1000.0 / face->units_per_EM));
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(lib);
  return largura;
}

// SetFont reuses a font by family, style and character set regardless of case. Shortcuts follow
// creation order, and the bold style becomes a ",Bold" suffix on BaseFont.
TEST(EscolhaDeFontes, ArialRegularENegritoSaoDuasFontesComNomesERecursos) {
  auto doc = NovoDocumento();
  TPdfCanvas& c = *doc->Canvas();
  TPdfFont* normal = c.SetFont("Arial", 12);
  ASSERT_NE(normal, nullptr);
  TPdfFont* negrito = c.SetFont("Arial", 14, pfsBold);
  ASSERT_NE(negrito, nullptr);
  EXPECT_NE(normal, negrito);
  EXPECT_EQ(c.SetFont("arial", 10), normal);  // same family, style and character set
  EXPECT_EQ(normal->ShortCut(), "F0");
  EXPECT_EQ(negrito->ShortCut(), "F1");
  EXPECT_EQ(normal->Data()->PdfNameByName("BaseFont")->Value, "Arial");
  EXPECT_EQ(negrito->Data()->PdfNameByName("BaseFont")->Value, "Arial,Bold");
  EXPECT_EQ(normal->Data()->PdfNameByName("Subtype")->Value, "TrueType");
  EXPECT_EQ(normal->Data()->PdfNameByName("Encoding")->Value, "WinAnsiEncoding");
  TPdfDictionary* descritor = ComoTrueType(normal)->FontDescriptor();
  ASSERT_NE(descritor, nullptr);
  EXPECT_EQ(descritor->PdfNumberByName("CapHeight")->Value, 666);
  EXPECT_EQ(descritor->PdfNumberByName("StemV")->Value, 87);
  // Flags 32 is the PDF nonsymbolic flag.
  EXPECT_EQ(descritor->PdfNumberByName("Flags")->Value, 32);
  // Ascent and Descent: the OS/2 typographic metrics at 1000 units per em.
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  ASSERT_EQ(
      FT_New_Face(lib, doc->DC().CaminhoFicheiro(ComoTrueType(normal)->Face()).c_str(), 0, &face),
      0);
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  ASSERT_NE(os2, nullptr);
  EXPECT_EQ(descritor->PdfNumberByName("Ascent")->Value,
            std::lround(os2->sTypoAscender * 1000.0 / face->units_per_EM));
  EXPECT_EQ(descritor->PdfNumberByName("Descent")->Value,
            std::lround(os2->sTypoDescender * 1000.0 / face->units_per_EM));
  EXPECT_EQ(descritor->PdfNumberByName("ItalicAngle")->Value, 0);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  EXPECT_EQ(descritor->PdfArrayByName("FontBBox")->ItemCount(), 4);
  // Three SetFont calls but only two fonts, since "arial" reused the first.
  EXPECT_EQ(doc->FontList().size(), 2u);
}

// Weight 600 counts as bold: it returns the same font as 700 and stays the page's current font.
TEST(EscolhaDeFontes, PorLogFontPesoSeiscentosEhNegritoESubstituicoes) {
  auto doc = NovoDocumento();
  TPdfCanvas& c = *doc->Canvas();
  LOGFONTW lf = LogFontDe("Arial", -50, 700);
  lf.lfPitchAndFamily = TMPF_FIXED_PITCH;  // proportional, as the text metrics say
  TPdfFont* negrito = c.SetFont(&doc->DC(), lf, 12);
  lf.lfWeight = 600;
  EXPECT_EQ(c.SetFont(&doc->DC(), lf, 12), negrito);
  EXPECT_EQ(c.Page()->Font(), negrito);

  TPdfFont* arial = c.SetFont("Arial", 12);
  // Helvetica resolves to the same Arial font through the name-prefix rules.
  EXPECT_EQ(c.SetFont("Helvetica", 12), arial);  // name prefix table
  // A name known to no rule: the fallback family when there is one, else Arial.
  TPdfFont* desconhecida = c.SetFont("Fonte Que Nao Existe", 12);
  ASSERT_NE(desconhecida, nullptr);
  // Equality with Arial holds only when no fallback family exists; otherwise only non-null is
  // checked.
  if (doc->FontFallBackIndex() < 0) {
    EXPECT_EQ(desconhecida, arial);
  }
  // Fixed-width hint: Courier New (Liberation Mono) for an unknown fixed face.
  TPdfFont* fixa = c.SetFont("Outra Desconhecida Mono", 12, 0, -1, -1, true);
  ASSERT_NE(fixa, nullptr);
  EXPECT_EQ(fixa->Data()->PdfNameByName("BaseFont")->Value, "CourierNew");
}

// No "Unicode" family is installed here: the document falls back, as the text service does,
// to DejaVu Sans, also for a face name known to no rule.
TEST(EscolhaDeFontes, FamiliaDeReservaEhADoServicoDeFontes) {
  // The fallback name is the family; BaseFont drops its space.
  auto doc = NovoDocumento();
  EXPECT_EQ(doc->FontFallBackName(), "DejaVu Sans");
  TPdfFont* desconhecida = doc->Canvas()->SetFont("Fonte Que Nao Existe", 12);
  ASSERT_NE(desconhecida, nullptr);
  EXPECT_EQ(desconhecida->Data()->PdfNameByName("BaseFont")->Value, "DejaVuSans");
}

TEST(EscolhaDeFontes, LargurasWinAnsiSaoAsDaFace) {
  auto doc = NovoDocumento();
  auto* f = ComoTrueType(doc->Canvas()->SetFont("Arial", 12));
  ASSERT_NE(f, nullptr);
  std::string ficheiro = doc->DC().CaminhoFicheiro(f->Face());
  ASSERT_FALSE(ficheiro.empty());
  // Codes with their Unicode characters: 0x80 is the euro sign, 0xE7 "ç", 0xD7 "×", 0x97 "—".
  const std::pair<uint8_t, char32_t> codigos[] = {{' ', U' '},  {'A', U'A'},  {'i', U'i'},
                                                  {0x80, U'€'}, {0xE7, U'ç'}, {0xD7, U'×'},
                                                  {0x97, U'—'}};
  // Each WinAnsi byte is measured as a one-byte string and compared with FreeType's width of the
  // Unicode character that code maps to.
  for (auto [codigo, caracter] : codigos) {
    std::string t(1, char(codigo));
    EXPECT_EQ(f->GetAnsiCharWidth(t, 1), LarguraFreeType(ficheiro, caracter)) << int(codigo);
  }
  // The default width equals the width of the space.
  EXPECT_EQ(f->fDefaultWidth, uint32_t(LarguraFreeType(ficheiro, U' ')));
  EXPECT_EQ(f->GetAnsiCharWidth(" ", 1), 278);
  EXPECT_EQ(f->GetAnsiCharWidth("A", 1), 667);
}

// A fixed-pitch face gives all 224 WinAnsi codes (32..255) the same width, 600. Showing characters
// outside WinAnsi creates the CID companion. The saved PDF then carries only /DW 600, with no /W
// array.
TEST(EscolhaDeFontes, FaceDeLarguraFixaDaLargurasIguaisECompanheiraSemW) {
  auto doc = NovoDocumento();
  auto* f = ComoTrueType(doc->Canvas()->SetFont("Courier New", 10));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->FixedWidth());
  for (int c = 32; c < 256; ++c)
    EXPECT_EQ((*f->fWinAnsiWidth)[size_t(c - 32)], f->fDefaultWidth) << c;
  EXPECT_EQ(f->fDefaultWidth, 600u);
  doc->Canvas()->ShowText(u"Ωλ", false);
  ASSERT_NE(f->UnicodeFont(), nullptr);
  EXPECT_EQ(f->GetWideCharWidth(u'Ω'), 600);
  TMemoryStream m;
  doc->SaveToStream(m);
  const std::string& pdf = m.Data();
  size_t cid = pdf.find("/Subtype/CIDFontType2");
  ASSERT_NE(cid, std::string::npos);
  // The CIDFont dictionary runs up to the end of its object.
  std::string dicionario = pdf.substr(cid, pdf.find(">>\nendobj", cid) - cid);
  EXPECT_NE(dicionario.find("/DW 600"), std::string::npos) << dicionario;
  EXPECT_EQ(dicionario.find("/W"), std::string::npos) << dicionario;
}

// Measuring a character outside WinAnsi already marks wide use and creates the Type0 companion,
// which takes the next shortcut F1.
TEST(CaracteresUsados, MedirForaDeWinAnsiRegistaSemMostrar) {
  auto doc = NovoDocumento();
  auto* f = ComoTrueType(doc->Canvas()->SetFont("Arial", 12));
  ASSERT_NE(f, nullptr);
  EXPECT_FALSE(f->WideCharUsed());
  EXPECT_EQ(f->UnicodeFont(), nullptr);
  int largura = f->GetWideCharWidth(u'β');
  EXPECT_TRUE(f->WideCharUsed());
  ASSERT_NE(f->UnicodeFont(), nullptr);  // the companion appears with the first such character
  EXPECT_EQ(f->UnicodeFont()->ShortCut(), "F1");
  EXPECT_EQ(f->UnicodeFont()->Data()->PdfNameByName("Subtype")->Value, "Type0");
  EXPECT_EQ(f->UnicodeFont()->Data()->PdfNameByName("BaseFont")->Value, "Arial");
  std::string ficheiro = doc->DC().CaminhoFicheiro(f->Face());
  EXPECT_EQ(largura, LarguraFreeType(ficheiro, U'β'));
  // Sorted, distinct, with the glyph of the face's map.
  for (char16_t c : std::u16string(u"ωαβα\u2192")) f->FindOrAddUsedWideChar(c);
  EXPECT_EQ(std::u16string(f->fUsedWideChar.begin(), f->fUsedWideChar.end()), u"αβω\u2192");
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(lib, ficheiro.c_str(), 0, &face), 0);
  for (size_t i = 0; i < f->fUsedWideChar.size(); ++i) {
    EXPECT_EQ(f->fUsedWide[i].Glyph, FT_Get_Char_Index(face, f->fUsedWideChar[i])) << i;
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  // A character the face lacks gets glyph 0 and width 0.
  int i = f->FindOrAddUsedWideChar(u'\uE000');
  EXPECT_EQ(f->fUsedWide[size_t(i)].Used(), 0u);
}

// Base names drop spaces from the family and add style suffixes, and underline adds nothing. A
// non-ASCII family keeps only its ASCII letters ("Famlia") and appends its CRC-32C as 8 uppercase
// hex digits.
TEST(NomeBaseFont, SufixosECrcParaNomesNaoAscii) {
  EXPECT_EQ(Crc32c("123456789"), 0xE3069283u);  // the standard check value
  auto doc = NovoDocumento();
  ASSERT_TRUE(doc->AddTrueTypeFont("Família Ç"));
  int indice = doc->GetTrueTypeFontIndex("Família Ç");
  int times = doc->GetTrueTypeFontIndex("Times New Roman");
  ASSERT_GE(times, 0);
  struct Caso {
    int Indice;
    TPdfFontStyles Estilo;
    std::string Esperado;
  };
  // Eight hex digits plus the terminating null.
  char crc[9];
  std::snprintf(crc, sizeof crc, "%08X", Crc32c("Família Ç"));
  const Caso casos[] = {
      {times, 0, "TimesNewRoman"},
      {times, pfsBold, "TimesNewRoman,Bold"},
      {times, pfsItalic | pfsUnderline, "TimesNewRoman,Italic"},
      {times, pfsBold | pfsItalic, "TimesNewRoman,BoldItalic"},
      {indice, 0, std::string("Famlia") + crc},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TrueTypeFontBaseName(*doc, c.Indice, c.Estilo, nullptr), c.Esperado);
}

}  // namespace
