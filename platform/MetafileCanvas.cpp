/*
 * TMetafile holds finished EMF bytes, and a TMetafileCanvas attaches to it for the canvas's
 * lifetime, turning drawing calls into records through a TGravadorEmf. When the metafile already
 * holds bytes, the canvas continues them rather than starting over. Before each drawing call it
 * records only the font, pen and brush objects whose state changed, reusing freed handle indices,
 * and it widens a running bounds rectangle. Its destructor finishes the recording with those
 * bounds and the handle count, then moves the bytes back into the TMetafile, which must outlive
 * it. Text is put in visual order and measured with the reference font service, so recorded
 * advances and TextWidth agree.
 */
#include "platform/MetafileCanvas.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <numeric>

#include "platform/CodePage1252.h"
#include "platform/GravadorEmf.h"
#include "platform/LeitorEmf.h"
#include "platform/OrdemVisual.h"
#include "platform/ServicoFontes.h"

using namespace emf;

TMetafile::TMetafile(int32_t AWidth, int32_t AHeight, int32_t APixelsPerInch)
    : fWidth(AWidth), fHeight(AHeight), fPixelsPerInch(APixelsPerInch) {}

TMetafile::~TMetafile() {
  // The surface must not outlive its recording.
  assert(fCanvas == nullptr);
}

bool TMetafile::LoadFromEmf(std::span<const uint8_t> AEmf) {
  // While a surface records, loading is refused, because that surface's destructor would overwrite
  // fEmf.
  if (fCanvas) return false;
  TLeitorEmf leitor(AEmf);
  if (!leitor.Valido()) return false;
  TRegisto r;
  // Every record is walked only to detect damage; none is kept apart from the bytes themselves.
  while (leitor.Proximo(r)) {
  }
  // A truncated or malformed record leaves fEmf as it was.
  if (leitor.Danificado()) return false;
  fEmf.assign(AEmf.begin(), AEmf.end());
  return true;
}

namespace {

bool MesmaFonte(const TCanvasFont& a, const TCanvasFont& b) {
  return a.Name == b.Name && a.Height == b.Height && a.Style == b.Style;
}
bool MesmaCaneta(const TCanvasPen& a, const TCanvasPen& b) {
  return a.Color == b.Color && a.Width == b.Width && a.Style == b.Style;
}
bool MesmoPincel(const TCanvasBrush& a, const TCanvasBrush& b) {
  return a.Color == b.Color && a.Style == b.Style;
}

uint32_t EstiloCaneta(TPenStyle s) {
  switch (s) {
    case TPenStyle::psSolid: return PS_SOLID;
    case TPenStyle::psDash: return PS_DASH;
    case TPenStyle::psDot: return PS_DOT;
    case TPenStyle::psDashDot: return PS_DASHDOT;
    case TPenStyle::psDashDotDot: return PS_DASHDOTDOT;
    case TPenStyle::psClear: return PS_NULL;
  }
  // Reached only by a value outside the listed styles, which then records as solid.
  return PS_SOLID;
}

// Only the colour bytes: a COLORREF's top byte is a flag, never part of the colour.
uint32_t CorRgb(TColor c) { return c & 0xFFFFFF; }

}  // namespace

TMetafileCanvas::TMetafileCanvas(TMetafile& AMetafile, TServicoFontes& AReferenceDC)
    : fMetafile(AMetafile), fReferenceDC(AReferenceDC) {
  assert(AMetafile.fCanvas == nullptr && "a recording takes one surface at a time");
  fWriter = std::make_unique<TGravadorEmf>(AMetafile.Width(), AMetafile.Height(),
                                           AMetafile.PixelsPerInch());
  if (!AMetafile.fEmf.empty()) {
    // Continue the old recording; its objects keep their indices, new ones go above them.
    fHandleCount = fWriter->Continuar(AMetafile.fEmf);
    TLeitorEmf leitor(AMetafile.fEmf);
    // New drawing widens the old recording's bounds instead of replacing them.
    fBounds = leitor.Cabecalho().rclBounds;
    // Emptied so that Emf() is empty while this surface records.
    AMetafile.fEmf.clear();
  }
  // Marks every index below the old handle count as used, so new objects never reuse an index from
  // the continued recording; a fresh recording marks only index 0.
  fHandleUsed.assign(fHandleCount, true);
  AMetafile.fCanvas = this;
}

TMetafileCanvas::~TMetafileCanvas() {
  // The header's handle field is 16 bits, so larger counts are clamped to 0xFFFF.
  fWriter->Terminar(fBounds, uint16_t(std::min<uint32_t>(fHandleCount, 0xFFFF)));
  fMetafile.fEmf = fWriter->Retirar();
  fMetafile.fCanvas = nullptr;
}

