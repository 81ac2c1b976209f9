// Names in messages: the user's bytes, with whatever would act on a terminal shown escaped.
#include <gtest/gtest.h>

#include <string>

#include "platform/NomeLegivel.h"

namespace {

TEST(NomeLegivel, EscapaControlosEBytesQueNaoSaoUtf8) {
  struct Caso {
    std::string Nome;
    std::string Mostrado;
  };
  const Caso casos[] = {
      {"Férias de verão 🙂.pdf", "Férias de verão 🙂.pdf"},  // printable text as it is
      {"a\x1b[2Jb", "a\\e[2Jb"},
      {"a\rb\nc\td", "a\\rb\\nc\\td"},
      {std::string("\x01\x7f", 2), "\\x01\\x7F"},
      {std::string("x\0y", 3), "x\\x00y"},
      {"\xc2\x9b"
       "31m",
       "\\u009B31m"},                       // the one-byte CSI of C1
      {"\xc2\xa0", "\xc2\xa0"},             // no-break space: printable
      {"caf\xe9", "caf\\xE9"},              // Latin-1, not UTF-8
      {"\xc3", "\\xC3"},                    // cut sequence
      {"\xed\xa0\x80", "\\xED\\xA0\\x80"},  // a surrogate
      {"\xe0\x80\xaf", "\\xE0\\x80\\xAF"},  // overlong "/"
  };
  for (const auto& c : casos) EXPECT_EQ(NomeLegivel(c.Nome), c.Mostrado) << c.Mostrado;
}

}  // namespace
