#include "booklet/LivroPdf.h"

#include <memory>
#include <stdexcept>

#include "booklet/Paginas.h"
#include "pdf/gdi/PdfDocumentGdi.h"
#include "platform/GravacaoSegura.h"

namespace {

// The PDF document as a destination of pages: each new page is drawn on its own surface.
class TDestinoPdf : public TDestinoPaginas {
 public:
  explicit TDestinoPdf(TPdfDocumentGdi& documento) : fDocumento(documento) {}
  TCanvasVcl& NovaPagina() override {
    fDocumento.AddPage();
    return fDocumento.VclCanvas();
  }

 private:
  TPdfDocumentGdi& fDocumento;
};

std::unique_ptr<TPdfDocumentGdi> CriarDocumento() {
  auto documento = std::make_unique<TPdfDocumentGdi>(false, 0, pdfaNone, nullptr);
  // The layout works in pixels at 300 per inch.
  documento->SetScreenLogPixels(300);
  documento->SetDefaultPaperSize(psA4);
  documento->SetEmbeddedTtf(true);
  documento->Info()->SetTitleUtf8("SUDOKU");
  documento->Info()->SetAuthorUtf8("Cosme Taborda");
  return documento;
}

}  // namespace

void GravarLivroPdf(const std::string& caminho, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel) {
  if (puzzles.empty()) return;
  // A target that cannot be written is known before the pages are drawn.
  TDestinoGravacao destino;
  std::string erro;
  if (!ResolverDestino(caminho, destino, erro)) throw std::runtime_error(erro);
  // Owned here so that it goes also when composing throws; nothing is on disk until the save.
  std::unique_ptr<TPdfDocumentGdi> documento = CriarDocumento();
  TDestinoPdf paginas(*documento);
  ComporLivro(paginas, modelo, puzzles, titulo, textoNivel);
  // The save follows links, refuses devices and pipes, and replaces nothing when it fails.
  if (!documento->SaveToFile(caminho)) throw std::runtime_error(documento->UltimoErroGravacao());
}
