// The language the programs speak: the Portuguese texts are the source strings, and a gettext
// catalog (po/<língua>.po, built into share/locale) gives every other language.
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

enum class TIdioma { Portugues, Ingles };

// Reads an environment variable; nullptr when it is not set.
using TLerVariavel = std::function<const char*(const char*)>;

// The language the environment asks for, read as gettext reads it: the locale is the first set
// of LC_ALL, LC_MESSAGES and LANG; "C" and "POSIX" speak the source strings; otherwise the
// first language of LANGUAGE (a list separated by ':') that we speak, then the locale's own.
// Portuguese for any language we have no catalog for.
TIdioma IdiomaDoAmbiente(const TLerVariavel& variavel);

// "pt" or "en" (the option's values), in any letter case; empty for anything else.
std::optional<TIdioma> LerCodigoIdioma(std::string_view codigo);
std::string CodigoIdioma(TIdioma idioma);

// Makes every later translation speak idioma, with the catalogs found beside the program
// (<pasta do programa>/../share/locale, both in the build tree and when installed).
void UsarIdioma(TIdioma idioma);
TIdioma IdiomaAtual();

// The translation of a source text (UTF-8), or the text itself in Portuguese or when the
// catalog lacks it. TrN picks the singular or plural form for n.
const char* Tr(const char* texto);
std::string TrN(const char* singular, const char* plural, unsigned long n);

// Marks a source text kept in a table for xgettext to extract; the reader translates it with
// Tr where it shows it to people, so the table keeps one value for codes and comparisons.
constexpr const char* TrDepois(const char* texto) { return texto; }

// modelo with %1 ... %9 replaced by the values in order, so that a translation may put them
// where its language wants them ("%1 puzzles" / "puzzles: %1").
std::string Preencher(std::string_view modelo, std::initializer_list<std::string> valores);
