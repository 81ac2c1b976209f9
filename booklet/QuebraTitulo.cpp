#include "booklet/QuebraTitulo.h"

#include <string_view>

#include "platform/CodePage1252.h"
#include "platform/ComposicaoUnicode.h"

namespace {

constexpr char32_t espaco = U' ';
constexpr std::u32string_view reticencias = U"\u2026";

class TQuebra {
 public:
  TQuebra(TCanvasVcl& canvas, int32_t largura) : fCanvas(canvas), fLargura(largura) {}

  bool Cabe(std::u32string_view linha) const {
    return fCanvas.TextWidth(Utf32ParaUtf8(linha)) <= fLargura;
  }

  // End of the longest run of whole words at the start of s that fits; 0 when not even the
  // first word does.
  size_t CorteEmEspaco(std::u32string_view s) const {
    size_t melhor = 0;
    for (size_t j = 1; j < s.size(); ++j) {
      if (s[j] != espaco || s[j - 1] == espaco) continue;
      if (!Cabe(s.substr(0, j))) break;
      melhor = j;
    }
    return melhor;
  }

  // End of the longest start of s, cut between two characters that may be parted, that fits
  // with the suffix after it. The first character and its marks are always taken, so that
  // every line holds something even in a span narrower than one letter.
  size_t CorteEntreCaracteres(std::u32string_view s, std::u32string_view sufixo) const {
    size_t melhor = 0;
    for (size_t j = 1; j <= s.size(); ++j) {
      if (j < s.size() && !QuebraEntre(s[j - 1], s[j])) continue;
      if (melhor > 0 && !Cabe(std::u32string(SemEspacosFinais(s.substr(0, j))) += sufixo)) break;
      melhor = j;
    }
    return melhor;
  }

  static std::u32string_view SemEspacosFinais(std::u32string_view s) {
    while (!s.empty() && s.back() == espaco) s.remove_suffix(1);
    return s;
  }

 private:
  TCanvasVcl& fCanvas;
  int32_t fLargura;
};

}  // namespace

std::vector<std::string> QuebrarTitulo(TCanvasVcl& canvas, const std::string& texto,
                                       int32_t largura, int32_t maxLinhas) {
  const TQuebra quebra(canvas, largura);
  const std::u32string todo = Utf8ParaUtf32(texto);
  std::u32string_view resto = todo;
  std::vector<std::string> linhas;
  while (int32_t(linhas.size()) < maxLinhas) {
    while (!resto.empty() && resto.front() == espaco) resto.remove_prefix(1);
    resto = TQuebra::SemEspacosFinais(resto);
    if (resto.empty()) break;
    if (quebra.Cabe(resto)) {
      linhas.push_back(Utf32ParaUtf8(resto));
      break;
    }
    if (int32_t(linhas.size()) + 1 == maxLinhas) {
      const size_t fim = quebra.CorteEntreCaracteres(resto, reticencias);
      linhas.push_back(Utf32ParaUtf8(
          std::u32string(TQuebra::SemEspacosFinais(resto.substr(0, fim))) += reticencias));
      break;
    }
    size_t fim = quebra.CorteEmEspaco(resto);
    if (fim == 0) fim = quebra.CorteEntreCaracteres(resto, {});
    linhas.push_back(Utf32ParaUtf8(TQuebra::SemEspacosFinais(resto.substr(0, fim))));
    resto.remove_prefix(fim);
  }
  return linhas;
}
