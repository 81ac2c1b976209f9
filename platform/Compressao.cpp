/*
 * Packs a byte buffer into a 4-byte original size followed by one LZ4 block, and unpacks it with
 * checks that reject headers the block cannot honour. The size is copied as raw memory in the
 * host's byte order.
 */
#include "platform/Compressao.h"

#include <lz4.h>

#include <cstring>
#include <stdexcept>

namespace compressao {

std::vector<uint8_t> Comprimir(std::span<const uint8_t> dados) {
  if (dados.size() > uint32_t(LZ4_MAX_INPUT_SIZE)) throw std::length_error("Comprimir");
  const int n = int(dados.size());
  // Space for the header plus LZ4's worst case, then trimmed to the real output size.
  std::vector<uint8_t> saida(4 + size_t(LZ4_compressBound(n)));
  const uint32_t original = uint32_t(n);
  std::memcpy(saida.data(), &original, 4);
  const int comprimido =
      LZ4_compress_default(reinterpret_cast<const char*>(dados.data()),
                           reinterpret_cast<char*>(saida.data() + 4), n, int(saida.size() - 4));
  // For empty input the result is not checked; Descomprimir accepts a block of zero or one byte
  // for size 0.
  if (n > 0 && comprimido <= 0) throw std::runtime_error("Comprimir");
  saida.resize(4 + size_t(comprimido));
  saida.shrink_to_fit();
  return saida;
}

std::optional<std::vector<uint8_t>> Descomprimir(std::span<const uint8_t> comprimido) {
  if (comprimido.size() < 4) return std::nullopt;
  uint32_t original;
  std::memcpy(&original, comprimido.data(), 4);
  if (original > uint32_t(LZ4_MAX_INPUT_SIZE) || comprimido.size() - 4 > uint32_t(INT32_MAX))
    return std::nullopt;
  // A block can expand at most 255 times; a larger claim cannot be honest.
  if (uint64_t(original) > (uint64_t(comprimido.size()) - 4) * 255 + 16) return std::nullopt;
  // A 10-byte block passes the bound above only if it claims at most 10 * 255 + 16 = 2566 bytes.
  std::vector<uint8_t> saida(original);
  if (original == 0)
    return comprimido.size() == 5 || comprimido.size() == 4 ? std::optional(std::move(saida))
                                                            : std::nullopt;
  const int obtido = LZ4_decompress_safe(reinterpret_cast<const char*>(comprimido.data() + 4),
                                         reinterpret_cast<char*>(saida.data()),
                                         int(comprimido.size() - 4), int(original));
  // A block that decodes to fewer or more bytes than the header announced is rejected.
  if (obtido != int(original)) return std::nullopt;
  return saida;
}

}  // namespace compressao
