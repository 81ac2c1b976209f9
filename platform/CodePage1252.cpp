/*
 * Converts text between Windows-1252, UTF-8, UTF-16 and UTF-32 by decoding each input into Unicode
 * code points and encoding them again. The private readers (LerUtf8, LerUtf16, LerUtf32) turn
 * malformed input into U+FFFD and advance the index by what they consumed. The writers append one
 * code point at a time. The code-page side uses kAltos for bytes 0x80..0x9F. The plain UTF
 * conversions all go through the Converter template with a matching reader and writer pair.
 */
#include "platform/CodePage1252.h"

#include <array>

namespace {

// Marks the five undefined slots of kAltos and is what the readers return for malformed input;
// CodigoDe never maps it, so such input is never encodable.
constexpr char16_t kIndefinido = 0xFFFD;

// 0x80..0x9F; everything else maps to the same code point (Latin-1).
constexpr std::array<char16_t, 32> kAltos = {
    0x20AC,      kIndefinido, 0x201A, 0x0192, 0x201E, 0x2026,      0x2020, 0x2021,
    0x02C6,      0x2030,      0x0160, 0x2039, 0x0152, kIndefinido, 0x017D, kIndefinido,
    kIndefinido, 0x2018,      0x2019, 0x201C, 0x201D, 0x2022,      0x2013, 0x2014,
    0x02DC,      0x2122,      0x0161, 0x203A, 0x0153, kIndefinido, 0x017E, 0x0178};

// Decodes one code point from UTF-8 at i (advancing i); U+FFFD for a malformed sequence.
char32_t LerUtf8(std::string_view s, size_t& i) {
  const auto b0 = uint8_t(s[i++]);
  if (b0 < 0x80) return b0;
  int extra;
  char32_t cp;
  // C0 and C1 are left out because they could only start overlong two-byte forms, and F5 and above
  // would go past U+10FFFF; a stray continuation byte as lead also lands in the else branch.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    return kIndefinido;
  }
  for (int k = 0; k < extra; ++k) {
    // A missing or wrong continuation byte is not consumed, so the next call starts on it: "\xC3A"
    // gives U+FFFD and then 'A'.
    if (i >= s.size() || (uint8_t(s[i]) & 0xC0) != 0x80) return kIndefinido;
    // For "é" (C3 A9): cp starts at 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    cp = (cp << 6) | (uint8_t(s[i++]) & 0x3F);
  }
  // Overlong forms, surrogates and values beyond Unicode are malformed.
  if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return kIndefinido;
  return cp;
}

// Decodes one code point from UTF-16 at i (advancing i); a lone surrogate gives U+FFFD.
char32_t LerUtf16(std::u16string_view s, size_t& i) {
  const char16_t u = s[i++];
  if (u >= 0xD800 && u <= 0xDBFF) {
    if (i < s.size() && s[i] >= 0xDC00 && s[i] <= 0xDFFF) {
      const char16_t v = s[i++];
      // For D83D DE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      return 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(v) - 0xDC00);
    }
    // Only the high surrogate has been consumed, so the unit after it is read again on the next
    // call.
    return kIndefinido;
  }
  if (u >= 0xDC00 && u <= 0xDFFF) return kIndefinido;
  return u;
}

void EscreverUtf8(std::string& out, char32_t cp) {
  // Assumes cp is at most U+10FFFF, which every reader here guarantees; U+20AC becomes E2 82 AC.
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

void EscreverUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += char16_t(cp);
  } else {
    // For U+1F600: 0xF600 >> 10 = 0x3D gives D83D, and 0xF600 & 0x3FF = 0x200 gives DE00.
    cp -= 0x10000;
    out += char16_t(0xD800 + (cp >> 10));
    out += char16_t(0xDC00 + (cp & 0x3FF));
  }
}

}  // namespace

