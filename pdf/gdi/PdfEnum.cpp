#include "PdfEnum.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "MetafileCanvas.h"
#include "PdfAuxiliares.h"
#include "PdfErros.h"
#include "ServicoFontes.h"

using namespace emf;

namespace {

// Colour records use this value for "no colour"; the translation reads it as black.
uint32_t CorDoRegisto(uint32_t c) { return c == 0x1FFFFFFF ? 0 : c; }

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

TPdfRectInteiro Retangulo(const RECTL& r) { return {r.left, r.top, r.right, r.bottom}; }

TPdfCaixa Intersecao(const TPdfCaixa& a, const TPdfCaixa& b) {
  const float l = std::max(a.Left, b.Left), t = std::max(a.Top, b.Top);
  const float r = std::min(a.Left + a.Width, b.Left + b.Width);
  const float f = std::min(a.Top + a.Height, b.Top + b.Height);
  return {l, t, std::max(0.0f, r - l), std::max(0.0f, f - t)};
}

// Points of a poly record as 32-bit pairs, whether stored as POINTL or 16-bit POINTS.
bool LerPontos(const TRegisto& r, uint64_t deslocamento, uint64_t n, bool a16,
               std::vector<TPdfPontoInteiro>& pontos) {
  if (!a16) return r.LerVetor(deslocamento, n, pontos);
  std::vector<int16_t> curtos;
  if (!r.LerVetor(deslocamento, n * 2, curtos)) return false;
  pontos.resize(n);
  for (uint64_t i = 0; i < n; ++i) pontos[i] = {curtos[2 * i], curtos[2 * i + 1]};
  return true;
}

}  // namespace

static_assert(sizeof(TPdfPontoInteiro) == sizeof(POINTL));

TPdfEnum::TPdfEnum(TPdfCanvas& ACanvas, TPdfCanvasRenderMetaFileTextClipping ATextClipping)
    : Canvas(ACanvas), fTextClipping(ATextClipping) {
  TEmfDCState& s = fDC[0];
  s = TEmfDCState{};
  s.Brush.Null = true;
  s.ClipRgnNull = true;
  s.MapMode = 1;
  s.PolyFillMode = 1;
  s.StretchBltMode = 3;
}

void TPdfEnum::SaveDC() {
  if (fnDC + 1 >= int(fDC.size())) FalhaAssercao();
  fDC[fnDC + 1] = fDC[fnDC];
  ++fnDC;
}

void TPdfEnum::RestoreDC() {
  if (fnDC <= 0) FalhaAssercao();
  --fnDC;
  ScaleMatrix(nullptr, 0);
}

void TPdfEnum::ApplyStrokeColor(int32_t AColor) {
  if (AColor == fStrokeColor) return;
  Canvas.SetRGBStrokeColor(AColor);
  fStrokeColor = AColor;
}

void TPdfEnum::ApplyFillColor(int32_t AColor) {
  if (AColor == fFillColor) return;
  Canvas.SetRGBFillColor(AColor);
  fFillColor = AColor;
}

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
    static const std::vector<int> tracos[] = {{}, {4, 4}, {1, 1}, {4, 1, 1, 1}, {4, 1, 1, 1, 1, 1}};
    const uint32_t tipo = pen.Style & 0x0F;
    Canvas.SetDash(tipo >= 1 && tipo <= 4 ? tracos[tipo] : tracos[0], 0);
    switch ((pen.Style >> 8) & 0x0F) {
      case 0: Canvas.SetLineCap(lcRound_End); break;
      case 1: Canvas.SetLineCap(lcProjectingSquareEnd); break;
      case 2: Canvas.SetLineCap(lcButt_End); break;
      default: break;
    }
    fPenStyle = int32_t(pen.Style);
  }
  // A width of 0 draws one device unit wide; compare the width that is written, so that such a
  // pen does not write "w" again for every line.
  const float unidade = Canvas.fWorldFactorX * Canvas.fDevScaleX;
  const float w = pen.Width == 0 ? unidade : float(pen.Width * unidade);
  if (w != fPenWidth) {
    fPenWidth = w;
    Canvas.SetLineWidth(double(fPenWidth) * Canvas.fFactorX);
  }
}

void TPdfEnum::EndPendingLine() {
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
  if (s.Pen.Null && s.Brush.Null)
    Canvas.NewPath();
  else if (s.Brush.Null)
    Canvas.Stroke();
  else if (s.Pen.Null)
    Canvas.Fill();
  else
    Canvas.FillStroke();
}

