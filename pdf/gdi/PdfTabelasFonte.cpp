#include "pdf/gdi/PdfTabelasFonte.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>

#include "platform/CodePage1252.h"

namespace {

uint32_t Ler32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}
uint16_t Ler16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
void Escrever32(uint8_t* p, uint32_t v) {
  p[0] = uint8_t(v >> 24);
  p[1] = uint8_t(v >> 16);
  p[2] = uint8_t(v >> 8);
  p[3] = uint8_t(v);
}
void Escrever16(uint8_t* p, uint16_t v) {
  p[0] = uint8_t(v >> 8);
  p[1] = uint8_t(v);
}

// The tables a PDF viewer needs from an embedded TrueType program.
constexpr std::string_view kTabelasMantidas = "headcvt fpgmprephheamaxphmtxcmaplocaglyf";

bool TabelaMantida(const uint8_t* tag) {
  for (size_t k = 0; k < kTabelasMantidas.size(); k += 4)
    if (std::memcmp(kTabelasMantidas.data() + k, tag, 4) == 0) return true;
  return false;
}

struct TEntrada {
  const uint8_t* Registo;  // 16-byte directory entry in the input
  uint32_t Desvio, Tamanho;
};

}  // namespace

std::vector<uint8_t> StripFontTables(const uint8_t* AData, size_t ALength) {
  std::vector<uint8_t> original(AData, AData + ALength);
  if (ALength < 12) return original;

  const uint32_t numTables = Ler16(AData + 4);
  std::vector<TEntrada> mantidas;
  for (uint32_t i = 0; i < numTables && 12 + 16 * size_t(i + 1) <= ALength; ++i) {
    const uint8_t* registo = AData + 12 + 16 * size_t(i);
    if (!TabelaMantida(registo)) continue;
    const uint32_t desvio = Ler32(registo + 8), tamanho = Ler32(registo + 12);
    // A table outside the data would copy foreign bytes: keep the input as it came.
    if (desvio > ALength || tamanho > ALength - desvio) return original;
    mantidas.push_back({registo, desvio, tamanho});
  }
  if (mantidas.size() < 8) return original;
  // A sound directory names each table once and gives tables bytes of their own. One that
  // repeats a tag or lets tables overlap would be copied several times over (4096 entries
  // naming one 64 KB table make 268 MB): keep the input as it came.
  if (mantidas.size() > kTabelasMantidas.size() / 4) return original;
  std::vector<TEntrada> porDesvio = mantidas;
  std::sort(porDesvio.begin(), porDesvio.end(),
            [](const TEntrada& a, const TEntrada& b) { return a.Desvio < b.Desvio; });
  for (size_t i = 0; i < porDesvio.size(); ++i) {
    for (size_t j = i + 1; j < porDesvio.size(); ++j)
      if (std::memcmp(porDesvio[i].Registo, porDesvio[j].Registo, 4) == 0) return original;
    if (i > 0 && porDesvio[i - 1].Desvio + uint64_t(porDesvio[i - 1].Tamanho) > porDesvio[i].Desvio)
      return original;
  }

  const size_t n = mantidas.size();
  size_t tamanhoTotal = 12 + 16 * n;
  for (const auto& t : mantidas) tamanhoTotal += (size_t(t.Tamanho) + 3) & ~size_t(3);
  std::vector<uint8_t> r(tamanhoTotal, 0);

  std::memcpy(r.data(), AData, 4);  // sfnt version
  Escrever16(&r[4], uint16_t(n));
  Escrever16(&r[6], 128);
  Escrever16(&r[8], 3);
  Escrever16(&r[10], uint16_t(n * 16 - 128));

  size_t desvio = 12 + 16 * n;
  size_t desvioHead = 0;
  bool temHead = false;
  uint32_t soma = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto& t = mantidas[i];
    uint8_t* registo = &r[12 + 16 * i];
    std::memcpy(registo, t.Registo, 8);  // tag and checksum
    Escrever32(registo + 8, uint32_t(desvio));
    Escrever32(registo + 12, t.Tamanho);
    std::memcpy(&r[desvio], AData + t.Desvio, t.Tamanho);
    soma += Ler32(t.Registo + 4);
    if (std::memcmp(t.Registo, "head", 4) == 0 && t.Tamanho >= 12) {
      temHead = true;
      desvioHead = desvio;
    }
    desvio += (size_t(t.Tamanho) + 3) & ~size_t(3);
  }
  if (temHead) {
    for (size_t k = 0; k < 12 + 16 * n; k += 4) soma += Ler32(&r[k]);
    Escrever32(&r[desvioHead + 8], 0xB1B0AFBAu - soma);
  }
  return r;
}

