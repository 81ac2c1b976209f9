/*
 * Tests the conversions between the Windows-1252 single-byte page and Unicode, and between UTF-8,
 * UTF-16 and UTF-32. Each byte maps to one UTF-16 unit, and the five bytes with no character map
 * to U+FFFD. Every other byte must come back unchanged through CodigoDe, which returns -1 for
 * anything outside the page. Text conversions put a substitute byte where the page has no
 * character, and malformed UTF input becomes U+FFFD instead of making the conversion fail.
 */
#include "platform/CodePage1252.h"

#include <gtest/gtest.h>

namespace {

struct CasoByte {
  uint8_t Codigo;
  char16_t Unicode;
};

// The cases mix plain ASCII, bytes from 0x80 to 0x9F where the page has its own characters, bytes
// that keep their Latin-1 value, and bytes with no character, which must all give U+FFFD.
TEST(CodePage1252, BytesAltosSeguemOWindows) {
  const CasoByte casos[] = {
      {0x41, u'A'},   {0x80, u'€'},   {0x82, 0x201A}, {0x8A, u'Š'},   {0x8C, u'Œ'},
      {0x91, 0x2018}, {0x96, u'–'},   {0x97, u'—'},   {0x99, u'™'},   {0x9F, u'Ÿ'},
      {0xA0, 0x00A0}, {0xD7, u'×'},   {0xE7, u'ç'},   {0xFF, u'ÿ'},   {0x00, 0x0000},
      {0x81, 0xFFFD}, {0x8D, 0xFFFD}, {0x8F, 0xFFFD}, {0x90, 0xFFFD}, {0x9D, 0xFFFD},
  };
  for (const auto& c : casos)
    EXPECT_EQ(cp1252::ParaUnicode(c.Codigo), c.Unicode) << std::hex << int(c.Codigo);
}

// The undefined bytes are counted as well. A table that sent a sixth byte to U+FFFD would still
// pass the round-trip check, because that check skips such bytes, so the count of 5 catches it.
TEST(CodePage1252, CadaByteDefinidoVoltaAoMesmoByte) {
  int indefinidos = 0;
  for (int b = 0; b < 256; ++b) {
    const char16_t u = cp1252::ParaUnicode(uint8_t(b));
    if (u == 0xFFFD) {
      ++indefinidos;
      continue;
    }
    EXPECT_EQ(cp1252::CodigoDe(u), b) << std::hex << b;
  }
  EXPECT_EQ(indefinidos, 5);
}

TEST(CodePage1252, CaracteresForaDaPaginaNaoSaoCodificaveis) {
  // The C1 controls behind the undefined bytes are not characters of the page either.
  for (char32_t c :
       {U'\u0080', U'\u0081', U'\u009D', U'\u0100', U'\u2212', U'\uFFFD', U'\U0001F600'})
    EXPECT_EQ(cp1252::CodigoDe(c), -1) << std::hex << uint32_t(c);
  EXPECT_TRUE(cp1252::TextoCodificavel(u"Soluções — 9×9 €"));
  EXPECT_TRUE(cp1252::TextoCodificavel("Muito Difícil"));
  EXPECT_FALSE(cp1252::TextoCodificavel("Łódź"));
  EXPECT_FALSE(cp1252::TextoCodificavel(u"a\U0001F600"));
}

TEST(CodePage1252, ConversaoDeUtf8EUtf16) {
  // The literals are split after hex escapes because a following c or 9 would otherwise be read as
  // more hex digits of the escape.
  EXPECT_EQ(cp1252::DeUtf8("Fácil — 9×9 €"),
            "F\xE1"
            "cil \x97 9\xD7"
            "9 \x80");
  // A character outside the page, surrogate pair included, becomes one substitute.
  EXPECT_EQ(cp1252::DeUtf8("a\U0001F600bŁ"), "a?b?");
  // The second argument replaces the default substitute, which DeUtf8 shows to be '?'.
  EXPECT_EQ(cp1252::DeUtf16(u"a\U0001F600b", '#'), "a#b");
  // 0x81 has no character in the page, so it comes out as U+FFFD in UTF-8.
  EXPECT_EQ(cp1252::ParaUtf8("F\xE1"
                             "cil \x80\x81"),
            "Fácil €\uFFFD");
  EXPECT_EQ(cp1252::ParaUtf16("\x93x\x94"), u"\u201Cx\u201D");
}

struct CasoUtf {
  const char* Nome;
  std::string Utf8;
  std::u16string Utf16;
  std::u32string Utf32;
};

// Every case is checked in all six directions, so each converter must also be the exact inverse of
// its partner.
TEST(Utf, ConversoesValidasNosDoisSentidos) {
  const CasoUtf casos[] = {
      {"ascii", "Sudoku", u"Sudoku", U"Sudoku"},
      {"latin", "Soluções", u"Soluções", U"Soluções"},
      {"bmp", "€—", u"\u20AC\u2014", U"\u20AC\u2014"},
      {"par", "\U0001F600x", u"\xD83D\xDE00x", U"\U0001F600x"},
      {"vazio", "", u"", U""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Utf8ParaUtf16(c.Utf8), c.Utf16) << c.Nome;
    EXPECT_EQ(Utf16ParaUtf8(c.Utf16), c.Utf8) << c.Nome;
    EXPECT_EQ(Utf8ParaUtf32(c.Utf8), c.Utf32) << c.Nome;
    EXPECT_EQ(Utf16ParaUtf32(c.Utf16), c.Utf32) << c.Nome;
    EXPECT_EQ(Utf32ParaUtf8(c.Utf32), c.Utf8) << c.Nome;
    EXPECT_EQ(Utf32ParaUtf16(c.Utf32), c.Utf16) << c.Nome;
  }
}

TEST(Utf, EntradaMalFormadaViraCaracterDeSubstituicao) {
  EXPECT_EQ(Utf8ParaUtf16("a\xC3"), u"a\uFFFD");            // truncated sequence
  // Both bytes of the overlong form become U+FFFD, while the encoded surrogate and the sequence
  // above U+10FFFF below each give only one.
  EXPECT_EQ(Utf8ParaUtf16("\xC0\xAF"), u"\uFFFD\uFFFD");    // overlong '/'
  EXPECT_EQ(Utf8ParaUtf16("\xED\xA0\x80"), u"\uFFFD");      // encoded surrogate
  EXPECT_EQ(Utf8ParaUtf16("\xF4\x90\x80\x80"), u"\uFFFD");  // beyond U+10FFFF
  EXPECT_EQ(Utf16ParaUtf8(u"\xD800x"), "\uFFFDx");          // lone high surrogate
  EXPECT_EQ(Utf16ParaUtf8(u"x\xDC00"), "x\uFFFD");          // lone low surrogate
  // Code points that are no characters.
  EXPECT_EQ(Utf32ParaUtf8(std::u32string{0xD800, 0x110000}), "\uFFFD\uFFFD");
  EXPECT_EQ(Utf32ParaUtf16(std::u32string{0xDFFF, U'x'}), u"\uFFFDx");
}

}  // namespace
