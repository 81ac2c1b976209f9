// Saved fonts: Widths, embedded subsets that are valid TrueType programs keeping glyph ids,
// the Type0 companion with W and ToUnicode, and the texts that pdftotext reads back.
#include <gtest/gtest.h>

#include <cmath>

#include <fstream>
#include <sstream>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <set>
#include "platform/CodePage1252.h"
#include "platform/ServicoFontes.h"
#include "tests/pdf/gdi/DocumentoComFontes.h"
#include "tests/support/PastaTemporaria.h"

using namespace fontes_teste;

namespace {

// One line of text at (x, y) in the canvas's current font.
void EscreverLinha(TPdfCanvas& c, double x, double y, std::u16string_view texto) {
  // Each line is its own text object, so the text matrix starts fresh and MoveTextPoint places the
  // line at absolute page coordinates rather than relative to an earlier line.
  c.BeginText();
  c.MoveTextPoint(x, y);
  c.ShowText(texto);
  c.EndText();
}

// Reads a big-endian 32-bit value at offset o; each char goes through uint8_t first so a negative
// char does not sign-extend into the upper bits, e.g. bytes 00 01 00 00 give 0x00010000.
uint32_t Be32(const std::string& d, size_t o) {
  return uint32_t(uint8_t(d[o])) << 24 | uint32_t(uint8_t(d[o + 1])) << 16 |
         uint32_t(uint8_t(d[o + 2])) << 8 | uint8_t(d[o + 3]);
}

// Sums the range as big-endian 32-bit words with wrap-around, as TrueType checksums are defined; a
// tail shorter than four bytes is zero-padded on the right, so the five bytes 01 02 03 04 05 sum
// to 0x01020304 + 0x05000000 = 0x06020304.
uint32_t SomaPalavras(const std::string& d, size_t inicio, size_t comprimento) {
  uint32_t soma = 0;
  for (size_t i = 0; i < comprimento; i += 4) {
    uint32_t palavra = 0;
    for (size_t k = 0; k < 4; ++k)
      palavra = palavra << 8 | (i + k < comprimento ? uint8_t(d[inicio + i + k]) : 0);
    soma += palavra;
  }
  return soma;
}

// Every table checksum matches its bytes (head counted with its adjustment zeroed), and the
// whole file sums to B1B0AFBA.
void VerificarSomas(const std::string& AFonte) {
  ASSERT_GE(AFonte.size(), 12u);
  // numTables is the 16-bit value at bytes 4–5; directory entries start at byte 12, 16 bytes each:
  // tag, checksum, offset, length.
  size_t tabelas = uint16_t(uint8_t(AFonte[4]) << 8 | uint8_t(AFonte[5]));
  for (size_t i = 0; i < tabelas; ++i) {
    size_t e = 12 + 16 * i;
    std::string tag = AFonte.substr(e, 4);
    uint32_t soma = Be32(AFonte, e + 4), deslocamento = Be32(AFonte, e + 8),
             comprimento = Be32(AFonte, e + 12);
    // Checked before summing, so a bad entry fails with its tag instead of reading past the end of
    // the string.
    ASSERT_LE(size_t(deslocamento) + comprimento, AFonte.size()) << tag;
    uint32_t calculada = SomaPalavras(AFonte, deslocamento, comprimento);
    // head's checksum treats checkSumAdjustment (head offset 8) as zero; because the sum wraps,
    // subtracting that word from the full sum gives the same result.
    if (tag == "head") calculada -= Be32(AFonte, deslocamento + 8);
    EXPECT_EQ(calculada, soma) << "tabela " << tag;
  }
  // When checkSumAdjustment holds B1B0AFBA minus the sum of everything else, the whole file sums
  // to exactly B1B0AFBA.
  EXPECT_EQ(SomaPalavras(AFonte, 0, AFonte.size()), 0xB1B0AFBAu);
}

// pasta is declared first, so it is destroyed last, after doc; normal and negrito are the pointers
// SetFont returned, kept next to the doc they came from, and the ficheiro paths let tests compare
// the embedded program with the whole font file.
struct Livro {
  testes::PastaTemporaria pasta;
  std::string caminho;
  std::unique_ptr<TPdfDocument> doc;
  TPdfFontTrueType* normal = nullptr;
  TPdfFontTrueType* negrito = nullptr;
  std::string ficheiroNormal, ficheiroNegrito;
};

// Texts in regular and bold Arial, as the booklet writes them.
std::unique_ptr<Livro> GravarLivro(const std::u16string& ATituloExtra = u"",
                                   bool AInteira = false) {
  auto l = std::make_unique<Livro>();
  l->caminho = l->pasta.Ficheiro("livro.pdf");
  l->doc = NovoDocumento();
  // Set before SaveToFile: true embeds the whole font file, false a subset (see
  // FonteInteiraSemMarcaQuandoPedida).
  l->doc->SetEmbeddedWholeTtf(AInteira);
  TPdfCanvas& c = *l->doc->Canvas();
  l->normal = ComoTrueType(c.SetFont("Arial", 14));
  // Every character here has a cp1252 code (× is 0xD7, — is 0x97), so this line stays on the
  // WinAnsi font and needs no companion.
  EscreverLinha(c, 72, 700, u"Soluções × 9 — Fácil, Médio");
  l->negrito = ComoTrueType(c.SetFont("Arial", 20, pfsBold));
  EscreverLinha(c, 72, 760, u"SUDOKU Puzzles ção");
  if (!ATituloExtra.empty()) {
    // Setting Arial 14 again must give back the regular font, because
    // CompanheiraType0ComWEToUnicode expects the title's wide characters on normal's companion.
    c.SetFont("Arial", 14);
    EscreverLinha(c, 72, 600, ATituloExtra);
  }
  // Read before saving, so tests can load the source font and compare glyph ids, outlines and
  // sizes with what was embedded.
  l->ficheiroNormal = l->doc->DC().CaminhoFicheiro(l->normal->Face());
  l->ficheiroNegrito = l->doc->DC().CaminhoFicheiro(l->negrito->Face());
  EXPECT_TRUE(l->doc->SaveToFile(l->caminho)) << l->doc->UltimoErroGravacao();
  ESPERAR_PDF_VALIDO(l->caminho);
  return l;
}

TEST(Incorporacao, DuasFontesTrueTypeSubconjuntoComNomesMarcados) {
  auto l = GravarLivro();
  // Lines are split on whitespace; the header's short "name" field and the dashed separator fail
  // the length or '+' check below and are skipped.
  auto r = testes::Executar({"pdffonts", l->caminho});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  // "ABCDEF+Arial  TrueType  WinAnsi  yes yes no ...": embedded subsets with a tag of A-P.
  int encontradas = 0;
  std::set<std::string> nomes;
  std::istringstream linhas(r.Saida);
  for (std::string linha; std::getline(linhas, linha);) {
    std::istringstream campos(linha);
    std::string nome, tipo, codificacao, incorporada, subconjunto, unicode;
    if (!(campos >> nome >> tipo >> codificacao >> incorporada >> subconjunto >> unicode)) continue;
    // A subset name is six letters, '+', then the base name; substr(7) keeps only the base name,
    // e.g. "Arial,Bold".
    if (nome.size() < 8 || nome[6] != '+') continue;
    bool marca =
        std::all_of(nome.begin(), nome.begin() + 6, [](char c) { return c >= 'A' && c <= 'P'; });
    EXPECT_TRUE(marca) << linha;
    EXPECT_EQ(tipo, "TrueType") << linha;
    EXPECT_EQ(codificacao, "WinAnsi") << linha;
    // The three yes/no columns joined: embedded and subset, but no ToUnicode map for these simple
    // WinAnsi fonts.
    EXPECT_EQ(incorporada + subconjunto + unicode, "yesyesno") << linha;
    ++encontradas;
    nomes.insert(nome.substr(7));
  }
  EXPECT_EQ(encontradas, 2) << r.Saida;
  EXPECT_EQ(nomes, (std::set<std::string>{"Arial", "Arial,Bold"})) << r.Saida;
  // With no extra title every character is in cp1252, so no Type0 or CID font may appear.
  EXPECT_EQ(r.Saida.find("Type 0"), std::string::npos);
  EXPECT_EQ(r.Saida.find("CID"), std::string::npos);
  // Same tag in the descriptor and the font dictionary.
  std::string base = l->normal->Data()->PdfNameByName("BaseFont")->Value;
  EXPECT_EQ(l->normal->FontDescriptor()->PdfNameByName("FontName")->Value, base);
}

TEST(Incorporacao, TextosVoltamIguaisNoPdftotext) {
  // The title mixes cp1252 characters (í, €) with ones outside it (α, →, Ж), so the round trip
  // covers both the WinAnsi font and the Type0 companion.
  auto l = GravarLivro(u"Título α→Ж €");
  std::string texto = testes::TextoPdf(l->caminho);
  for (const char* esperado :
       {"Soluções × 9 — Fácil, Médio", "SUDOKU Puzzles ção", "Título α→Ж €"}) {
    EXPECT_NE(texto.find(esperado), std::string::npos) << esperado << " em:\n" << texto;
  }
}

TEST(Incorporacao, WidthsConferemComOProgramaIncorporado) {
  auto l = GravarLivro();
  for (TPdfFontTrueType* f : {l->normal, l->negrito}) {
    ASSERT_NE(f->Data()->PdfNumberByName("FirstChar"), nullptr);
    int primeiro = f->Data()->PdfNumberByName("FirstChar")->Value;
    int ultimo = f->Data()->PdfNumberByName("LastChar")->Value;
    // Widths is text such as "[556 556 500 ]", one entry per code from FirstChar to LastChar; the
    // brackets are stripped and entries are read in order.
    std::string textoLarguras = f->Data()->PdfTextByName("Widths")->Value;
    ASSERT_EQ(textoLarguras.front(), '[');
    ASSERT_EQ(textoLarguras.back(), ']');
    std::istringstream larguras(textoLarguras.substr(1, textoLarguras.size() - 2));
    // FreeType reads the program from memory, so programa must outlive face.
    std::string programa = DadosStream(l->caminho, f->FontFile2()->ObjectNumber());
    ASSERT_FALSE(programa.empty());
    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face face;
    ASSERT_EQ(FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(programa.data()),
                                 FT_Long(programa.size()), 0, &face),
              0);
    int usados = 0;
    for (int c = primeiro; c <= ultimo; ++c) {
      int w;
      ASSERT_TRUE(larguras >> w) << c;
      // Unused codes must have width 0; used ones must equal the advance scaled to 1000 units per
      // em and rounded, e.g. advance 1139 at 2048 units gives 556.15, so 556.
      if (!f->WinAnsiUsed(uint8_t(c))) {
        EXPECT_EQ(w, 0) << c;
        continue;
      }
      ++usados;
      // Looked up by Unicode value in the subset's own cmap; glyph 0 means the subset dropped a
      // character that Widths covers.
      FT_UInt g = FT_Get_Char_Index(face, cp1252::ParaUnicode(uint8_t(c)));
      ASSERT_NE(g, 0u) << "code " << c << " missing from the subset";
      ASSERT_EQ(FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE), 0);
      EXPECT_EQ(w, int(std::lround(face->glyph->advance.x * 1000.0 / face->units_per_EM))) << c;
    }
    // More than ten used codes keeps an all-zero Widths array from passing.
    EXPECT_GT(usados, 10);
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
  }
}

