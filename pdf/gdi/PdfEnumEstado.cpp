// The translation's model of the device context: the state stack, the object table, pen and
// brush selection written lazily, fonts, the world and page transforms, and clip regions.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdf/core/PdfError.h"
#include "pdf/gdi/MulDiv.h"
#include "pdf/gdi/PdfEnum.h"
#include "platform/ServicoFontes.h"

using namespace emf;

namespace {

// Composes two affine transforms as row vectors: a point goes through a first, then b. For
// example, a translation by (10, 0) followed by a scale of 2 moves (0, 0) to (20, 0).
XFORM Multiplicar(const XFORM& a, const XFORM& b) {
  XFORM r;
  r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
  r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
  r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
  r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
  r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
  r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
  return r;
}

// An extent times a unit factor, held at the ends of the 32-bit range.
int32_t Vezes(int32_t AExtensao, int64_t AFator) {
  // The product is taken in 64 bits before clamping. For example, an extent of 300000000 times 10
  // gives INT32_MAX instead of wrapping.
  return int32_t(std::clamp(AExtensao * AFator, int64_t(INT32_MIN), int64_t(INT32_MAX)));
}

// A metric for the 16-bit font fields, held at their range.
int16_t Metrica16(int64_t AValor) {
  return int16_t(std::clamp(AValor, int64_t(INT16_MIN), int64_t(INT16_MAX)));
}

TPdfCaixa Intersecao(const TPdfCaixa& a, const TPdfCaixa& b) {
  const float l = std::max(a.Left, b.Left), t = std::max(a.Top, b.Top);
  const float r = std::min(a.Left + a.Width, b.Left + b.Width);
  const float f = std::min(a.Top + a.Height, b.Top + b.Height);
  // Boxes that do not overlap give a zero width or height, never a negative one. For example, left
  // 0 width 10 with left 20 width 5 gives left 20 width 0.
  return {l, t, std::max(0.0f, r - l), std::max(0.0f, f - t)};
}

}  // namespace

void TPdfEnum::SaveDC() {
  // Level 31 is the deepest, and the new level starts as a copy of the current one.
  if (fnDC + 1 >= int(fDC.size())) FalhaAssercao();
  fDC[fnDC + 1] = fDC[fnDC];
  ++fnDC;
}

void TPdfEnum::RestoreDC() {
  if (fnDC <= 0) FalhaAssercao();
  --fnDC;
  // The restored level may have other extents or another world transform, so the page mapping is
  // recomputed from it.
  ScaleMatrix(nullptr, 0);
}

void TPdfEnum::ApplyStrokeColor(int32_t AColor) {
  // Repeated colours are skipped. A cache of -1 means nothing has been written since the last
  // reset.
  if (AColor == fStrokeColor) return;
  Canvas.SetRGBStrokeColor(AColor);
  fStrokeColor = AColor;
}

void TPdfEnum::ApplyFillColor(int32_t AColor) {
  if (AColor == fFillColor) return;
  Canvas.SetRGBFillColor(AColor);
  fFillColor = AColor;
}

// This is called whenever the PDF state may differ from the cache, so the next NeedPen writes
// colour, style and width again. The fill colour cache is not touched here.
void TPdfEnum::ForgetPenState() {
  fStrokeColor = -1;
  fPenWidth = -1;
  fPenStyle = -1;
}

void TPdfEnum::NeedPen() {
  const TEmfPen& pen = DC().Pen;
  if (pen.Null) {
    ForgetPenState();
    return;
  }
  ApplyStrokeColor(int32_t(pen.Color));
  if (int32_t(pen.Style) != fPenStyle) {
    // Dash arrays for line-style values 1 to 4. Any other style value gets the empty array, which
    // draws a solid line.
    static const std::vector<int> tracos[] = {{}, {4, 4}, {1, 1}, {4, 1, 1, 1}, {4, 1, 1, 1, 1, 1}};
    const uint32_t tipo = pen.Style & PS_STYLE_MASK;
    Canvas.SetDash(tipo >= 1 && tipo <= 4 ? tracos[tipo] : tracos[0], 0);
    // A cap outside the three listed here leaves the current cap unchanged.
    switch (pen.Style & PS_ENDCAP_MASK) {
      case PS_ENDCAP_ROUND: Canvas.SetLineCap(lcRound_End); break;
      case PS_ENDCAP_SQUARE: Canvas.SetLineCap(lcProjectingSquareEnd); break;
      case PS_ENDCAP_FLAT: Canvas.SetLineCap(lcButt_End); break;
      default: break;
    }
    fPenStyle = int32_t(pen.Style);
  }
  // A width of 0 draws one device unit wide; compare the width that is written, so that such a
  // pen does not write "w" again for every line.
  const float unidade = Canvas.fWorldFactorX * Canvas.fDevScaleX;
  // For example, with world factor 1 and device scale 0.75, a width of 4 is written as 3 times
  // fFactorX, and a width of 0 as 0.75 times fFactorX.
  const float w = pen.Width == 0 ? unidade : float(pen.Width * unidade);
  if (w != fPenWidth) {
    fPenWidth = w;
    Canvas.SetLineWidth(double(fPenWidth) * Canvas.fFactorX);
  }
}

