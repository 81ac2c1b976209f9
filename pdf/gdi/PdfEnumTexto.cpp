// One extended text-out record (UTF-16) becomes one PDF text object: font from the record's
// LOGFONT, the baseline where the surface put it, and the PDF text made as wide as the recorded
// advances, by word spacing or by horizontal scaling.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

#include "pdf/core/PdfError.h"
#include "pdf/gdi/PdfEnum.h"

using namespace emf;

namespace {

// Nearest integer, halves to the even neighbour.
double ArredondarPar(double v) { return std::nearbyint(v); }

}  // namespace

void TPdfEnum::TextOut(const TRegisto& ARecord) {
  EMREXTTEXTOUTW t;
  if (!ARecord.Ler(t) || t.nChars == 0) return;
  const uint32_t n = t.nChars;
  std::vector<char16_t> lidos;
  if (!ARecord.LerVetor(t.offString, n, lidos)) return;
  const std::u16string texto(lidos.begin(), lidos.end());
  TEmfDCState& s = DC();
  const bool glifos = (t.fOptions & ETO_GLYPH_INDEX) != 0;

  // Scales from logical units to points, and the font size.
  const double v = std::fabs(Canvas.fFactorY * Canvas.fWorldFactorY * Canvas.fDevScaleY);
  const double h = std::fabs(Canvas.fFactorX * Canvas.fWorldFactorX * Canvas.fDevScaleX);
  const double S = s.LogFont.lfHeight < 0 ? std::fabs(double(s.LogFont.lfHeight)) * v
                                          : std::fabs(double(s.FontSpec.CellHeight)) * v;
  Canvas.SetFont(&Canvas.Doc()->DC(), s.LogFont, S);
  // Without any font the text operators would make an invalid page.
  if (!Canvas.Page()->Font()) throw EPdfInvalidOperation("SetFont");

  // Measured (PDF) width e and recorded width A, in logical units.
  const double e = glifos || h == 0 ? 0 : ArredondarPar(Canvas.UnicodeTextWidth(texto) / h);
  std::vector<int32_t> avancos;
  double A = e;
  bool comAvancos = false;
  if (t.offDx != 0) {
    if (ARecord.LerVetor(t.offDx, n, avancos)) {
      const int64_t soma = std::accumulate(avancos.begin(), avancos.end(), int64_t(0));
      if (int64_t(t.rclBounds.right) - t.rclBounds.left <= soma) {
        A = double(soma);
        comAvancos = true;
      }
    }
  }

  // Spacing correction.
  TPdfCanvasRenderMetaFileTextPositioning modo = Canvas.fUseMetaFileTextPositioning;
  if (!comAvancos && modo == tpExactTextCharacterPositining) modo = tpSetTextJustification;
  const int c = int(std::count(texto.begin(), texto.end(), u' '));
  double H = 100;
  if (e == 0) {
    modo = tpSetTextJustification;
  } else {
    if (modo == tpSetTextJustification && (c == 0 || c > A - e))
      modo = tpKerningFromAveragePosition;
    if (modo == tpExactTextCharacterPositining && s.FontSpec.Angle != 0)
      modo = tpKerningFromAveragePosition;
    if (modo == tpSetTextJustification) {
      Canvas.SetWordSpace((A - e) * h / c);
    } else if (modo == tpKerningFromAveragePosition) {
      H = A * 100 / e;
      if ((H < Canvas.fKerningHScaleBottom || H > Canvas.fKerningHScaleTop) &&
          s.FontSpec.Angle == 0)
        Canvas.SetHorizontalScaling(H);
      else
        H = 100;
    }
  }

  // Offsets from the reference point to the start of the baseline, by the text alignment.
  const uint32_t alinhamento = s.TextAlign;
  double dx = 0, dy = 0;
  switch (alinhamento & TA_HORIZONTAL_MASK) {
    case TA_CENTER: dx = A / 2; break;
    case TA_LEFT: dx = 0; break;
    default: dx = A; break;  // TA_RIGHT
  }
  switch (alinhamento & TA_VERTICAL_MASK) {
    case TA_BASELINE:
      dy = std::fabs(double(s.LogFont.lfHeight)) - std::abs(int32_t(s.FontSpec.CellHeight));
      break;
    case TA_BOTTOM: dy = std::abs(int32_t(s.FontSpec.Descent)); break;
    default: dy = -std::abs(int32_t(s.FontSpec.Ascent)); break;  // TA_TOP
  }
  if (Canvas.fWorldFactorY < 0) dy += std::fabs(double(s.LogFont.lfHeight));
  if (Canvas.fWorldFactorX < 0) dx += A;
  const TPdfPontoInteiro p = (alinhamento & TA_UPDATECP)
                                 ? s.Position
                                 : TPdfPontoInteiro{t.ptlReference.x, t.ptlReference.y};

  // Clipping box and background.
  const bool retanguloCheio = t.rcl.right > t.rcl.left && t.rcl.bottom > t.rcl.top;
  const bool limitesCheios =
      t.rclBounds.right > t.rclBounds.left && t.rclBounds.bottom > t.rclBounds.top;
  bool recorte = false;
  TPdfCaixa K;
  if (fTextClipping != tcNeverClip) {
    if (retanguloCheio) {
      K = Caixa({t.rcl.left, t.rcl.top, t.rcl.right, t.rcl.bottom}, true);
      recorte = true;
    } else if (fTextClipping == tcClipExplicit && limitesCheios) {
      K = Caixa({t.rclBounds.left, t.rclBounds.top, t.rclBounds.right, t.rclBounds.bottom}, true);
      recorte = true;
    } else if (fTextClipping == tcAlwaysClip && !s.ClipRgnNull) {
      K = GetClipRect();
      recorte = true;
    }
  }
  const bool fundo =
      !s.Brush.Null && s.Brush.Color != 0xFFFFFF &&
      ((t.fOptions & ETO_OPAQUE) || (s.BkMode == OPAQUE && s.BkColor == s.Brush.Color));
  TPdfRectInteiro caixaFundo;
  if (recorte) {
    caixaFundo = {t.rcl.left, t.rcl.top, t.rcl.right, t.rcl.bottom};
  } else {
    caixaFundo = {p.x, p.y, CoordenadaLimitada(p.x + std::trunc(A)),
                  CoordenadaLimitada(p.y + std::fabs(double(s.LogFont.lfHeight)))};
  }
  if (caixaFundo.Left > caixaFundo.Right) std::swap(caixaFundo.Left, caixaFundo.Right);
  if (caixaFundo.Top > caixaFundo.Bottom) std::swap(caixaFundo.Top, caixaFundo.Bottom);
  if (recorte) {
    Canvas.GSave();
    Canvas.NewPath();
    Canvas.Rectangle(K.Left, K.Top, K.Width, K.Height);
    Canvas.Closepath();
    Canvas.Clip();
    if (fundo)
      FillRectangle(caixaFundo, false);
    else
      Canvas.NewPath();
    Canvas.fNewPath = false;
  } else if (fundo) {
    FillRectangle(caixaFundo, true);
  }

  ApplyFillColor(int32_t(s.TextColor));
  Canvas.fRightToLeftText = (t.fOptions & ETO_RTLREADING) != 0;
  Canvas.BeginText();

  // Position: rotated font, rotated world, or (the usual case) a Td at the baseline.
  double cx = 0, cy = 0;
  const XFORM& m = s.WorldTransform;
  const bool mundoRodado = m.eM11 == m.eM22 && m.eM12 == -m.eM21 &&
                           std::fabs(std::acos(std::clamp(double(m.eM11), -1.0, 1.0))) > 0.0001;
  if (s.FontSpec.Angle != 0) {
    const double a = s.FontSpec.Angle * 0.017453292, co = std::cos(a), si = std::sin(a);
    Canvas.SetTextMatrix(co, si, -si, co, Canvas.MapXf(p.x - ArredondarPar(dx * co + dy * si)),
                         Canvas.MapYf(p.y - ArredondarPar(dy * co - dx * si)));
  } else if (mundoRodado) {
    const double X = Canvas.MapXf(p.x * m.eM11 + p.y * m.eM21 + m.eDx);
    const double Y = Canvas.MapYf(p.x * m.eM12 + p.y * m.eM22 + m.eDy);
    // The world's y axis points down, the page's up: the rotation turns the other way.
    Canvas.SetTextMatrix(m.eM11, -m.eM12, -m.eM21, m.eM22, X, Y);
  } else {
    cx = Canvas.fViewSize.cx > 0 ? p.x - dx : p.x + dx;
    cy = Canvas.fViewSize.cy > 0 ? p.y - dy : p.y + dy;
    Canvas.MoveTextPoint(Canvas.MapXf(cx), Canvas.MapYf(cy));
  }

  if (glifos) {
    std::vector<uint16_t> ids(texto.begin(), texto.end());
    Canvas.ShowGlyph(ids.data(), int(ids.size()));
  } else if (modo == tpExactTextCharacterPositining) {
    for (uint32_t i = 0; i < n;) {
      // A surrogate pair stays together and takes both advances.
      uint32_t k = (i + 1 < n && texto[i] >= 0xD800 && texto[i] <= 0xDBFF) ? 2 : 1;
      if (i > 0) {
        Canvas.EndText();
        Canvas.BeginText();
        Canvas.MoveTextPoint(Canvas.MapXf(cx), Canvas.MapYf(cy));
      }
      Canvas.ShowText(std::u16string_view(texto).substr(i, k));
      for (uint32_t j = i; j < i + k; ++j) cx += avancos[j];
      i += k;
    }
  } else {
    Canvas.ShowText(std::u16string_view(texto));
  }
  Canvas.EndText();

  if (s.LogFont.lfUnderline)
    DrawTextLine(S / 8 / Canvas.fWorldFactorX / Canvas.fDevScaleX, p, dx, dy, A, S);
  if (s.LogFont.lfStrikeOut)
    DrawTextLine(-S / 3 / Canvas.fWorldFactorX / Canvas.fDevScaleX, p, dx, dy, A, S);

  if (recorte) {
    Canvas.GRestore();
    // The restore took back every colour and line setting made inside the clip.
    fFillColor = -1;
    ForgetPenState();
  }
  if (modo == tpSetTextJustification && c > 0) Canvas.SetWordSpace(0);
  if (modo == tpKerningFromAveragePosition && H != 100) Canvas.SetHorizontalScaling(100);
  if (Canvas.fNewPath) Canvas.fNewPath = false;
  if (alinhamento & TA_UPDATECP) s.Position = {CoordenadaLimitada(p.x + std::trunc(A)), p.y};
}

