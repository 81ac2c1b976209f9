// TrueType fonts of the PDF writer: the Windows-1252 (WinAnsi) font of a family and style,
// its Type0 companion for characters outside Windows-1252, and their completion at save
// (widths, CID font, ToUnicode, the embedded font program cut down to the characters used).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/core/PdfDocument.h"
#include "pdf/core/PdfFont.h"
#include "platform/ServicoFontes.h"
#include "platform/TiposWindows.h"

// Installs the TrueType fonts in a document: from then on its canvas's SetFont chooses and
// makes them. The drawing-surface document does this itself; a plain document needs it.
void InstalarFontesTrueType(TPdfDocument& ADoc);

class TPdfFontWinAnsi : public TPdfFont {
 public:
  using TPdfFont::TPdfFont;
  // The width of the character at APos (1-based) from the table of codes 32..255.
  int GetAnsiCharWidth(std::string_view AText, int APos) const override;
  // Widths (1/1000 em) of codes 32..255; null until read.
  std::unique_ptr<std::array<uint16_t, 224>> fWinAnsiWidth;
};

// Glyph and width of one UTF-16 code unit; Used() is 0 exactly when both are 0.
struct TUsedWide {
  uint16_t Width = 0;
  uint16_t Glyph = 0;
  uint32_t Used() const { return uint32_t(Width) | (uint32_t(Glyph) << 16); }
};

class TPdfFontTrueType : public TPdfFontWinAnsi {
 public:
  // A WinAnsi font (AWinAnsiFont null) of family AFontIndex from its face AFace (owned from
  // now on), or the Type0 companion of AWinAnsiFont (sharing its face). The document takes it
  // over through RegisterFont.
  TPdfFontTrueType(TPdfDocument* ADoc, int AFontIndex, TPdfFontStyles AStyle,
                   const LOGFONTW& ALogFont, TPdfFontTrueType* AWinAnsiFont, HFONT AFace = nullptr,
                   std::string ABaseName = {});
  ~TPdfFontTrueType() override;

  // Makes (once) and returns the companion of a WinAnsi font.
  TPdfFontTrueType* MakeUnicodeFont();
  // Index of the code unit in fUsedWide, adding it (with its glyph and width) when new.
  int FindOrAddUsedWideChar(char16_t aWideChar);

  // TPdfFont hooks.
  TPdfFont* WinAnsiFontBase() override { return fWinAnsiFont; }
  TPdfFont* UnicodeFontBase(bool ACreate) override;
  bool IsSymbolFont() const override { return fIsSymbolFont; }
  TPdfFontStyles FontStyle() const override { return fStyle; }
  const LOGFONTW* LogFontBase() const override { return &fLogFont; }
  uint16_t UsedWideCharGlyph(char16_t c) override;
  uint16_t UsedGlyph(uint16_t AGlyph) override;
  int GetWideCharWidth(char16_t aWideChar) override;
  void CompleteForSaving() override;

  bool WideCharUsed() const { return !fWinAnsiFont->fUsedWideChar.empty(); }
  TPdfFontStyles Style() const { return fStyle; }
  bool FixedWidth() const { return fFixedWidth; }
  TPdfFontTrueType* UnicodeFont() const { return fUnicodeFont; }
  TPdfFontTrueType* WinAnsiFont() const { return fWinAnsiFont; }
  TPdfDictionary* FontDescriptor() const { return fFontDescriptor; }
  TPdfStream* FontFile2() const { return fFontFile2; }
  HFONT Face() const { return fHGDI; }

  TPdfFontStyles fStyle = 0;
  TPdfDocument* fDoc;
  std::vector<char16_t> fUsedWideChar;  // ascending, distinct
  std::vector<TUsedWide> fUsedWide;     // parallel to fUsedWideChar
  HFONT fHGDI = nullptr;
  bool fFixedWidth = false;
  TPdfDictionary* fFontDescriptor = nullptr;
  TPdfStream* fFontFile2 = nullptr;
  TPdfFontTrueType* fUnicodeFont = nullptr;
  TPdfFontTrueType* fWinAnsiFont = nullptr;
  bool fIsSymbolFont = false;
  LOGFONTW fLogFont{};
  TEXTMETRICW fM{};
  OUTLINETEXTMETRICW fOTM{};

 private:
  void CriarWinAnsi();
  void CriarUnicode();
  void CompletarWinAnsi();
  void CompletarUnicode();
  void Incorporar();
};

// The BaseFont name of family AFontIndex in a style: the family name without spaces and
// controls, a CRC-32C suffix for a non-ASCII name, then ",Bold", ",Italic" or ",BoldItalic".
// AFace (may be null) is read for the PostScript name of a non-ASCII family.
std::string TrueTypeFontBaseName(TPdfDocument& ADoc, int AFontIndex, TPdfFontStyles AStyle,
                                 HFONT AFace);
// CRC-32C (Castagnoli) of the bytes.
uint32_t Crc32c(std::string_view ADados);
// Selects the font's face into the document's reference context.
TServicoFontes& SelectFontIntoDC(TPdfFontTrueType& AFont);
