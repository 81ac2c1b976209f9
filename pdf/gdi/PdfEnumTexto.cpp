// One extended text-out record (UTF-16) becomes one PDF text object: font from the record's
// LOGFONT, the baseline where the surface put it, and the PDF text made as wide as the recorded
// advances, by word spacing or by horizontal scaling.
#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "pdf/core/PdfError.h"
#include "pdf/gdi/PdfEnum.h"

using namespace emf;

namespace {

// Nearest integer, halves to the even neighbour.
double ArredondarPar(double v) { return std::nearbyint(v); }

}  // namespace

// What one text record says and what its translation decided, shared by the steps below.
struct TPdfEnum::TTextoEmf {
  EMREXTTEXTOUTW t;
  uint32_t n = 0;
  std::u16string texto;
  bool glifos = false;
  double h = 0, S = 0;           // horizontal scale to points, font size in points
  double e = 0, A = 0;           // measured and recorded widths, logical units
  std::vector<int32_t> avancos;  // the recorded advances (when comAvancos)
  bool comAvancos = false;
  TPdfCanvasRenderMetaFileTextPositioning modo = tpSetTextJustification;
  int c = 0;              // spaces in the text
  double H = 100;         // horizontal scaling applied, percent
  double dx = 0, dy = 0;  // reference point to the start of the baseline
  TPdfPontoInteiro p;     // reference point
  bool recorte = false;   // a clip was opened for the text
  double cx = 0, cy = 0;  // baseline start of the usual (unrotated) case
};

void TPdfEnum::TextOut(const TRegisto& ARecord) {
  TTextoEmf x;
  if (!ARecord.Ler(x.t) || x.t.nChars == 0) return;
  x.n = x.t.nChars;
  std::vector<char16_t> lidos;
  if (!ARecord.LerVetor(x.t.offString, x.n, lidos)) return;
  x.texto.assign(lidos.begin(), lidos.end());
  x.glifos = (x.t.fOptions & ETO_GLYPH_INDEX) != 0;
  TEmfDCState& s = DC();

  EscolherFonteTexto(x);
  MedirTexto(ARecord, x);
  AjustarEspacamento(x);
  AlinharTexto(x);
  RecortarFundoTexto(x);

  ApplyFillColor(int32_t(s.TextColor));
  Canvas.BeginText();
  PosicionarTexto(x);
  MostrarTexto(x);
  Canvas.EndText();

  if (s.LogFont.lfUnderline)
    DrawTextLine(x.S / 8 / Canvas.fWorldFactorX / Canvas.fDevScaleX, x.p, x.dx, x.dy, x.A, x.S);
  if (s.LogFont.lfStrikeOut)
    DrawTextLine(-x.S / 3 / Canvas.fWorldFactorX / Canvas.fDevScaleX, x.p, x.dx, x.dy, x.A, x.S);
  ReporEstadoTexto(x);
}

// Scales from logical units to points, the font size, and the font itself.
void TPdfEnum::EscolherFonteTexto(TTextoEmf& x) {
  const TEmfDCState& s = DC();
  const double v = std::fabs(Canvas.fFactorY * Canvas.fWorldFactorY * Canvas.fDevScaleY);
  x.h = std::fabs(Canvas.fFactorX * Canvas.fWorldFactorX * Canvas.fDevScaleX);
  x.S = s.LogFont.lfHeight < 0 ? std::fabs(double(s.LogFont.lfHeight)) * v
                               : std::fabs(double(s.FontSpec.CellHeight)) * v;
  Canvas.SetFont(&Canvas.Doc()->DC(), s.LogFont, x.S);
  // Without any font the text operators would make an invalid page.
  if (!Canvas.Page()->Font()) throw EPdfInvalidOperation("SetFont");
}

// Measured (PDF) width e and recorded width A, in logical units.
void TPdfEnum::MedirTexto(const TRegisto& ARecord, TTextoEmf& x) {
  x.e = x.glifos || x.h == 0 ? 0 : ArredondarPar(Canvas.UnicodeTextWidth(x.texto) / x.h);
  x.A = x.e;
  if (x.t.offDx != 0) {
    if (ARecord.LerVetor(x.t.offDx, x.n, x.avancos)) {
      const int64_t soma = std::accumulate(x.avancos.begin(), x.avancos.end(), int64_t(0));
      if (int64_t(x.t.rclBounds.right) - x.t.rclBounds.left <= soma) {
        x.A = double(soma);
        x.comAvancos = true;
      }
    }
  }
}

