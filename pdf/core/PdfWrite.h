// TPdfWrite: the buffered byte writer through which every PDF token reaches a stream.
// Small tokens are memory copies into a fixed buffer; numbers are formatted without allocating.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TStream;
class TPdfDocument;
class TPdfFont;
class TPdfCanvas;

// Which font a pending hexadecimal glyph string belongs to.
enum TPdfAddGlyphFont { fNone, fMain, fFallBack };

using TPdfColor = int32_t;  // Windows colour: red in the low byte; negative = system colour

class TPdfWrite {
 public:
  // ADestination may be null (no code page conversion beyond Windows-1252 then).
  TPdfWrite(TPdfDocument* ADestination, TStream* ADestStream);
  ~TPdfWrite();
  TPdfWrite(const TPdfWrite&) = delete;
  TPdfWrite& operator=(const TPdfWrite&) = delete;

  TPdfWrite& Add(char c);
  TPdfWrite& Add(int32_t Value);
  TPdfWrite& AddWithSpace(int32_t Value);
  TPdfWrite& Add(double Value);                   // short two-decimal form
  TPdfWrite& AddWithSpace(double Value);          // "0 " below 0.01, else short form and a space
  TPdfWrite& Add(int32_t Value, int DigitCount);  // leading zeros, then a space
  TPdfWrite& Add(const char* Text, size_t Len);
  TPdfWrite& Add(std::string_view Text);
  TPdfWrite& Add(const char* Text) { return Add(std::string_view(Text)); }
  TPdfWrite& AddHex4(uint16_t aWordValue);
  TPdfWrite& AddUnicodeHex(const char16_t* PW, int WideCharCount);
  TPdfWrite& AddEscape(const char* Text, size_t TextLen);
  TPdfWrite& AddEscapeContent(std::string_view Text);
  TPdfWrite& AddEscapeName(std::string_view Text);
  TPdfWrite& AddColorStr(TPdfColor Color);

  // Text showing with TrueType fonts (the canvas's text runs).
  TPdfWrite& AddUnicodeHexText(const char16_t* PW, int PWLen, bool NextLine, TPdfCanvas* Canvas);
  TPdfWrite& AddGlyphs(const uint16_t* Glyphs, int GlyphsCount, TPdfCanvas* Canvas,
                       const uint16_t* AVisAttrsPtr = nullptr);

  TPdfWrite& Save();          // flushes the buffer to the destination stream
  int32_t Position() const;   // bytes flushed plus bytes buffered
  std::string ToPdfString();  // everything written, as one byte string

  TPdfDocument* Doc() const { return fDoc; }
  TStream* DestStream() const { return fDestStream; }
  TPdfAddGlyphFont fAddGlyphFont = fNone;

  // Number forms into a caller's buffer (at least 32 bytes); return the length written.
  static size_t FormatoCurto(double Value, char* Dest);  // short two-decimal form

 private:
  static constexpr size_t TamanhoBuffer = 520;
  static constexpr size_t Utilizavel = 511;

  void Garantir(size_t ANecessario) {
    if (B + ANecessario > Utilizavel) Save();
  }

  char fTmp[TamanhoBuffer];
  size_t B = 0;  // bytes held in fTmp
  TStream* fDestStream;
  int32_t fDestStreamPosition;
  TPdfDocument* fDoc;
};
