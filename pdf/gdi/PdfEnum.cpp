// The dispatcher: one record at a time to the state, shape or text translation, and the frame
// of a whole page's recording.
#include "pdf/gdi/PdfEnum.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "pdf/core/PdfError.h"
#include "platform/MetafileCanvas.h"

using namespace emf;

namespace {

// Colour records use this value for "no colour"; the translation reads it as black.
uint32_t CorDoRegisto(uint32_t c) { return c == 0x1FFFFFFF ? 0 : c; }

}  // namespace

// Only level 0 of the state stack is set here; deeper levels get their values as copies in SaveDC.
// The brush starts null and there is no clip region, so nothing is filled until a brush is
// selected. The header record later resets several of these values, including a different stretch
// mode.
TPdfEnum::TPdfEnum(TPdfCanvas& ACanvas, TPdfCanvasRenderMetaFileTextClipping ATextClipping)
    : Canvas(ACanvas), fTextClipping(ATextClipping) {
  TEmfDCState& s = fDC[0];
  s = TEmfDCState{};
  s.Brush.Null = true;
  s.ClipRgnNull = true;
  s.MapMode = MM_TEXT;
  s.PolyFillMode = ALTERNATE;
  s.StretchBltMode = COLORONCOLOR;
}

// Each record type goes to one handler. Most handlers read the body with Ler and return with no
// effect when the record is too short, so a short record is dropped rather than read past its end.
void TPdfEnum::TranslateEmfRecord(const TRegisto& R) {
  switch (R.Tipo) {
    case EMR_HEADER: Header(R); break;
    case EMR_EOF:
    // SETROP2 is accepted but has no effect.
    case EMR_SETROP2: break;
    case EMR_SETBKMODE:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
    case EMR_SETMAPMODE:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETARCDIRECTION: SetStateValue(R); break;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTORGEX: SetWindowViewport(R); break;
    case EMR_MOVETOEX: MoveTo(R); break;
    case EMR_LINETO: LineTo(R); break;
    case EMR_SELECTOBJECT: {
      EMRVALOR v;
      if (R.Ler(v)) SelectObjectFromIndex(v.valor);
      break;
    }
    case EMR_CREATEPEN:
    case EMR_EXTCREATEPEN:
    case EMR_CREATEBRUSHINDIRECT: CreatePenOrBrush(R); break;
    case EMR_DELETEOBJECT: {
      EMRVALOR v;
      // Object indices are 1-based into the table sized by the header, so 0 or any index past the
      // end is ignored. A delete only marks the slot free, and selecting a free slot later changes
      // nothing.
      if (R.Ler(v) && v.valor >= 1 && v.valor <= fObj.size()) fObj[v.valor - 1].Kind = okFree;
      break;
    }
    case EMR_EXTCREATEFONTINDIRECTW: CreateFont(R); break;
    case EMR_EXTTEXTOUTW: TextOut(R); break;
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
    case EMR_ALPHABLEND: PatternBlt(R); break;
    case EMR_SAVEDC: SaveDC(); break;
    case EMR_RESTOREDC: RestoreDC(); break;
    case EMR_SETWORLDTRANSFORM:
    case EMR_MODIFYWORLDTRANSFORM: WorldTransform(R); break;
    // The Poly flags are, in order: 16-bit points, closed figure, start from the current position,
    // Bézier segments. For example, POLYBEZIERTO16 passes (true, false, true, true).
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
    case EMR_SETPIXELV: SetPixel(R); break;
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
    case EMR_ROUNDRECT: Shape(R); break;
    case EMR_SETMITERLIMIT: SetMiterLimit(R); break;
    case EMR_BEGINPATH: BeginPath(); break;
    // ENDPATH only ends the bracket. The path stays built until a fill, stroke or abort record
    // paints it or drops it.
    case EMR_ENDPATH: Canvas.fNewPath = false; break;
    case EMR_CLOSEFIGURE: Canvas.Closepath(); break;
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH:
    case EMR_ABORTPATH: PaintPath(R.Tipo); break;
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

// The header starts the object table and the default mapping and clip of the page.
void TPdfEnum::Header(const TRegisto& R) {
  TEmfDCState& s = DC();
  ENHMETAHEADER h;
  // The header is copied into a zeroed struct, never more than its size, so fields past a short
  // record's end stay at zero. For example, a record too short to reach nHandles gives an empty
  // object table, and every later object index is then ignored.
  std::memset(static_cast<void*>(&h), 0, sizeof h);
  std::memcpy(static_cast<void*>(&h), R.Dados, std::min<size_t>(R.Tamanho, sizeof h));
  // assign replaces the table, so objects from an earlier header do not survive into this one.
  fObj.assign(h.nHandles, TEmfObject{});
  s.WinOrg = {};
  s.ViewOrg = {};
  s.MapMode = MM_TEXT;
  s.PolyFillMode = ALTERNATE;
  s.StretchBltMode = BLACKONWHITE;
  s.ArcDirection = AD_COUNTERCLOCKWISE;
  const XFORM identidade;
  // MWT_SET installs this transform, and the page mapping is recomputed from the origins just
  // reset.
  ScaleMatrix(&identidade, MWT_SET);
  // The recording's bounds become the meta region, which is the outer limit for every later clip.
  InitMetaRgn(Retangulo(h.rclBounds));
}

// The records that set one value of the device context.
void TPdfEnum::SetStateValue(const TRegisto& R) {
  TEmfDCState& s = DC();
  EMRVALOR v;
  if (!R.Ler(v)) return;
  switch (R.Tipo) {
    case EMR_SETBKMODE: s.BkMode = v.valor; break;
    case EMR_SETTEXTALIGN: s.TextAlign = v.valor; break;
    case EMR_SETTEXTCOLOR: s.TextColor = CorDoRegisto(v.valor); break;
    case EMR_SETBKCOLOR: s.BkColor = CorDoRegisto(v.valor); break;
    case EMR_SETMAPMODE:
      s.MapMode = v.valor;
      // The mapping mode changes how extents scale, so the page transform is remade at once. With
      // no custom transform, the world transform is kept.
      ScaleMatrix(nullptr, 0);
      break;
    case EMR_SETPOLYFILLMODE: s.PolyFillMode = v.valor; break;
    case EMR_SETSTRETCHBLTMODE: s.StretchBltMode = v.valor; break;
    case EMR_SETARCDIRECTION: s.ArcDirection = v.valor; break;
    default: break;
  }
}

// Window and viewport extents and origins: each one remakes the page transform.
void TPdfEnum::SetWindowViewport(const TRegisto& R) {
  TEmfDCState& s = DC();
  EMRPONTO p;
  if (!R.Ler(p)) return;
  switch (R.Tipo) {
    case EMR_SETWINDOWEXTEX: s.WinSize = {p.ptl.x, p.ptl.y}; break;
    case EMR_SETVIEWPORTEXTEX: s.ViewSize = {p.ptl.x, p.ptl.y}; break;
    case EMR_SETWINDOWORGEX: s.WinOrg = {p.ptl.x, p.ptl.y}; break;
    default: s.ViewOrg = {p.ptl.x, p.ptl.y}; break;  // EMR_SETVIEWPORTORGEX
  }
  // Any of the four values changes the mapping, so the page transform is remade after each one.
  ScaleMatrix(nullptr, 0);
}

void TPdfEnum::MoveTo(const TRegisto& R) {
  TEmfDCState& s = DC();
  EMRPONTO p;
  if (!R.Ler(p)) return;
  s.Position = {p.ptl.x, p.ptl.y};
  // Inside a path bracket, the move is written to the path. Outside one, only the position is
  // kept, and Moved false tells LineTo to write the move itself when it draws.
  if (Canvas.fNewPath) {
    Canvas.MoveToMapped(p.ptl.x, p.ptl.y);
    s.Moved = true;
  } else {
    s.Moved = false;
  }
}

// Outside a path bracket each line is stroked at once.
void TPdfEnum::LineTo(const TRegisto& R) {
  TEmfDCState& s = DC();
  EMRPONTO p;
  if (!R.Ler(p)) return;
  NeedPen();
  if (!Canvas.fNewPath && !s.Moved) Canvas.MoveToMapped(s.Position.x, s.Position.y);
  Canvas.LineToMapped(p.ptl.x, p.ptl.y);
  s.Position = {p.ptl.x, p.ptl.y};
  s.Moved = false;
  // fInLined stays set for EndPendingLine, which ScaleMatrix, NeedBrushAndPen and pen selection
  // all call.
  fInLined = true;
  if (!Canvas.fNewPath && !s.Pen.Null) Canvas.Stroke();
}

// A pen or brush put in the object table at its recorded index (1-based); others are ignored.
void TPdfEnum::CreatePenOrBrush(const TRegisto& R) {
  TEmfObject o;
  uint32_t indice = 0;
  if (R.Tipo == EMR_CREATEPEN) {
    EMRCREATEPEN c;
    if (!R.Ler(c)) return;
    indice = c.ihPen;
    o.Kind = okPen;
    o.Pen.Color = c.lopn.lopnColor;
    o.Pen.Style = c.lopn.lopnStyle;
    o.Pen.Width = c.lopn.lopnWidth.x;
  } else if (R.Tipo == EMR_EXTCREATEPEN) {
    EMREXTCREATEPEN c;
    if (!R.Ler(c)) return;
    indice = c.ihPen;
    o.Kind = okPen;
    o.Pen.Color = c.elpColor;
    // Only the end-cap and line-style bits are kept, which are the bits NeedPen reads.
    o.Pen.Style = c.elpPenStyle & (PS_ENDCAP_MASK | PS_STYLE_MASK);
    o.Pen.Width = c.elpWidth;
  } else {
    EMRCREATEBRUSHINDIRECT c;
    if (!R.Ler(c)) return;
    indice = c.ihBrush;
    o.Kind = okBrush;
    o.Brush.Color = c.lb.lbColor;
    o.Brush.Style = c.lb.lbStyle;
    o.Brush.Null = c.lb.lbStyle == BS_NULL;
  }
  // Pens and brushes with an index of 0 or past the table are dropped, just as in DELETEOBJECT.
  if (indice >= 1 && indice <= fObj.size()) fObj[indice - 1] = o;
}

// Set or modify the world transform; a record too short for its transform is ignored.
void TPdfEnum::WorldTransform(const TRegisto& R) {
  EMRXFORM x;
  std::memset(static_cast<void*>(&x), 0, sizeof x);
  // The record must hold at least its header and one XFORM. The copy never exceeds EMRXFORM, so
  // extra bytes are ignored.
  if (R.Tamanho < sizeof(EMR) + sizeof(XFORM)) return;
  std::memcpy(static_cast<void*>(&x), R.Dados, std::min<size_t>(R.Tamanho, sizeof x));
  // A MODIFY record also needs the mode that follows the transform. A SET record needs nothing
  // more, because its mode is always MWT_SET.
  if (R.Tipo == EMR_MODIFYWORLDTRANSFORM && R.Tamanho < sizeof x) return;
  ScaleMatrix(&x.xform, R.Tipo == EMR_SETWORLDTRANSFORM ? MWT_SET : x.iMode);
}

// A pixel is a tiny stroked square in its colour.
void TPdfEnum::SetPixel(const TRegisto& R) {
  EMRSETPIXELV px;
  if (!R.Ler(px)) return;
  ApplyStrokeColor(int32_t(px.crColor));
  // The square is 0.01 wide and high, so only the stroke, at the current line width, makes it
  // visible.
  Canvas.Rectangle(Canvas.MapXi(px.ptlPixel.x), Canvas.MapYi(px.ptlPixel.y), 0.01, 0.01);
  Canvas.Stroke();
}

void TPdfEnum::SetMiterLimit(const TRegisto& R) {
  struct {
    EMR emr;
    float eMiterLimit;
  } m;
  // A limit of 0.1 or less is ignored, as is a record too short to hold the limit.
  if (R.Ler(m) && m.eMiterLimit > 0.1f) Canvas.SetMiterLimit(m.eMiterLimit);
}

// A path bracket starts at the current position.
void TPdfEnum::BeginPath() {
  TEmfDCState& s = DC();
  Canvas.NewPath();
  // If no move has been written yet, the path begins with one at the stored position, so the first
  // line of the bracket has a start point.
  if (!s.Moved) {
    Canvas.MoveToMapped(s.Position.x, s.Position.y);
    s.Moved = true;
  }
}

// Fill, stroke or both (or neither, for an abort) of the path just closed, then a fresh path.
void TPdfEnum::PaintPath(uint32_t ATipo) {
  const TEmfDCState& s = DC();
  switch (ATipo) {
    case EMR_FILLPATH:
      if (!s.Brush.Null) {
        ApplyFillColor(int32_t(s.Brush.Color));
        Canvas.Fill();
      }
      break;
    case EMR_STROKEANDFILLPATH:
      if (!s.Brush.Null) {
        // NeedPen also clears the remembered pen state when the pen is null, so the next real pen
        // writes its colour, dash and width again.
        NeedPen();
        ApplyFillColor(int32_t(s.Brush.Color));
        const bool parImpar = s.PolyFillMode == ALTERNATE;
        if (s.Pen.Null)
          parImpar ? Canvas.EoFill() : Canvas.Fill();
        else
          parImpar ? Canvas.EofillStroke() : Canvas.FillStroke();
      } else if (!s.Pen.Null) {
        NeedPen();
        Canvas.Stroke();
      }
      break;
    case EMR_STROKEPATH:
      if (!s.Pen.Null) {
        NeedPen();
        Canvas.Stroke();
      }
      break;
    default: break;  // EMR_ABORTPATH
  }
  // Every path record ends with the path dropped and the bracket flag cleared, so later lines
  // outside a bracket are stroked at once.
  Canvas.NewPath();
  Canvas.fNewPath = false;
}

void TranslateMetafile(TPdfCanvas& ACanvas, const TMetafile& AMetafile, double ScaleX,
                       double ScaleY, double XOff, double YOff,
                       TPdfCanvasRenderMetaFileTextPositioning ATextPositioning,
                       float AKerningHScaleBottom, float AKerningHScaleTop,
                       TPdfCanvasRenderMetaFileTextClipping ATextClipping) {
  const int32_t W = AMetafile.Width(), H = AMetafile.Height();
  // A zero vertical scale means the horizontal one is used; for example, ScaleX 2 with ScaleY 0
  // scales both axes by 2.
  if (ScaleY == 0) ScaleY = ScaleX;
  TPdfEnum E(ACanvas, ATextClipping);
  ACanvas.fOffsetXDef = float(XOff);
  ACanvas.fOffsetYDef = float(YOff);
  // The device scale combines the requested scale with the canvas's own factor.
  ACanvas.fDevScaleX = float(ScaleX * ACanvas.fFactor);
  ACanvas.fDevScaleY = float(ScaleY * ACanvas.fFactor);
  ACanvas.fUseMetaFileTextPositioning = ATextPositioning;
  // Text clipping is on for every mode except tcClipReference, and TPdfEnum also receives the mode
  // itself.
  ACanvas.fUseMetaFileTextClipping = ATextClipping != tcClipReference;
  ACanvas.fKerningHScaleBottom = AKerningHScaleBottom;
  ACanvas.fKerningHScaleTop = AKerningHScaleTop;
  // Only metric mapping modes read the printer resolution; a fixed one serves.
  ACanvas.fPrinterPxPerInch = 300;
  // Window and viewport both start at the recording's size, so one logical unit is one device unit
  // until a record changes them.
  E.DC().WinSize = {W, H};
  E.DC().ViewSize = {W, H};

  TLeitorEmf leitor(AMetafile.Emf());
  // The whole page is framed in one GSave and GRestore, so no state set by the recording leaks
  // into content after it.
  ACanvas.GSave();
  try {
    TRegisto r;
    while (leitor.Proximo(r)) E.TranslateEmfRecord(r);
  } catch (...) {
    // A clip region's "q" may still be open when a record throws. It is closed first so that saves
    // and restores stay balanced.
    if (E.fClipRegionOpen) ACanvas.GRestore();
    ACanvas.GRestore();
    throw;
  }
  // A clip region still open at the end of the page is closed before the outer frame.
  E.CloseClipRegion();
  ACanvas.GRestore();
  // Damage is checked only after the frame is closed, so the content written so far is well nested
  // even when the page then fails.
  if (!leitor.Valido() || leitor.Danificado()) throw EPdfInvalidOperation("TranslateMetafile");
}