void TPdfEnum::EndPendingLine() {
  // Strokes a line left open by LineTo before something changes the state it would be drawn with.
  // Does nothing when no line is pending.
  if (!fInLined) return;
  fInLined = false;
  if (!DC().Pen.Null) Canvas.Stroke();
}

void TPdfEnum::NeedBrushAndPen() {
  EndPendingLine();
  NeedPen();
  if (!DC().Brush.Null) ApplyFillColor(int32_t(DC().Brush.Color));
}

void TPdfEnum::FlushPenBrush() {
  const TEmfDCState& s = DC();
  // The four null combinations of pen and brush give, in order: drop the path, fill and stroke,
  // stroke only, fill only.
  if (s.Pen.Null && s.Brush.Null)
    Canvas.NewPath();
  else if (s.Brush.Null)
    Canvas.Stroke();
  else if (s.Pen.Null)
    Canvas.Fill();
  else
    Canvas.FillStroke();
}

void TPdfEnum::PaintFigures(bool AClosed) {
  if (AClosed)
    FlushPenBrush();
  else if (DC().Pen.Null)
    Canvas.NewPath();
  else
    Canvas.Stroke();
}

void TPdfEnum::SelectObjectFromIndex(uint32_t iObject) {
  TEmfDCState& s = DC();
  if (iObject & STOCK_OBJECT) {
    const uint32_t n = iObject & ~STOCK_OBJECT;
    static const uint32_t coresPincel[] = {0xFFFFFF, 0xAAAAAA, 0x808080, 0x666666, 0x000000};
    // Stock brush numbers up to BLACK_BRUSH index the colour table in order.
    if (n <= BLACK_BRUSH) {
      s.Brush.Color = coresPincel[n];
      s.Brush.Null = false;
    } else if (n == NULL_BRUSH) {
      s.Brush.Null = true;
    } else if (n == WHITE_PEN || n == BLACK_PEN) {
      const uint32_t cor = n == WHITE_PEN ? 0xFFFFFF : 0x000000;
      // A pending line is stroked before the pen changes, unless the current pen is already null
      // with that colour.
      if (fInLined && !(s.Pen.Null && s.Pen.Color == cor)) EndPendingLine();
      s.Pen.Color = cor;
      s.Pen.Null = false;
    } else if (n == NULL_PEN) {
      if (fInLined && !(s.Pen.Null && s.Pen.Style == PS_NULL)) EndPendingLine();
      s.Pen.Style = PS_NULL;
      s.Pen.Null = true;
    }
    return;
  }
  // Index 0 or one past the table is ignored, like in the other table lookups.
  if (iObject == 0 || iObject > fObj.size()) return;
  const TEmfObject& o = fObj[iObject - 1];
  switch (o.Kind) {
    case okPen:
      if (fInLined &&
          (o.Pen.Color != s.Pen.Color || o.Pen.Width != s.Pen.Width || o.Pen.Style != s.Pen.Style))
        EndPendingLine();
      // A negative width or a PS_NULL style makes the pen null, but its other fields are still
      // copied.
      s.Pen.Null = o.Pen.Width < 0 || (o.Pen.Style & PS_STYLE_MASK) == PS_NULL;
      s.Pen.Color = o.Pen.Color;
      s.Pen.Width = o.Pen.Width;
      s.Pen.Style = o.Pen.Style;
      break;
    case okBrush: s.Brush = o.Brush; break;
    case okFont:
      s.FontSpec = o.FontSpec;
      s.LogFont = o.LogFont;
      break;
    case okFree: break;
  }
}

