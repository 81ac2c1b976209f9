/*
 * Checks a font service that answers GDI-style calls (families, font handles, selection, ABC
 * widths, text and outline metrics, raw table data) from font files found by fontconfig, with
 * Arial served by Liberation Sans and DejaVu Sans as fallback. Expected numbers are read from the
 * font files through FreeType or the test helpers, then scaled from 2048 units per em to the
 * requested height, so the service is compared with the bytes rather than with its own logic. Each
 * fixture test gets a fresh TServicoFontes, and metric and width queries act on the selected font,
 * so SelectObject must come before them. The collection test writes a .ttc and registers it with
 * fontconfig's current configuration for the rest of the process.
 */
#include "platform/ServicoFontes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "platform/CodePage1252.h"
#include "tests/support/FicheirosFonte.h"
#include "tests/support/PastaTemporaria.h"

namespace {

using namespace testes;

// Lower-cases byte by byte for a case-insensitive order check; the cast to uint8_t keeps bytes
// above 0x7F from reaching tolower as negative values, which it does not accept.
std::string Minusculas(std::string s) {
  for (auto& c : s) c = char(std::tolower(uint8_t(c)));
  return s;
}

// Whether the font file maps the character to a glyph, asked of FreeType directly.
bool FicheiroTem(const std::string& ficheiro, char32_t c) {
  // A library is made and freed on each call, so no state is kept between calls; a file FreeType
  // cannot open counts as lacking the character.
  FT_Library biblioteca;
  FT_Init_FreeType(&biblioteca);
  FT_Face face;
  bool tem = false;
  if (FT_New_Face(biblioteca, ficheiro.c_str(), 0, &face) == 0) {
    // Index 0 means no mapping, since glyph 0 is the missing-glyph slot.
    tem = FT_Get_Char_Index(face, c) != 0;
    FT_Done_Face(face);
  }
  FT_Done_FreeType(biblioteca);
  return tem;
}

// Advance of a character at 1000 units per em, as GDI rounds it.
int32_t Largura1000(const std::string& ficheiro, char32_t c) {
  // Divides by 2048, the units per em of the fonts used here. Example: Liberation Sans 'A'
  // advances 1366 units, and 1366 × 1000 / 2048 = 666.99 rounds to 667, the value expected below.
  return int32_t(std::lround(AvancosFicheiro(ficheiro, {c})[0] * 1000.0 / 2048.0));
}

// The list must hold both the aliases and the real families, be ordered ignoring ASCII case, and
// have no two equal neighbours; since the order ignores case, names differing only in case could
// still sit side by side.
TEST(FamiliasTrueType, TemArialOrdenadaSemRepeticoes) {
  const auto& familias = TServicoFontes::FamiliasTrueType();
  for (const char* f :
       {"Arial", "Times New Roman", "Courier New", "Liberation Sans", "DejaVu Sans"})
    EXPECT_NE(std::find(familias.begin(), familias.end(), f), familias.end()) << f;
  for (size_t i = 1; i < familias.size(); ++i) {
    EXPECT_LE(Minusculas(familias[i - 1]), Minusculas(familias[i])) << familias[i];
    EXPECT_NE(familias[i - 1], familias[i]);
  }
  // No entry may begin with '@'.
  for (const auto& f : familias) EXPECT_NE(f[0], '@') << f;
}

class ServicoFontes : public ::testing::Test {
 protected:
  TServicoFontes fContexto;

