// Text conversion between UTF-8, UTF-16 and Windows-1252 (the ANSI code page of the writer).
// Our own table: 0x80-0x9F as Windows maps them; 81, 8D, 8F, 90 and 9D are undefined and are
// never produced when encoding.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace cp1252 {

// Unicode character of a Windows-1252 byte; U+FFFD for the five undefined codes.
char16_t ParaUnicode(uint8_t ACodigo);

// Windows-1252 byte of a Unicode character, or -1 when the code page cannot encode it.
int CodigoDe(char32_t ACaracter);
inline bool Codificavel(char32_t ACaracter) { return CodigoDe(ACaracter) >= 0; }

// True when every character of the text has a Windows-1252 byte.
bool TextoCodificavel(std::u16string_view ATexto);
bool TextoCodificavel(std::string_view ATextoUtf8);

// Windows-1252 from UTF-16/UTF-8; each character the code page lacks (a surrogate pair counts
// as one) becomes ASubstituto.
std::string DeUtf16(std::u16string_view ATexto, char ASubstituto = '?');
std::string DeUtf8(std::string_view ATextoUtf8, char ASubstituto = '?');

// Windows-1252 to UTF-16/UTF-8 (undefined codes become U+FFFD).
std::u16string ParaUtf16(std::string_view ATexto1252);
std::string ParaUtf8(std::string_view ATexto1252);

}  // namespace cp1252

// UTF-8 <-> UTF-16. Malformed input (bad UTF-8 sequences, lone surrogates) becomes U+FFFD.
std::u16string Utf8ParaUtf16(std::string_view ATexto);
std::string Utf16ParaUtf8(std::u16string_view ATexto);
// Code points, for the text services that work on whole characters (same malformed rule).
std::u32string Utf8ParaUtf32(std::string_view ATexto);
std::string Utf32ParaUtf8(std::u32string_view ATexto);
std::u32string Utf16ParaUtf32(std::u16string_view ATexto);
std::u16string Utf32ParaUtf16(std::u32string_view ATexto);