void TPdfEnum::CreateFont(const TRegisto& ARecord) {
  EMREXTCREATEFONTINDIRECTW r;
  if (!ARecord.Ler(r)) return;
  if (r.ihFont == 0 || r.ihFont > fObj.size()) return;
  LOGFONTW lf = r.elfw;
  // The face name is forced to end in a terminator before it reaches the font service.
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  TEmfObject o;
  o.Kind = okFont;
  // The face's metrics at the recorded (logical) height.
  TServicoFontes& dc = Canvas.Doc()->DC();
  TEXTMETRICW tm;
  bool temMetricas = false;
  // Metrics come from a temporary font that is selected into the reference context and then freed.
  // If any step fails, the font keeps zero ascent, descent and cell height.
  if (HFONT face = dc.CreateFontIndirect(lf)) {
    HFONT antes = dc.SelectObject(face);
    temMetricas = dc.GetTextMetrics(tm);
    dc.SelectObject(antes);
    dc.DeleteObject(face);
  }
  if (temMetricas) {
    lf.lfPitchAndFamily = tm.tmPitchAndFamily;
    o.FontSpec.Ascent = Metrica16(tm.tmAscent);
    o.FontSpec.Descent = Metrica16(tm.tmDescent);
    // The cell height is the height minus internal leading; for example, height 20 with leading 3
    // gives 17.
    o.FontSpec.CellHeight = Metrica16(int64_t(tm.tmHeight) - tm.tmInternalLeading);
  }
  // Orientation takes precedence over escapement. Both are in tenths of a degree, and the division
  // truncates, so 455 gives 45.
  o.FontSpec.Angle = (lf.lfOrientation != 0 ? lf.lfOrientation : lf.lfEscapement) / 10;
  o.LogFont = lf;
  fObj[r.ihFont - 1] = o;
}

void TPdfEnum::ScaleMatrix(const XFORM* Custom, uint32_t iMode) {
  // A pending line was laid down under the old transform, so it is stroked before the mapping
  // changes.
  EndPendingLine();
  TEmfDCState& s = DC();
  Canvas.fWinSize = s.WinSize;
  Canvas.fViewSize = s.ViewSize;
  Canvas.fWinOrg = s.WinOrg;
  Canvas.fViewOrg = s.ViewOrg;
  const int32_t px = Canvas.fPrinterPxPerInch, py = Canvas.fPrinterPxPerInch;
  // Metric modes set the viewport to the fixed printer resolution with y negated. For example,
  // MM_LOENGLISH with a window width of 254 gives a window of 1000 against a viewport of 300.
  auto metrico = [&](int32_t fx, int32_t fy) {
    Canvas.fViewSize = {px, -py};
    Canvas.fWinSize = {fx, fy};
  };
  switch (s.MapMode) {
    case MM_TEXT:
      Canvas.fWinSize = {1, 1};
      Canvas.fViewSize = {1, 1};
      break;
    case MM_LOMETRIC: metrico(Vezes(s.WinSize.cx, 10), Vezes(s.WinSize.cy, 10)); break;
    case MM_HIMETRIC: metrico(Vezes(s.WinSize.cx, 100), Vezes(s.WinSize.cy, 100)); break;
    case MM_LOENGLISH:
      metrico(MulDiv(1000, s.WinSize.cx, 254), MulDiv(1000, s.WinSize.cy, 254));
      break;
    case MM_HIENGLISH:
      metrico(MulDiv(10000, s.WinSize.cx, 254), MulDiv(10000, s.WinSize.cy, 254));
      break;
    case MM_TWIPS:
      metrico(MulDiv(14400, s.WinSize.cx, 254), MulDiv(14400, s.WinSize.cy, 254));
      break;
    case MM_ISOTROPIC: {
      metrico(Vezes(s.WinSize.cx, 10), Vezes(s.WinSize.cy, 10));
      auto& v = Canvas.fViewSize;
      const auto& w = Canvas.fWinSize;
      if (w.cx != 0 && w.cy != 0) {
        const double rx = std::fabs(double(v.cx) / w.cx), ry = std::fabs(double(v.cy) / w.cy);
        auto ajustar = [](int32_t& extensao, double fator) {
          const int32_t sinal = extensao < 0 ? -1 : 1;
          extensao = int32_t(std::lround(extensao * fator));
          // A result that rounds to zero becomes a unit extent with the original sign, so the
          // factors below are never zero.
          if (extensao == 0) extensao = sinal;
        };
        // The axis with the larger ratio is shrunk so that both axes scale alike. For example, a
        // viewport of 300 and -300 against a window of 1000 and 500 gives rx 0.3 and ry 0.6, so cy
        // becomes -150.
        if (rx > ry)
          ajustar(v.cx, ry / rx);
        else if (ry > rx)
          ajustar(v.cy, rx / ry);
      }
      break;
    }
    default: break;  // MM_ANISOTROPIC keeps the copied extents
  }
  // Each factor is the absolute ratio of viewport to window, or 1 when the window extent is zero.
  // For example, 300 over 1000 gives 0.3.
  Canvas.fFactorX =
      Canvas.fWinSize.cx == 0 ? 1 : std::fabs(double(Canvas.fViewSize.cx) / Canvas.fWinSize.cx);
  Canvas.fFactorY =
      Canvas.fWinSize.cy == 0 ? 1 : std::fabs(double(Canvas.fViewSize.cy) / Canvas.fWinSize.cy);

  if (Custom) {
    switch (iMode) {
      case MWT_IDENTITY: s.WorldTransform = XFORM{}; break;
      case MWT_LEFTMULTIPLY: s.WorldTransform = Multiplicar(*Custom, s.WorldTransform); break;
      case MWT_RIGHTMULTIPLY: s.WorldTransform = Multiplicar(s.WorldTransform, *Custom); break;
      case MWT_SET: s.WorldTransform = *Custom; break;
      default: break;
    }
  }
  const XFORM& t = s.WorldTransform;
  // Only a positive scale with no rotation or shear reaches the canvas. Any other transform leaves
  // the canvas's world factors and offsets as they were.
  if (t.eM11 > 0 && t.eM22 > 0 && t.eM12 == 0 && t.eM21 == 0) {
    Canvas.fWorldFactorX = t.eM11;
    Canvas.fWorldFactorY = t.eM22;
    Canvas.fWorldOffsetX = t.eDx;
    Canvas.fWorldOffsetY = t.eDy;
  }
}

