// The drawing-surface document: every page is drawn on a recording surface (VclCanvas), its
// recording is kept compressed when the page is finished, and the save replays and translates
// one page at a time into the page's content stream.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "pdf/core/PdfCanvas.h"
#include "pdf/core/PdfDocument.h"
#include "pdf/gdi/PdfEnum.h"
#include "platform/MetafileCanvas.h"

class TPdfPageGdi : public TPdfPage {
 public:
  explicit TPdfPageGdi(TPdfDocument* ADoc);
  ~TPdfPageGdi() override;

  // Opens the recording and a surface on it; the surface measures text with the document's
  // reference context.
  void CreateVclCanvas();
  // A new recording of the page raster's size, starting as a copy of the compressed one when
  // there is one. A recording that is already open is a broken invariant.
  void CreateVclMetafile();
  // Ends the drawing: closes the surface, compresses the recording and frees it. Nothing for a
  // page without an open surface.
  void CompressVclPage();
  // Ends the recording (frees the surface) and keeps it open for translation.
  void CloseVclCanvas();
  // Frees the surface and the recording.
  void FreeVclMetafile();

  TMetafileCanvas* VclCurrentCanvas() const { return fVclCurrentCanvas.get(); }
  TMetafile* VclCurrentMetaFile() const { return fVclCurrentMetaFile.get(); }
  const std::vector<uint8_t>& VclMetaFileCompressed() const { return fVclMetaFileCompressed; }
  TPdfTamanhoInteiro VclCanvasSize() const { return fVclCanvasSize; }
  // Width and height of the page raster at the document's pixels per inch.
  TPdfTamanhoInteiro RasterSize() const;

 private:
  std::vector<uint8_t> fVclMetaFileCompressed;
  TPdfTamanhoInteiro fVclCanvasSize{0, 0};
  std::unique_ptr<TMetafile> fVclCurrentMetaFile;
  std::unique_ptr<TMetafileCanvas> fVclCurrentCanvas;  // destroyed before the recording
};

class TPdfDocumentGdi : public TPdfDocument {
 public:
  TPdfDocumentGdi(bool AUseOutlines = false, int ACodePage = 0, TPdfALevel APdfA = pdfaNone,
                  void* AEncryption = nullptr);
  ~TPdfDocumentGdi() override;

  // Finishes the current page's drawing, then adds a page whose content is written at the end
  // of the save, after the translation has filled it.
  TPdfPage* AddPage() override;
  // The current page's drawing surface, made on first use.
  TMetafileCanvas& VclCanvas();

  void SaveToStream(TStream& AStream, TDateTime ForceModDate = 0) override;
  void SaveToStreamDirectPageFlush(bool FlushCurrentPageNow = false) override;

  TPdfCanvasRenderMetaFileTextPositioning UseMetaFileTextPositioning() const {
    return fUseMetaFileTextPositioning;
  }
  void SetUseMetaFileTextPositioning(TPdfCanvasRenderMetaFileTextPositioning AValue) {
    fUseMetaFileTextPositioning = AValue;
  }
  TPdfCanvasRenderMetaFileTextClipping UseMetaFileTextClipping() const {
    return fUseMetaFileTextClipping;
  }
  void SetUseMetaFileTextClipping(TPdfCanvasRenderMetaFileTextClipping AValue) {
    fUseMetaFileTextClipping = AValue;
  }
  float KerningHScaleBottom() const { return fKerningHScaleBottom; }
  void SetKerningHScaleBottom(float AValue) { fKerningHScaleBottom = AValue; }
  float KerningHScaleTop() const { return fKerningHScaleTop; }
  void SetKerningHScaleTop(float AValue) { fKerningHScaleTop = AValue; }

 protected:
  std::unique_ptr<TPdfPage> CriarPagina() override;

 private:
  TPdfPageGdi* CurrentPageGdi() const;
  void TranslatePage(TPdfPageGdi& APage);

  TPdfCanvasRenderMetaFileTextPositioning fUseMetaFileTextPositioning = tpSetTextJustification;
  TPdfCanvasRenderMetaFileTextClipping fUseMetaFileTextClipping = tcClipReference;
  float fKerningHScaleBottom = 99.0f;
  float fKerningHScaleTop = 101.0f;
};
