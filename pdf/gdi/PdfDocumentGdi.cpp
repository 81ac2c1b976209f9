/*
 * Pages of the drawing-surface document keep their drawing as a recording. TPdfPageGdi holds
 * either one open recording with a surface on it, or that recording compressed once the page is
 * finished. AddPage compresses the current page before the base class adds the next one, and marks
 * the new page's content stream to be written at the end. SaveToStream walks the pages in order:
 * it reopens each compressed recording, makes that page current on the canvas, translates it into
 * the content stream and flushes it. When streaming directly, SaveToStreamDirectPageFlush closes
 * and translates the page still being drawn, and the surface is always freed before its recording.
 */
#include "pdf/gdi/PdfDocumentGdi.h"

#include <cmath>

#include "pdf/core/PdfError.h"
#include "pdf/gdi/MulDiv.h"
#include "pdf/gdi/PdfFontTrueType.h"
#include "platform/Compressao.h"
#include "platform/ServicoFontes.h"

// ---------------------------------------------------------------------------------------------
// TPdfPageGdi

TPdfPageGdi::TPdfPageGdi(TPdfDocument* ADoc) : TPdfPage(ADoc) {}

TPdfPageGdi::~TPdfPageGdi() {
  // The surface ends its recording when freed, so it goes first.
  fVclCurrentCanvas.reset();
  fVclCurrentMetaFile.reset();
}

TPdfTamanhoInteiro TPdfPageGdi::RasterSize() const {
  // Without a document the raster is at 72 per inch, so its size equals the page size. For
  // example, a width of 595 at 96 pixels per inch gives MulDiv(595, 96, 72), which is 793.
  const int ppp = fDoc ? fDoc->ScreenLogPixels() : 72;
  return {MulDiv(PageWidth(), ppp, 72), MulDiv(PageHeight(), ppp, 72)};
}

void TPdfPageGdi::CreateVclMetafile() {
  // A recording must be compressed or freed before another is opened on the same page.
  if (fVclCurrentMetaFile) FalhaAssercao();
  fVclCanvasSize = RasterSize();
  auto recording = std::make_unique<TMetafile>(fVclCanvasSize.cx, fVclCanvasSize.cy,
                                               fDoc ? fDoc->ScreenLogPixels() : 72);
  // An empty compressed buffer means the page was never finished, so the recording starts blank.
  // If decompressing or loading fails, it raises before the member is replaced, so the page is
  // left with no open recording.
  if (!fVclMetaFileCompressed.empty()) {
    auto emf = compressao::Descomprimir(fVclMetaFileCompressed);
    if (!emf || !recording->LoadFromEmf(*emf)) throw EPdfInvalidOperation("CreateVclMetafile");
  }
  fVclCurrentMetaFile = std::move(recording);
}

void TPdfPageGdi::CreateVclCanvas() {
  CreateVclMetafile();
  // fDoc is used here without the null check that RasterSize makes, so the page must belong to a
  // document before its surface is made.
  fVclCurrentCanvas = std::make_unique<TMetafileCanvas>(*fVclCurrentMetaFile, fDoc->DC());
}

void TPdfPageGdi::CompressVclPage() {
  // A page that was never drawn on keeps its state. So does a page reopened for translation, which
  // has a recording but no surface.
  if (!fVclCurrentCanvas) return;
  if (!fVclCurrentMetaFile) FalhaAssercao();
  // The reset must come before Emf() is read, so that the compressed data holds the finished
  // recording.
  fVclCurrentCanvas.reset();  // ends the recording
  fVclMetaFileCompressed = compressao::Comprimir(fVclCurrentMetaFile->Emf());
  fVclCurrentMetaFile.reset();
}

void TPdfPageGdi::CloseVclCanvas() { fVclCurrentCanvas.reset(); }

void TPdfPageGdi::FreeVclMetafile() {
  fVclCurrentCanvas.reset();
  fVclCurrentMetaFile.reset();
}

// ---------------------------------------------------------------------------------------------
// TPdfDocumentGdi

TPdfDocumentGdi::TPdfDocumentGdi(bool AUseOutlines, int ACodePage, TPdfALevel APdfA,
                                 void* AEncryption)
    : TPdfDocument(AUseOutlines, ACodePage, APdfA, AEncryption) {
  InstalarFontesTrueType(*this);
}

