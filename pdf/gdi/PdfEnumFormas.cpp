// Path and shape records: polylines, polygons and Béziers (32- and 16-bit points), rectangles,
// ellipses, pattern fills, region fills and gradients.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdf/core/PdfError.h"
#include "pdf/gdi/PdfEnum.h"

using namespace emf;

namespace {

// Points of a poly record as 32-bit pairs, whether stored as POINTL or 16-bit POINTS.
bool LerPontos(const TRegisto& r, uint64_t deslocamento, uint64_t n, bool a16,
               std::vector<TPdfPontoInteiro>& pontos) {
  // Without the 16-bit flag the points are read directly as TPdfPontoInteiro, which the
  // static_assert below keeps the size of POINTL.
  if (!a16) return r.LerVetor(deslocamento, n, pontos);
  std::vector<int16_t> curtos;
  // 16-bit points are 2n shorts, x then y: with n = 3 six values are read, and point 1 takes
  // entries 2 and 3.
  if (!r.LerVetor(deslocamento, n * 2, curtos)) return false;
  pontos.resize(n);
  for (uint64_t i = 0; i < n; ++i) pontos[i] = {curtos[2 * i], curtos[2 * i + 1]};
  return true;
}

}  // namespace

static_assert(sizeof(TPdfPontoInteiro) == sizeof(POINTL));

// A null brush paints nothing. ResetNewPath clears the canvas's path flag after the fill; the text
// clip passes false and clears it itself afterwards.
void TPdfEnum::FillRectangle(const TPdfRectInteiro& Rect, bool ResetNewPath) {
  if (DC().Brush.Null) return;
  Canvas.NewPath();
  ApplyFillColor(int32_t(DC().Brush.Color));
  const TPdfCaixa r = Caixa(Rect, true);
  Canvas.Rectangle(r.Left, r.Top, r.Width, r.Height);
  Canvas.Fill();
  if (ResetNewPath) Canvas.fNewPath = false;
}

void TPdfEnum::Poly(const TRegisto& ARecord, bool A16, bool AClose, bool ATo, bool ABezier) {
  EMRPOLY r;
  if (!ARecord.Ler(r)) return;
  std::vector<TPdfPontoInteiro> p;
  if (!LerPontos(ARecord, sizeof r, r.cptl, A16, p) || p.empty()) return;
  TEmfDCState& s = DC();
  const bool caminho = Canvas.fNewPath;
  // Skipped only when nothing would show: not a To or Bézier record, no pen, no brush, and no open
  // path. To and Bézier records still run and move the current position.
  if (!ATo && !ABezier && s.Pen.Null && s.Brush.Null && !caminho) return;
  // A closed figure outside a path needs brush and pen; open lines, or any figure inside a path,
  // need only the pen.
  if (AClose && !caminho)
    NeedBrushAndPen();
  else
    NeedPen();
  size_t i = 0;
  // To records start at the current position, moving there only outside a path and when no move is
  // pending, and draw every point; others start at point 0 and draw from 1.
  if (ATo) {
    if (!caminho && !s.Moved) Canvas.MoveToMapped(s.Position.x, s.Position.y);
  } else {
    Canvas.MoveToMapped(p[0].x, p[0].y);
    i = 1;
  }
  if (ABezier) {
    // Béziers take points in threes; leftovers are ignored. PolyBezier with 7 points curves
    // through 1-3 and 4-6; PolyBezierTo with 6 uses 0-2 and 3-5.
    for (; i + 2 < p.size(); i += 3) Canvas.CurveToMapped(p[i], p[i + 1], p[i + 2]);
  } else {
    for (; i < p.size(); ++i) Canvas.LineToMapped(p[i].x, p[i].y);
  }
  // Every variant leaves the current position at the last point and clears Moved, so the next To
  // record draws on from here.
  s.Position = p.back();
  s.Moved = false;
  if (AClose) Canvas.Closepath();
  // Inside an open path, painting waits until the path is ended.
  if (!caminho) PaintFigures(AClose);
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
  // Points follow the header and one 4-byte count per polygon.
  if (!LerPontos(ARecord, sizeof r + uint64_t(r.nPolys) * 4, r.cptl, A16, p)) return;
  TEmfDCState& s = DC();
  const bool caminho = Canvas.fNewPath;
  // Skipped when neither pen nor (for closed figures) brush would paint and no path is open.
  if (s.Pen.Null && (!AClose || s.Brush.Null) && !caminho) return;
  if (AClose && !caminho)
    NeedBrushAndPen();
  else
    NeedPen();
  size_t k = 0;
  for (uint32_t n : contagens) {
    // A count larger than the points left ends the record: counts {3, 4} over 6 points stop at 4 >
    // 3. Zero counts are skipped.
    if (n > p.size() - k) return;
    if (n == 0) continue;
    Canvas.MoveToMapped(p[k].x, p[k].y);
    for (uint32_t j = 1; j < n; ++j) Canvas.LineToMapped(p[k + j].x, p[k + j].y);
    if (AClose) Canvas.Closepath();
    k += n;
  }
  if (!caminho) PaintFigures(AClose);
}