// Makes the PDF text as wide as the recorded one: word spacing, horizontal scaling, or one
// text object per character at its recorded advance.
void TPdfEnum::AjustarEspacamento(TTextoEmf& x) {
  const TEmfDCState& s = DC();
  x.modo = Canvas.fUseMetaFileTextPositioning;
  if (!x.comAvancos && x.modo == tpExactTextCharacterPositining) x.modo = tpSetTextJustification;
  x.c = int(std::count(x.texto.begin(), x.texto.end(), u' '));
  x.H = 100;
  if (x.e == 0) {
    x.modo = tpSetTextJustification;
    return;
  }
  if (x.modo == tpSetTextJustification && (x.c == 0 || x.c > x.A - x.e))
    x.modo = tpKerningFromAveragePosition;
  if (x.modo == tpExactTextCharacterPositining && s.FontSpec.Angle != 0)
    x.modo = tpKerningFromAveragePosition;
  if (x.modo == tpSetTextJustification) {
    Canvas.SetWordSpace((x.A - x.e) * x.h / x.c);
  } else if (x.modo == tpKerningFromAveragePosition) {
    x.H = x.A * 100 / x.e;
    if ((x.H < Canvas.fKerningHScaleBottom || x.H > Canvas.fKerningHScaleTop) &&
        s.FontSpec.Angle == 0)
      Canvas.SetHorizontalScaling(x.H);
    else
      x.H = 100;
  }
}

// Offsets from the reference point to the start of the baseline, by the text alignment.
void TPdfEnum::AlinharTexto(TTextoEmf& x) {
  const TEmfDCState& s = DC();
  const uint32_t alinhamento = s.TextAlign;
  switch (alinhamento & TA_HORIZONTAL_MASK) {
    case TA_CENTER: x.dx = x.A / 2; break;
    case TA_LEFT: x.dx = 0; break;
    default: x.dx = x.A; break;  // TA_RIGHT
  }
  switch (alinhamento & TA_VERTICAL_MASK) {
    case TA_BASELINE:
      x.dy = std::fabs(double(s.LogFont.lfHeight)) - std::abs(int32_t(s.FontSpec.CellHeight));
      break;
    case TA_BOTTOM: x.dy = std::abs(int32_t(s.FontSpec.Descent)); break;
    default: x.dy = -std::abs(int32_t(s.FontSpec.Ascent)); break;  // TA_TOP
  }
  if (Canvas.fWorldFactorY < 0) x.dy += std::fabs(double(s.LogFont.lfHeight));
  if (Canvas.fWorldFactorX < 0) x.dx += x.A;
  x.p = (alinhamento & TA_UPDATECP) ? s.Position
                                    : TPdfPontoInteiro{x.t.ptlReference.x, x.t.ptlReference.y};
}