// The subset opens in FreeType, its checksums hold, and every used character keeps its
// glyph id and outline (composite accents included).
TEST(Incorporacao, ProgramaValidoComGlifosNosIdsOriginais) {
  auto l = GravarLivro(u"ãéç Ωж");
  // Mixes cp1252 characters with wide ones (Ω, ж); characters a font did not use are skipped
  // below, so one list serves both fonts.
  const std::u16string verificar = u"SUDOKUPuzzlesçãéáÁ×—Ωж";
  for (auto [f, original] :
       {std::pair{l->normal, l->ficheiroNormal}, std::pair{l->negrito, l->ficheiroNegrito}}) {
    std::string programa = DadosStream(l->caminho, f->FontFile2()->ObjectNumber());
    VerificarSomas(programa);
    std::string dicionario = Objeto(l->caminho, f->FontFile2()->ObjectNumber());
    // /Length1 must equal the size of the decoded program.
    EXPECT_NE(dicionario.find("/Length1 " + std::to_string(programa.size())), std::string::npos)
        << dicionario;
    std::ifstream fo(original, std::ios::binary);
    std::string inteiro((std::istreambuf_iterator<char>(fo)), {});
    // The subset must be under a third of the size of the original file.
    EXPECT_LT(programa.size() * 3, inteiro.size()) << "subset not smaller than the font";

    FT_Library lib;
    FT_Init_FreeType(&lib);
    FT_Face sub, orig;
    ASSERT_EQ(FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(programa.data()),
                                 FT_Long(programa.size()), 0, &sub),
              0);
    ASSERT_EQ(FT_New_Face(lib, original.c_str(), 0, &orig), 0);
    for (char16_t ch : verificar) {
      // CodigoDe is negative for characters outside cp1252; those fall back to code 0, leaving
      // fUsedWideChar to decide.
      bool usado =
          f->WinAnsiUsed(uint8_t(cp1252::CodigoDe(ch) < 0 ? 0 : cp1252::CodigoDe(ch))) ||
          std::find(f->fUsedWideChar.begin(), f->fUsedWideChar.end(), ch) != f->fUsedWideChar.end();
      if (!usado) continue;
      FT_UInt go = FT_Get_Char_Index(orig, ch);
      ASSERT_NE(go, 0u);
      // Matching glyph ids show the subset keeps the original numbering; the companion's W array
      // and ToUnicode use these same ids.
      EXPECT_EQ(FT_Get_Char_Index(sub, ch), go) << "glyph id of U+" << std::hex << int(ch);
      ASSERT_EQ(FT_Load_Glyph(orig, go, FT_LOAD_NO_SCALE), 0);
      int pontosOriginais = orig->glyph->outline.n_points;
      ASSERT_EQ(FT_Load_Glyph(sub, go, FT_LOAD_NO_SCALE), 0) << int(ch);
      // FreeType expands composite glyphs when loading, so a missing component would change the
      // point count.
      EXPECT_EQ(sub->glyph->outline.n_points, pontosOriginais)
          << "outline of U+" << std::hex << int(ch);
    }
    // Glyph 0 keeps its outline.
    ASSERT_EQ(FT_Load_Glyph(sub, 0, FT_LOAD_NO_SCALE), 0);
    EXPECT_GT(sub->glyph->outline.n_points, 0);
    FT_Done_Face(sub);
    FT_Done_Face(orig);
    FT_Done_FreeType(lib);
  }
}