  // A negative height asks for the em height and a positive one for the cell height (see
  // MedicaoDeTextoEmPixels). A failed creation is recorded, but the null handle is still returned,
  // so later calls in the same test receive nullptr.
  HFONT Criar(const char* familia, int32_t altura, int32_t peso = FW_NORMAL, bool italico = false) {
    HFONT h = fContexto.CreateFontIndirect(LogFontDe(familia, altura, peso, italico));
    EXPECT_NE(h, nullptr) << familia;
    return h;
  }
};

// The handle keeps the requested family name, while the file-side name, path and collection index
// (0 for a plain .ttf) describe the file that actually serves it.
TEST_F(ServicoFontes, ArialEServidaPelaLiberationSans) {
  HFONT h = Criar("Arial", -1000);
  EXPECT_EQ(fContexto.NomeFamilia(h), "Arial");
  EXPECT_EQ(fContexto.NomeFamiliaFicheiro(h), "Liberation Sans");
  EXPECT_EQ(fContexto.CaminhoFicheiro(h), kLiberationSans);
  EXPECT_EQ(fContexto.IndiceNaColecao(h), 0u);
}

struct CasoEstilo {
  int32_t Peso;
  bool Italico;
  const char* Ficheiro;
};

// Weight 0 falls to the regular file and 600 already picks the bold one, so the bold cut lies at
// or below 600; italic picks the italic file of the same weight.
TEST_F(ServicoFontes, PesoEInclinacaoEscolhemOFicheiro) {
  const CasoEstilo casos[] = {
      {FW_NORMAL, false, "LiberationSans-Regular.ttf"},
      {0, false, "LiberationSans-Regular.ttf"},
      {600, false, "LiberationSans-Bold.ttf"},
      {FW_BOLD, false, "LiberationSans-Bold.ttf"},
      {FW_NORMAL, true, "LiberationSans-Italic.ttf"},
      {FW_BOLD, true, "LiberationSans-BoldItalic.ttf"},
  };
  for (const auto& c : casos) {
    HFONT h = Criar("Arial", -1000, c.Peso, c.Italico);
    const std::string caminho = fContexto.CaminhoFicheiro(h);
    // rfind gives npos when there is no '/', and npos + 1 wraps to 0, so a bare name is compared
    // whole.
    EXPECT_EQ(caminho.substr(caminho.rfind('/') + 1), c.Ficheiro) << c.Peso << " " << c.Italico;
  }
}

// At height -1000 one em is 1000 pixels, so every width equals the font-unit advance × 1000 /
// 2048, rounded.
TEST_F(ServicoFontes, LargurasAbcDeArialA1000SaoAsDaLiberationSans) {
  fContexto.SelectObject(Criar("Arial", -1000));
  // 224 entries cover codes 32 to 255 inclusive, at index code − 32.
  ABC abc[224];
  ASSERT_TRUE(fContexto.GetCharABCWidths(32, 255, abc));
  auto largura = [&](int codigo) {
    const ABC& a = abc[codigo - 32];
    // abcB is unsigned while abcA and abcC may be negative, so it is cast to keep the sum signed.
    return a.abcA + int32_t(a.abcB) + a.abcC;
  };
  EXPECT_EQ(largura(' '), 278);
  EXPECT_EQ(largura('A'), 667);
  EXPECT_EQ(largura('i'), 222);
  // Codes 0x80.. go through the code page: 0x80 is the euro sign, 0x97 the em dash.
  EXPECT_EQ(largura(0x80), Largura1000(kLiberationSans, U'€'));
  EXPECT_EQ(largura(0x97), Largura1000(kLiberationSans, U'—'));
  // An undefined code has no character: it gets the default glyph's width, like a missing one.
  EXPECT_EQ(largura(0x81), Largura1000(kLiberationSans, U'\u0081'));
  // 1536 × 1000 / 2048 = 750 exactly, with no rounding.
  EXPECT_EQ(largura(0x81), 750);  // glyph 0 is 1536 units wide
  std::u32string caracteres;
  // Each code is mapped through code page 1252 so the file's advances can be looked up by Unicode
  // character, at the same index c − 32 as abc.
  for (int c = 32; c < 256; ++c) caracteres += cp1252::ParaUnicode(uint8_t(c));
  const auto avancos = AvancosFicheiro(kLiberationSans, caracteres);
  for (int c = 32; c < 256; ++c) {
    // Codes the mapping returns as U+FFFD are skipped, since their width is not the file's advance
    // for U+FFFD itself.
    if (caracteres[c - 32] == 0xFFFD) continue;
    EXPECT_EQ(largura(c), std::lround(avancos[c - 32] * 1000.0 / 2048.0)) << "código " << c;
  }
  // A lies left of the glyph, B spans its ink: "A" of Liberation Sans starts at x = 4 units.
  EXPECT_EQ(abc['A' - 32].abcA, 2);
  // B, the inked span, takes most of the 667 total.
  EXPECT_GT(abc['A' - 32].abcB, 600u);
}

// Both the service and the bold file are checked against 722, so a change in either one shows up.
TEST_F(ServicoFontes, NegritoTemLargurasDoFicheiroNegrito) {
  fContexto.SelectObject(Criar("Arial", -1000, FW_BOLD));
  ABC abc[1];
  ASSERT_TRUE(fContexto.GetCharABCWidths('A', 'A', abc));
  EXPECT_EQ(abc[0].abcA + int32_t(abc[0].abcB) + abc[0].abcC, 722);
  EXPECT_EQ(Largura1000(kLiberationSansBold, U'A'), 722);
}

// Values follow from the win metrics at 1000: 1854 × 1000 / 2048 = 905.3 → 905, 434 × 1000 / 2048
// = 211.9 → 212, height 905 + 212 = 1117, internal leading 1117 − 1000 = 117.
TEST_F(ServicoFontes, MetricasDeTextoComoNoGdi) {
  fContexto.SelectObject(Criar("Arial", -1000));
  TEXTMETRICW m;
  ASSERT_TRUE(fContexto.GetTextMetrics(m));
  // Liberation Sans: win ascent 1854, win descent 434, 2048 units per em.
  EXPECT_EQ(m.tmAscent, 905);
  EXPECT_EQ(m.tmDescent, 212);
  EXPECT_EQ(m.tmHeight, 1117);
  EXPECT_EQ(m.tmInternalLeading, 117);
  EXPECT_EQ(m.tmAveCharWidth, 580);
  EXPECT_EQ(m.tmWeight, 400);
  // In GDI this bit is set for a variable-pitch font, so Arial has it and Courier New, below, does
  // not.
  EXPECT_EQ(m.tmPitchAndFamily & TMPF_FIXED_PITCH, TMPF_FIXED_PITCH);  // proportional
  EXPECT_EQ(m.tmPitchAndFamily & TMPF_TRUETYPE, TMPF_TRUETYPE);
  EXPECT_EQ(m.tmPitchAndFamily & 0xF0, FF_SWISS);

  // Selecting a new font replaces the previous one, so metrics and widths now come from Courier
  // New's file.
  fContexto.SelectObject(Criar("Courier New", -1000));
  ASSERT_TRUE(fContexto.GetTextMetrics(m));
  EXPECT_EQ(m.tmPitchAndFamily & TMPF_FIXED_PITCH, 0);
  ABC abc[224];
  ASSERT_TRUE(fContexto.GetCharABCWidths(32, 255, abc));
  // Every code from 32 to 255, undefined ones included, is 600 wide at this height.
  for (const auto& a : abc) EXPECT_EQ(a.abcA + int32_t(a.abcB) + a.abcC, 600);
}

// Outline values use the typo metrics and the head bbox, each scaled by 1000 / 2048 and rounded:
// 1491 → 728.0, −431 → −210.4 → −210, and the bbox −1114 → −544, −621 → −303, 2666 → 1302, 2007 →
// 980. The embedded text metrics keep the win ascent, 905.
TEST_F(ServicoFontes, MetricasDeContorno) {
  fContexto.SelectObject(Criar("Arial", -1000));
  OUTLINETEXTMETRICW o;
  ASSERT_TRUE(fContexto.GetOutlineTextMetrics(o));
  EXPECT_EQ(o.otmEMSquare, 2048u);
  EXPECT_EQ(o.otmAscent, 728);    // typo ascender 1491
  EXPECT_EQ(o.otmDescent, -210);  // typo descender -431
  EXPECT_EQ(o.otmItalicAngle, 0);
  // head bbox (-1114, -621, 2666, 2007)
  EXPECT_EQ(o.otmrcFontBox.left, -544);
  EXPECT_EQ(o.otmrcFontBox.bottom, -303);
  EXPECT_EQ(o.otmrcFontBox.right, 1302);
  EXPECT_EQ(o.otmrcFontBox.top, 980);
  EXPECT_EQ(o.otmTextMetrics.tmAscent, 905);

  // The italic file reports a nonzero angle where the upright one reports 0.
  fContexto.SelectObject(Criar("Arial", -1000, FW_NORMAL, true));
  ASSERT_TRUE(fContexto.GetOutlineTextMetrics(o));
  EXPECT_EQ(o.otmItalicAngle, -12);
}

// Table 0 asks for the whole file, and each named tag must give exactly the bytes of that table as
// the file's directory lists them.
TEST_F(ServicoFontes, DadosDeTabelaSaoOsBytesDoFicheiro) {
  fContexto.SelectObject(Criar("Arial", -1000));
  const auto ficheiro = BytesFicheiro(kLiberationSans);
  std::vector<uint8_t> dados;
  ASSERT_TRUE(fContexto.GetFontData(0, dados));
  EXPECT_EQ(dados, ficheiro);
  for (const char* tag : {"cmap", "head", "hhea", "hmtx", "name", "glyf"}) {
    std::vector<uint8_t> tabela;
    ASSERT_TRUE(fContexto.GetFontData(TagTabela({tag[0], tag[1], tag[2], tag[3], 0}), tabela))
        << tag;
    EXPECT_EQ(tabela, BytesTabela(ficheiro, tag)) << tag;
  }
  // A plain font has no collection header; a table the face lacks is missing.
  EXPECT_FALSE(fContexto.GetFontData(TagTabela("ttcf"), dados));
  EXPECT_FALSE(fContexto.GetFontData(TagTabela("CFF "), dados));
}

TEST_F(ServicoFontes, SelecionarDevolveAAnteriorEApagarLimpa) {
  HFONT a = Criar("Arial", -1000);
  HFONT b = Criar("Arial", -1000, FW_BOLD);
  TEXTMETRICW m;
  EXPECT_FALSE(fContexto.GetTextMetrics(m));  // nothing selected yet
  // The first selection has no previous font to hand back.
  EXPECT_EQ(fContexto.SelectObject(a), nullptr);
  EXPECT_EQ(fContexto.SelectObject(b), a);
  EXPECT_EQ(fContexto.SelectObject(a), b);
  // a is selected when deleted, so the selection is cleared and metrics fail again.
  EXPECT_TRUE(fContexto.DeleteObject(a));
  EXPECT_EQ(fContexto.Selecionada(), nullptr);
  EXPECT_FALSE(fContexto.GetTextMetrics(m));
  EXPECT_FALSE(fContexto.DeleteObject(a));  // twice
  EXPECT_FALSE(fContexto.DeleteObject(nullptr));
  // A face of another context is not ours to free or select.
  TServicoFontes outro;
  // A handle made by a second context, used below to check that handles are not shared.
  HFONT alheia = outro.CreateFontIndirect(LogFontDe("Arial", -10));
  EXPECT_FALSE(fContexto.DeleteObject(alheia));
  EXPECT_EQ(fContexto.SelectObject(alheia), nullptr);
  EXPECT_EQ(fContexto.Selecionada(), nullptr);
  // b was never freed, so deleting it still succeeds.
  EXPECT_TRUE(fContexto.DeleteObject(b));
}

TEST_F(ServicoFontes, MedicaoDeTextoEmPixels) {
  const LOGFONTW arial100 = LogFontDe("Arial", -100);
  // 'A' is 1366 units: 66.7 pixels at 100, rounded per character.
  EXPECT_EQ(fContexto.Avancos(arial100, u"AA"), (std::vector<int32_t>{67, 67}));
  // The text width sums the rounded advances, 3 × 67 = 201, where rounding 3 × 66.7 = 200.1 as a
  // whole would give 200; empty text measures 0.
  EXPECT_EQ(fContexto.LarguraTexto(arial100, std::string_view("AAA")), 201);
  EXPECT_EQ(fContexto.LarguraTexto(arial100, std::string_view("")), 0);
  // One advance per UTF-16 unit: the second half of a pair adds nothing.
  const auto par = fContexto.Avancos(arial100, u"\U0001F600");
  ASSERT_EQ(par.size(), 2u);
  EXPECT_EQ(par[1], 0);
  // UTF-8 and UTF-16 measure alike.
  EXPECT_EQ(fContexto.LarguraTexto(arial100, std::string_view("Soluções")),
            fContexto.LarguraTexto(arial100, std::u16string_view(u"Soluções")));
  // Bold is wider.
  EXPECT_GT(fContexto.LarguraTexto(LogFontDe("Arial", -100, FW_BOLD), std::string_view("Sudoku")),
            fContexto.LarguraTexto(arial100, std::string_view("Sudoku")));

  // Cell height: round(1854 × 100 / 2048) + round(434 × 100 / 2048).
  EXPECT_EQ(fContexto.AlturaCelula(arial100), 91 + 21);
  // A positive height asks for that cell height.
  for (int32_t celula : {12, 50, 112, 333})
    EXPECT_NEAR(fContexto.AlturaCelula(LogFontDe("Arial", celula)), celula, 1) << celula;
}

// What Liberation Sans lacks is measured, and found, in DejaVu Sans, where the PDF draws it.
TEST_F(ServicoFontes, ReservaDejaVuSansParaOQueAArialNaoTem) {
  // The fallback family is a static name; it is checked first so the later expectations fail only
  // on measurement.
  ASSERT_EQ(TServicoFontes::FamiliaReserva(), "DejaVu Sans");
  const LOGFONTW arial100 = LogFontDe("Arial", -100);
  const std::u32string forasDaArial = U"\u2713\u21C4\u0645\uFEE3";  // check, arrows, Arabic
  const auto naDejaVu = AvancosFicheiro(kDejaVuSans, forasDaArial);
  for (size_t i = 0; i < forasDaArial.size(); ++i) {
    const std::u16string u(1, char16_t(forasDaArial[i]));
    // This guards the premise: if Liberation Sans ever maps one of these characters, the test
    // stops, since fallback would no longer be exercised.
    ASSERT_FALSE(FicheiroTem(kLiberationSans, forasDaArial[i]))
        << "Liberation Sans ganhou U+" << std::hex << uint32_t(forasDaArial[i]);
    // The advance is DejaVu Sans's own, scaled to 100 pixels, and TemGlifo counts a fallback glyph
    // as present.
    EXPECT_EQ(fContexto.Avancos(arial100, u)[0], std::lround(naDejaVu[i] * 100.0 / 2048.0)) << i;
    EXPECT_TRUE(fContexto.TemGlifo(arial100, forasDaArial[i])) << i;
  }
  // What Liberation Sans has stays its own, and what neither has is not found.
  EXPECT_EQ(fContexto.Avancos(arial100, u"A\u05D0"),
            (std::vector<int32_t>{
                67, int32_t(std::lround(AvancosFicheiro(kLiberationSans, {U'\u05D0'})[0] * 100.0 /
                                        2048.0))}));
  EXPECT_TRUE(fContexto.TemGlifo(arial100, U'A'));
  // A CJK ideograph and an emoji are in neither file, so both report no glyph.
  EXPECT_FALSE(fContexto.TemGlifo(arial100, U'\u4E00'));
  EXPECT_FALSE(fContexto.TemGlifo(arial100, U'\U0001F642'));
}

}  // namespace