namespace {

struct TListaColecao {
  std::array<std::string_view, 8> Latinos;
  std::array<std::string_view, 7> Nativos;
};

// Faces of the collections that ship with Windows, by their index inside the collection.
constexpr std::array<TListaColecao, 4> kColecoes = {{
    {{"batang", "cambria", "gulim", "mingliu", "mingliu-extb", "ms gothic", "ms mincho", "simsun"},
     {"바탕", "굴림", "細明體", "細明體-extb", "ｍｓ ゴシック", "ｍｓ 明朝", "宋体"}},
    {{"batangche", "cambria math", "gulimche", "pmingliu", "pmingliu-extb", "ms pgothic",
      "ms pmincho", "nsimsun"},
     // PMingLiU's native name is 新細明體; 細明體_HKSCS is MingLiU_HKSCS, the third face.
     {"바탕체", "굴림체", "新細明體", "新細明體-extb", "ｍｓ Ｐゴシック", "ｍｓ Ｐ明朝", "新宋体"}},
    {{"gungsuh", "dotum", "mingliu_hkscs", "mingliu_hkscs-extb", "ms ui gothic"},
     {"궁서", "돋움", "細明體_hkscs", "細明體-extb_hkscs"}},
    {{"gungsuhche", "dotumche"}, {"궁서체", "돋움체"}},
}};

// Lower case for the letters that occur in these names: ASCII, Latin-1 and full-width Latin.
std::u16string Minusculas(std::string_view AUtf8) {
  std::u16string s = Utf8ParaUtf16(AUtf8);
  for (auto& c : s) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
      c = char16_t(c + 0x20);
    else if (c >= 0xFF21 && c <= 0xFF3A)
      c = char16_t(c + 0x20);
  }
  return s;
}

}  // namespace

std::optional<uint32_t> CollectionFontIndex(std::string_view AFamilyName, uint32_t AFontCount) {
  const std::u16string nome = Minusculas(AFamilyName);
  auto resultado = [&](uint32_t k) -> std::optional<uint32_t> {
    if (k + 1 <= AFontCount) return k;
    return std::nullopt;
  };
  // Latin names first, in all four lists; native names only when no Latin name matched.
  for (uint32_t k = 0; k < kColecoes.size(); ++k)
    for (auto latino : kColecoes[k].Latinos)
      if (!latino.empty() && nome == Minusculas(latino)) return resultado(k);
  for (uint32_t k = 0; k < kColecoes.size(); ++k)
    for (auto nativo : kColecoes[k].Nativos)
      if (!nativo.empty() && nome == Minusculas(nativo)) return resultado(k);
  return std::nullopt;
}

uint32_t SubsetTagConteudo(const std::vector<uint8_t>& ADados) {
  uint32_t h = 2166136261u;
  for (uint8_t b : ADados) h = (h ^ b) * 16777619u;
  // AppendPrefix reads 24 bits; fold the rest in so that every byte counts.
  return h ^ (h >> 24);
}

uint32_t SubsetTagRandom() {
  static thread_local std::mt19937 gerador{std::random_device{}()};
  return uint32_t(gerador());
}
