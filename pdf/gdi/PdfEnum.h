// Translation of a page recording (EMF records) into the page's PDF content, through the
// document's canvas. TPdfEnum keeps its own model of the recording device context and writes
// colours, dash, cap and width only when they differ from what it last wrote.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "pdf/core/PdfCanvas.h"
#include "platform/EmfRegistos.h"
#include "platform/LeitorEmf.h"
#include "platform/TiposWindows.h"

class TMetafile;

// A recorded rectangle in the canvas's integer form.
inline TPdfRectInteiro Retangulo(const emf::RECTL& r) { return {r.left, r.top, r.right, r.bottom}; }

// A logical coordinate computed from recorded values (a sum, a width), truncated and held within
// the 32-bit range: a damaged recording may put its values near the ends of that range.
inline int32_t CoordenadaLimitada(double AValor) {
  return int32_t(std::clamp(std::trunc(AValor), double(INT32_MIN), double(INT32_MAX)));
}

enum TPdfCanvasRenderMetaFileTextClipping {
  tcClipReference,
  tcClipExplicit,
  tcAlwaysClip,
  tcNeverClip
};

// A region in points: left, top (the lower edge in PDF space), width, height.
struct TPdfCaixa {
  float Left = 0, Top = 0, Width = 0, Height = 0;
};

struct TEmfPen {
  bool Null = false;
  uint32_t Color = 0;
  uint32_t Style = 0;
  double Width = 0;  // logical units
};

struct TEmfBrush {
  bool Null = true;
  uint32_t Color = 0;
  uint32_t Style = 0;
};

struct TEmfFontSpec {
  int32_t Angle = 0;  // degrees
  int16_t Ascent = 0, Descent = 0, CellHeight = 0;
};

struct TEmfDCState {
  TPdfPontoInteiro Position;
  bool Moved = false;
  TPdfTamanhoInteiro WinSize, ViewSize;
  TPdfPontoInteiro WinOrg, ViewOrg;
  emf::XFORM WorldTransform;
  TPdfCaixa MetaRgn, ClipRgn;
  bool ClipRgnNull = true;
  uint32_t MapMode = emf::MM_TEXT, PolyFillMode = emf::ALTERNATE,
           StretchBltMode = emf::COLORONCOLOR, ArcDirection = 0;
  TEmfPen Pen;
  TEmfBrush Brush;
  uint32_t TextColor = 0, TextAlign = 0, BkMode = 0, BkColor = 0;
  TEmfFontSpec FontSpec;
  LOGFONTW LogFont;
};

enum TEmfObjectKind { okFree = 0, okPen = 1, okBrush = 2, okFont = 6 };

struct TEmfObject {
  TEmfObjectKind Kind = okFree;
  TEmfPen Pen;      // Color, Style, Width
  TEmfBrush Brush;  // Color, Null, Style
  TEmfFontSpec FontSpec;
  LOGFONTW LogFont;
};

class TPdfEnum {
  friend void TranslateMetafile(TPdfCanvas&, const TMetafile&, double, double, double, double,
                                TPdfCanvasRenderMetaFileTextPositioning, float, float,
                                TPdfCanvasRenderMetaFileTextClipping);

 public:
  explicit TPdfEnum(TPdfCanvas& ACanvas,
                    TPdfCanvasRenderMetaFileTextClipping ATextClipping = tcClipReference);

  // One record; records it does not know are skipped.
  void TranslateEmfRecord(const emf::TRegisto& ARecord);

  // State stack (at most 32 levels); leaving it either way is a broken invariant.
  void SaveDC();
  void RestoreDC();
  TEmfDCState& DC() { return fDC[fnDC]; }
  int Level() const { return fnDC; }
  const std::vector<TEmfObject>& Obj() const { return fObj; }

