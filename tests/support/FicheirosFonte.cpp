/*
 * Reads and rebuilds sfnt font files byte by byte, separately from the code under test. Be16 and
 * Be32 decode big-endian integers through bounds-checked at(), Diretorio reads the table records,
 * and the other functions build on that directory: BytesTabela copies one table, AvancosFicheiro
 * combines FreeType's cmap lookup with the hmtx table, ComNome swaps in a new name table, and
 * Colecao packs fonts into one collection.
 */
#include "tests/support/FicheirosFonte.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace testes {

std::vector<uint8_t> BytesFicheiro(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  if (!f) throw std::runtime_error("não foi possível ler " + caminho);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// at() throws std::out_of_range when the four bytes run past the end.
uint32_t Be32(const std::vector<uint8_t>& b, size_t p) {
  return (uint32_t(b.at(p)) << 24) | (uint32_t(b.at(p + 1)) << 16) | (uint32_t(b.at(p + 2)) << 8) |
         b.at(p + 3);
}
uint16_t Be16(const std::vector<uint8_t>& b, size_t p) {
  return uint16_t((b.at(p) << 8) | b.at(p + 1));
}

std::vector<std::pair<std::string, TTabelaFicheiro>> Diretorio(const std::vector<uint8_t>& b,
                                                               size_t ADesvio) {
  std::vector<std::pair<std::string, TTabelaFicheiro>> r;
  // The table count sits at offset 4 of the offset table; records start at 12 and take 16 bytes
  // each (tag, checksum, offset, length), so record i = 2 starts at ADesvio + 44.
  const uint16_t n = Be16(b, ADesvio + 4);
  for (size_t i = 0; i < n; ++i) {
    const size_t e = ADesvio + 12 + 16 * i;
    r.push_back({std::string(b.begin() + e, b.begin() + e + 4),
                 {Be32(b, e + 4), Be32(b, e + 8), Be32(b, e + 12)}});
  }
  return r;
}

// Searches only the directory at offset 0 and returns an empty vector when the tag is absent.
std::vector<uint8_t> BytesTabela(const std::vector<uint8_t>& b, const std::string& tag) {
  for (const auto& [t, e] : Diretorio(b))
    if (t == tag) return {b.begin() + e.Desvio, b.begin() + e.Desvio + e.Tamanho};
  return {};
}

// The sum wraps modulo 2^32; for n = 6 it adds one full word, then bytes p + 4 and p + 5 followed
// by two zero bytes.
uint32_t SomaPalavras(const std::vector<uint8_t>& b, size_t p, size_t n) {
  uint32_t soma = 0;
  for (size_t k = 0; k < n; k += 4) {
    uint32_t w = 0;
    for (size_t j = 0; j < 4; ++j) w = (w << 8) | (k + j < n ? b.at(p + k + j) : 0);
    soma += w;
  }
  return soma;
}

std::vector<int> AvancosFicheiro(const std::string& caminho, const std::u32string& caracteres) {
  const auto b = BytesFicheiro(caminho);
  // FreeType reads from b's buffer for as long as the face exists, so b must outlive FT_Done_Face.
  FT_Library lib;
  FT_Init_FreeType(&lib);
  FT_Face face;
  if (FT_New_Memory_Face(lib, b.data(), FT_Long(b.size()), 0, &face) != 0)
    throw std::runtime_error("FreeType não abriu " + caminho);
  // hmtx: the long metrics, then the last advance repeats.
  const auto hhea = BytesTabela(b, "hhea");
  const auto hmtx = BytesTabela(b, "hmtx");
  // numberOfHMetrics is at offset 34 of hhea.
  const uint16_t longos = Be16(hhea, 34);
  std::vector<int> r;
  for (char32_t c : caracteres) {
    const uint32_t g = FT_Get_Char_Index(face, c);
    // Each long record is 4 bytes, advance first; glyphs at or beyond longos take the advance of
    // the last record, index longos - 1.
    r.push_back(Be16(hmtx, 4 * std::min<size_t>(g, longos - 1)));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return r;
}

// Builds a name table with four Windows records (platform 3, encoding 1, language 0x409) for name
// IDs 1, 2, 4 and 6, each string stored as UTF-16BE by widening each byte; with four records the
// string storage starts at 6 + 48 = 54.
std::vector<uint8_t> ComNome(const std::vector<uint8_t>& fonte, const std::string& AFamilia) {
  auto w16 = [](std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(uint8_t(x >> 8));
    v.push_back(uint8_t(x));
  };
  const std::pair<uint16_t, std::string> nomes[] = {
      {1, AFamilia}, {2, "Regular"}, {4, AFamilia}, {6, AFamilia}};
  std::vector<uint8_t> name, textos;
  w16(name, 0);
  w16(name, std::size(nomes));
  w16(name, 6 + 12 * std::size(nomes));
  for (const auto& [id, texto] : nomes) {
    for (uint32_t x :
         {3u, 1u, 0x409u, uint32_t(id), uint32_t(2 * texto.size()), uint32_t(textos.size())})
      w16(name, x);
    for (char c : texto) w16(textos, uint8_t(c));  // ASCII names only
  }
  name.insert(name.end(), textos.begin(), textos.end());

  const auto dir = Diretorio(fonte);
  // The offset table and directory are copied first; each table is then appended on a 4-byte
  // boundary and its record gets the new offset and length.
  std::vector<uint8_t> r(fonte.begin(), fonte.begin() + 12 + 16 * dir.size());
  for (size_t i = 0; i < dir.size(); ++i) {
    while (r.size() % 4) r.push_back(0);
    const auto& [tag, e] = dir[i];
    const size_t registo = 12 + 16 * i;
    const uint32_t desvio = uint32_t(r.size());
    const std::vector<uint8_t> dados =
        tag == "name"
            ? name
            : std::vector<uint8_t>(fonte.begin() + e.Desvio, fonte.begin() + e.Desvio + e.Tamanho);
    for (int k = 0; k < 4; ++k) {
      // Writes big-endian, the offset at record + 8 and the length at record + 12.
      r[registo + 8 + k] = uint8_t(desvio >> (24 - 8 * k));
      r[registo + 12 + k] = uint8_t(uint32_t(dados.size()) >> (24 - 8 * k));
    }
    r.insert(r.end(), dados.begin(), dados.end());
  }
  return r;
}

// The header is the tag ttcf, version 1.0, the font count at byte 8, then one 32-bit offset per
// font; each font's directory and tables follow, with each record's offset rewritten to the
// table's absolute position in the collection.
std::vector<uint8_t> Colecao(const std::vector<std::vector<uint8_t>>& fontes) {
  const size_t n = fontes.size();
  std::vector<uint8_t> r = {'t', 't', 'c', 'f', 0, 1, 0, 0};
  auto poe32 = [](std::vector<uint8_t>& v, size_t p, uint32_t x) {
    for (int k = 0; k < 4; ++k) v[p + k] = uint8_t(x >> (24 - 8 * k));
  };
  r.resize(12 + 4 * n);
  poe32(r, 8, uint32_t(n));
  for (size_t f = 0; f < n; ++f) {
    const auto& fonte = fontes[f];
    const auto dir = Diretorio(fonte);
    const size_t inicio = r.size();
    poe32(r, 12 + 4 * f, uint32_t(inicio));
    r.insert(r.end(), fonte.begin(), fonte.begin() + 12 + 16 * dir.size());
    for (size_t i = 0; i < dir.size(); ++i) {
      while (r.size() % 4) r.push_back(0);
      poe32(r, inicio + 12 + 16 * i + 8, uint32_t(r.size()));
      const auto& e = dir[i].second;
      r.insert(r.end(), fonte.begin() + e.Desvio, fonte.begin() + e.Desvio + e.Tamanho);
    }
    while (r.size() % 4) r.push_back(0);
  }
  return r;
}

}  // namespace testes
