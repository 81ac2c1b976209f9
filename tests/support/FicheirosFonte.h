// Reading real font files directly, apart from the code under test.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace testes {

constexpr const char* kLiberationSans =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
constexpr const char* kLiberationSansBold =
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf";
constexpr const char* kLiberationMono =
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";
constexpr const char* kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::vector<uint8_t> BytesFicheiro(const std::string& caminho);

uint32_t Be32(const std::vector<uint8_t>& b, size_t p);
uint16_t Be16(const std::vector<uint8_t>& b, size_t p);

struct TTabelaFicheiro {
  uint32_t Checksum, Desvio, Tamanho;
};
// Table directory of an sfnt at ADesvio (0 for a plain font), in directory order.
std::vector<std::pair<std::string, TTabelaFicheiro>> Diretorio(const std::vector<uint8_t>& b,
                                                               size_t ADesvio = 0);
std::vector<uint8_t> BytesTabela(const std::vector<uint8_t>& b, const std::string& tag);

// Sum of big-endian 32-bit words of [p, p + n), the last word zero-padded.
uint32_t SomaPalavras(const std::vector<uint8_t>& b, size_t p, size_t n);

// Advance widths in font units of characters, from cmap (FreeType) and hmtx read by hand.
std::vector<int> AvancosFicheiro(const std::string& caminho, const std::u32string& caracteres);

// The font with its name table replaced by one naming the family AFamilia (Regular), so that
// fontconfig tells it from the installed fonts it was made from.
std::vector<uint8_t> ComNome(const std::vector<uint8_t>& fonte, const std::string& AFamilia);

// A collection of the given plain fonts, each member's tables copied after the header.
std::vector<uint8_t> Colecao(const std::vector<std::vector<uint8_t>>& fontes);

}  // namespace testes
