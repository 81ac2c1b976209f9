// The language the environment asks for, and the English catalog found beside the program.
#include "platform/Idioma.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <string>

#include "platform/RazaoErro.h"

namespace {

// Runs IdiomaDoAmbiente over a fake environment. The lookup returns the string from the map, or
// nullptr for a name the map lacks, as for an unset variable.
TIdioma Idioma(const std::map<std::string, std::string>& ambiente) {
  return IdiomaDoAmbiente([&](const char* nome) -> const char* {
    const auto it = ambiente.find(nome);
    return it == ambiente.end() ? nullptr : it->second.c_str();
  });
}

TEST(Idioma, DoAmbienteComoOGettext) {
  using enum TIdioma;
  // Portuguese is the fallback: an empty environment, the C and POSIX locales, and languages with
  // no catalog all give it. The en codes give English with or without a region.
  const struct {
    std::map<std::string, std::string> ambiente;
    TIdioma esperado;
  } casos[] = {
      {{}, Portugues},
      {{{"LANG", "en_US.UTF-8"}}, Ingles},
      {{{"LANG", "en_GB"}}, Ingles},
      {{{"LANG", "en"}}, Ingles},
      {{{"LANG", "pt_PT.UTF-8"}}, Portugues},
      {{{"LANG", "pt_BR.UTF-8"}}, Portugues},
      {{{"LANG", "C"}}, Portugues},
      {{{"LANG", "POSIX"}}, Portugues},
      {{{"LANG", "C.UTF-8"}}, Portugues},
      {{{"LANG", "fr_FR.UTF-8"}}, Portugues},  // no French catalog
      {{{"LANG", "de_DE@euro"}}, Portugues},
      {{{"LANG", ""}}, Portugues},
      // LC_ALL over LC_MESSAGES over LANG; an empty one counts as unset.
      {{{"LANG", "pt_PT.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, Ingles},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "pt_PT.UTF-8"}}, Portugues},
      {{{"LC_MESSAGES", "pt_PT.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, Ingles},
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}}, Ingles},
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "C"}}, Portugues},
      // LANGUAGE: its first language with a catalog, but never under the C locale.
      {{{"LANG", "pt_PT.UTF-8"}, {"LANGUAGE", "en"}}, Ingles},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:de:pt_BR"}}, Portugues},
      {{{"LANG", "pt_PT.UTF-8"}, {"LANGUAGE", "fr:en_GB:pt"}}, Ingles},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "fr:de"}}, Ingles},
      {{{"LANG", "C"}, {"LANGUAGE", "en"}}, Portugues},
      {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, Ingles},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}}, Ingles},
      {{{"LANG", "pt_PT.UTF-8"}, {"LANGUAGE", "::en"}}, Ingles},
  };
  // Builds a name=value list so that a failing case shows its environment.
  for (const auto& c : casos) {
    std::string descricao;
    for (const auto& [nome, valor] : c.ambiente) descricao += nome + "=" + valor + " ";
    EXPECT_EQ(Idioma(c.ambiente), c.esperado) << descricao;
  }
}

TEST(Idioma, CodigosDaOpcao) {
  EXPECT_EQ(LerCodigoIdioma("pt"), TIdioma::Portugues);
  // Codes are matched regardless of case, but a code with a region is refused.
  EXPECT_EQ(LerCodigoIdioma("EN"), TIdioma::Ingles);
  EXPECT_EQ(LerCodigoIdioma("en_US"), std::nullopt);
  EXPECT_EQ(LerCodigoIdioma(""), std::nullopt);
  // The code of each language must read back as the same language.
  for (TIdioma i : {TIdioma::Portugues, TIdioma::Ingles})
    EXPECT_EQ(LerCodigoIdioma(CodigoIdioma(i)), i);
}

// The catalog built in the build tree is found from the test program, whatever locales the
// machine has installed, and Portuguese comes back after it.
TEST(Idioma, CatalogoInglesAoLadoDoPrograma) {
  // UsarIdioma switches the language for the whole process. The test therefore ends by switching
  // back to Portuguese, so that later tests see the default.
  UsarIdioma(TIdioma::Ingles);
  EXPECT_EQ(IdiomaAtual(), TIdioma::Ingles);
  EXPECT_STREQ(Tr("o disco está cheio"), "the disk is full");
  EXPECT_EQ(RazaoErro(EACCES), "permission denied");
  // An errno with no known text falls back to a numbered message, which is translated as well.
  EXPECT_EQ(RazaoErro(12345), "system error no. 12345");
  // A string missing from the catalog comes back unchanged.
  EXPECT_STREQ(Tr("texto que nenhum catálogo tem"), "texto que nenhum catálogo tem");
  UsarIdioma(TIdioma::Portugues);
  EXPECT_EQ(RazaoErro(EACCES), "permissão negada");
  EXPECT_EQ(RazaoErro(12345), "erro do sistema n.º 12345");
}

TEST(Idioma, PreencherPoeOsValoresOndeOModeloDiz) {
  // Placeholders are numbered from 1 and may appear in any order.
  EXPECT_EQ(Preencher("%1 de %2", {"3", "40"}), "3 de 40");
  EXPECT_EQ(Preencher("%2, %1", {"a", "b"}), "b, a");
  // A percent sign not followed by a digit stays as written, and so does a placeholder that has no
  // value.
  EXPECT_EQ(Preencher("100% certo: %1", {"x"}), "100% certo: x");
  EXPECT_EQ(Preencher("%3 falta", {"a"}), "%3 falta");
  EXPECT_EQ(Preencher("fim %", {}), "fim %");
  // TrN picks the singular for 1 and the plural otherwise. It returns the template without filling
  // in %1.
  EXPECT_EQ(TrN("1 puzzle", "%1 puzzles", 1), "1 puzzle");
  EXPECT_EQ(TrN("1 puzzle", "%1 puzzles", 2), "%1 puzzles");
}

}  // namespace