namespace cp1252 {

char16_t ParaUnicode(uint8_t ACodigo) {
  // 0x80 gives kAltos[0] = U+20AC; bytes outside 0x80..0x9F equal their code point.
  if (ACodigo >= 0x80 && ACodigo <= 0x9F) return kAltos[ACodigo - 0x80];
  return ACodigo;
}

int CodigoDe(char32_t ACaracter) {
  // Code points U+0080..U+009F fall through to the table search and, not being in it, give -1.
  if (ACaracter < 0x80 || (ACaracter >= 0xA0 && ACaracter <= 0xFF)) return int(ACaracter);
  for (size_t k = 0; k < kAltos.size(); ++k)
    if (kAltos[k] != kIndefinido && kAltos[k] == ACaracter) return int(0x80 + k);
  return -1;
}

bool TextoCodificavel(std::u16string_view ATexto) {
  // Malformed input decodes to U+FFFD, which is not encodable, so it makes the whole text
  // non-encodable.
  for (size_t i = 0; i < ATexto.size();)
    if (!Codificavel(LerUtf16(ATexto, i))) return false;
  return true;
}

bool TextoCodificavel(std::string_view ATextoUtf8) {
  for (size_t i = 0; i < ATextoUtf8.size();)
    if (!Codificavel(LerUtf8(ATextoUtf8, i))) return false;
  return true;
}

std::string DeUtf16(std::u16string_view ATexto, char ASubstituto) {
  std::string r;
  r.reserve(ATexto.size());
  for (size_t i = 0; i < ATexto.size();) {
    const int c = CodigoDe(LerUtf16(ATexto, i));
    // Both unencodable characters and malformed sequences receive ASubstituto, one byte per
    // decoded code point.
    r += c >= 0 ? char(c) : ASubstituto;
  }
  return r;
}

std::string DeUtf8(std::string_view ATextoUtf8, char ASubstituto) {
  std::string r;
  r.reserve(ATextoUtf8.size());
  for (size_t i = 0; i < ATextoUtf8.size();) {
    const int c = CodigoDe(LerUtf8(ATextoUtf8, i));
    r += c >= 0 ? char(c) : ASubstituto;
  }
  return r;
}

std::u16string ParaUtf16(std::string_view ATexto1252) {
  std::u16string r;
  r.reserve(ATexto1252.size());
  // One UTF-16 unit per byte, since every Windows-1252 value is in the BMP.
  for (char c : ATexto1252) r += ParaUnicode(uint8_t(c));
  return r;
}

std::string ParaUtf8(std::string_view ATexto1252) {
  std::string r;
  r.reserve(ATexto1252.size());
  for (char c : ATexto1252) EscreverUtf8(r, ParaUnicode(uint8_t(c)));
  return r;
}

}  // namespace cp1252

namespace {

// A value that is no character (a surrogate, or beyond U+10FFFF) becomes U+FFFD.
char32_t LerUtf32(std::u32string_view s, size_t& i) {
  const char32_t c = s[i++];
  return (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF ? kIndefinido : c;
}

void EscreverUtf32(std::u32string& out, char32_t cp) { out += cp; }

// Each code point read from the text is written to the result, one for one.
template <class TSaida, class TEntrada, class TLer, class TEscrever>
TSaida Converter(TEntrada texto, TLer ler, TEscrever escrever) {
  TSaida r;
  r.reserve(texto.size());
  // Each reader consumes at least one unit per call, so the loop always ends at texto.size().
  for (size_t i = 0; i < texto.size();) escrever(r, ler(texto, i));
  return r;
}

}  // namespace

std::u16string Utf8ParaUtf16(std::string_view ATexto) {
  return Converter<std::u16string>(ATexto, LerUtf8, EscreverUtf16);
}

std::string Utf16ParaUtf8(std::u16string_view ATexto) {
  return Converter<std::string>(ATexto, LerUtf16, EscreverUtf8);
}

std::u32string Utf8ParaUtf32(std::string_view ATexto) {
  return Converter<std::u32string>(ATexto, LerUtf8, EscreverUtf32);
}

std::string Utf32ParaUtf8(std::u32string_view ATexto) {
  return Converter<std::string>(ATexto, LerUtf32, EscreverUtf8);
}

std::u32string Utf16ParaUtf32(std::u16string_view ATexto) {
  return Converter<std::u32string>(ATexto, LerUtf16, EscreverUtf32);
}

std::u16string Utf32ParaUtf16(std::u32string_view ATexto) {
  return Converter<std::u16string>(ATexto, LerUtf32, EscreverUtf16);
}
