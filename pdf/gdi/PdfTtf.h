// TPdfTtf: a short-lived reader of the tables a Unicode companion font needs (cmap, head,
// hhea, hmtx), each held as 16-bit words in native order, with views on the Microsoft
// Unicode (or symbol) format 4 subtable. Every view is bounds-checked against its table:
// a damaged font yields an empty map, never a read outside the data.
#pragma once

#include <cstdint>
#include <vector>

class TServicoFontes;

class TPdfTtf {
 public:
  // Reads the tables of the face selected in AContexto.
  explicit TPdfTtf(const TServicoFontes& AContexto);
  // Reads the given raw tables (big-endian bytes as stored in the font file); a missing table
  // is an empty vector.
  TPdfTtf(const std::vector<uint8_t>& ACmap, const std::vector<uint8_t>& AHead,
          const std::vector<uint8_t>& AHhea, const std::vector<uint8_t>& AHmtx);

  // Whole tables as 16-bit words in native order (odd trailing byte dropped).
  std::vector<uint16_t> fcmap, fhead, fhhea, fhmtx;

  // Set when the walk of the encoding records met platform 3 encoding 0 last (a symbol map).
  bool fIsSymbolFont = false;
  // True when a format 4 subtable was found and head, hhea and hmtx exist.
  bool Valido() const { return fValido; }

  // Word indices into fcmap of the format 4 subtable and its arrays (valid only if Valido()).
  uint32_t fmt4 = 0;
  uint32_t segCount = 0;
  uint32_t endCode = 0, startCode = 0, idDelta = 0, idRangeOffset = 0, glyphIndexArray = 0;

  // head.unitsPerEm and hhea.numberOfHMetrics (0 when the table is too short).
  uint16_t UnitsPerEm() const;
  uint16_t NumberOfHMetrics() const;

 private:
  void Ler();
  bool fValido = false;
};

// Every code of a face's format 4 map with its glyph and width in 1/1000 em.
struct TPdfTtfMapa {
  bool IsSymbolFont = false;
  // Width of a glyph beyond the long metrics, and of every code of a fixed-pitch face: the
  // first advance of hmtx scaled; 0 when the map could not be read.
  uint16_t DefaultWidth = 0;
  // Parallel arrays in map order (segments ascending, codes ascending within a segment); the
  // final 0xFFFF segment is included like any other. A code that overlapping segments repeat
  // appears once, from its first segment, so there are at most 65,536 entries.
  std::vector<char16_t> Codes;
  std::vector<uint16_t> Glyphs;
  std::vector<uint16_t> Widths;
};

// The companion's character map, read as the WinAnsi font's face reports it. Widths are the
// advance widths × 1000 shifted right by the highest bit (14 down to 4) set in unitsPerEm;
// AFixedWidth gives every code DefaultWidth; otherwise a code without a glyph (glyph 0) has
// width 0.
TPdfTtfMapa LerMapaCaracteres(const TPdfTtf& ATtf, bool AFixedWidth);
TPdfTtfMapa LerMapaCaracteres(const TServicoFontes& AContexto, bool AFixedWidth);
