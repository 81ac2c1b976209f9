// Canonical composition of titles, and where a line may be broken between characters.
#include "platform/ComposicaoUnicode.h"

#include <gtest/gtest.h>

namespace {

TEST(ComposicaoUnicode, ComporNfc) {
  const struct {
    std::string entrada, esperado;
  } casos[] = {
      {"Cafe\u0301 Ola\u0301", "Café Olá"},    // as some systems type accents
      {"a\u0323\u0302 a\u0302\u0323", "ậ ậ"},  // marks in either order: one letter
      {"q\u0303", "q\u0303"},                  // no precomposed letter: left as typed
      {"\u0915\u093C", "\u0915\u093C"},        // excluded from composition
      {"\u212B \u2126", "Å Ω"},                // singletons become their letter
      {"\u1100\u1161", "\uAC00"},              // Hangul jamo into a syllable
      {"Férias de Verão", "Férias de Verão"},  // already composed
      {"ASCII 123", "ASCII 123"},
      {std::string("e\0\u0301", 4), std::string("e\0\u0301", 4)},  // nothing joins across a NUL
      {"e\xCC", "e\uFFFD"},  // a cut sequence, as everywhere else
      {"", ""},
  };
  for (const auto& caso : casos) EXPECT_EQ(ComporNfc(caso.entrada), caso.esperado) << caso.entrada;
}

TEST(ComposicaoUnicode, QuebraEntreCaracteres) {
  EXPECT_TRUE(QuebraEntre(U'a', U'b'));
  EXPECT_TRUE(QuebraEntre(U'\u05D0', U'\u05D1'));
  EXPECT_FALSE(QuebraEntre(U'q', U'\u0303'));       // a mark stays with its letter
  EXPECT_FALSE(QuebraEntre(U'\u0915', U'\u093E'));  // a spacing vowel sign too
  EXPECT_FALSE(QuebraEntre(U'\u2764', U'\uFE0F'));  // and a variation selector
  EXPECT_FALSE(QuebraEntre(U'\U0001F469', U'\u200D'));
  EXPECT_FALSE(QuebraEntre(U'\u200D', U'\U0001F4BB'));
}

}  // namespace
