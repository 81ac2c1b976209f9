// SaveToFile: the document goes through a temporary file beside the target, renamed over it only
// when the whole save succeeded, so a failed save never destroys the file it replaces.
#include "pdf/core/PdfDocument.h"
#include "platform/GravacaoSegura.h"

bool TPdfDocument::SaveToFile(const std::string& aFileName) {
  fUltimoErroGravacao.clear();
  const bool gravado = GravarSubstituindo(
      aFileName,
      [this](int AFd) {
        TFileStream fluxo(AFd);
        SaveToStream(fluxo, 0);
      },
      fUltimoErroGravacao);
  if (!gravado) fSaveToStreamWriter.reset();  // a save cut short must not block the next one
  return gravado;
}