LOGFONTW TMetafileCanvas::CurrentLogFont() const {
  LOGFONTW lf;
  lf.lfHeight = Font.Height;
  lf.lfWeight = (Font.Style & fsBold) ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = (Font.Style & fsItalic) ? 1 : 0;
  lf.lfUnderline = (Font.Style & fsUnderline) ? 1 : 0;
  lf.lfStrikeOut = (Font.Style & fsStrikeOut) ? 1 : 0;
  lf.lfCharSet = DEFAULT_CHARSET;
  std::u16string nome = Utf8ParaUtf16(Font.Name);
  // The face field holds 31 units and its terminating NUL; never split a surrogate pair.
  size_t n = std::min<size_t>(nome.size(), LF_FACESIZE - 1);
  // For a 40-unit name n is 31; if unit 30 is a high surrogate, n drops to 30 so the pair is not
  // split.
  if (n > 0 && n < nome.size() && nome[n - 1] >= 0xD800 && nome[n - 1] <= 0xDBFF) --n;
  std::copy_n(nome.begin(), n, lf.lfFaceName);
  return lf;
}

uint32_t TMetafileCanvas::NewHandle() {
  // The lowest free index, as GDI hands them out.
  for (uint32_t i = 1; i < fHandleUsed.size(); ++i)
    if (!fHandleUsed[i]) {
      fHandleUsed[i] = true;
      return i;
    }
  fHandleUsed.push_back(true);
  uint32_t i = uint32_t(fHandleUsed.size() - 1);
  fHandleCount = std::max(fHandleCount, i + 1);
  return i;
}

// Selects the new object, then deletes the one it replaces so that its index is free again.
void TMetafileCanvas::ReplaceObject(uint32_t& AIndex, uint32_t ANewIndex) {
  // The new object is selected before the old one is deleted, so the deleted object is never the
  // selected one; index 0 means nothing was selected yet.
  fWriter->Valor(EMR_SELECTOBJECT, ANewIndex);
  if (AIndex != 0) {
    fWriter->Valor(EMR_DELETEOBJECT, AIndex);
    fHandleUsed[AIndex] = false;
  }
  AIndex = ANewIndex;
}

void TMetafileCanvas::NeedFont() {
  bool mudou = !fFontSel || !MesmaFonte(*fFontSel, Font);
  if (mudou) {
    EMREXTCREATEFONTINDIRECTW r;
    r.ihFont = NewHandle();
    r.elfw = CurrentLogFont();
    fWriter->Acrescentar(EMR_EXTCREATEFONTINDIRECTW, r);
    ReplaceObject(fFontIndex, r.ihFont);
    fFontSel = Font;
  }
  // MesmaFonte ignores colour, so the text colour is recorded again after every new font, and
  // otherwise only when the colour itself changed.
  if (mudou || !fTextColorSel || *fTextColorSel != CorRgb(Font.Color)) {
    fWriter->Valor(EMR_SETTEXTCOLOR, CorRgb(Font.Color));
    fTextColorSel = CorRgb(Font.Color);
  }
}

void TMetafileCanvas::NeedPen() {
  if (fPenSel && MesmaCaneta(*fPenSel, Pen)) return;
  EMRCREATEPEN r;
  r.ihPen = NewHandle();
  r.lopn.lopnStyle = EstiloCaneta(Pen.Style);
  r.lopn.lopnWidth = {Pen.Width, 0};
  r.lopn.lopnColor = CorRgb(Pen.Color);
  fWriter->Acrescentar(EMR_CREATEPEN, r);
  ReplaceObject(fPenIndex, r.ihPen);
  fPenSel = Pen;
}

void TMetafileCanvas::NeedBrush() {
  if (fBrushSel && MesmoPincel(*fBrushSel, Brush)) return;
  // Any style other than bsSolid records as a null brush.
  const bool solido = Brush.Style == TBrushStyle::bsSolid;
  EMRCREATEBRUSHINDIRECT r;
  r.ihBrush = NewHandle();
  r.lb.lbStyle = solido ? BS_SOLID : BS_NULL;
  r.lb.lbColor = CorRgb(Brush.Color);
  fWriter->Acrescentar(EMR_CREATEBRUSHINDIRECT, r);
  ReplaceObject(fBrushIndex, r.ihBrush);
  // The background mode follows the brush: opaque with the brush colour as background for solid,
  // transparent otherwise.
  if (solido) {
    fWriter->Valor(EMR_SETBKCOLOR, CorRgb(Brush.Color));
    fWriter->Valor(EMR_SETBKMODE, OPAQUE);
  } else {
    fWriter->Valor(EMR_SETBKMODE, TRANSPARENT);
  }
  fBrushSel = Brush;
}

