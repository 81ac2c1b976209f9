/*
 * Cuts a font or collection member down to a set of characters with the HarfBuzz subsetter,
 * keeping glyph ids. Each HarfBuzz object is held in a unique_ptr whose deleter calls that type's
 * destroy function, so every early return frees what was made so far. The data flows from a
 * read-only blob over the caller's bytes, to the face at the collection index, to a subset input
 * holding the characters and flags, and then to the subset face, whose bytes are copied out.
 */
#include "platform/SubconjuntoFonte.h"

#include <hb-subset.h>
#include <hb.h>

#include <memory>

namespace {

// The destroy function is a template argument, so one deleter type serves blobs, faces and subset
// inputs alike.
template <auto Libertar>
struct Libertador {
  template <typename T>
  void operator()(T* p) const {
    Libertar(p);
  }
};
using Blob = std::unique_ptr<hb_blob_t, Libertador<hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Libertador<hb_face_destroy>>;
using Entrada = std::unique_ptr<hb_subset_input_t, Libertador<hb_subset_input_destroy>>;

}  // namespace

std::optional<std::vector<uint8_t>> SubconjuntoFonte(const uint8_t* AFonte, size_t ATamanho,
                                                     uint32_t AIndiceColecao,
                                                     const std::vector<char16_t>& AManter) {
  // The upper bound keeps the unsigned(ATamanho) cast below from cutting the size.
  if (AFonte == nullptr || ATamanho < 12 || ATamanho > 0x7FFFFFFF) return std::nullopt;
  // The caller's data outlives the call: HarfBuzz may read it in place.
  Blob origem(hb_blob_create(reinterpret_cast<const char*>(AFonte), unsigned(ATamanho),
                             HB_MEMORY_MODE_READONLY, nullptr, nullptr));
  if (AIndiceColecao >= hb_face_count(origem.get())) return std::nullopt;
  Face face(hb_face_create(origem.get(), AIndiceColecao));
  // A face HarfBuzz cannot parse comes back empty rather than null; a glyph count of 0 rejects it
  // here.
  if (hb_face_get_glyph_count(face.get()) == 0) return std::nullopt;

  Entrada entrada(hb_subset_input_create_or_fail());
  if (!entrada) return std::nullopt;
  hb_set_t* unicodes = hb_subset_input_unicode_set(entrada.get());
  // Each code unit goes in as a code point; the set folds repeats, so order and duplicates in
  // AManter do not matter.
  for (char16_t u : AManter) hb_set_add(unicodes, u);
  // Kept ids keep the glyph numbers written in content streams valid; without the notdef flag
  // glyph 0 would lose its outline.
  hb_subset_input_set_flags(entrada.get(),
                            HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_NOTDEF_OUTLINE);

  Face subconjunto(hb_subset_or_fail(face.get(), entrada.get()));
  if (!subconjunto) return std::nullopt;
  Blob resultado(hb_face_reference_blob(subconjunto.get()));
  unsigned tamanho = 0;
  const char* dados = hb_blob_get_data(resultado.get(), &tamanho);
  if (dados == nullptr || tamanho == 0) return std::nullopt;
  // The bytes are copied before the blobs and faces are destroyed at return, since those own the
  // memory dados points into.
  return std::vector<uint8_t>(dados, dados + tamanho);
}
