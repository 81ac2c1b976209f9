#include "booklet/LivroPdf.h"

#include <cstdlib>
#include <memory>
#include <optional>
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

// SOURCE_DATE_EPOCH (decimal seconds since 1970, UTC) as the document's date; nothing when
// unset or empty. A value that is not such a number is refused rather than silently replaced by
// the clock: whoever sets it expects the same file on every run.
std::optional<TDateTime> DataReprodutivel() {
  const char* valor = std::getenv("SOURCE_DATE_EPOCH");
  if (!valor || !*valor) return std::nullopt;
  const std::string texto(valor);
  // Up to 9999-12-31 23:59:59, the last instant a PDF date can hold.
  constexpr long long kMaximo = 253402300799LL;
  long long segundos = 0;
  bool valido = texto.size() <= 12;
  for (char c : texto) {
    if (c < '0' || c > '9') valido = false;
    if (valido) segundos = segundos * 10 + (c - '0');
  }
  if (!valido || segundos > kMaximo)
    throw std::runtime_error("SOURCE_DATE_EPOCH inválido: \"" + texto +
                             "\" (esperados segundos desde 1970, só algarismos)");
  constexpr long long kDiasAte1970 = 25569;  // TDateTime 0 is 1899-12-30
  return double(segundos / 86400 + kDiasAte1970) + double(segundos % 86400) / 86400.0;
}

std::unique_ptr<TPdfDocumentGdi> CriarDocumento(const std::optional<TDateTime>& data) {
  auto documento = std::make_unique<TPdfDocumentGdi>(false, 0, pdfaNone, nullptr);
  if (data) {
    documento->SetRelogio([d = *data] { return d; });
    documento->SetEtiquetasPeloConteudo(true);
  }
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
  const std::optional<TDateTime> data = DataReprodutivel();
  // A target that cannot be written is known before the pages are drawn.
  TDestinoGravacao destino;
  std::string erro;
  if (!ResolverDestino(caminho, destino, erro)) throw std::runtime_error(erro);
  // Owned here so that it goes also when composing throws; nothing is on disk until the save.
  std::unique_ptr<TPdfDocumentGdi> documento = CriarDocumento(data);
  TDestinoPdf paginas(*documento);
  ComporLivro(paginas, modelo, puzzles, titulo, textoNivel);
  // The save follows links, refuses devices and pipes, and replaces nothing when it fails.
  if (!documento->SaveToFile(caminho)) throw std::runtime_error(documento->UltimoErroGravacao());
}
