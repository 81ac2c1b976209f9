#include "LivroPdf.h"

#include <filesystem>
#include <memory>
#include <stdexcept>

#include "Paginas.h"
#include "PdfDocumentGdi.h"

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

// The save renames a new file over the target. Through a symbolic link that would replace the
// link itself, so the file it names is the target; and a device or a pipe would be swapped for
// a plain file (as root, even /dev/full), so anything but a regular file is refused.
std::string DestinoDaGravacao(const std::string& caminho) {
  namespace fs = std::filesystem;
  std::error_code erro;
  std::string destino = caminho;
  if (fs::is_symlink(fs::symlink_status(caminho, erro))) {
    const fs::path alvo = fs::canonical(caminho, erro);
    if (!erro) destino = alvo.string();
  }
  const fs::file_status estado = fs::status(destino, erro);
  if (fs::exists(estado) && !fs::is_regular_file(estado) && !fs::is_directory(estado)) {
    throw std::runtime_error("o ficheiro não foi gravado: " + caminho +
                             " não é um ficheiro normal");
  }
  return destino;
}

}  // namespace

void GravarLivroPdf(const std::string& caminho, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel) {
  if (puzzles.empty()) return;
  const std::string destino = DestinoDaGravacao(caminho);
  // Owned here so that it goes also when composing throws; nothing is on disk until the save.
  std::unique_ptr<TPdfDocumentGdi> documento = CriarDocumento();
  TDestinoPdf paginas(*documento);
  ComporLivro(paginas, modelo, puzzles, titulo, textoNivel);
  if (!documento->SaveToFile(destino)) {
    throw std::runtime_error("o ficheiro não foi gravado: " + documento->UltimoErroGravacao());
  }
}
