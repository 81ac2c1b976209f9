#include "platform/OrdemVisual.h"

#include <fribidi.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "platform/CodePage1252.h"

namespace {

// The explicit embeddings, overrides and isolates, and the three marks: they steer the
// algorithm and have nothing to draw.
bool ControloDeDirecao(char32_t c) {
  return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069);
}

}  // namespace

std::u16string OrdemVisual(std::u16string ALinha) {
  // Every right-to-left letter and direction control lies at U+0590 or above, so most texts
  // need no look at their bidirectional types.
  if (std::all_of(ALinha.begin(), ALinha.end(), [](char16_t c) { return c < 0x0590; }))
    return ALinha;
  const std::u32string logica = Utf16ParaUtf32(ALinha);
  const size_t tamanho = logica.size();
  const auto n = static_cast<FriBidiStrIndex>(tamanho);
  if (tamanho == 0 || size_t(n) != tamanho) return ALinha;
  const FriBidiChar* texto = reinterpret_cast<const FriBidiChar*>(logica.data());
  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));

  std::vector<FriBidiCharType> tipos(tamanho);
  fribidi_get_bidi_types(texto, n, tipos.data());
  const bool mexe = std::any_of(tipos.begin(), tipos.end(), [](FriBidiCharType t) {
    return FRIBIDI_IS_RTL(t) || FRIBIDI_IS_EXPLICIT(t) || FRIBIDI_IS_ISOLATE(t);
  });
  if (!mexe) return ALinha;

  std::vector<FriBidiBracketType> parenteses(tamanho);
  fribidi_get_bracket_types(texto, n, tipos.data(), parenteses.data());
  FriBidiParType direcao = FRIBIDI_PAR_ON;
  std::vector<FriBidiLevel> niveis(tamanho);
  if (fribidi_get_par_embedding_levels_ex(tipos.data(), parenteses.data(), n, &direcao,
                                          niveis.data()) == 0)
    return ALinha;

  std::vector<FriBidiArabicProp> juncao(tamanho);
  fribidi_get_joining_types(texto, n, juncao.data());
  fribidi_join_arabic(tipos.data(), n, niveis.data(), juncao.data());
  std::u32string visual = logica;
  FriBidiChar* formas = reinterpret_cast<FriBidiChar*>(visual.data());
  fribidi_shape(FRIBIDI_FLAGS_DEFAULT | FRIBIDI_FLAGS_ARABIC, niveis.data(), n, juncao.data(),
                formas);

  std::vector<FriBidiStrIndex> origem(tamanho);
  std::iota(origem.begin(), origem.end(), 0);
  if (fribidi_reorder_line(FRIBIDI_FLAGS_DEFAULT, tipos.data(), n, 0, direcao, niveis.data(),
                           formas, origem.data()) == 0)
    return ALinha;

  // A lam-alef ligature leaves a filler where its second letter was; it has nothing to draw.
  std::u32string desenhado;
  desenhado.reserve(visual.size());
  for (size_t i = 0; i < visual.size(); ++i) {
    const char32_t original = logica[size_t(origem[i])];
    if (ControloDeDirecao(original)) continue;
    if (visual[i] == FRIBIDI_CHAR_FILL && original != FRIBIDI_CHAR_FILL) continue;
    desenhado += visual[i];
  }
  return Utf32ParaUtf16(desenhado);
}