TEST(Incorporacao, CompanheiraType0ComWEToUnicode) {
  auto l = GravarLivro(u"α→Ж");
  // Only the regular font wrote characters outside cp1252, so only it has a companion.
  TPdfFontTrueType* companheira = l->normal->UnicodeFont();
  ASSERT_NE(companheira, nullptr);
  EXPECT_EQ(l->negrito->UnicodeFont(), nullptr);
  EXPECT_EQ(companheira->ShortCut(), "F2");  // registered after both WinAnsi fonts
  auto r = testes::Executar({"pdffonts", l->caminho});
  EXPECT_NE(r.Saida.find("CID TrueType"), std::string::npos) << r.Saida;

  std::string tipo0 = Objeto(l->caminho, companheira->Data()->ObjectNumber());
  EXPECT_NE(tipo0.find("/BaseFont /Arial"), std::string::npos) << tipo0;  // untagged
  EXPECT_NE(tipo0.find("/Encoding /Identity-H"), std::string::npos) << tipo0;

  // The glyph ids and widths of the three characters, in code order.
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  ASSERT_EQ(FT_New_Face(lib, l->ficheiroNormal.c_str(), 0, &face), 0);
  struct Entrada {
    uint16_t g;
    int w;
    char16_t c;
  };
  std::vector<Entrada> entradas;
  for (char16_t c : std::u16string(u"αЖ→")) {  // sorted by code: U+03B1, U+0416, U+2192
    FT_UInt g = FT_Get_Char_Index(face, c);
    ASSERT_NE(g, 0u);
    FT_Load_Glyph(face, g, FT_LOAD_NO_SCALE);
    entradas.push_back(
        {uint16_t(g), int(std::lround(face->glyph->advance.x * 1000.0 / face->units_per_EM)), c});
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  // W holds one "gid[width]" group per character with no separators; menor and maior track the
  // lowest and highest glyph id for the ToUnicode codespace range.
  std::string w = "[";
  uint16_t menor = 0xFFFF, maior = 0;
  std::string bfchar;
  char buf[32];
  for (const Entrada& e : entradas) {
    w += std::to_string(e.g) + "[" + std::to_string(e.w) + "]";
    menor = std::min(menor, e.g);
    maior = std::max(maior, e.g);
    // Each bfchar line maps a two-byte glyph id to its UTF-16 code, both as four hex digits.
    std::snprintf(buf, sizeof buf, "<%04X> <%04X>\n", e.g, unsigned(e.c));
    bfchar += buf;
  }
  w += "]";
  TPdfArray* descendentes = companheira->Data()->PdfArrayByName("DescendantFonts");
  ASSERT_NE(descendentes, nullptr);
  ASSERT_NE(descendentes->Items(0), nullptr);
  std::string cid = Objeto(l->caminho, descendentes->Items(0)->ObjectNumber());
  EXPECT_NE(cid.find("/Subtype /CIDFontType2"), std::string::npos) << cid;
  std::string bytes = testes::LerFicheiro(l->caminho);
  // Searched in the raw file to pin the exact spacing: DW 278, then W, with no space before
  // /FontDescriptor.
  EXPECT_NE(bytes.find("/DW 278/W " + w + "/FontDescriptor"), std::string::npos)
      << "expected W " << w;
  EXPECT_NE(cid.find("/DW 278"), std::string::npos) << cid;
  std::string base = l->normal->Data()->PdfNameByName("BaseFont")->Value;
  EXPECT_NE(cid.find("/BaseFont /" + base), std::string::npos) << cid;  // the tagged WinAnsi name
  // The CID font points at the WinAnsi font's descriptor, so the one embedded subset serves both
  // fonts.
  EXPECT_NE(cid.find("/FontDescriptor " +
                     std::to_string(l->normal->FontDescriptor()->ObjectNumber()) + " 0 R"),
            std::string::npos)
      << cid;

  TPdfStream* toUnicode = companheira->Data()->PdfStreamByName("ToUnicode");
  ASSERT_NE(toUnicode, nullptr);
  EXPECT_NE(tipo0.find("/ToUnicode " + std::to_string(toUnicode->ObjectNumber()) + " 0 R"),
            std::string::npos)
      << tipo0;
  char faixa[32];
  std::snprintf(faixa, sizeof faixa, "<%04X> <%04X>\n", menor, maior);
  // Must match byte for byte: registry and CMap name derive from the shortcut F2, the codespace
  // runs from the lowest to the highest glyph id, and there is one bfchar line per character.
  std::string cmap =
      std::string(
          "/CIDInit/ProcSet findresource begin\n12 dict begin\nbegincmap\n/CIDSystemInfo\n<<\n") +
      "/Registry (F2+0)\n/Ordering (UCS)\n/Supplement 0\n>> def\n/CMapName/F2+0 def\n/CMapType 2 "
      "def\n" +
      "1 begincodespacerange\n" + faixa + "endcodespacerange\n3 beginbfchar\n" + bfchar +
      "endbfchar\nendcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
  EXPECT_EQ(DadosStream(l->caminho, toUnicode->ObjectNumber()), cmap);

  // The characters' glyphs are also in the regular font's embedded subset.
  std::string programa = DadosStream(l->caminho, l->normal->FontFile2()->ObjectNumber());
  // lib and face were released above and are reused here for the embedded subset.
  FT_Init_FreeType(&lib);
  ASSERT_EQ(FT_New_Memory_Face(lib, reinterpret_cast<const FT_Byte*>(programa.data()),
                               FT_Long(programa.size()), 0, &face),
            0);
  for (const Entrada& e : entradas) {
    ASSERT_EQ(FT_Load_Glyph(face, e.g, FT_LOAD_NO_SCALE), 0);
    EXPECT_GT(face->glyph->outline.n_points, 0) << int(e.c);
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
}

TEST(Incorporacao, FonteInteiraSemMarcaQuandoPedida) {
  // Whole-font mode: the stream equals the file byte for byte and BaseFont carries no subset tag.
  auto l = GravarLivro(u"", true);
  std::string programa = DadosStream(l->caminho, l->normal->FontFile2()->ObjectNumber());
  std::ifstream fo(l->ficheiroNormal, std::ios::binary);
  std::string inteiro((std::istreambuf_iterator<char>(fo)), {});
  EXPECT_EQ(programa, inteiro);
  EXPECT_EQ(l->normal->Data()->PdfNameByName("BaseFont")->Value, "Arial");
  auto r = testes::Executar({"pdffonts", l->caminho});
  // The leading newline anchors the match at the start of a pdffonts line, so a tagged
  // "ABCDEF+Arial" would not match.
  EXPECT_NE(r.Saida.find("\nArial "), std::string::npos) << r.Saida;
}

TEST(Incorporacao, SemIncorporarNaoHaFontFile2) {
  auto doc = NovoDocumento(false);
  doc->Canvas()->SetFont("Arial", 12);
  EscreverLinha(*doc->Canvas(), 10, 10, u"abc");
  testes::PastaTemporaria pasta;
  std::string caminho = pasta.Ficheiro("sem.pdf");
  ASSERT_TRUE(doc->SaveToFile(caminho));
  ESPERAR_PDF_VALIDO(caminho);
  std::string bytes = testes::LerFicheiro(caminho);
  EXPECT_EQ(bytes.find("/FontFile2"), std::string::npos);
  // Only a–c are used, so FirstChar 97 and LastChar 99 bound the array; each width is followed by
  // a space.
  EXPECT_NE(bytes.find("/FirstChar 97/LastChar 99/Widths [556 556 500 ]"), std::string::npos);
}

}  // namespace

namespace {

// A character that the main face lacks goes to the fallback family's companion font and
// comes back from pdftotext; the surrounding text stays in the main family.
TEST(Incorporacao, GlifoEmFaltaVaiParaAFamiliaDeReserva) {
  auto doc = NovoDocumento();
  // The fallback family is looked up by name; a negative index means it is not installed and the
  // test stops.
  doc->SetFontFallBackName("DejaVu Sans");
  ASSERT_GE(doc->FontFallBackIndex(), 0) << "DejaVu Sans is not installed";
  TPdfCanvas& c = *doc->Canvas();
  auto* arial = ComoTrueType(c.SetFont("Arial", 12));
  ASSERT_NE(arial, nullptr);
  const char16_t marca = u'\u2713';  // check mark: in DejaVu Sans, not in Liberation Sans
  // Precondition: the main face has no glyph for the check mark, otherwise the character would
  // never reach the fallback.
  ASSERT_EQ(arial->UsedWideCharGlyph(marca), 0) << "Liberation Sans gained a check mark";
  // α has a glyph in the main face (CompanheiraType0ComWEToUnicode checks this), so it goes to
  // Arial's companion; only the check mark goes to the fallback.
  EscreverLinha(c, 72, 700, u"Feito \u2713 α fim");
  testes::PastaTemporaria pasta;
  std::string caminho = pasta.Ficheiro("reserva.pdf");
  ASSERT_TRUE(doc->SaveToFile(caminho)) << doc->UltimoErroGravacao();
  ESPERAR_PDF_VALIDO(caminho);
  auto r = testes::Executar({"pdffonts", caminho});
  EXPECT_NE(r.Saida.find("DejaVuSans"), std::string::npos) << r.Saida;
  std::string texto = testes::TextoPdf(caminho);
  EXPECT_NE(texto.find("Feito \u2713 α fim"), std::string::npos) << texto;
  // The fallback font is the regular DejaVu Sans, with the check mark among its used characters.
  TPdfFontTrueType* reserva = nullptr;
  for (const auto& f : doc->FontList()) {
    auto* tt = ComoTrueType(f.get());
    // The fallback entry is the non-companion font (fUnicode false) whose fTrueTypeFontsIndex is
    // FontFallBackIndex() + 1; the test relies on that offset of one.
    if (tt && !tt->fUnicode && tt->fTrueTypeFontsIndex == doc->FontFallBackIndex() + 1)
      reserva = tt;
  }
  ASSERT_NE(reserva, nullptr);
  EXPECT_EQ(reserva->fStyle, 0);
  EXPECT_NE(std::find(reserva->fUsedWideChar.begin(), reserva->fUsedWideChar.end(), marca),
            reserva->fUsedWideChar.end());
  // Unlike in Arial, the check mark must resolve to a nonzero glyph in the fallback font.
  EXPECT_NE(reserva->UsedWideCharGlyph(marca), 0);
}

}  // namespace