  void NeedPen();
  void NeedBrushAndPen();
  void FlushPenBrush();
  // Paints the figures just laid down outside a path bracket: closed ones filled and stroked,
  // open ones stroked, or dropped when the pen is null.
  void PaintFigures(bool AClosed);
  void SelectObjectFromIndex(uint32_t iObject);
  void CreateFont(const emf::TRegisto& ARecord);
  void ScaleMatrix(const emf::XFORM* Custom, uint32_t iMode);
  // Fills a rectangle in logical units with the current brush (right and bottom excluded).
  void FillRectangle(const TPdfRectInteiro& Rect, bool ResetNewPath);
  void InitMetaRgn(const TPdfRectInteiro& ClientRect);
  void SetMetaRgn();
  void IntersectClipRect(const TPdfRectInteiro& ClpRect);
  void ExtSelectClipRgn(const emf::TRegisto& ARecord);
  TPdfCaixa GetClipRect() const;
  void ApplyFillColor(int32_t AColor);
  void ApplyStrokeColor(int32_t AColor);

  // Text records (PdfEnumTexto.cpp).
  void TextOut(const emf::TRegisto& ARecord);

  int32_t fStrokeColor = -1;
  int32_t fFillColor = -1;
  int32_t fPenStyle = -1;
  float fPenWidth = -1;
  bool fInLined = false;

 private:
  // The steps of TextOut, in the order they write to the page (PdfEnumTexto.cpp).
  struct TTextoEmf;
  void EscolherFonteTexto(TTextoEmf& x);
  void MedirTexto(const emf::TRegisto& ARecord, TTextoEmf& x);
  void AjustarEspacamento(TTextoEmf& x);
  void AlinharTexto(TTextoEmf& x);
  void RecortarFundoTexto(TTextoEmf& x);
  void PosicionarTexto(TTextoEmf& x);
  void MostrarTexto(TTextoEmf& x);
  void ReporEstadoTexto(const TTextoEmf& x);
  void DrawTextLine(double AOffset, const TPdfPontoInteiro& p, double dx, double dy, double A,
                    double S);
  void EndPendingLine();
  // The record kinds the dispatcher hands on whole (PdfEnum.cpp).
  void Header(const emf::TRegisto& R);
  void SetStateValue(const emf::TRegisto& R);
  void SetWindowViewport(const emf::TRegisto& R);
  void MoveTo(const emf::TRegisto& R);
  void LineTo(const emf::TRegisto& R);
  void CreatePenOrBrush(const emf::TRegisto& R);
  void WorldTransform(const emf::TRegisto& R);
  void SetPixel(const emf::TRegisto& R);
  void SetMiterLimit(const emf::TRegisto& R);
  void BeginPath();
  void PaintPath(uint32_t ATipo);
  void Poly(const emf::TRegisto& ARecord, bool A16, bool AClose, bool ATo, bool ABezier);
  void PolyPoly(const emf::TRegisto& ARecord, bool A16, bool AClose);
  void PolyDraw(const emf::TRegisto& ARecord, bool A16);
  void Shape(const emf::TRegisto& ARecord);
  void GradientFill(const emf::TRegisto& ARecord);
  void PatternBlt(const emf::TRegisto& ARecord);
  void FillRgn(const emf::TRegisto& ARecord);
  void ForgetPenState();
  // Closes the graphics state that a selected clip region opened (at the end of the page).
  void CloseClipRegion();
  TPdfCaixa Caixa(const TPdfRectInteiro& ABox, bool ANormalise) const;

  TPdfCanvas& Canvas;
  TPdfCanvasRenderMetaFileTextClipping fTextClipping;
  std::vector<TEmfObject> fObj;
  int fnDC = 0;
  bool fClipRegionOpen = false;  // a "q" written for a clip region is still open
  std::array<TEmfDCState, 32> fDC;
};

// Translates a finished recording into the content of the canvas's current page, framed by
// "q" and "Q". Raises EPdfInvalidOperation "TranslateMetafile" when the recording is damaged
// (after closing the frame), so that a page is never silently cut short.
void TranslateMetafile(
    TPdfCanvas& ACanvas, const TMetafile& AMetafile, double ScaleX = 1, double ScaleY = 1,
    double XOff = 0, double YOff = 0,
    TPdfCanvasRenderMetaFileTextPositioning ATextPositioning = tpSetTextJustification,
    float AKerningHScaleBottom = 99.0f, float AKerningHScaleTop = 101.0f,
    TPdfCanvasRenderMetaFileTextClipping ATextClipping = tcClipReference);
