// What the document and the canvas know of a PDF font. The TrueType fonts themselves live in
// pdf/gdi and are made through the factory that the document is given (TPdfDocument::
// SetCriarFonteTrueType); pdf/core never depends on them.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "pdf/core/PdfObjects.h"
#include "platform/TiposWindows.h"

class TPdfDocument;

// Set of pfsBold, pfsItalic, pfsUnderline, pfsStrikeOut.
using TPdfFontStyles = uint8_t;
enum TPdfFontStyle : uint8_t { pfsBold = 1, pfsItalic = 2, pfsUnderline = 4, pfsStrikeOut = 8 };

// Holds one dictionary; setting it marks the dictionary as written at the end of the file.
class TPdfDictionaryWrapper {
 public:
  virtual ~TPdfDictionaryWrapper() = default;
  TPdfDictionary* Data() const { return fData; }
  void SetData(TPdfDictionary* AData);

 protected:
  TPdfDictionary* fData = nullptr;  // not owned: indirect objects belong to the xref
};

class TPdfFont : public TPdfDictionaryWrapper {
 public:
  // Creates the font dictionary as an indirect object of ADoc (/Type /Font is the caller's).
  TPdfFont(TPdfDocument* ADoc, std::string AName);
  ~TPdfFont() override = default;

  // Width (1/1000 em) of the 8-bit character at 1-based position APos of AText.
  virtual int GetAnsiCharWidth(std::string_view AText, int APos) const;
  void AddUsedWinAnsiChar(uint8_t c) { fWinAnsiUsed.set(c); }
  bool WinAnsiUsed(uint8_t c) const { return fWinAnsiUsed.test(c); }

  // TrueType hooks used by the canvas's text runs; a plain font answers as "not TrueType".
  bool IsTrueType() const { return fTrueTypeFontsIndex != 0; }
  // The family's Windows-1252 font (itself for a WinAnsi font).
  virtual TPdfFont* WinAnsiFontBase() { return this; }
  // The family's Type0 companion, made when ACreate and still missing; null when none.
  virtual TPdfFont* UnicodeFontBase(bool ACreate) {
    (void)ACreate;
    return nullptr;
  }
  virtual bool IsSymbolFont() const { return false; }
  virtual TPdfFontStyles FontStyle() const { return 0; }
  // The LOGFONT the font was made from (TrueType fonts only).
  virtual const LOGFONTW* LogFontBase() const { return nullptr; }
  // Registers a UTF-16 code unit as used and returns its glyph id (0 when the face lacks it).
  virtual uint16_t UsedWideCharGlyph(char16_t c) {
    (void)c;
    return 0;
  }
  // Registers a glyph id shown directly and returns the id to write.
  virtual uint16_t UsedGlyph(uint16_t AGlyph) { return AGlyph; }
  // Width (1/1000 em) of a UTF-16 code unit; 0 when unknown.
  virtual int GetWideCharWidth(char16_t c) {
    (void)c;
    return 0;
  }
  // Called once per save, in registration order, for every TrueType font.
  virtual void CompleteForSaving() {}

  const std::string& Name() const { return fName; }
  const std::string& ShortCut() const { return fShortCut; }
  void SetShortCut(std::string AShortCut) { fShortCut = std::move(AShortCut); }
  bool Unicode() const { return fUnicode; }
  int TrueTypeFontsIndex() const { return fTrueTypeFontsIndex; }

  std::string fName;
  std::string fShortCut;
  int fFirstChar = 0;
  int fLastChar = 0;
  uint32_t fDefaultWidth = 0;
  bool fUnicode = false;
  int fTrueTypeFontsIndex = 0;  // 0: not TrueType; else the family's index + 1
  std::bitset<256> fWinAnsiUsed;

 protected:
  std::unique_ptr<TPdfDictionary> fDataSemDocumento;  // owner of the dictionary without a document
};
