// A TrueType file as the font service would hand it over: the companion font's character map
// read from its tables, the table stripping of an embedded program, and the subset of the
// characters a booklet shows, stripped as the embedding does.
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "fuzz/Exigir.h"
#include "pdf/gdi/PdfTabelasFonte.h"
#include "pdf/gdi/PdfTtf.h"
#include "platform/SubconjuntoFonte.h"

namespace {

uint32_t Be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

// A table by its tag, as the font service reads it: the first directory entry with that tag,
// when its bytes lie inside the file.
std::vector<uint8_t> Tabela(std::span<const uint8_t> AFonte, const char (&ATag)[5]) {
  if (AFonte.size() < 12) return {};
  const size_t n = (size_t(AFonte[4]) << 8) | AFonte[5];
  for (size_t i = 0; i < n && 12 + 16 * (i + 1) <= AFonte.size(); ++i) {
    const uint8_t* entrada = AFonte.data() + 12 + 16 * i;
    if (std::memcmp(entrada, ATag, 4) != 0) continue;
    const uint32_t desvio = Be32(entrada + 8), tamanho = Be32(entrada + 12);
    if (desvio > AFonte.size() || tamanho > AFonte.size() - desvio) return {};
    return {AFonte.begin() + desvio, AFonte.begin() + desvio + tamanho};
  }
  return {};
}

// The stripped program holds at most the ten kept tables, each once, padded to 4 bytes, after
// a new directory: never more than that beyond what it was cut from.
void ExigirCorteLimitado(const std::vector<uint8_t>& ACortada, size_t AOriginal) {
  Exigir(ACortada.size() <= AOriginal + 12 + 10 * (16 + 3), "o corte cresce além das tabelas");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  const std::span<const uint8_t> fonte(AData, ASize);

  const TPdfTtf ttf(Tabela(fonte, "cmap"), Tabela(fonte, "head"), Tabela(fonte, "hhea"),
                    Tabela(fonte, "hmtx"));
  for (const bool fixa : {false, true}) {
    const TPdfTtfMapa mapa = LerMapaCaracteres(ttf, fixa);
    // A format 4 map describes 16-bit codes: at most one entry per code.
    Exigir(mapa.Codes.size() <= 0x10000, "o mapa tem mais entradas do que códigos");
    Exigir(mapa.Glyphs.size() == mapa.Codes.size() && mapa.Widths.size() == mapa.Codes.size(),
           "as listas do mapa têm tamanhos diferentes");
  }

  ExigirCorteLimitado(StripFontTables(AData, ASize), ASize);

  static const std::u16string manter = u" 0123456789ABCDEFG.PSUadkloruzçéã€…✓";
  const auto subconjunto =
      SubconjuntoFonte(AData, ASize, 0, std::vector<char16_t>(manter.begin(), manter.end()));
  if (subconjunto) ExigirCorteLimitado(StripFontTables(*subconjunto), subconjunto->size());
  return 0;
}