// Clipping box and background.
void TPdfEnum::RecortarFundoTexto(TTextoEmf& x) {
  const TEmfDCState& s = DC();
  const EMREXTTEXTOUTW& t = x.t;
  const bool retanguloCheio = t.rcl.right > t.rcl.left && t.rcl.bottom > t.rcl.top;
  const bool limitesCheios =
      t.rclBounds.right > t.rclBounds.left && t.rclBounds.bottom > t.rclBounds.top;
  TPdfCaixa K;
  if (fTextClipping != tcNeverClip) {
    if (retanguloCheio) {
      K = Caixa({t.rcl.left, t.rcl.top, t.rcl.right, t.rcl.bottom}, true);
      x.recorte = true;
    } else if (fTextClipping == tcClipExplicit && limitesCheios) {
      K = Caixa({t.rclBounds.left, t.rclBounds.top, t.rclBounds.right, t.rclBounds.bottom}, true);
      x.recorte = true;
    } else if (fTextClipping == tcAlwaysClip && !s.ClipRgnNull) {
      K = GetClipRect();
      x.recorte = true;
    }
  }
  const bool fundo =
      !s.Brush.Null && s.Brush.Color != 0xFFFFFF &&
      ((t.fOptions & ETO_OPAQUE) || (s.BkMode == OPAQUE && s.BkColor == s.Brush.Color));
  TPdfRectInteiro caixaFundo;
  if (x.recorte) {
    caixaFundo = {t.rcl.left, t.rcl.top, t.rcl.right, t.rcl.bottom};
  } else {
    caixaFundo = {x.p.x, x.p.y, CoordenadaLimitada(x.p.x + std::trunc(x.A)),
                  CoordenadaLimitada(x.p.y + std::fabs(double(s.LogFont.lfHeight)))};
  }
  if (caixaFundo.Left > caixaFundo.Right) std::swap(caixaFundo.Left, caixaFundo.Right);
  if (caixaFundo.Top > caixaFundo.Bottom) std::swap(caixaFundo.Top, caixaFundo.Bottom);
  if (x.recorte) {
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
}

// Position: rotated font, rotated world, or (the usual case) a Td at the baseline.
void TPdfEnum::PosicionarTexto(TTextoEmf& x) {
  const TEmfDCState& s = DC();
  const TPdfPontoInteiro& p = x.p;
  const XFORM& m = s.WorldTransform;
  const bool mundoRodado = m.eM11 == m.eM22 && m.eM12 == -m.eM21 &&
                           std::fabs(std::acos(std::clamp(double(m.eM11), -1.0, 1.0))) > 0.0001;
  if (s.FontSpec.Angle != 0) {
    const double a = s.FontSpec.Angle * 0.017453292, co = std::cos(a), si = std::sin(a);
    Canvas.SetTextMatrix(co, si, -si, co, Canvas.MapXf(p.x - ArredondarPar(x.dx * co + x.dy * si)),
                         Canvas.MapYf(p.y - ArredondarPar(x.dy * co - x.dx * si)));
  } else if (mundoRodado) {
    const double X = Canvas.MapXf(p.x * m.eM11 + p.y * m.eM21 + m.eDx);
    const double Y = Canvas.MapYf(p.x * m.eM12 + p.y * m.eM22 + m.eDy);
    // The world's y axis points down, the page's up: the rotation turns the other way.
    Canvas.SetTextMatrix(m.eM11, -m.eM12, -m.eM21, m.eM22, X, Y);
  } else {
    x.cx = Canvas.fViewSize.cx > 0 ? p.x - x.dx : p.x + x.dx;
    x.cy = Canvas.fViewSize.cy > 0 ? p.y - x.dy : p.y + x.dy;
    Canvas.MoveTextPoint(Canvas.MapXf(x.cx), Canvas.MapYf(x.cy));
  }
}

// Glyph ids as they are, one text object per character at the recorded advances, or one run.
void TPdfEnum::MostrarTexto(TTextoEmf& x) {
  const std::u16string& texto = x.texto;
  if (x.glifos) {
    std::vector<uint16_t> ids(texto.begin(), texto.end());
    Canvas.ShowGlyph(ids.data(), int(ids.size()));
  } else if (x.modo == tpExactTextCharacterPositining) {
    for (uint32_t i = 0; i < x.n;) {
      // A surrogate pair stays together and takes both advances.
      uint32_t k = (i + 1 < x.n && texto[i] >= 0xD800 && texto[i] <= 0xDBFF) ? 2 : 1;
      if (i > 0) {
        Canvas.EndText();
        Canvas.BeginText();
        Canvas.MoveTextPoint(Canvas.MapXf(x.cx), Canvas.MapYf(x.cy));
      }
      Canvas.ShowText(std::u16string_view(texto).substr(i, k));
      for (uint32_t j = i; j < i + k; ++j) x.cx += x.avancos[j];
      i += k;
    }
  } else {
    Canvas.ShowText(std::u16string_view(texto));
  }
}

// Takes back what the text changed: the clip, the spacing, and the current position.
void TPdfEnum::ReporEstadoTexto(const TTextoEmf& x) {
  TEmfDCState& s = DC();
  if (x.recorte) {
    Canvas.GRestore();
    // The restore took back every colour and line setting made inside the clip.
    fFillColor = -1;
    ForgetPenState();
  }
  if (x.modo == tpSetTextJustification && x.c > 0) Canvas.SetWordSpace(0);
  if (x.modo == tpKerningFromAveragePosition && x.H != 100) Canvas.SetHorizontalScaling(100);
  if (Canvas.fNewPath) Canvas.fNewPath = false;
  if (s.TextAlign & TA_UPDATECP) s.Position = {CoordenadaLimitada(x.p.x + std::trunc(x.A)), x.p.y};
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