TPdfCaixa TPdfEnum::Caixa(const TPdfRectInteiro& ABox, bool ANormalise) const {
  const TPdfBox b = Canvas.BoxToRect(ABox, ANormalise);
  return {b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top};
}

void TPdfEnum::InitMetaRgn(const TPdfRectInteiro& ClientRect) {
  DC().MetaRgn = Caixa(ClientRect, true);
  DC().ClipRgnNull = true;
}

void TPdfEnum::SetMetaRgn() {
  TEmfDCState& s = DC();
  // Without a clip region the meta region stays as it is. Otherwise the clip is folded into the
  // meta region and then cleared.
  if (s.ClipRgnNull) return;
  s.MetaRgn = Intersecao(s.MetaRgn, s.ClipRgn);
  s.ClipRgn = {};
  s.ClipRgnNull = true;
}

void TPdfEnum::IntersectClipRect(const TPdfRectInteiro& ClpRect) {
  // Rectangles of zero width or height are ignored.
  if (ClpRect.Right == ClpRect.Left || ClpRect.Bottom == ClpRect.Top) return;
  TEmfDCState& s = DC();
  // The new clip is intersected with the current clip, or with the meta region when there is no
  // clip.
  s.ClipRgn = Intersecao(GetClipRect(), Caixa(ClpRect, true));
  s.ClipRgnNull = false;
}

TPdfCaixa TPdfEnum::GetClipRect() const {
  const TEmfDCState& s = fDC[fnDC];
  return s.ClipRgnNull ? s.MetaRgn : s.ClipRgn;
}

void TPdfEnum::ExtSelectClipRgn(const TRegisto& ARecord) {
  EMREXTSELECTCLIPRGN r;
  if (!ARecord.Ler(r) || r.iMode != RGN_COPY) return;
  TEmfDCState& s = DC();
  // The open region's "q" is tracked apart from the state stack, so that a restored state can
  // never leave it unbalanced.
  if (fClipRegionOpen || !s.ClipRgnNull) {
    CloseClipRegion();
    s.ClipRgnNull = true;
  }
  RGNDATAHEADER h;
  // The region header must fit in the declared size and be readable. If not, the state is left
  // with no region.
  if (r.cbRgnData < sizeof h || !ARecord.LerVetor(sizeof r, 1, &h)) return;
  std::vector<RECTL> retangulos;
  if (!ARecord.LerVetor(sizeof r + sizeof h, h.nCount, retangulos)) return;
  Canvas.GSave();
  fClipRegionOpen = true;
  Canvas.NewPath();
  s.ClipRgnNull = false;
  for (const RECTL& q : retangulos) {
    const TPdfCaixa c = Caixa(
        {q.left, q.top, CoordenadaLimitada(q.right + 1.0), CoordenadaLimitada(q.bottom + 1.0)},
        false);
    Canvas.Rectangle(c.Left, c.Top, c.Width, c.Height);
  }
  // The state keeps only the bounding box, which later IntersectClipRect calls start from.
  s.ClipRgn = Caixa(Retangulo(h.rcBound), true);
  Canvas.Closepath();
  Canvas.Clip();
  Canvas.NewPath();
  Canvas.fNewPath = false;
}

void TPdfEnum::CloseClipRegion() {
  if (!fClipRegionOpen) return;
  Canvas.GRestore();
  Canvas.NewPath();
  Canvas.fNewPath = false;
  fClipRegionOpen = false;
  // After the restore the PDF state is the one before the clip; forget what was written since.
  fFillColor = -1;
  ForgetPenState();
}
