// A page recording as the document keeps it: read back, translated into a page's content with
// each text positioning and clipping mode, and the document saved, which completes the fonts
// that the texts chose. The font programs are not embedded: subsetting has its own target, and
// would make every input with a text ten times slower.
#include <cstdint>
#include <span>

#include "MetafileCanvas.h"
#include "PdfDocumentGdi.h"
#include "PdfEnum.h"
#include "PdfError.h"
#include "Stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  TMetafile gravacao(2479, 3508, 300);
  if (!gravacao.LoadFromEmf(std::span<const uint8_t>(AData, ASize))) return 0;

  TPdfDocumentGdi documento;
  documento.SetScreenLogPixels(300);
  documento.SetDefaultPaperSize(psA4);
  struct TModos {
    TPdfCanvasRenderMetaFileTextPositioning Posicao;
    TPdfCanvasRenderMetaFileTextClipping Recorte;
  };
  static const TModos modos[] = {{tpSetTextJustification, tcClipReference},
                                 {tpExactTextCharacterPositining, tcAlwaysClip},
                                 {tpKerningFromAveragePosition, tcClipExplicit}};
  for (const TModos& m : modos) {
    documento.AddPage();
    // A damaged recording is refused with the writer's own error; anything else is a finding.
    try {
      TranslateMetafile(*documento.Canvas(), gravacao, 1, 1, 0, 0, m.Posicao, 99, 101, m.Recorte);
    } catch (const EPdfError&) {
    }
  }
  TMemoryStream saida;
  documento.SaveToStream(saida);
  return 0;
}