void TPdfEnum::SelectObjectFromIndex(uint32_t iObject) {
  TEmfDCState& s = DC();
  if (iObject & STOCK_OBJECT) {
    const uint32_t n = iObject & 0x7FFFFFFF;
    static const uint32_t coresPincel[] = {0xFFFFFF, 0xAAAAAA, 0x808080, 0x666666, 0x000000};
    if (n <= 4) {
      s.Brush.Color = coresPincel[n];
      s.Brush.Null = false;
    } else if (n == 5) {
      s.Brush.Null = true;
    } else if (n == 6 || n == 7) {
      const uint32_t cor = n == 6 ? 0xFFFFFF : 0x000000;
      if (fInLined && !(s.Pen.Null && s.Pen.Color == cor)) EndPendingLine();
      s.Pen.Color = cor;
      s.Pen.Null = false;
    } else if (n == 8) {
      if (fInLined && !(s.Pen.Null && s.Pen.Style == PS_NULL)) EndPendingLine();
      s.Pen.Style = PS_NULL;
      s.Pen.Null = true;
    }
    return;
  }
  if (iObject == 0 || iObject > fObj.size()) return;
  const TEmfObject& o = fObj[iObject - 1];
  switch (o.Kind) {
    case okPen:
      if (fInLined &&
          (o.Pen.Color != s.Pen.Color || o.Pen.Width != s.Pen.Width || o.Pen.Style != s.Pen.Style))
        EndPendingLine();
      s.Pen.Null = o.Pen.Width < 0 || (o.Pen.Style & 0x0F) == PS_NULL;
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
  LOGFONTW lf;
  std::memcpy(static_cast<void*>(&lf), &r.elfw, sizeof lf);
  lf.lfFaceName[LF_FACESIZE - 1] = 0;
  TEmfObject o;
  o.Kind = okFont;
  // The face's metrics at the recorded (logical) height.
  TServicoFontes& dc = Canvas.Doc()->DC();
  TEXTMETRICW tm;
  bool temMetricas = false;
  if (HFONT face = dc.CreateFontIndirect(lf)) {
    HFONT antes = dc.SelectObject(face);
    temMetricas = dc.GetTextMetrics(tm);
    dc.SelectObject(antes);
    dc.DeleteObject(face);
  }
  if (temMetricas) {
    lf.lfPitchAndFamily = tm.tmPitchAndFamily;
    o.FontSpec.Ascent = int16_t(tm.tmAscent);
    o.FontSpec.Descent = int16_t(tm.tmDescent);
    o.FontSpec.CellHeight = int16_t(tm.tmHeight - tm.tmInternalLeading);
  }
  o.FontSpec.Angle = (lf.lfOrientation != 0 ? lf.lfOrientation : lf.lfEscapement) / 10;
  o.LogFont = lf;
  fObj[r.ihFont - 1] = o;
}

void TPdfEnum::ScaleMatrix(const XFORM* Custom, uint32_t iMode) {
  EndPendingLine();
  TEmfDCState& s = DC();
  Canvas.fWinSize = s.WinSize;
  Canvas.fViewSize = s.ViewSize;
  Canvas.fWinOrg = s.WinOrg;
  Canvas.fViewOrg = s.ViewOrg;
  const int32_t px = Canvas.fPrinterPxPerInch, py = Canvas.fPrinterPxPerInch;
  auto metrico = [&](int32_t fx, int32_t fy) {
    Canvas.fViewSize = {px, -py};
    Canvas.fWinSize = {fx, fy};
  };
  switch (s.MapMode) {
    case 1:
      Canvas.fWinSize = {1, 1};
      Canvas.fViewSize = {1, 1};
      break;
    case 2: metrico(s.WinSize.cx * 10, s.WinSize.cy * 10); break;
    case 3: metrico(s.WinSize.cx * 100, s.WinSize.cy * 100); break;
    case 4: metrico(MulDiv(1000, s.WinSize.cx, 254), MulDiv(1000, s.WinSize.cy, 254)); break;
    case 5: metrico(MulDiv(10000, s.WinSize.cx, 254), MulDiv(10000, s.WinSize.cy, 254)); break;
    case 6: metrico(MulDiv(14400, s.WinSize.cx, 254), MulDiv(14400, s.WinSize.cy, 254)); break;
    case 7: {
      metrico(s.WinSize.cx * 10, s.WinSize.cy * 10);
      auto& v = Canvas.fViewSize;
      const auto& w = Canvas.fWinSize;
      if (w.cx != 0 && w.cy != 0) {
        const double rx = std::fabs(double(v.cx) / w.cx), ry = std::fabs(double(v.cy) / w.cy);
        auto ajustar = [](int32_t& extensao, double fator) {
          const int32_t sinal = extensao < 0 ? -1 : 1;
          extensao = int32_t(std::lround(extensao * fator));
          if (extensao == 0) extensao = sinal;
        };
        if (rx > ry)
          ajustar(v.cx, ry / rx);
        else if (ry > rx)
          ajustar(v.cy, rx / ry);
      }
      break;
    }
    default: break;  // 8 (anisotropic) keeps the copied extents
  }
  Canvas.fFactorX =
      Canvas.fWinSize.cx == 0 ? 1 : std::fabs(double(Canvas.fViewSize.cx) / Canvas.fWinSize.cx);
  Canvas.fFactorY =
      Canvas.fWinSize.cy == 0 ? 1 : std::fabs(double(Canvas.fViewSize.cy) / Canvas.fWinSize.cy);

  if (Custom) {
    switch (iMode) {
      case 1: s.WorldTransform = XFORM{}; break;
      case 2: s.WorldTransform = Multiplicar(*Custom, s.WorldTransform); break;
      case 3: s.WorldTransform = Multiplicar(s.WorldTransform, *Custom); break;
      case 4: s.WorldTransform = *Custom; break;
      default: break;
    }
  }
  const XFORM& t = s.WorldTransform;
  if (t.eM11 > 0 && t.eM22 > 0 && t.eM12 == 0 && t.eM21 == 0) {
    Canvas.fWorldFactorX = t.eM11;
    Canvas.fWorldFactorY = t.eM22;
    Canvas.fWorldOffsetX = t.eDx;
    Canvas.fWorldOffsetY = t.eDy;
  } else if (t.eM11 == t.eM22 && t.eM12 == -t.eM21) {
    Canvas.fAngle = float(std::asin(std::clamp(double(t.eM12), -1.0, 1.0)) * 57.29578);
    Canvas.fWorldOffsetCos = t.eM11;
    Canvas.fWorldOffsetSin = t.eM12;
  }
}

TPdfCaixa TPdfEnum::Caixa(const TPdfRectInteiro& ABox, bool ANormalise) const {
  const TPdfBox b = Canvas.BoxToRect(ABox, ANormalise);
  return {b.Left, b.Top, b.Right - b.Left, b.Bottom - b.Top};
}

void TPdfEnum::FillRectangle(const TPdfRectInteiro& Rect, bool ResetNewPath) {
  if (DC().Brush.Null) return;
  Canvas.NewPath();
  ApplyFillColor(int32_t(DC().Brush.Color));
  const TPdfCaixa r = Caixa(Rect, true);
  Canvas.Rectangle(r.Left, r.Top, r.Width, r.Height);
  Canvas.Fill();
  if (ResetNewPath) Canvas.fNewPath = false;
}

void TPdfEnum::InitMetaRgn(const TPdfRectInteiro& ClientRect) {
  fInitMetaRgn = Caixa(ClientRect, true);
  DC().MetaRgn = fInitMetaRgn;
  DC().ClipRgnNull = true;
}

void TPdfEnum::SetMetaRgn() {
  TEmfDCState& s = DC();
  if (s.ClipRgnNull) return;
  s.MetaRgn = Intersecao(s.MetaRgn, s.ClipRgn);
  s.ClipRgn = {};
  s.ClipRgnNull = true;
}

void TPdfEnum::IntersectClipRect(const TPdfRectInteiro& ClpRect) {
  if (ClpRect.Right == ClpRect.Left || ClpRect.Bottom == ClpRect.Top) return;
  TEmfDCState& s = DC();
  s.ClipRgn = Intersecao(GetClipRect(), Caixa(ClpRect, true));
  s.ClipRgnNull = false;
}

TPdfCaixa TPdfEnum::GetClipRect() const {
  const TEmfDCState& s = fDC[fnDC];
  return s.ClipRgnNull ? s.MetaRgn : s.ClipRgn;
}

void TPdfEnum::ExtSelectClipRgn(const TRegisto& ARecord) {
  EMREXTSELECTCLIPRGN r;
  if (!ARecord.Ler(r) || r.iMode != 5) return;  // only the copy mode
  TEmfDCState& s = DC();
  // The open region's "q" is tracked apart from the state stack, so that a restored state can
  // never leave it unbalanced.
  if (fClipRegionOpen || !s.ClipRgnNull) {
    CloseClipRegion();
    s.ClipRgnNull = true;
  }
  RGNDATAHEADER h;
  if (r.cbRgnData < sizeof h || !ARecord.LerVetor(sizeof r, 1, &h)) return;
  std::vector<RECTL> retangulos;
  if (!ARecord.LerVetor(sizeof r + sizeof h, h.nCount, retangulos)) return;
  Canvas.GSave();
  fClipRegionOpen = true;
  Canvas.NewPath();
  s.ClipRgnNull = false;
  for (const RECTL& q : retangulos) {
    const TPdfCaixa c = Caixa({q.left, q.top, q.right + 1, q.bottom + 1}, false);
    Canvas.Rectangle(c.Left, c.Top, c.Width, c.Height);
  }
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

void TPdfEnum::Poly(const TRegisto& ARecord, bool A16, bool AClose, bool ATo, bool ABezier) {
  EMRPOLY r;
  if (!ARecord.Ler(r)) return;
  std::vector<TPdfPontoInteiro> p;
  if (!LerPontos(ARecord, sizeof r, r.cptl, A16, p) || p.empty()) return;
  TEmfDCState& s = DC();
  const bool caminho = Canvas.fNewPath;
  if (!ATo && !ABezier && s.Pen.Null && s.Brush.Null && !caminho) return;
  if (AClose && !caminho)
    NeedBrushAndPen();
  else
    NeedPen();
  size_t i = 0;
  if (ATo) {
    if (!caminho && !s.Moved) Canvas.MoveToMapped(s.Position.x, s.Position.y);
  } else {
    Canvas.MoveToMapped(p[0].x, p[0].y);
    i = 1;
  }
  if (ABezier) {
    for (; i + 2 < p.size(); i += 3) Canvas.CurveToMapped(p[i], p[i + 1], p[i + 2]);
  } else {
    for (; i < p.size(); ++i) Canvas.LineToMapped(p[i].x, p[i].y);
  }
  s.Position = p.back();
  s.Moved = false;
  if (AClose) Canvas.Closepath();
  if (caminho) return;
  if (AClose)
    FlushPenBrush();
  else if (s.Pen.Null)
    Canvas.NewPath();
  else
    Canvas.Stroke();
}

void TPdfEnum::PolyPoly(const TRegisto& ARecord, bool A16, bool AClose) {
  struct Cabeca {
    EMR emr;
    RECTL rclBounds;
    uint32_t nPolys;
    uint32_t cptl;
  } r;
  if (!ARecord.Ler(r)) return;
  std::vector<uint32_t> contagens;
  if (!ARecord.LerVetor(sizeof r, r.nPolys, contagens)) return;
  std::vector<TPdfPontoInteiro> p;
  if (!LerPontos(ARecord, sizeof r + uint64_t(r.nPolys) * 4, r.cptl, A16, p)) return;
  TEmfDCState& s = DC();
  const bool caminho = Canvas.fNewPath;
  if (s.Pen.Null && (!AClose || s.Brush.Null) && !caminho) return;
  if (AClose && !caminho)
    NeedBrushAndPen();
  else
    NeedPen();
  size_t k = 0;
  for (uint32_t n : contagens) {
    if (n > p.size() - k) return;
    if (n == 0) continue;
    Canvas.MoveToMapped(p[k].x, p[k].y);
    for (uint32_t j = 1; j < n; ++j) Canvas.LineToMapped(p[k + j].x, p[k + j].y);
    if (AClose) Canvas.Closepath();
    k += n;
  }
  if (caminho) return;
  if (AClose)
    FlushPenBrush();
  else if (s.Pen.Null)
    Canvas.NewPath();
  else
    Canvas.Stroke();
}

void TPdfEnum::PolyDraw(const TRegisto& ARecord, bool A16) {
  EMRPOLY r;
  if (!ARecord.Ler(r)) return;
  std::vector<TPdfPontoInteiro> p;
  if (!LerPontos(ARecord, sizeof r, r.cptl, A16, p)) return;
  std::vector<uint8_t> tipos;
  if (!ARecord.LerVetor(sizeof r + uint64_t(r.cptl) * (A16 ? 4 : 8), r.cptl, tipos)) return;
  TEmfDCState& s = DC();
  const bool caminho = Canvas.fNewPath;
  NeedPen();
  if (!caminho && !s.Moved) Canvas.MoveToMapped(s.Position.x, s.Position.y);
  enum { PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6 };
  for (size_t i = 0; i < p.size(); ++i) {
    switch (tipos[i] & ~PT_CLOSEFIGURE) {
      case PT_MOVETO: Canvas.MoveToMapped(p[i].x, p[i].y); break;
      case PT_LINETO: Canvas.LineToMapped(p[i].x, p[i].y); break;
      case PT_BEZIERTO:
        if (i + 2 < p.size()) {
          Canvas.CurveToMapped(p[i], p[i + 1], p[i + 2]);
          i += 2;
        }
        break;
      default: break;
    }
    if (tipos[i] & PT_CLOSEFIGURE) Canvas.Closepath();
    s.Position = p[i];
  }
  s.Moved = false;
  if (caminho) return;
  if (s.Pen.Null)
    Canvas.NewPath();
  else
    Canvas.Stroke();
}

void TPdfEnum::Shape(const TRegisto& ARecord) {
  if (ARecord.Tipo == EMR_ROUNDRECT) {
    EMRROUNDRECT r;
    if (!ARecord.Ler(r)) return;
    NeedBrushAndPen();
    Canvas.RoundRectMapped(r.rclBox.left, r.rclBox.top, r.rclBox.right, r.rclBox.bottom,
                           r.szlCorner.cx, r.szlCorner.cy);
    FlushPenBrush();
    return;
  }
  EMRRECT r;
  if (!ARecord.Ler(r)) return;
  NeedBrushAndPen();
  const TPdfCaixa c = Caixa(Retangulo(r.rcl), true);
  if (ARecord.Tipo == EMR_ELLIPSE)
    Canvas.Ellipse(c.Left, c.Top, c.Width, c.Height);
  else
    Canvas.Rectangle(c.Left, c.Top, c.Width, c.Height);
  FlushPenBrush();
}

void TPdfEnum::PatternBlt(const TRegisto& ARecord) {
  EMRBITBLT r;
  // Shorter than a block transfer: nothing to paint. With a source bitmap it is an image,
  // which this writer does not embed.
  if (!ARecord.Ler(r) || r.cbBmiSrc != 0 || r.cbBitsSrc != 0) return;
  if (r.dwRop != PATCOPY) return;
  FillRectangle({r.xDest, r.yDest, r.xDest + r.cxDest, r.yDest + r.cyDest}, true);
}

void TPdfEnum::FillRgn(const TRegisto& ARecord) {
  EMRFILLRGN r;
  if (!ARecord.Ler(r)) return;
  RGNDATAHEADER h;
  RECTL caixa = r.rclBounds;
  if (r.cbRgnData >= sizeof h && ARecord.LerVetor(sizeof r, 1, &h)) caixa = h.rcBound;
  // The region is painted with the record's brush; the selected brush stays what it was.
  const TEmfBrush antes = DC().Brush;
  SelectObjectFromIndex(r.ihBrush);
  NeedBrushAndPen();
  FillRectangle(Retangulo(caixa), true);
  DC().Brush = antes;
}

void TPdfEnum::GradientFill(const TRegisto& ARecord) {
  struct Cabeca {
    EMR emr;
    RECTL rclBounds;
    uint32_t nVer, nTri, ulMode;
  } r;
  struct Vertice {
    int32_t x, y;
    uint16_t Red, Green, Blue, Alpha;
  };
  if (!ARecord.Ler(r)) return;
  std::vector<Vertice> v;
  if (!ARecord.LerVetor(sizeof r, r.nVer, v)) return;
  const bool triangulos = r.ulMode == 2;
  const uint32_t porForma = triangulos ? 3 : 2;
  std::vector<uint32_t> indices;
  if (!ARecord.LerVetor(sizeof r + uint64_t(r.nVer) * sizeof(Vertice), uint64_t(r.nTri) * porForma,
                        indices))
    return;
  for (size_t f = 0; f < r.nTri; ++f) {
    const uint32_t* ix = &indices[f * porForma];
    if (std::any_of(ix, ix + porForma, [&](uint32_t i) { return i >= v.size(); })) continue;
    const Vertice& a = v[ix[0]];
    Canvas.NewPath();
    ApplyFillColor(int32_t((a.Red >> 8) | ((a.Green >> 8) << 8) | ((a.Blue >> 8) << 16)));
    if (triangulos) {
      Canvas.MoveToMapped(a.x, a.y);
      Canvas.LineToMapped(v[ix[1]].x, v[ix[1]].y);
      Canvas.LineToMapped(v[ix[2]].x, v[ix[2]].y);
      Canvas.Closepath();
    } else {
      const Vertice& b = v[ix[1]];
      const TPdfCaixa c = Caixa({a.x, a.y, b.x, b.y}, true);
      Canvas.Rectangle(c.Left, c.Top, c.Width, c.Height);
    }
    Canvas.Fill();
  }
  Canvas.fNewPath = false;
}

void TPdfEnum::TranslateEmfRecord(const TRegisto& R) {
  TEmfDCState& s = DC();
  EMRVALOR v;
  EMRPONTO p;
  switch (R.Tipo) {
    case EMR_HEADER: {
      ENHMETAHEADER h;
      std::memset(static_cast<void*>(&h), 0, sizeof h);
      std::memcpy(static_cast<void*>(&h), R.Dados, std::min<size_t>(R.Tamanho, sizeof h));
      fObj.assign(h.nHandles, TEmfObject{});
      s.WinOrg = {};
      s.ViewOrg = {};
      s.MapMode = 1;
      s.PolyFillMode = 1;
      s.StretchBltMode = 1;
      s.ArcDirection = 1;
      fInitTransformMatrix = XFORM{};
      const XFORM identidade;
      ScaleMatrix(&identidade, 4);
      InitMetaRgn(Retangulo(h.rclBounds));
      break;
    }
    case EMR_EOF:
    case EMR_SETROP2: break;
    case EMR_SETBKMODE:
      if (R.Ler(v)) s.BkMode = v.valor;
      break;
    case EMR_SETTEXTALIGN:
      if (R.Ler(v)) s.TextAlign = v.valor;
      break;
    case EMR_SETTEXTCOLOR:
      if (R.Ler(v)) s.TextColor = CorDoRegisto(v.valor);
      break;
    case EMR_SETBKCOLOR:
      if (R.Ler(v)) s.BkColor = CorDoRegisto(v.valor);
      break;
    case EMR_SETMAPMODE:
      if (R.Ler(v)) {
        s.MapMode = int32_t(v.valor);
        ScaleMatrix(nullptr, 0);
      }
      break;
    case EMR_SETPOLYFILLMODE:
      if (R.Ler(v)) s.PolyFillMode = int32_t(v.valor);
      break;
    case EMR_SETSTRETCHBLTMODE:
      if (R.Ler(v)) s.StretchBltMode = int32_t(v.valor);
      break;
    case EMR_SETARCDIRECTION:
      if (R.Ler(v)) s.ArcDirection = int32_t(v.valor);
      break;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX:
      if (R.Ler(p)) {
        (R.Tipo == EMR_SETWINDOWEXTEX ? s.WinSize : s.ViewSize) = {p.ptl.x, p.ptl.y};
        ScaleMatrix(nullptr, 0);
      }
      break;
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX:
      if (R.Ler(p)) {
        (R.Tipo == EMR_SETWINDOWORGEX ? s.WinOrg : s.ViewOrg) = {p.ptl.x, p.ptl.y};
        ScaleMatrix(nullptr, 0);
      }
      break;
    case EMR_MOVETOEX:
      if (R.Ler(p)) {
        s.Position = {p.ptl.x, p.ptl.y};
        if (Canvas.fNewPath) {
          Canvas.MoveToMapped(p.ptl.x, p.ptl.y);
          s.Moved = true;
        } else {
          s.Moved = false;
        }
      }
      break;
    case EMR_LINETO:
      if (R.Ler(p)) {
        NeedPen();
        if (!Canvas.fNewPath && !s.Moved) Canvas.MoveToMapped(s.Position.x, s.Position.y);
        Canvas.LineToMapped(p.ptl.x, p.ptl.y);
        s.Position = {p.ptl.x, p.ptl.y};
        s.Moved = false;
        fInLined = true;
        if (!Canvas.fNewPath && !s.Pen.Null) Canvas.Stroke();
      }
      break;
    case EMR_SELECTOBJECT:
      if (R.Ler(v)) SelectObjectFromIndex(v.valor);
      break;
    case EMR_CREATEPEN: {
      EMRCREATEPEN c;
      if (R.Ler(c) && c.ihPen >= 1 && c.ihPen <= fObj.size()) {
        TEmfObject o;
        o.Kind = okPen;
        o.Pen.Color = c.lopn.lopnColor;
        o.Pen.Style = c.lopn.lopnStyle;
        o.Pen.Width = c.lopn.lopnWidth.x;
        fObj[c.ihPen - 1] = o;
      }
      break;
    }
    case EMR_EXTCREATEPEN: {
      EMREXTCREATEPEN c;
      if (R.Ler(c) && c.ihPen >= 1 && c.ihPen <= fObj.size()) {
        TEmfObject o;
        o.Kind = okPen;
        o.Pen.Color = c.elpColor;
        o.Pen.Style = c.elpPenStyle & 0x0F0F;
        o.Pen.Width = c.elpWidth;
        fObj[c.ihPen - 1] = o;
      }
      break;
    }
    case EMR_CREATEBRUSHINDIRECT: {
      EMRCREATEBRUSHINDIRECT c;
      if (R.Ler(c) && c.ihBrush >= 1 && c.ihBrush <= fObj.size()) {
        TEmfObject o;
        o.Kind = okBrush;
        o.Brush.Color = c.lb.lbColor;
        o.Brush.Style = c.lb.lbStyle;
        o.Brush.Null = c.lb.lbStyle == BS_NULL;
        fObj[c.ihBrush - 1] = o;
      }
      break;
    }
    case EMR_DELETEOBJECT:
      if (R.Ler(v) && v.valor >= 1 && v.valor <= fObj.size()) fObj[v.valor - 1].Kind = okFree;
      break;
    case EMR_EXTCREATEFONTINDIRECTW: CreateFont(R); break;
    case EMR_EXTTEXTOUTW: TextOut(R); break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND: PatternBlt(R); break;
    case EMR_SAVEDC: SaveDC(); break;
    case EMR_RESTOREDC: RestoreDC(); break;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: {
      EMRXFORM x;
      std::memset(static_cast<void*>(&x), 0, sizeof x);
      if (R.Tamanho < sizeof(EMR) + sizeof(XFORM)) break;
      std::memcpy(static_cast<void*>(&x), R.Dados, std::min<size_t>(R.Tamanho, sizeof x));
      if (R.Tipo == EMR_MODIFYWORLDTRANSFORM && R.Tamanho < sizeof x) break;
      ScaleMatrix(&x.xform, R.Tipo == EMR_SETWORLDTRANSFORM ? 4 : x.iMode);
      break;
    }
    case EMR_POLYBEZIER: Poly(R, false, false, false, true); break;
    case EMR_POLYBEZIER16: Poly(R, true, false, false, true); break;
    case EMR_POLYBEZIERTO: Poly(R, false, false, true, true); break;
    case EMR_POLYBEZIERTO16: Poly(R, true, false, true, true); break;
    case EMR_POLYLINETO: Poly(R, false, false, true, false); break;
    case EMR_POLYLINETO16: Poly(R, true, false, true, false); break;
    case EMR_POLYGON: Poly(R, false, true, false, false); break;
    case EMR_POLYGON16: Poly(R, true, true, false, false); break;
    case EMR_POLYLINE: Poly(R, false, false, false, false); break;
    case EMR_POLYLINE16: Poly(R, true, false, false, false); break;
    case EMR_POLYPOLYLINE: PolyPoly(R, false, false); break;
    case EMR_POLYPOLYLINE16: PolyPoly(R, true, false); break;
    case EMR_POLYPOLYGON: PolyPoly(R, false, true); break;
    case EMR_POLYPOLYGON16: PolyPoly(R, true, true); break;
    case EMR_POLYDRAW: PolyDraw(R, false); break;
    case EMR_POLYDRAW16: PolyDraw(R, true); break;
    case EMR_SETPIXELV: {
      EMRSETPIXELV px;
      if (!R.Ler(px)) break;
      ApplyStrokeColor(int32_t(px.crColor));
      Canvas.Rectangle(Canvas.MapXi(px.ptlPixel.x), Canvas.MapYi(px.ptlPixel.y), 0.01, 0.01);
      Canvas.Stroke();
      break;
    }
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
    case EMR_ROUNDRECT: Shape(R); break;
    case EMR_SETMITERLIMIT: {
      struct {
        EMR emr;
        float eMiterLimit;
      } m;
      if (R.Ler(m) && m.eMiterLimit > 0.1f) Canvas.SetMiterLimit(m.eMiterLimit);
      break;
    }
    case EMR_BEGINPATH:
      Canvas.NewPath();
      if (!s.Moved) {
        Canvas.MoveToMapped(s.Position.x, s.Position.y);
        s.Moved = true;
      }
      break;
    case EMR_ENDPATH: Canvas.fNewPath = false; break;
    case EMR_CLOSEFIGURE: Canvas.Closepath(); break;
    case EMR_FILLPATH:
      if (!s.Brush.Null) {
        ApplyFillColor(int32_t(s.Brush.Color));
        Canvas.Fill();
      }
      Canvas.NewPath();
      Canvas.fNewPath = false;
      break;
    case EMR_STROKEANDFILLPATH:
      if (!s.Brush.Null) {
        NeedPen();
        ApplyFillColor(int32_t(s.Brush.Color));
        const bool parImpar = s.PolyFillMode == 1;
        if (s.Pen.Null)
          parImpar ? Canvas.EoFill() : Canvas.Fill();
        else
          parImpar ? Canvas.EofillStroke() : Canvas.FillStroke();
      } else if (!s.Pen.Null) {
        NeedPen();
        Canvas.Stroke();
      }
      Canvas.NewPath();
      Canvas.fNewPath = false;
      break;
    case EMR_STROKEPATH:
      if (!s.Pen.Null) {
        NeedPen();
        Canvas.Stroke();
      }
      Canvas.NewPath();
      Canvas.fNewPath = false;
      break;
    case EMR_ABORTPATH:
      Canvas.NewPath();
      Canvas.fNewPath = false;
      break;
    case EMR_FILLRGN: FillRgn(R); break;
    case EMR_GRADIENTFILL: GradientFill(R); break;
    case EMR_INTERSECTCLIPRECT: {
      EMRRECT c;
      if (R.Ler(c)) IntersectClipRect(Retangulo(c.rcl));
      break;
    }
    case EMR_SETMETARGN: SetMetaRgn(); break;
    case EMR_EXTSELECTCLIPRGN: ExtSelectClipRgn(R); break;
    default: break;  // comments, arcs, images and 8-bit text are not translated
  }
}

void TranslateMetafile(TPdfCanvas& ACanvas, const TMetafile& AMetafile, double ScaleX,
                       double ScaleY, double XOff, double YOff,
                       TPdfCanvasRenderMetaFileTextPositioning ATextPositioning,
                       float AKerningHScaleBottom, float AKerningHScaleTop,
                       TPdfCanvasRenderMetaFileTextClipping ATextClipping) {
  const int32_t W = AMetafile.Width(), H = AMetafile.Height();
  if (ScaleY == 0) ScaleY = ScaleX;
  TPdfEnum E(ACanvas, ATextClipping);
  ACanvas.fOffsetXDef = float(XOff);
  ACanvas.fOffsetYDef = float(YOff);
  ACanvas.fDevScaleX = float(ScaleX * ACanvas.fFactor);
  ACanvas.fDevScaleY = float(ScaleY * ACanvas.fFactor);
  ACanvas.fEmfBounds = {0, 0, W, H};
  ACanvas.fUseMetaFileTextPositioning = ATextPositioning;
  ACanvas.fUseMetaFileTextClipping = ATextClipping != tcClipReference;
  ACanvas.fKerningHScaleBottom = AKerningHScaleBottom;
  ACanvas.fKerningHScaleTop = AKerningHScaleTop;
  // Only metric mapping modes read the printer resolution; a fixed one serves.
  ACanvas.fPrinterPxPerInch = 300;
  E.DC().WinSize = {W, H};
  E.DC().ViewSize = {W, H};

  TLeitorEmf leitor(AMetafile.Emf());
  ACanvas.GSave();
  try {
    TRegisto r;
    while (leitor.Proximo(r)) E.TranslateEmfRecord(r);
  } catch (...) {
    if (E.fClipRegionOpen) ACanvas.GRestore();
    ACanvas.GRestore();
    throw;
  }
  E.CloseClipRegion();
  ACanvas.GRestore();
  if (!leitor.Valido() || leitor.Danificado()) throw EPdfInvalidOperation("TranslateMetafile");
}
