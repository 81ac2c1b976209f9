#include "pdf/gdi/PdfTabelasFonte.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <cstring>

#include "platform/SubconjuntoFonte.h"
#include "tests/support/FicheirosFonte.h"

namespace {

using namespace testes;

std::vector<uint8_t> Hex(const std::string& h) {
  std::vector<uint8_t> r;
  for (size_t i = 0; i + 1 < h.size(); i += 2)
    r.push_back(uint8_t(std::stoi(h.substr(i, 2), nullptr, 16)));
  return r;
}

// Eleven tables, data stored in reverse order after a gap: OS/2 and name go, fpgm is absent,
// the other nine stay. head carries a stale checkSumAdjustment (DEADBEEF).
const std::vector<uint8_t> kFonteFalsa =
    Hex("00010000000B0000000000004F532F3211111111000000F500000005636D6170"
        "01000001000000F4000000016376742002000002000000F200000002676C7966"
        "03000003000000EF000000036865616404000004000000DF0000001068686561"
        "05000005000000DA00000005686D747806000006000000D4000000066C6F6361"
        "07000007000000CD000000076D61787008000008000000C5000000086E616D65"
        "22222222000000C2000000037072657009000009000000C00000000200000000"
        "4041303132202020202020202010101010101010EEEEEEEEEEEEDDDDDDDDDD00"
        "01000000000000DEADBEEF5F0F3CF5CCCCCCBBBBAA0102030405");

// Offset table (9 tables, 128, 3, rangeShift 16), the nine entries in input order with new
// offsets, each table padded to 4 bytes, and head's adjustment B1B0AFBA minus the sum.
const std::vector<uint8_t> kFonteFalsaCortada =
    Hex("000100000009008000030010636D6170010000010000009C0000000163767420"
        "02000002000000A000000002676C796603000003000000A40000000368656164"
        "04000004000000A8000000106868656105000005000000B800000005686D7478"
        "06000006000000C0000000066C6F636107000007000000C8000000076D617870"
        "08000008000000D0000000087072657009000009000000D800000002AA000000"
        "BBBB0000CCCCCC000001000000000000A5D4DCBA5F0F3CF5DDDDDDDDDD000000"
        "EEEEEEEEEEEE00001010101010101000202020202020202040410000");

TEST(StripFontTables, FonteFalsaByteAByte) {
  EXPECT_EQ(StripFontTables(kFonteFalsa), kFonteFalsaCortada);
}

TEST(StripFontTables, EntradasQueFicamComoVieram) {
  auto seteTabelas = kFonteFalsa;
  seteTabelas[12 + 16 * 2 + 3] = 'u';   // "cvt " -> "cvtu"
  seteTabelas[12 + 16 * 10 + 3] = 'q';  // "prep" -> "preq"
  auto foraDosDados = kFonteFalsa;
  foraDosDados[12 + 16 * 3 + 10] = 0x10;  // glyf offset far past the end
  auto diretorioCortado = kFonteFalsa;
  diretorioCortado.resize(12 + 16 * 6);  // only five whole entries survive
  // A directory that names a table twice or lets two tables share bytes would have them copied
  // over and over (thousands of entries naming one table make hundreds of megabytes).
  auto tabelaRepetida = kFonteFalsa;
  std::memcpy(&tabelaRepetida[12 + 16 * 9], "glyf", 4);  // "name" becomes a second glyf
  auto tabelasSobrepostas = kFonteFalsa;
  tabelasSobrepostas[12 + 16 * 6 + 11] = 0xEF;  // hmtx starts inside glyf
  tabelasSobrepostas[12 + 16 * 6 + 15] = 0x03;
  const std::vector<uint8_t> casos[] = {
      seteTabelas,        foraDosDados, diretorioCortado,         tabelaRepetida,
      tabelasSobrepostas, {},           {0, 1, 0, 0, 0, 11, 0, 0}};
  for (const auto& entrada : casos) EXPECT_EQ(StripFontTables(entrada), entrada);
}

TEST(StripFontTables, SubconjuntoRealFicaValido) {
  const auto fonte = BytesFicheiro(kLiberationSans);
  const std::u16string manter = u"Sudoku ç€";
  const auto sub = SubconjuntoFonte(fonte.data(), fonte.size(), 0,
                                    std::vector<char16_t>(manter.begin(), manter.end()));
  ASSERT_TRUE(sub.has_value());
  const auto r = StripFontTables(*sub);

  std::vector<std::string> esperadas;
  for (const auto& [tag, e] : Diretorio(*sub))
    if (std::string("headcvt fpgmprephheamaxphmtxcmaplocaglyf").find(tag) % 4 == 0)
      esperadas.push_back(tag);
  const auto dir = Diretorio(r);
  ASSERT_EQ(dir.size(), 10u);
  std::vector<std::string> tags;
  for (const auto& [tag, e] : dir) tags.push_back(tag);
  EXPECT_EQ(tags, esperadas);
  EXPECT_EQ(Be16(r, 6), 128);
  EXPECT_EQ(Be16(r, 8), 3);
  EXPECT_EQ(Be16(r, 10), 10 * 16 - 128);

  // Every table's checksum holds (head counted with its adjustment zeroed), every table starts
  // on a 4-byte boundary, and the whole file sums to B1B0AFBA.
  for (const auto& [tag, e] : dir) {
    EXPECT_EQ(e.Desvio % 4, 0u) << tag;
    uint32_t soma = SomaPalavras(r, e.Desvio, e.Tamanho);
    if (tag == "head") soma -= Be32(r, e.Desvio + 8);
    EXPECT_EQ(soma, e.Checksum) << tag;
  }
  EXPECT_EQ(r.size() % 4, 0u);
  EXPECT_EQ(SomaPalavras(r, 0, r.size()), 0xB1B0AFBAu);

  FT_Library lib;
  ASSERT_EQ(FT_Init_FreeType(&lib), 0);
  FT_Face cortada, original;
  ASSERT_EQ(FT_New_Memory_Face(lib, r.data(), FT_Long(r.size()), 0, &cortada), 0);
  ASSERT_EQ(FT_New_Memory_Face(lib, fonte.data(), FT_Long(fonte.size()), 0, &original), 0);
  for (char16_t c : manter) {
    EXPECT_NE(FT_Get_Char_Index(cortada, c), 0u) << uint32_t(c);
    EXPECT_EQ(FT_Get_Char_Index(cortada, c), FT_Get_Char_Index(original, c)) << uint32_t(c);
    EXPECT_EQ(FT_Load_Char(cortada, c, FT_LOAD_NO_SCALE), 0);
  }
  FT_Done_Face(cortada);
  FT_Done_Face(original);
  FT_Done_FreeType(lib);
}

struct CasoColecao {
  const char* Nome;
  uint32_t Contagem;
  std::optional<uint32_t> Indice;
};

TEST(CollectionFontIndex, Tabela) {
  const CasoColecao casos[] = {
      {"MS Gothic", 3, 0},
      {"ms pgothic", 3, 1},
      {"MS UI Gothic", 3, 2},
      {"MS UI Gothic", 2, std::nullopt},
      {"Cambria Math", 2, 1},
      {"Cambria", 1, 0},
      {"DotumChe", 4, 3},
      {"DotumChe", 3, std::nullopt},
      {"SimSun", 2, 0},
      {"NSimSun", 2, 1},
      {"MingLiU_HKSCS-ExtB", 3, 2},
      {"Arial", 4, std::nullopt},
      {"MS Gothic", 0, std::nullopt},
      {"", 4, std::nullopt},
      // Native names, compared after lower-casing (full-width letters included).
      {"ＭＳ 明朝", 2, 0},
      {"ｍｓ Ｐゴシック", 2, 1},
      {"ＭＳ Ｐ明朝", 2, 1},
      {"굴림체", 2, 1},
      {"돋움", 3, 2},
      {"궁서체", 4, 3},
      {"新細明體", 3, 1},
      {"細明體_HKSCS", 3, 2},
      {"細明體-ExtB", 1, 0},
      {"宋体", 1, 0},
      {"新宋体", 1, std::nullopt},
  };
  for (const auto& c : casos)
    EXPECT_EQ(CollectionFontIndex(c.Nome, c.Contagem), c.Indice) << c.Nome << " / " << c.Contagem;
}

}  // namespace
