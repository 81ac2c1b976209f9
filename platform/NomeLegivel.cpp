#include "platform/NomeLegivel.h"

#include <cstdio>

namespace {

bool Continuacao(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at i (0 when there is none).
size_t SequenciaUtf8(const std::string& s, size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = 0;
  // Narrowing the second byte's range rejects overlong forms and surrogates: E0 80 80 fails
  // because 80 is below A0, and ED A0 80 fails because A0 is above 9F.
  unsigned char minimo = 0x80, maximo = 0xBF;  // range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) minimo = 0xA0;  // overlong
    if (c == 0xED) maximo = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) minimo = 0x90;
    // A lead byte of F4 limits the code point to U+10FFFF.
    if (c == 0xF4) maximo = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the string is not well formed, so its lead byte is escaped.
  if (i + n > s.size()) return 0;
  const unsigned char segundo = static_cast<unsigned char>(s[i + 1]);
  if (segundo < minimo || segundo > maximo) return 0;
  for (size_t k = 2; k < n; ++k)
    if (!Continuacao(static_cast<unsigned char>(s[i + k]))) return 0;
  return n;
}

std::string Hex(const char* formato, unsigned valor) {
  char texto[8];
  std::snprintf(texto, sizeof texto, formato, valor);
  return texto;
}

}  // namespace

std::string NomeLegivel(const std::string& ANome) {
  std::string legivel;
  legivel.reserve(ANome.size());
  for (size_t i = 0; i < ANome.size();) {
    const unsigned char c = static_cast<unsigned char>(ANome[i]);
    if (c < 0x80) {
      switch (c) {
        case 0x1B: legivel += "\\e"; break;
        case '\r': legivel += "\\r"; break;
        case '\n': legivel += "\\n"; break;
        case '\t': legivel += "\\t"; break;
        default:
          if (c < 0x20 || c == 0x7F)
            legivel += Hex("\\x%02X", c);
          else
            legivel += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const size_t n = SequenciaUtf8(ANome, i);
    // Only the lead byte is escaped; the bytes after it are examined afresh, so a stray
    // continuation byte also becomes \x and its value.
    if (n == 0) {
      legivel += Hex("\\x%02X", c);
      ++i;
    } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(ANome[i + 1]) <= 0x9F) {
      legivel += Hex("\\u%04X", static_cast<unsigned char>(ANome[i + 1]));  // C1 control
      i += 2;
    } else {
      legivel.append(ANome, i, n);
      i += n;
    }
  }
  return legivel;
}
