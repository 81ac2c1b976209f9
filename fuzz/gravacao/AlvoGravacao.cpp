// A page recording as the document keeps it: read back, translated into a page's content with
// each text positioning and clipping mode, and the document saved, which completes the fonts
// that the texts chose. The font programs are not embedded: subsetting has its own target, and
// would make every input with a text ten times slower. Last, the recording is continued as a
// page drawn again would be, and must read back whole.
#include <cstdint>
#include <span>

#include "fuzz/Exigir.h"
#include "pdf/core/PdfError.h"
#include "pdf/core/Stream.h"
#include "pdf/gdi/PdfDocumentGdi.h"
#include "pdf/gdi/PdfEnum.h"
#include "platform/LeitorEmf.h"
#include "platform/MetafileCanvas.h"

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

  // A page drawn again continues its recording: whatever the old records held, the new
  // recording reads back whole.
  TMetafile continuada(2479, 3508, 300);
  continuada.LoadFromEmf(std::span<const uint8_t>(AData, ASize));
  {
    TMetafileCanvas superficie(continuada, documento.DC());
    superficie.MoveTo(10, 10);
    superficie.LineTo(200, 10);
    superficie.TextOut(10, 20, "Sudoku");
  }
  emf::TLeitorEmf leitor(continuada.Emf());
  emf::TRegisto registo;
  size_t registos = 0;
  while (leitor.Proximo(registo)) ++registos;
  Exigir(leitor.Valido() && !leitor.Danificado() && registos == leitor.Cabecalho().nRecords,
         "a gravação continuada não se lê inteira");
  return 0;
}