void TPdfEnum::DrawTextLine(double AOffset, const TPdfPontoInteiro& p, double dx, double dy,
                            double A, double S) {
  TEmfDCState& s = DC();
  const TEmfPen guardada = s.Pen;
  s.Pen.Color = s.TextColor;
  s.Pen.Width = S / 15 / Canvas.fWorldFactorX / Canvas.fDevScaleX;
  s.Pen.Style = 0;
  s.Pen.Null = false;
  NeedPen();
  double x1 = p.x - dx, x2 = p.x - dx + A;
  double y1 = p.y - (dy - AOffset), y2 = y1;
  if (s.FontSpec.Angle != 0) {
    // Turn the line with the text, about the reference point (y grows downwards).
    const double a = s.FontSpec.Angle * 0.017453292, co = std::cos(a), si = std::sin(a);
    auto rodar = [&](double& x, double& y) {
      const double rx = x - p.x, ry = y - p.y;
      x = p.x + rx * co + ry * si;
      y = p.y - rx * si + ry * co;
    };
    rodar(x1, y1);
    rodar(x2, y2);
  }
  Canvas.MoveToMappedF(x1, y1);
  Canvas.LineToMappedF(x2, y2);
  Canvas.Stroke();
  s.Pen = guardada;
  NeedPen();
}