void TMetafileCanvas::IncludeInBounds(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  // An inverted rectangle adds nothing, and an empty fBounds is replaced outright rather than
  // merged.
  if (right < left || bottom < top) return;
  if (fBounds.right < fBounds.left || fBounds.bottom < fBounds.top) {
    fBounds = {left, top, right, bottom};
    return;
  }
  fBounds.left = std::min(fBounds.left, left);
  fBounds.top = std::min(fBounds.top, top);
  fBounds.right = std::max(fBounds.right, right);
  fBounds.bottom = std::max(fBounds.bottom, bottom);
}

void TMetafileCanvas::MoveTo(int32_t x, int32_t y) {
  fWriter->Ponto(EMR_MOVETOEX, x, y);
  fPosX = x;
  fPosY = y;
}

void TMetafileCanvas::LineTo(int32_t x, int32_t y) {
  NeedPen();
  NeedBrush();
  fWriter->Ponto(EMR_LINETO, x, y);
  if (Pen.Style != TPenStyle::psClear) {
    // The bounds widen by half the pen width, rounded down: width 5 widens by 2, width 1 by 0. A
    // clear pen adds no bounds.
    const int32_t meia = std::max(Pen.Width, 1) / 2;
    IncludeInBounds(std::min(fPosX, x) - meia, std::min(fPosY, y) - meia, std::max(fPosX, x) + meia,
                    std::max(fPosY, y) + meia);
  }
  fPosX = x;
  fPosY = y;
}

void TMetafileCanvas::TextOut(int32_t x, int32_t y, const std::string& texto) {
  NeedFont();
  NeedBrush();
  const LOGFONTW lf = CurrentLogFont();
  // Recorded as drawn: right-to-left runs reversed, Arabic joined.
  const std::u16string u = OrdemVisual(Utf8ParaUtf16(texto));
  std::vector<int32_t> avancos = fReferenceDC.Avancos(lf, u);
  // Pads missing advances with zero, or drops extra ones, so TextoW gets exactly one advance per
  // UTF-16 unit.
  avancos.resize(u.size(), 0);
  const int32_t largura = std::accumulate(avancos.begin(), avancos.end(), int32_t(0));
  const int32_t altura = fReferenceDC.AlturaCelula(lf);
  // Text box from the reference point, right and bottom inclusive.
  const RECTL limites{x, y, x + largura - 1, y + altura - 1};
  fWriter->TextoW(limites, x, y, u, avancos);
  IncludeInBounds(limites.left, limites.top, limites.right, limites.bottom);
  // The current position moves to the end of the text, which is also recorded as a move.
  MoveTo(x + largura, y);
}

void TMetafileCanvas::FillRect(const TRect& r) {
  NeedBrush();
  EMRBITBLT b;
  // The rectangle's right and bottom are exclusive, while the record's bounds are inclusive and
  // normalised: Left 20 and Right 10 give 10 to 19.
  b.rclBounds = {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom),
                 std::max(r.Left, r.Right) - 1, std::max(r.Top, r.Bottom) - 1};
  b.xDest = r.Left;
  b.yDest = r.Top;
  b.cxDest = r.Right - r.Left;
  b.cyDest = r.Bottom - r.Top;
  // PATCOPY paints the destination with the selected brush and takes no source bitmap, so the
  // source transform is left zeroed.
  b.dwRop = PATCOPY;
  b.xformSrc = XFORM{};
  fWriter->Acrescentar(EMR_BITBLT, b);
  // A non-solid brush records as a null brush and paints nothing visible, so it adds no bounds.
  if (Brush.Style == TBrushStyle::bsSolid)
    IncludeInBounds(b.rclBounds.left, b.rclBounds.top, b.rclBounds.right, b.rclBounds.bottom);
}

int32_t TMetafileCanvas::TextWidth(const std::string& texto) {
  // The same sum as the advances that TextOut records: joined Arabic forms have widths of their
  // own.
  const std::vector<int32_t> avancos =
      fReferenceDC.Avancos(CurrentLogFont(), OrdemVisual(Utf8ParaUtf16(texto)));
  return std::accumulate(avancos.begin(), avancos.end(), int32_t(0));
}

// The height is the font's cell height, whatever the text is.
int32_t TMetafileCanvas::TextHeight(const std::string&) {
  return fReferenceDC.AlturaCelula(CurrentLogFont());
}
