#include "booklet/LivroPdf.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>

#include "booklet/Paginas.h"
#include "pdf/core/PdfMarcadores.h"
#include "pdf/gdi/PdfDocumentGdi.h"
#include "platform/GravacaoSegura.h"
#include "platform/Idioma.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/ContagemLote.h"
#include "puzzles/PaginasLote.h"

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
    throw std::runtime_error(
        Preencher(Tr("SOURCE_DATE_EPOCH inválido: \"%1\" (esperados segundos desde 1970, só "
                     "algarismos)"),
                  {texto}));
  constexpr long long kDiasAte1970 = 25569;  // TDateTime 0 is 1899-12-30
  return double(segundos / 86400 + kDiasAte1970) + double(segundos % 86400) / 86400.0;
}

// What a file list or a library shows: the title as typed, else what the booklet holds.
void DescreverDocumento(TPdfDocumentGdi& documento, const TSudokuModelo& modelo, size_t quantidade,
                        const std::string& titulo, const std::string& textoNivel) {
  std::string conteudo = NomeTipo(modelo.Tipo());
  const std::string nivel = NivelNoLivro(textoNivel);
  if (!nivel.empty()) conteudo += " / " + nivel;
  // Spaces around the title are no part of it, as on the cover.
  const size_t inicio = titulo.find_first_not_of(" \t");
  const std::string aparado =
      inicio == std::string::npos
          ? std::string()
          : titulo.substr(inicio, titulo.find_last_not_of(" \t") - inicio + 1);
  documento.Info()->SetTitleUtf8(aparado.empty() ? "Sudoku " + conteudo : aparado);
  // The booklet has always named its author; the program that made it goes in Creator.
  documento.Info()->SetAuthorUtf8("Cosme Taborda");
  documento.Info()->SetSubjectUtf8("Sudoku " + conteudo + ", " +
                                   ContagemPuzzles(static_cast<int32_t>(quantidade)));
  documento.Info()->SetCreatorUtf8("Sudoku " SUDOKU_VERSAO);
  // The language the pages are written in, for screen readers and hyphenation.
  documento.Root()->SetLang(IdiomaAtual() == TIdioma::Ingles ? "en" : "pt-PT");
}

std::unique_ptr<TPdfDocumentGdi> CriarDocumento(const std::optional<TDateTime>& data,
                                                TPapel papel) {
  auto documento = std::make_unique<TPdfDocumentGdi>(false, 0, pdfaNone, nullptr);
  if (data) {
    documento->SetRelogio([d = *data] { return d; });
    documento->SetEtiquetasPeloConteudo(true);
  }
  // The layout works in pixels at 300 per inch.
  documento->SetScreenLogPixels(300);
  if (papel == TPapel::A4) {
    documento->SetDefaultPaperSize(psA4);
  } else {
    const TCodigoPapel& codigo = CodigoDoPapel(papel);
    documento->SetDefaultPageSize(uint32_t(codigo.Largura), uint32_t(codigo.Altura));
  }
  documento->SetEmbeddedTtf(true);
  return documento;
}

// The bookmarks on the pages they name; an entry of depth 1 goes under the top one before it.
void Marcar(TPdfDocumentGdi& documento, const std::vector<TMarcador>& marcadores) {
  TPdfMarcadores arvore(documento);
  TPdfDictionary* topo = nullptr;
  const auto& paginas = documento.RawPages();
  for (const TMarcador& m : marcadores) {
    if (m.Pagina < 0 || size_t(m.Pagina) >= paginas.size()) continue;
    TPdfPage* pagina = paginas[size_t(m.Pagina)];
    if (m.Nivel == 0 || topo == nullptr)
      topo = arvore.Adicionar(nullptr, m.Titulo, pagina);
    else
      arvore.Adicionar(topo, m.Titulo, pagina);
  }
}

}  // namespace

void GravarLivroPdf(const std::string& caminho, const TSudokuModelo& modelo,
                    const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                    const std::string& textoNivel, const TFormatoLivro& formato) {
  if (puzzles.empty()) return;
  const std::string erroPorPagina = ErroPorPagina(modelo.Tipo(), formato.Papel, formato.PorPagina);
  if (!erroPorPagina.empty()) throw std::runtime_error(erroPorPagina);
  const std::optional<TDateTime> data = DataReprodutivel();
  // A target that cannot be written is known before the pages are drawn.
  TDestinoGravacao destino;
  std::string erro;
  if (!ResolverDestino(caminho, destino, erro)) throw std::runtime_error(erro);
  // Owned here so that it goes also when composing throws; nothing is on disk until the save.
  std::unique_ptr<TPdfDocumentGdi> documento = CriarDocumento(data, formato.Papel);
  DescreverDocumento(*documento, modelo, puzzles.size(), titulo, textoNivel);
  TDestinoPdf paginas(*documento);
  std::vector<TMarcador> marcadores;
  ComporLivro(paginas, modelo, puzzles, titulo, textoNivel, formato, &marcadores);
  Marcar(*documento, marcadores);
  // The save follows links, refuses devices and pipes, and replaces nothing when it fails.
  if (!documento->SaveToFile(caminho)) throw std::runtime_error(documento->UltimoErroGravacao());
}
