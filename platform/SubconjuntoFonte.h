// Cuts a TrueType program down to the characters a document shows (HarfBuzz subsetter).
// Glyph ids are kept: the subset's glyph n is the source's glyph n, so ids already written in
// content streams stay valid. Glyph 0 keeps its outline and composite glyphs keep their
// components.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

// AFonte: a whole font file or collection; AIndiceColecao: the face inside a collection (0 for
// a plain font). AManter: UTF-16 code units to keep (the writer's keep list; order free).
// Returns the new font program, or nothing when the data cannot be read or subset.
std::optional<std::vector<uint8_t>> SubconjuntoFonte(const uint8_t* AFonte, size_t ATamanho,
                                                     uint32_t AIndiceColecao,
                                                     const std::vector<char16_t>& AManter);