void TPdfEnum::PolyDraw(const TRegisto& ARecord, bool A16) {
  EMRPOLY r;
  if (!ARecord.Ler(r)) return;
  std::vector<TPdfPontoInteiro> p;
  if (!LerPontos(ARecord, sizeof r, r.cptl, A16, p)) return;
  std::vector<uint8_t> tipos;
  // One type byte per point follows the points, 4 bytes each when 16-bit, 8 otherwise.
  if (!ARecord.LerVetor(sizeof r + uint64_t(r.cptl) * (A16 ? 4 : 8), r.cptl, tipos)) return;
  TEmfDCState& s = DC();
  const bool caminho = Canvas.fNewPath;
  NeedPen();
  if (!caminho && !s.Moved) Canvas.MoveToMapped(s.Position.x, s.Position.y);
  enum { PT_CLOSEFIGURE = 1, PT_LINETO = 2, PT_BEZIERTO = 4, PT_MOVETO = 6 };
  for (size_t i = 0; i < p.size(); ++i) {
    // The close bit is masked off to pick the operation; unknown types draw nothing but still set
    // the position.
    switch (tipos[i] & ~PT_CLOSEFIGURE) {
      case PT_MOVETO: Canvas.MoveToMapped(p[i].x, p[i].y); break;
      case PT_LINETO: Canvas.LineToMapped(p[i].x, p[i].y); break;
      case PT_BEZIERTO:
        // A Bézier takes this point and the next two, so the close bit and the position come from
        // the third; fewer than three left draws nothing.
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
  if (!caminho) PaintFigures(false);
}

void TPdfEnum::Shape(const TRegisto& ARecord) {
  // Round rectangles map their box and corner size directly; rectangles and ellipses go through
  // Caixa.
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
  // Only PATCOPY paints, filling the destination with the selected brush. Far corners are summed
  // in double, so xDest 10 and cxDest 20 give 30 without an int32 sum.
  if (r.dwRop != PATCOPY) return;
  FillRectangle({r.xDest, r.yDest, CoordenadaLimitada(double(r.xDest) + r.cxDest),
                 CoordenadaLimitada(double(r.yDest) + r.cyDest)},
                true);
}

void TPdfEnum::FillRgn(const TRegisto& ARecord) {
  EMRFILLRGN r;
  if (!ARecord.Ler(r)) return;
  RGNDATAHEADER h;
  RECTL caixa = r.rclBounds;
  // Only the region's bounding box is filled: the region header's rcBound when present, else the
  // record's bounds.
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
  // Any mode but triangles is read as rectangles of two vertices.
  const bool triangulos = r.ulMode == GRADIENT_FILL_TRIANGLE;
  const uint32_t porForma = triangulos ? 3 : 2;
  std::vector<uint32_t> indices;
  // Index count multiplied in 64 bits.
  if (!ARecord.LerVetor(sizeof r + uint64_t(r.nVer) * sizeof(Vertice), uint64_t(r.nTri) * porForma,
                        indices))
    return;
  for (size_t f = 0; f < r.nTri; ++f) {
    const uint32_t* ix = &indices[f * porForma];
    // Shapes naming a missing vertex are skipped.
    if (std::any_of(ix, ix + porForma, [&](uint32_t i) { return i >= v.size(); })) continue;
    const Vertice& a = v[ix[0]];
    Canvas.NewPath();
    // Flat fill in the first vertex's colour; each 16-bit channel keeps its high byte, so Red
    // 0xFF00 gives 0xFF in the low byte.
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
  // The path flag is cleared once, after every shape.
  Canvas.fNewPath = false;
}
