/*
 * Tells whether a title fits whole on the cover by running the cover's own layout on a canvas that
 * draws nothing and keeps only the text written. Widths and heights come from a real metafile
 * canvas with the booklet's fonts. The title fits when that text, with its spaces removed, equals
 * the trimmed NFC title with its spaces removed.
 */
#include "app/janela/TituloNaCapa.h"

#include <algorithm>

#include "booklet/Grelha.h"
#include "booklet/Paginas.h"
#include "platform/ComposicaoUnicode.h"
#include "platform/MetafileCanvas.h"
#include "platform/ServicoFontes.h"

namespace {

// Keeps what is written; measures with the real canvas in the same font.
class TCanvasMedida : public TCanvasVcl {
 public:
  explicit TCanvasMedida(TCanvasVcl& medida) : fMedida(medida) {}
  std::string Escrito;
  void MoveTo(int32_t, int32_t) override {}
  void LineTo(int32_t, int32_t) override {}
  void FillRect(const TRect&) override {}
  void TextOut(int32_t, int32_t, const std::string& texto) override { Escrito += texto; }
  int32_t TextWidth(const std::string& texto) override {
    // The current font is copied before each measurement, so the widths are those of the font the
    // layout has just set.
    fMedida.Font = Font;
    return fMedida.TextWidth(texto);
  }
  int32_t TextHeight(const std::string& texto) override {
    fMedida.Font = Font;
    return fMedida.TextHeight(texto);
  }

 private:
  TCanvasVcl& fMedida;
};

std::string SemEspacos(std::string texto) {
  texto.erase(std::remove(texto.begin(), texto.end(), ' '), texto.end());
  return texto;
}

}  // namespace

bool TituloCabeNaCapa(const std::string& titulo, TPapel papel) {
  // As the cover takes it.
  const std::string capa = ComporNfc(Aparar(titulo));
  // An empty title always fits.
  if (capa.empty()) return true;
  TServicoFontes fontes;
  const TFormatoPagina formato = FormatoPagina(papel);
  TMetafile pagina(formato.Largura, formato.Altura);
  TMetafileCanvas medida(pagina, fontes);
  TCanvasMedida canvas(medida);
  TituloCapa(canvas, capa, formato);
  // The lines drop the spaces where they break.
  return SemEspacos(canvas.Escrito) == SemEspacos(capa);
}
