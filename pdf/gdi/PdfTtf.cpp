#include "pdf/gdi/PdfTtf.h"

#include "platform/ServicoFontes.h"

namespace {

std::vector<uint16_t> Palavras(const std::vector<uint8_t>& ABytes) {
  std::vector<uint16_t> r(ABytes.size() / 2);
  for (size_t i = 0; i < r.size(); ++i) r[i] = uint16_t((ABytes[2 * i] << 8) | ABytes[2 * i + 1]);
  return r;
}

std::vector<uint8_t> Tabela(const TServicoFontes& AContexto, uint32_t ATag) {
  std::vector<uint8_t> dados;
  if (!AContexto.GetFontData(ATag, dados)) dados.clear();
  return dados;
}

}  // namespace

TPdfTtf::TPdfTtf(const TServicoFontes& AContexto)
    : TPdfTtf(Tabela(AContexto, TagTabela("cmap")), Tabela(AContexto, TagTabela("head")),
              Tabela(AContexto, TagTabela("hhea")), Tabela(AContexto, TagTabela("hmtx"))) {}

TPdfTtf::TPdfTtf(const std::vector<uint8_t>& ACmap, const std::vector<uint8_t>& AHead,
                 const std::vector<uint8_t>& AHhea, const std::vector<uint8_t>& AHmtx)
    : fcmap(Palavras(ACmap)),
      fhead(Palavras(AHead)),
      fhhea(Palavras(AHhea)),
      fhmtx(Palavras(AHmtx)) {
  Ler();
}

uint16_t TPdfTtf::UnitsPerEm() const { return fhead.size() > 9 ? fhead[9] : 0; }
uint16_t TPdfTtf::NumberOfHMetrics() const { return fhhea.size() > 17 ? fhhea[17] : 0; }

void TPdfTtf::Ler() {
  if (fcmap.size() < 2) return;
  // Encoding records: a Unicode BMP map (3,1) wins and ends the walk; a symbol map (3,0) is
  // taken while the walk goes on.
  uint32_t desvio = 0;
  const uint32_t numTables = fcmap[1];
  for (uint32_t i = 0; i < numTables && 2 + 4 * size_t(i + 1) <= fcmap.size(); ++i) {
    const uint16_t* registo = &fcmap[2 + 4 * i];
    if (registo[0] != 3) continue;
    if (registo[1] == 0) {
      fIsSymbolFont = true;
      desvio = (uint32_t(registo[2]) << 16) | registo[3];
    } else if (registo[1] == 1) {
      fIsSymbolFont = false;
      desvio = (uint32_t(registo[2]) << 16) | registo[3];
      break;
    }
  }
  if (desvio == 0 || desvio % 2 != 0 || desvio / 2 + 7 > fcmap.size()) return;
  fmt4 = desvio / 2;
  if (fcmap[fmt4] != 4) return;
  segCount = fcmap[fmt4 + 3] / 2;
  endCode = fmt4 + 7;
  startCode = endCode + segCount + 1;  // after the reserved pad
  idDelta = startCode + segCount;
  idRangeOffset = idDelta + segCount;
  glyphIndexArray = idRangeOffset + segCount;
  if (glyphIndexArray > fcmap.size()) return;
  if (fhead.empty() || fhhea.empty() || fhmtx.empty()) return;
  fValido = true;
}

TPdfTtfMapa LerMapaCaracteres(const TPdfTtf& ATtf, bool AFixedWidth) {
  TPdfTtfMapa mapa;
  mapa.IsSymbolFont = ATtf.fIsSymbolFont;
  if (!ATtf.Valido()) return mapa;
  const auto& w = ATtf.fcmap;

  // A damaged map may repeat codes in overlapping segments (2000 segments of all 65,536 codes fit
  // in 16 KB). Each code is taken once, from the first segment that has it, which is what the
  // caller keeps of a repeated code anyway; so the map never exceeds the 16-bit code space, a
  // run of codes already taken is skipped a 64-bit word at a time, and the walk ends once every
  // code is taken.
  std::vector<uint64_t> vistos(0x10000 / 64, 0);
  for (uint32_t i = 0; i < ATtf.segCount && mapa.Codes.size() < 0x10000; ++i) {
    const uint32_t inicio = w[ATtf.startCode + i], fim = w[ATtf.endCode + i];
    const uint16_t delta = w[ATtf.idDelta + i];
    const uint16_t rangeOffset = w[ATtf.idRangeOffset + i];
    for (uint32_t c = inicio; c <= fim; ++c) {
      uint64_t& palavraVistos = vistos[c / 64];
      if (c % 64 == 0 && palavraVistos == ~uint64_t(0)) {
        c += 63;
        continue;
      }
      const uint64_t bit = uint64_t(1) << (c % 64);
      if (palavraVistos & bit) continue;
      palavraVistos |= bit;
      uint16_t glifo;
      if (rangeOffset == 0) {
        glifo = uint16_t(c + delta);
      } else {
        // idRangeOffset counts bytes from its own slot into glyphIndexArray.
        const size_t k = size_t(ATtf.idRangeOffset) + i + rangeOffset / 2 + (c - inicio);
        glifo = k < w.size() ? w[k] : 0;
        if (glifo != 0) glifo = uint16_t(glifo + delta);
      }
      mapa.Codes.push_back(char16_t(c));
      mapa.Glyphs.push_back(glifo);
    }
  }
  const size_t total = mapa.Codes.size();
  mapa.Widths.assign(total, 0);

  // Divide by the largest power of two not above unitsPerEm: exact for the usual 1024 and 2048.
  // Other ems (1000 is common) are divided exactly; a shift would make them up to twice as wide.
  const uint16_t upem = ATtf.UnitsPerEm();
  int shift = -1;
  for (int b = 14; b >= 4; --b)
    if (upem & (1u << b)) {
      shift = b;
      break;
    }
  if (shift < 0) return mapa;
  const bool potenciaDeDois = upem == (1u << shift);
  auto escalar = [&](uint16_t avanco) {
    const uint32_t v = uint32_t(avanco) * 1000;
    return uint16_t(potenciaDeDois ? v >> shift : v / upem);
  };
  mapa.DefaultWidth = escalar(ATtf.fhmtx[0]);
  const uint32_t numLongos = ATtf.NumberOfHMetrics();
  for (size_t k = 0; k < total; ++k) {
    if (AFixedWidth) {
      mapa.Widths[k] = mapa.DefaultWidth;
    } else if (const uint16_t g = mapa.Glyphs[k]; g != 0) {
      const size_t palavra = 2 * size_t(g);
      mapa.Widths[k] = g < numLongos && palavra < ATtf.fhmtx.size() ? escalar(ATtf.fhmtx[palavra])
                                                                    : mapa.DefaultWidth;
    }
  }
  return mapa;
}

TPdfTtfMapa LerMapaCaracteres(const TServicoFontes& AContexto, bool AFixedWidth) {
  return LerMapaCaracteres(TPdfTtf(AContexto), AFixedWidth);
}