TPdfDocumentGdi::~TPdfDocumentGdi() {
  // Surfaces measure with the reference context that the base class frees.
  for (TPdfPage* p : fRawPages)
    if (auto* g = dynamic_cast<TPdfPageGdi*>(p)) g->FreeVclMetafile();
}

std::unique_ptr<TPdfPage> TPdfDocumentGdi::CriarPagina() {
  return std::make_unique<TPdfPageGdi>(this);
}

TPdfPageGdi* TPdfDocumentGdi::CurrentPageGdi() const {
  // PageOrNull may give null, and a dynamic_cast of null is null. So callers get null both when
  // there is no page and when the page is not a drawing-surface page.
  return dynamic_cast<TPdfPageGdi*>(fCanvas->PageOrNull());
}

TPdfPage* TPdfDocumentGdi::AddPage() {
  // Finishing the previous page first means only the page being drawn holds an uncompressed
  // recording.
  if (TPdfPageGdi* atual = CurrentPageGdi()) atual->CompressVclPage();
  TPdfPage* pagina = TPdfDocument::AddPage();
  // The content is filled only by translation during the save, so the stream is held back until
  // the end of the save.
  if (TPdfStream* conteudo = pagina->PdfStreamByName("Contents")) conteudo->SetSaveAtTheEnd(true);
  return pagina;
}

TMetafileCanvas& TPdfDocumentGdi::VclCanvas() {
  // A current page that is not a drawing-surface page raises instead of yielding a surface.
  auto* pagina = dynamic_cast<TPdfPageGdi*>(fCanvas->Page());
  if (!pagina) throw EPdfInvalidOperation("VclCanvas");
  // The surface is made on first use, so a page never drawn on gets no recording and is not
  // translated at save time.
  if (!pagina->VclCurrentCanvas()) pagina->CreateVclCanvas();
  return *pagina->VclCurrentCanvas();
}

void TPdfDocumentGdi::TranslatePage(TPdfPageGdi& APage) {
  try {
    // The recording is replayed with scale 1 and no offset.
    TranslateMetafile(*fCanvas, *APage.VclCurrentMetaFile(), 1, 1, 0, 0,
                      fUseMetaFileTextPositioning, fKerningHScaleBottom, fKerningHScaleTop,
                      fUseMetaFileTextClipping);
  } catch (...) {
    // The recording is freed on both paths. Otherwise a failed translation would leave the page
    // with an open recording, and the next CreateVclMetafile would trip its assertion.
    APage.FreeVclMetafile();
    throw;
  }
  APage.FreeVclMetafile();
}

void TPdfDocumentGdi::SaveToStream(TStream& AStream, TDateTime ForceModDate) {
  SaveToStreamDirectBegin(AStream, ForceModDate);
  for (TPdfPage* p : fRawPages) {
    auto* pagina = dynamic_cast<TPdfPageGdi*>(p);
    if (!pagina) continue;
    // The page whose surface is still open is compressed here, so every drawn page reaches the
    // check below in compressed form.
    pagina->CompressVclPage();
    // An empty buffer means the page was never drawn on, or a direct flush has already translated
    // it. Such a page is only flushed.
    if (!pagina->VclMetaFileCompressed().empty()) {
      pagina->CreateVclMetafile();
      // TranslateMetafile writes into the canvas's current page, so that page must be set first.
      fCanvas->SetPage(pagina);
      TranslatePage(*pagina);
    }
    SaveToStreamDirectPageFlush(false);
  }
  SaveToStreamDirectEnd();
}

void TPdfDocumentGdi::SaveToStreamDirectPageFlush(bool FlushCurrentPageNow) {
  TPdfPageGdi* pagina = CurrentPageGdi();
  // This applies only to the last page added that is still uncompressed and holds a recording,
  // which is a page drawn while streaming directly. Pages coming from SaveToStream have had their
  // recording freed by TranslatePage, so they are not translated twice.
  if (pagina && !fRawPages.empty() && fRawPages.back() == pagina &&
      pagina->VclMetaFileCompressed().empty() && pagina->VclCurrentMetaFile()) {
    // Streaming while drawing: the page being drawn is finished and written now.
    pagina->CloseVclCanvas();
    // Here the content is written now, undoing the deferral that AddPage set.
    if (TPdfStream* conteudo = pagina->PdfStreamByName("Contents"))
      conteudo->SetSaveAtTheEnd(false);
    TranslatePage(*pagina);
  }
  TPdfDocument::SaveToStreamDirectPageFlush(FlushCurrentPageNow);
}
