// The font service of a reference context: what the PDF writer and the drawing surface ask
// about installed fonts. Families and files come from fontconfig, metrics and tables from
// FreeType; the numbers follow what GDI reports on Windows for the same face.
//
// One context per owner (the document creates one and frees it); a context is used by one
// thread. Faces are cached: creating the same LOGFONT again is cheap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/TiposWindows.h"

// A face created from a LOGFONT; owned by the context that created it.
struct TFaceFonte;
using HFONT = TFaceFonte*;

// Four-letter table tag as GetFontData takes it ("head" -> 0x68656164).
constexpr uint32_t TagTabela(const char (&ATag)[5]) {
  return (uint32_t(uint8_t(ATag[0])) << 24) | (uint32_t(uint8_t(ATag[1])) << 16) |
         (uint32_t(uint8_t(ATag[2])) << 8) | uint32_t(uint8_t(ATag[3]));
}

// LOGFONT of a family (UTF-8 name, cut to 31 UTF-16 units) at a height, weight and slant.
LOGFONTW LogFontDe(std::string_view AFamilia, int32_t AAltura, int32_t APeso = FW_NORMAL,
                   bool AItalico = false);
// Face name of a LOGFONT as UTF-8.
std::string NomeDoLogFont(const LOGFONTW& ALogFont);

class TServicoFontes {
 public:
  TServicoFontes();
  ~TServicoFontes();
  TServicoFontes(const TServicoFontes&) = delete;
  TServicoFontes& operator=(const TServicoFontes&) = delete;

  // Installed TrueType families (UTF-8), without "@" names and duplicates, sorted here
  // case-insensitively (ASCII). "Arial", "Times New Roman" and "Courier New" are listed when
  // fontconfig resolves them to an installed metric-compatible face. Read once per process.
  static const std::vector<std::string>& FamiliasTrueType();

  // The family that serves the characters a face lacks, as the Windows text service falls back
  // to a font that has them: "DejaVu Sans" when it is installed, else empty.
  static const std::string& FamiliaReserva();

  // Vertical pixels per inch of the screen the context is compatible with.
  int PixelsPorPolegada() const { return 96; }

  // A face of the LOGFONT's family, weight, italic and height; nullptr when no installed face
  // fits (an unknown family gets fontconfig's best substitute, as GDI gives one).
  HFONT CreateFontIndirect(const LOGFONTW& ALogFont);
  // Selects a face (nullptr deselects) and returns the one selected before.
  HFONT SelectObject(HFONT AFace);
  // Frees a face of this context; a selected face is deselected first. False for nullptr or
  // a face this context does not own.
  bool DeleteObject(HFONT AFace);
  HFONT Selecionada() const { return fSelecionada; }

  // Metrics of the selected face in logical units of its height; false with no face selected.
  bool GetTextMetrics(TEXTMETRICW& AMetricas) const;
  bool GetOutlineTextMetrics(OUTLINETEXTMETRICW& AMetricas) const;
  // ABC widths of the Windows-1252 codes APrimeiro..AUltimo (AResultado holds one per code);
  // widths are rounded advance widths. False with no face selected or a bad range.
  bool GetCharABCWidths(uint32_t APrimeiro, uint32_t AUltimo, ABC* AResultado) const;
  // Raw bytes of the selected face's file: ATag 0 = the whole file (a whole collection for a
  // collection member), TagTabela("ttcf") = the collection header (missing for a plain font),
  // otherwise the table as stored. False when the table is missing or nothing is selected.
  bool GetFontData(uint32_t ATag, std::vector<uint8_t>& ADados) const;

  // Family name that the face was created for (the LOGFONT's face name, e.g. "Arial") and the
  // family of the file that serves it (e.g. "Liberation Sans").
  std::string NomeFamilia(HFONT AFace) const;
  std::string NomeFamiliaFicheiro(HFONT AFace) const;
  // Path of the file serving the face and its index inside a collection (0 for a plain font).
  std::string CaminhoFicheiro(HFONT AFace) const;
  uint32_t IndiceNaColecao(HFONT AFace) const;

  // Text measurement for the drawing surface, at a pixel em size taken from the LOGFONT's
  // height (negative = em pixels; positive = cell height; 0 = 16 pixels). Advances are the
  // rounded advance widths of the face at that size, one per UTF-16 code unit (the second
  // unit of a surrogate pair gets 0); no kerning. A character outside Windows-1252 that the
  // face lacks is measured in the fallback family, in the same weight and slant, where the
  // PDF writer draws it.
  std::vector<int32_t> Avancos(const LOGFONTW& ALogFont, std::u16string_view ATexto);
  int32_t LarguraTexto(const LOGFONTW& ALogFont, std::u16string_view ATexto);
  int32_t LarguraTexto(const LOGFONTW& ALogFont, std::string_view ATextoUtf8);
  // Cell height (ascent + descent) in pixels, as the text metrics give it at that height.
  int32_t AlturaCelula(const LOGFONTW& ALogFont);
  // Whether the LOGFONT's face or, failing it, the fallback family has a glyph for the character.
  bool TemGlifo(const LOGFONTW& ALogFont, char32_t ACaracter);

 private:
  struct TDados;
  std::unique_ptr<TDados> fDados;
  HFONT fSelecionada = nullptr;
};
