// Fast in-memory compression of finished page recordings (LZ4 block format). The data never
// leaves the process; the original size travels in the first four bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace compressao {

// Compressed form of the bytes: a 32-bit little-endian original size, then the LZ4 block.
std::vector<uint8_t> Comprimir(std::span<const uint8_t> dados);

// The original bytes, or nothing when the input is not a block made by Comprimir (truncated,
// damaged, or announcing a size that the block does not decode to).
std::optional<std::vector<uint8_t>> Descomprimir(std::span<const uint8_t> comprimido);

}  // namespace compressao
