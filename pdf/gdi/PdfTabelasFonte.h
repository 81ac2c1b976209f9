// Helpers for embedding a TrueType program: cutting a subset down to the tables a PDF viewer
// reads, finding a face inside a collection, and the six-letter subset tag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Keeps head, cvt , fpgm, prep, hhea, maxp, hmtx, cmap, loca and glyf (in the input's directory
// order) with a fresh offset table (searchRange 128, entrySelector 3), 4-byte padding and the
// head checkSumAdjustment recomputed. With fewer than 8 of them, or a directory that points
// outside the data, names a table twice or lets tables overlap, the input is returned unchanged;
// so the result is never longer than the input with a new directory and padding.
std::vector<uint8_t> StripFontTables(const uint8_t* AData, size_t ALength);
inline std::vector<uint8_t> StripFontTables(const std::vector<uint8_t>& AData) {
  return StripFontTables(AData.data(), AData.size());
}

// Index of a known face inside its collection (family name in UTF-8, compared without regard
// to case), when that index is below AFontCount; nothing for a face not listed.
std::optional<uint32_t> CollectionFontIndex(std::string_view AFamilyName, uint32_t AFontCount);

// A fresh random 32-bit number for a subset tag (TPdfName::AppendPrefix).
uint32_t SubsetTagRandom();
// A subset tag number fixed by the subset's bytes (FNV-1a), for files that must come out the
// same on every run.
uint32_t SubsetTagConteudo(const std::vector<uint8_t>& ADados);
