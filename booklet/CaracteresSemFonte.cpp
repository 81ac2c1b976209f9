#include "booklet/CaracteresSemFonte.h"

#include <cstdio>
#include <set>

#include "platform/CodePage1252.h"
#include "platform/ComposicaoUnicode.h"
#include "platform/Idioma.h"
#include "platform/OrdemVisual.h"
#include "platform/ServicoFontes.h"

std::string CaracteresSemFonte(const std::string& titulo) {
  const std::u32string desenhado = Utf16ParaUtf32(OrdemVisual(Utf8ParaUtf16(ComporNfc(titulo))));
  TServicoFontes fontes;
  const LOGFONTW capa = LogFontDe("Arial", -1000, FW_BOLD);
  std::set<char32_t> vistos;
  std::string lista;
  for (const char32_t c : desenhado) {
    // Windows-1252 characters go out in the font's own encoding, control characters included.
    if (cp1252::Codificavel(c) || !vistos.insert(c).second) continue;
    // The PDF text carries 16-bit glyph codes per UTF-16 unit, so a character beyond U+FFFF
    // prints as boxes whatever the fonts hold.
    if (c <= 0xFFFF && fontes.TemGlifo(capa, c)) continue;
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "U+%04X", unsigned(c));
    if (!lista.empty()) lista += ", ";
    lista += Utf32ParaUtf8(std::u32string(1, c)) + " (" + codigo + ")";
  }
  return lista;
}

std::string AvisoCaracteresSemFonte(const std::string& titulo) {
  const std::string lista = CaracteresSemFonte(titulo);
  if (lista.empty()) return {};
  // Tradutores: %1 the characters, each as "X (U+XXXX)", separated by commas.
  return Preencher(Tr("o título tem caracteres que nenhuma fonte instalada pode mostrar: %1"),
                   {lista});
}
