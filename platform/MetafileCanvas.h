// The recording drawing surface: a page is drawn on a TMetafileCanvas, which writes every
// operation as enhanced-metafile records into its TMetafile, in the record layout that GDI writes,
// so that the PDF translation reads what it would read on Windows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/CanvasVcl.h"
#include "platform/EmfRegistos.h"
#include "platform/TiposWindows.h"

class TServicoFontes;
namespace emf {
class TGravadorEmf;
}

// One page recording: its raster size and, once finished, its EMF bytes.
class TMetafile {
 public:
  TMetafile(int32_t AWidth, int32_t AHeight, int32_t APixelsPerInch = 300);
  ~TMetafile();
  TMetafile(const TMetafile&) = delete;
  TMetafile& operator=(const TMetafile&) = delete;

  int32_t Width() const { return fWidth; }
  int32_t Height() const { return fHeight; }
  int32_t PixelsPerInch() const { return fPixelsPerInch; }

  // The finished recording, header to end-of-file record; empty when nothing was ever recorded
  // and while a surface is still recording into it.
  std::span<const uint8_t> Emf() const { return fEmf; }
  bool Recording() const { return fCanvas != nullptr; }

  // Makes this recording a copy of finished EMF bytes; a surface opened afterwards continues it.
  // False (and nothing changed) when the bytes are not a metafile or a surface is recording.
  bool LoadFromEmf(std::span<const uint8_t> AEmf);
  std::vector<uint8_t> TakeEmf() { return std::move(fEmf); }

 private:
  friend class TMetafileCanvas;
  int32_t fWidth, fHeight, fPixelsPerInch;
  std::vector<uint8_t> fEmf;
  class TMetafileCanvas* fCanvas = nullptr;
};

// Records on a TMetafile until it is destroyed; the destructor ends the recording (header totals,
// end-of-file record). Text is measured with the reference context's font service, at the
// font's pixel size, in whole pixels.
class TMetafileCanvas : public TCanvasVcl {
 public:
  // A second surface on a metafile that is already recording is a programming error.
  TMetafileCanvas(TMetafile& AMetafile, TServicoFontes& AReferenceDC);
  ~TMetafileCanvas() override;
  TMetafileCanvas(const TMetafileCanvas&) = delete;
  TMetafileCanvas& operator=(const TMetafileCanvas&) = delete;

  void MoveTo(int32_t x, int32_t y) override;
  void LineTo(int32_t x, int32_t y) override;
  void TextOut(int32_t x, int32_t y, const std::string& texto) override;
  void FillRect(const TRect& r) override;
  int32_t TextWidth(const std::string& texto) override;
  int32_t TextHeight(const std::string& texto) override;

  // The LOGFONT that the current Font records as.
  LOGFONTW CurrentLogFont() const;

 private:
  void NeedFont();
  void NeedPen();
  void NeedBrush();
  uint32_t NewHandle();
  void ReplaceObject(uint32_t& AIndex, uint32_t ANewIndex);
  void IncludeInBounds(int32_t left, int32_t top, int32_t right, int32_t bottom);

  TMetafile& fMetafile;
  TServicoFontes& fReferenceDC;
  std::unique_ptr<emf::TGravadorEmf> fWriter;
  std::vector<bool> fHandleUsed;  // index 0 is reserved
  uint32_t fHandleCount = 1;      // largest index ever used + 1
  int32_t fPosX = 0, fPosY = 0;
  emf::RECTL fBounds{0, 0, -1, -1};

  // What the recording has selected: the state it was made from, and its handle index (0: none).
  std::optional<TCanvasFont> fFontSel;
  std::optional<TColor> fTextColorSel;
  std::optional<TCanvasPen> fPenSel;
  std::optional<TCanvasBrush> fBrushSel;
  uint32_t fFontIndex = 0, fPenIndex = 0, fBrushIndex = 0;
};