namespace {

// Builds a two-face collection whose members carry new family names, so fontconfig finds member B,
// which is DejaVu Sans, by a name no installed font has.
TEST(ServicoFontesColecao, FaceDeUmaColecaoServeOCabecalhoEOFicheiroInteiro) {
  testes::PastaTemporaria pasta;
  const auto sans = testes::BytesFicheiro(testes::kLiberationSans);
  const auto dejavu =
      testes::ComNome(testes::BytesFicheiro(testes::kDejaVuSans), "Colecao Teste B");
  const auto colecao = testes::Colecao({testes::ComNome(sans, "Colecao Teste A"), dejavu});
  const std::string caminho = pasta.Ficheiro("colecao.ttc");
  {
    std::ofstream f(caminho, std::ios::binary);
    f.write(reinterpret_cast<const char*>(colecao.data()), std::streamsize(colecao.size()));
  }
  // nullptr adds the file to fontconfig's current configuration, which stays in effect for the
  // rest of the process.
  ASSERT_TRUE(FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(caminho.c_str())));

  TServicoFontes contexto;
  HFONT h = contexto.CreateFontIndirect(LogFontDe("Colecao Teste B", -1000));
  ASSERT_NE(h, nullptr);
  ASSERT_EQ(contexto.CaminhoFicheiro(h), caminho);
  // Index 1 is the second member.
  EXPECT_EQ(contexto.IndiceNaColecao(h), 1u);
  EXPECT_EQ(contexto.NomeFamiliaFicheiro(h), "Colecao Teste B");
  contexto.SelectObject(h);

  std::vector<uint8_t> dados;
  ASSERT_TRUE(contexto.GetFontData(TagTabela("ttcf"), dados));
  // A collection header for two members is 12 bytes plus one 4-byte offset per member: 12 + 4 × 2
  // = 20.
  EXPECT_EQ(dados, std::vector<uint8_t>(colecao.begin(), colecao.begin() + 12 + 4 * 2));
  ASSERT_TRUE(contexto.GetFontData(0, dados));
  // Table 0 returns the whole collection file, not the member alone.
  EXPECT_EQ(dados, colecao);
  // Tables come from the member, not from the collection's first face.
  ASSERT_TRUE(contexto.GetFontData(TagTabela("cmap"), dados));
  EXPECT_EQ(dados, testes::BytesTabela(dejavu, "cmap"));
  ABC abc[1];
  ASSERT_TRUE(contexto.GetCharABCWidths('A', 'A', abc));
  // Widths also come from the member, so 'A' measures as in DejaVu Sans.
  EXPECT_EQ(abc[0].abcA + int32_t(abc[0].abcB) + abc[0].abcC,
            std::lround(testes::AvancosFicheiro(testes::kDejaVuSans, U"A")[0] * 1000.0 / 2048.0));
}

}  // namespace
