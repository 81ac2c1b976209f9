#include "pdf/gdi/PdfTtf.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include "platform/ServicoFontes.h"
#include "tests/support/FicheirosFonte.h"

namespace {

using namespace testes;

struct Bytes {
  std::vector<uint8_t> v;
  Bytes& w(uint32_t x) {
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
    return *this;
  }
};

struct Segmento {
  uint16_t Inicio, Fim, Delta, RangeOffset;
};

// A format 4 subtable; glyphIndexArray follows the four arrays.
std::vector<uint8_t> Formato4(const std::vector<Segmento>& segs,
                              const std::vector<uint16_t>& glifos) {
  Bytes b;
  const uint16_t n = uint16_t(segs.size());
  b.w(4).w(uint16_t(16 + 8 * n + 2 * glifos.size())).w(0).w(2 * n).w(0).w(0).w(0);
  for (auto& s : segs) b.w(s.Fim);
  b.w(0);
  for (auto& s : segs) b.w(s.Inicio);
  for (auto& s : segs) b.w(s.Delta);
  for (auto& s : segs) b.w(s.RangeOffset);
  for (auto g : glifos) b.w(g);
  return b.v;
}

// cmap with the given (platform, encoding) records, all pointing at one subtable.
std::vector<uint8_t> Cmap(const std::vector<std::pair<uint16_t, uint16_t>>& registos,
                          const std::vector<uint8_t>& subtabela) {
  Bytes b;
  b.w(0).w(uint16_t(registos.size()));
  const uint32_t desvio = 4 + 8 * uint32_t(registos.size());
  for (auto [p, e] : registos) b.w(p).w(e).w(desvio >> 16).w(desvio & 0xFFFF);
  b.v.insert(b.v.end(), subtabela.begin(), subtabela.end());
  return b.v;
}

std::vector<uint8_t> Head(uint16_t unitsPerEm) {
  std::vector<uint8_t> h(54, 0);
  h[18] = uint8_t(unitsPerEm >> 8);
  h[19] = uint8_t(unitsPerEm);
  return h;
}

std::vector<uint8_t> Hhea(uint16_t longos) {
  std::vector<uint8_t> h(36, 0);
  h[34] = uint8_t(longos >> 8);
  h[35] = uint8_t(longos);
  return h;
}

std::vector<uint8_t> Hmtx(const std::vector<uint16_t>& avancos) {
  Bytes b;
  for (auto a : avancos) b.w(a).w(0);
  return b.v;
}

// A: glyphs 3..5 by delta; ç è é through glyphIndexArray {7, 0, 2} with delta 1 (a 0 entry
// stays 0); a broken segment (end below start) is skipped; € lands on glyph 9, beyond the
// nine long metrics; the closing 0xFFFF segment maps to glyph 0.
const std::vector<uint8_t> kSubtabela =
    Formato4({{0x41, 0x43, uint16_t(3 - 0x41), 0},
              {0xE7, 0xE9, 1, 8},  // 8 bytes from its own slot = 4 words = glyphIndexArray[0]
              {0x200, 0x150, 0, 0},
              {0x20AC, 0x20AC, uint16_t(9 - 0x20AC), 0},
              {0xFFFF, 0xFFFF, 1, 0}},
             {7, 0, 2});
const std::vector<uint16_t> kAvancos = {1536, 0, 0, 1366, 1139, 2048, 0, 0, 569};

TEST(PdfTtf, MapaFormato4ComLarguras) {
  const TPdfTtf ttf(Cmap({{3, 1}}, kSubtabela), Head(2048), Hhea(9), Hmtx(kAvancos));
  ASSERT_TRUE(ttf.Valido());
  const auto mapa = LerMapaCaracteres(ttf, false);
  EXPECT_FALSE(mapa.IsSymbolFont);
  EXPECT_EQ(mapa.Codes,
            (std::vector<char16_t>{0x41, 0x42, 0x43, 0xE7, 0xE8, 0xE9, 0x20AC, 0xFFFF}));
  EXPECT_EQ(mapa.Glyphs, (std::vector<uint16_t>{3, 4, 5, 8, 0, 3, 9, 0}));
  // Advance × 1000 >> 11, truncated: 1366 gives 666; glyph 9 has the first advance (750).
  EXPECT_EQ(mapa.Widths, (std::vector<uint16_t>{666, 556, 1000, 277, 0, 666, 750, 0}));
  EXPECT_EQ(mapa.DefaultWidth, 750);

  const auto fixa = LerMapaCaracteres(ttf, true);
  EXPECT_EQ(fixa.Glyphs, mapa.Glyphs);
  EXPECT_EQ(fixa.Widths, std::vector<uint16_t>(8, 750));
}

struct CasoEscala {
  uint16_t UnitsPerEm;
  uint16_t LarguraA;
};

TEST(PdfTtf, EscalaDasLarguras) {
  const CasoEscala casos[] = {
      {2048, 666},   // 1366000 >> 11
      {1024, 1333},  // 1366000 >> 10
      {4096, 333},
      // Not a power of two: a shift would make 1000-unit fonts twice as wide; divide exactly.
      {1000, 1366},
      {1500, 910},
      {8, 0},  // no bit between 14 and 4: no widths at all
      {0, 0},
  };
  for (const auto& c : casos) {
    const TPdfTtf ttf(Cmap({{3, 1}}, kSubtabela), Head(c.UnitsPerEm), Hhea(9), Hmtx(kAvancos));
    EXPECT_EQ(LerMapaCaracteres(ttf, false).Widths[0], c.LarguraA) << c.UnitsPerEm;
  }
}

TEST(PdfTtf, RegistosDeCodificacao) {
  const std::pair<std::vector<std::pair<uint16_t, uint16_t>>, bool> casos[] = {
      {{{3, 0}}, true},
      {{{3, 0}, {3, 1}}, false},
      {{{3, 1}, {3, 0}}, false},  // the Unicode map ends the walk
      {{{0, 3}, {1, 0}, {3, 0}}, true},
  };
  for (const auto& [registos, simbolo] : casos) {
    const TPdfTtf ttf(Cmap(registos, kSubtabela), Head(2048), Hhea(9), Hmtx(kAvancos));
    EXPECT_TRUE(ttf.Valido());
    EXPECT_EQ(ttf.fIsSymbolFont, simbolo) << registos.size();
  }
  // Only non-Microsoft maps: nothing to read.
  const TPdfTtf mac(Cmap({{1, 0}, {0, 3}}, kSubtabela), Head(2048), Hhea(9), Hmtx(kAvancos));
  EXPECT_FALSE(mac.Valido());
  EXPECT_TRUE(LerMapaCaracteres(mac, false).Codes.empty());
}

TEST(PdfTtf, TabelasDanificadasDaoMapaVazio) {
  auto desvioImpar = Cmap({{3, 1}}, kSubtabela);
  desvioImpar[11] = 13;
  auto desvioFora = Cmap({{3, 1}}, kSubtabela);
  desvioFora[8] = 0x7F;
  auto formato6 = Cmap({{3, 1}}, kSubtabela);
  formato6[13] = 6;
  auto segmentosDemais = Cmap({{3, 1}}, kSubtabela);
  segmentosDemais[12 + 6] = 0x40;  // segCountX2 far beyond the table
  auto registosDemais = Cmap({{3, 1}}, kSubtabela);
  registosDemais[3] = 200;  // the walk stops at the table's end
  registosDemais[5] = 1;    // the one real record is no longer Microsoft's
  const std::vector<uint8_t> cmaps[] = {desvioImpar,     desvioFora, formato6,
                                        segmentosDemais, {},         {0, 0}};
  for (const auto& cmap : cmaps) {
    const TPdfTtf ttf(cmap, Head(2048), Hhea(9), Hmtx(kAvancos));
    EXPECT_FALSE(ttf.Valido());
    EXPECT_TRUE(LerMapaCaracteres(ttf, false).Codes.empty());
  }
  const TPdfTtf semHmtx(Cmap({{3, 1}}, kSubtabela), Head(2048), Hhea(9), {});
  EXPECT_FALSE(semHmtx.Valido());
  const TPdfTtf semHead(Cmap({{3, 1}}, kSubtabela), {}, Hhea(9), Hmtx(kAvancos));
  EXPECT_FALSE(semHead.Valido());

  // An idRangeOffset pointing past the table gives glyph 0 instead of a stray read; a glyph
  // beyond a short hmtx takes the default width.
  const auto fora =
      Formato4({{0x41, 0x42, 0, 0x7000}, {0x61, 0x61, 0, 0}, {0xFFFF, 0xFFFF, 1, 0}}, {});
  const TPdfTtf ttf(Cmap({{3, 1}}, fora), Head(2048), Hhea(200), Hmtx({2048}));
  const auto mapa = LerMapaCaracteres(ttf, false);
  EXPECT_EQ(mapa.Glyphs, (std::vector<uint16_t>{0, 0, 0x61, 0}));
  EXPECT_EQ(mapa.Widths, (std::vector<uint16_t>{0, 0, 1000, 0}));
}

TEST(PdfTtf, SegmentosSobrepostosDaoCadaCodigoUmaVez) {
  // B and C repeat in the second segment and keep the first one's glyphs; D is new.
  const auto sobrepostos = Formato4(
      {{0x41, 0x43, uint16_t(3 - 0x41), 0}, {0x42, 0x44, 1, 0}, {0xFFFF, 0xFFFF, 1, 0}}, {});
  const auto mapa = LerMapaCaracteres(
      TPdfTtf(Cmap({{3, 1}}, sobrepostos), Head(2048), Hhea(9), Hmtx(kAvancos)), false);
  EXPECT_EQ(mapa.Codes, (std::vector<char16_t>{0x41, 0x42, 0x43, 0x44, 0xFFFF}));
  EXPECT_EQ(mapa.Glyphs, (std::vector<uint16_t>{3, 4, 5, 0x45, 0}));

  // A 16 KB map of 2000 segments of all 65,536 codes describes 65,536 codes, not 131 million.
  const std::vector<Segmento> todos(2000, Segmento{0, 0xFFFF, 0, 0});
  const auto cheio = LerMapaCaracteres(
      TPdfTtf(Cmap({{3, 1}}, Formato4(todos, {})), Head(2048), Hhea(9), Hmtx(kAvancos)), false);
  ASSERT_EQ(cheio.Codes.size(), 0x10000u);
  EXPECT_EQ(cheio.Codes[0x1234], 0x1234);
  EXPECT_EQ(cheio.Glyphs[0x1234], 0x1234);
}

TEST(PdfTtf, MapaDaFonteRealConcordaComOFreeType) {
  TServicoFontes contexto;
  contexto.SelectObject(contexto.CreateFontIndirect(LogFontDe("Arial", -1000)));
  const auto mapa = LerMapaCaracteres(contexto, false);
  ASSERT_GT(mapa.Codes.size(), 2000u);
  EXPECT_FALSE(mapa.IsSymbolFont);

  const auto bytes = BytesFicheiro(kLiberationSans);
  FT_Library lib;
  FT_Face face;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  ASSERT_EQ(FT_New_Memory_Face(lib, bytes.data(), FT_Long(bytes.size()), 0, &face), 0);
  size_t comGlifo = 0;
  for (size_t i = 0; i < mapa.Codes.size(); ++i) {
    if (i > 0) {
      EXPECT_LT(mapa.Codes[i - 1], mapa.Codes[i]);
    }
    EXPECT_EQ(mapa.Glyphs[i], FT_Get_Char_Index(face, mapa.Codes[i])) << uint32_t(mapa.Codes[i]);
    comGlifo += mapa.Glyphs[i] != 0;
  }
  EXPECT_GT(comGlifo, 2000u);
  FT_Done_Face(face);
  FT_Done_FreeType(lib);

  auto largura = [&](char16_t c) {
    for (size_t i = 0; i < mapa.Codes.size(); ++i)
      if (mapa.Codes[i] == c) return int(mapa.Widths[i]);
    return -1;
  };
  EXPECT_EQ(largura(u'A'), 666);  // 1366 units, truncated by the shift
  EXPECT_EQ(largura(u'€'), AvancosFicheiro(kLiberationSans, U"€")[0] * 1000 / 2048);
  EXPECT_EQ(largura(u'Ł'), AvancosFicheiro(kLiberationSans, U"Ł")[0] * 1000 / 2048);
}

}  // namespace
