/*
 * Writes PDF page-content operators through the current page's writer and keeps the page's text
 * state so that repeating a font, size, word spacing or scaling writes nothing. It also resolves
 * font names to the document's TrueType list, with fallbacks, and creates a missing variant
 * through the document's factory. Unicode text is split into Windows-1252 literal strings and hex
 * glyph strings. Recorded coordinates are mapped to PDF points with the y axis flipped. SetPage
 * has to come before drawing, because it caches the page's Font resources and Contents stream;
 * every operator that gets no writer from W() writes nothing.
 */
#include "pdf/core/PdfCanvas.h"

#include <strings.h>
#include <cmath>
#include <cstring>

#include "platform/CodePage1252.h"
#include "platform/ServicoFontes.h"

namespace {
// This is the distance of the control points for a quarter circle of radius 1 drawn as one cubic
// Bézier. Ellipse and RoundRect scale it by each radius.
constexpr double kBezierCirculo = 0.5522848;

// Case-insensitive prefix test. The length check comes first so that strncasecmp never reads past
// the view, which has no terminator; for example "times-roman" matches "TIMES".
bool ComecaPorSemCaixa(std::string_view ATexto, std::string_view APrefixo) {
  return ATexto.size() >= APrefixo.size() &&
         strncasecmp(ATexto.data(), APrefixo.data(), APrefixo.size()) == 0;
}
}  // namespace

// fFactor converts device pixels to points: at 300 pixels per inch it is 72 / 300 = 0.24. Without
// a document, the member initialisers are kept.
TPdfCanvas::TPdfCanvas(TPdfDocument* APdfDoc) : fDoc(APdfDoc) {
  if (fDoc) {
    fFactor = 72.0 / fDoc->ScreenLogPixels();
    fFactorX = fFactorY = fFactor;
  }
}

// The cached font list and content stream are cleared before the lookup, so a page without
// Resources/Font or Contents leaves them null instead of keeping the previous page's. SetPdfFont
// checks both before it uses them.
void TPdfCanvas::SetPage(TPdfPage* APage) {
  fPage = APage;
  fContents = nullptr;
  fPageFontList = nullptr;
  if (APage) {
    if (TPdfDictionary* recursos = APage->PdfDictionaryByName("Resources")) {
      fPageFontList = recursos->PdfDictionaryByName("Font");
    }
    fContents = APage->PdfStreamByName("Contents");
  }
  if (fDoc) fFactor = 72.0 / fDoc->ScreenLogPixels();
}

TPdfPage* TPdfCanvas::Page() const {
  if (fPage == nullptr) throw EPdfInvalidOperation("GetPage");
  return fPage;
}

TPdfDocument* TPdfCanvas::Doc() const {
  if (fDoc == nullptr) throw EPdfInvalidOperation("GetDoc");
  return fDoc;
}

// Writes each of the n values through AddWithSpace and then the operator text. MoveTo(10, 20), for
// example, becomes the two numbers followed by m.
void TPdfCanvas::Numeros(const double* v, int n, const char* op) {
  TPdfWrite* w = W();
  if (!w) return;
  for (int i = 0; i < n; ++i) w->AddWithSpace(v[i]);
  w->Add(op);
}

// Defines the operators that take no operand: each one appends its fixed text, newline included,
// when there is a writer.
#define OPERADOR(nome, texto)              \
  void TPdfCanvas::nome() {                \
    if (TPdfWrite* w = W()) w->Add(texto); \
  }
OPERADOR(GSave, "q\n")
OPERADOR(GRestore, "Q\n")
OPERADOR(Closepath, "h\n")
OPERADOR(Stroke, "S\n")
OPERADOR(Fill, "f\n")
OPERADOR(EoFill, "f*\n")
OPERADOR(FillStroke, "B\n")
OPERADOR(EofillStroke, "B*\n")
OPERADOR(Clip, "W\n")
OPERADOR(BeginText, "BT\n")
OPERADOR(EndText, "ET\n")
#undef OPERADOR

void TPdfCanvas::NewPath() {
  if (TPdfWrite* w = W()) w->Add("n\n");
  fNewPath = true;
}

void TPdfCanvas::SetLineCap(TLineCapStyle linecap) {
  if (TPdfWrite* w = W()) w->Add(int32_t(linecap)).Add(" J\n");
}

// An empty array, or one whose first entry is 0, writes an empty array (a solid line) but keeps
// the phase: {0, 3} with phase 2 gives [] 2 d.
void TPdfCanvas::SetDash(const std::vector<int>& aarray, int phase) {
  TPdfWrite* w = W();
  if (!w) return;
  w->Add('[');
  if (!aarray.empty() && aarray[0] != 0) {
    for (int v : aarray) w->AddWithSpace(int32_t(v));
  }
  w->Add("] ").Add(int32_t(phase)).Add(" d\n");
}

void TPdfCanvas::SetLineWidth(double linewidth) { Numeros(&linewidth, 1, "w\n"); }
void TPdfCanvas::SetMiterLimit(double miterlimit) { Numeros(&miterlimit, 1, "M\n"); }

void TPdfCanvas::MoveTo(double x, double y) {
  double v[] = {x, y};
  Numeros(v, 2, "m\n");
}

void TPdfCanvas::LineTo(double x, double y) {
  double v[] = {x, y};
  Numeros(v, 2, "l\n");
}

void TPdfCanvas::CurveToC(double x1, double y1, double x2, double y2, double x3, double y3) {
  double v[] = {x1, y1, x2, y2, x3, y3};
  Numeros(v, 6, "c\n");
}

void TPdfCanvas::Rectangle(double x, double y, double width, double height) {
  double v[] = {x, y, width, height};
  Numeros(v, 4, "re\n");
}

void TPdfCanvas::Ellipse(double x, double y, double width, double height) {
  // a is the vertical radius and e the horizontal one. Four Bézier quarters run from the middle of
  // the left side through the middles of edge y, the right side and edge y + height, and back to
  // the start. No closepath is written, so closing the path is left to the caller.
  const double a = height / 2, e = width / 2, k = kBezierCirculo;
  MoveTo(x, y + a);
  CurveToC(x, y + a - a * k, x + e - e * k, y, x + e, y);
  CurveToC(x + e + e * k, y, x + width, y + a - a * k, x + width, y + a);
  CurveToC(x + width, y + a + a * k, x + e + e * k, y + height, x + e, y + height);
  CurveToC(x + e - e * k, y + height, x, y + a + a * k, x, y + a);
}

// cx and cy are full corner sizes, halved here into radii. The path runs along edge y1 from x1 +
// rx to x2 - rx, rounds each corner with one curve, and is closed.
void TPdfCanvas::RoundRect(double x1, double y1, double x2, double y2, double cx, double cy) {
  const double rx = cx / 2, ry = cy / 2, k = kBezierCirculo;
  MoveTo(x1 + rx, y1);
  LineTo(x2 - rx, y1);
  CurveToC(x2 - rx + rx * k, y1, x2, y1 + ry - ry * k, x2, y1 + ry);
  LineTo(x2, y2 - ry);
  CurveToC(x2, y2 - ry + ry * k, x2 - rx + rx * k, y2, x2 - rx, y2);
  LineTo(x1 + rx, y2);
  CurveToC(x1 + rx - rx * k, y2, x1, y2 - ry + ry * k, x1, y2 - ry);
  LineTo(x1, y1 + ry);
  CurveToC(x1, y1 + ry - ry * k, x1 + rx - rx * k, y1, x1 + rx, y1);
  Closepath();
}

void TPdfCanvas::MoveTextPoint(double tx, double ty) {
  double v[] = {tx, ty};
  Numeros(v, 2, "Td\n");
}

void TPdfCanvas::SetTextMatrix(double a, double b, double c, double d, double x, double y) {
  double v[] = {a, b, c, d, x, y};
  Numeros(v, 6, "Tm\n");
}

// Text-state operators: written only when the page's value changes.
void TPdfCanvas::SetWordSpace(double wordSpace) {
  // The values are compared as float, so two values that differ only beyond float precision count
  // as equal and write nothing. Without a page, neither the state nor the stream changes.
  if (!fPage || float(wordSpace) == float(fPage->WordSpace())) return;
  fPage->SetWordSpace(wordSpace);
  Numeros(&wordSpace, 1, "Tw\n");
}

void TPdfCanvas::SetHorizontalScaling(double hScaling) {
  if (!fPage || float(hScaling) == float(fPage->HorizontalScaling())) return;
  fPage->SetHorizontalScaling(hScaling);
  if (TPdfWrite* w = W()) w->Add(hScaling).Add(" Tz\n");
}

// Writes only the Tf operator. SetPdfFont is the path that also registers the font resource and
// records the page's current font and size.
void TPdfCanvas::SetFontAndSize(std::string_view fontshortcut, double size) {
  TPdfWrite* w = W();
  if (!w) return;
  w->Add('/').Add(fontshortcut).Add(' ').AddWithSpace(size).Add("Tf\n");
}

void TPdfCanvas::SetRGBFillColor(TPdfColor Value) {
  if (TPdfWrite* w = W()) w->AddColorStr(Value).Add("rg\n");
}

void TPdfCanvas::SetRGBStrokeColor(TPdfColor Value) {
  if (TPdfWrite* w = W()) w->AddColorStr(Value).Add("RG\n");
}

// ---- Fonts ----

void TPdfCanvas::SetPdfFont(TPdfFont* AFont, double ASize) {
  // Nothing happens when this font at this size is already current, so repeated calls add nothing
  // to the stream. The font is added to the page's Font resources under its shortcut once, before
  // any Tf names it. Tf is written only when the page has a content stream, but the page's
  // recorded font and size change either way.
  if (AFont == nullptr || fPage == nullptr) return;
  if (AFont == fPage->Font() && float(ASize) == float(fPage->FontSize())) return;
  if (fPageFontList && fPageFontList->ValueByName(AFont->ShortCut()) == nullptr) {
    fPageFontList->AddItem(AFont->ShortCut(), AFont->Data());
  }
  if (fContents) SetFontAndSize(AFont->ShortCut(), ASize);
  fPage->SetFont(AFont);
  fPage->SetFontSize(ASize);
}

// Resolves AName to an index in the document's TrueType list, in this order: AForceTtf when it is
// not negative; then the cached index when AName matches the last name resolved by fallback; then
// the exact name. After those come Courier New for fixed width; a TIMES, HELVETICA or COURIER
// prefix mapped to Times New Roman, Arial or Courier New; the document's fallback font; and
// finally Arial. Only a name that needed this fallback route is cached.
TPdfFont* TPdfCanvas::SetFont(std::string_view AName, double ASize, TPdfFontStyles AStyle,
                              int ACharSet, int AForceTtf, bool AIsFixedWidth) {
  TPdfDocument* doc = Doc();
  if (!doc->CriarFonteTrueType()) throw EPdfInvalidOperation("SetFont");
  int indice;
  if (AForceTtf >= 0) {
    indice = AForceTtf;
  } else if (!fPreviousRasterFontName.empty() && fPreviousRasterFontName == AName) {
    indice = fPreviousRasterFontIndex;
  } else {
    indice = doc->GetTrueTypeFontIndex(AName);
    if (indice < 0) {
      if (AIsFixedWidth) indice = doc->GetTrueTypeFontIndex("Courier New");
      if (indice < 0) {
        if (ComecaPorSemCaixa(AName, "TIMES"))
          indice = doc->GetTrueTypeFontIndex("Times New Roman");
        else if (ComecaPorSemCaixa(AName, "HELVETICA"))
          indice = doc->GetTrueTypeFontIndex("Arial");
        else if (ComecaPorSemCaixa(AName, "COURIER"))
          indice = doc->GetTrueTypeFontIndex("Courier New");
      }
      if (indice < 0 && doc->FontFallBackIndex() >= 0) indice = doc->FontFallBackIndex();
      if (indice < 0) indice = doc->GetTrueTypeFontIndex("Arial");
      if (indice < 0) return nullptr;
      fPreviousRasterFontName = std::string(AName);
      fPreviousRasterFontIndex = indice;
    }
  }
  // This also guards a forced index, which nothing above checks against the size of the list.
  if (indice < 0 || indice >= int(doc->TrueTypeFonts().size())) return nullptr;
  int charSet = ACharSet >= 0 ? ACharSet : doc->CharSet();
  TPdfFont* fonte = doc->FindTrueTypeFont(indice + 1, AStyle, charSet);
  if (fonte == nullptr) {
    // A missing style and character-set variant is built from a LOGFONTW filled here. Height -1000
    // asks GDI for a character height of 1000 units. Style flags come from AStyle. The face name
    // is converted to UTF-16 and cut to LF_FACESIZE - 1 units, so the zeroed last unit stays a
    // terminator.
    LOGFONTW lf{};
    lf.lfHeight = -1000;
    lf.lfWeight = (AStyle & pfsBold) ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = (AStyle & pfsItalic) ? 1 : 0;
    lf.lfUnderline = (AStyle & pfsUnderline) ? 1 : 0;
    lf.lfStrikeOut = (AStyle & pfsStrikeOut) ? 1 : 0;
    lf.lfCharSet = uint8_t(charSet);
    std::u16string face = Utf8ParaUtf16(doc->TrueTypeFonts()[size_t(indice)]);
    size_t n = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    std::memcpy(lf.lfFaceName, face.data(), n * sizeof(char16_t));
    fonte = doc->CriarFonteTrueType()(*doc, indice, AStyle, lf);
    if (fonte == nullptr) return nullptr;
  }
  // A forced index only finds or creates the font. FallBackFontOf relies on this to get the
  // fallback font without changing the page's current font.
  if (AForceTtf < 0) SetPdfFont(fonte, ASize);
  return fonte;
}

// Reuses a font already made for this exact LOGFONTW. Otherwise its flags become a style, with a
// weight of 600 or more counting as bold: 700 is bold, 400 is not.
TPdfFont* TPdfCanvas::SetFont(TServicoFontes* /*ADC*/, const LOGFONTW& ALogFont, double ASize) {
  TPdfDocument* doc = Doc();
  if (!doc->CriarFonteTrueType()) throw EPdfInvalidOperation("SetFont");
  if (TPdfFont* f = doc->FindTrueTypeFontByLogFont(ALogFont)) {
    SetPdfFont(f, ASize);
    return f;
  }
  TPdfFontStyles estilo = 0;
  if (ALogFont.lfItalic) estilo |= pfsItalic;
  if (ALogFont.lfUnderline) estilo |= pfsUnderline;
  if (ALogFont.lfStrikeOut) estilo |= pfsStrikeOut;
  if (ALogFont.lfWeight >= 600) estilo |= pfsBold;
  return SetFont(NomeDoLogFont(ALogFont), ASize, estilo, ALogFont.lfCharSet, -1,
                 (ALogFont.lfPitchAndFamily & 1) == 0);
}

// Returns null when fallback is off or unset, or when there is no factory. Otherwise it returns
// the fallback font in AFont's style at the page's current size (0 without a page), and the
// current font is left unchanged.
TPdfFont* TPdfCanvas::FallBackFontOf(TPdfFont* AFont) {
  TPdfDocument* doc = Doc();
  if (!doc->UseFontFallBack() || doc->FontFallBackIndex() < 0 || !doc->CriarFonteTrueType())
    return nullptr;
  const std::string& nome = doc->TrueTypeFonts()[size_t(doc->FontFallBackIndex())];
  double tamanho = fPage ? fPage->FontSize() : 0;
  return SetFont(nome, tamanho, AFont ? AFont->FontStyle() : 0, -1, doc->FontFallBackIndex());
}

// ---- Text ----

void TPdfCanvas::ShowText(std::u16string_view Wd, bool NextLine) {
  TPdfWrite* w = W();
  if (!w) return;
  w->AddUnicodeHexText(Wd.data(), int(Wd.size()), NextLine, this);
}

void TPdfCanvas::ShowGlyph(const uint16_t* PW, int Count) {
  if (TPdfWrite* w = W()) w->AddGlyphs(PW, Count, this, nullptr);
}

void TPdfCanvas::AddTextRuns(const char16_t* PW, int PWLen, bool& NextLine) {
  TPdfWrite* w = W();
  if (!w || !fPage || PW == nullptr) return;
  TPdfFont* F = fPage->Font();
  TPdfFont* winAnsi = nullptr;
  bool simbolo = false;
  if (F && F->IsTrueType()) {
    winAnsi = F->WinAnsiFontBase();
    TPdfFont* u = winAnsi->UnicodeFontBase(false);
    simbolo = u ? u->IsSymbolFont() : F->IsSymbolFont();
  }
  // Windows-1252 code of each unit: -1 when it has none, 0 at the end of the text.
  auto codigo = [&](int i) -> int {
    if (i >= PWLen || PW[i] == 0) return 0;
    int b = cp1252::CodigoDe(PW[i]);
    // Without a WinAnsi base, meaning a font that is not TrueType, a unit that has no code is
    // written as '?'. It therefore never reaches AddUnicodeGlyph, which needs that font.
    if (b < 0 && winAnsi == nullptr) b = '?';
    return b;
  };
  int i = 0;
  int c = codigo(0);
  while (c != 0) {
    if (c > 0 && !simbolo) {
      // A previous glyph run may have left a Unicode base current, so the literal run switches
      // back to the WinAnsi base first.
      if (winAnsi && winAnsi != fPage->Font()) SetPdfFont(winAnsi, fPage->FontSize());
      w->Add('(');
      while (c > 0) {
        if (c == '(' || c == ')' || c == '\\') w->Add('\\');
        if (winAnsi) winAnsi->AddUsedWinAnsiChar(uint8_t(c));
        w->Add(c == 160 ? ' ' : char(c));
        c = codigo(++i);
      }
      w->Add(')').Add(NextLine ? " '\n" : " Tj\n");
      NextLine = false;
    }
    if (c == 0) break;
    // A fresh copy is taken for each unit, because AddUnicodeGlyph may replace it with the
    // fallback font's base.
    TPdfFont* fonteGlifo = winAnsi;
    AddUnicodeGlyph(PW[i], fonteGlifo, NextLine);
    c = codigo(++i);
    while (c < 0) {
      fonteGlifo = winAnsi;
      AddUnicodeGlyph(PW[i], fonteGlifo, NextLine);
      c = codigo(++i);
    }
    CloseGlyphString(NextLine);
  }
}

// Writes one glyph id as four hex digits and opens a < string when none is open. fAddGlyphFont
// records whether the open string uses the main or the fallback font; one string can show only one
// font, so a switch between them closes the string first. A glyph of 0 in the main font sends the
// unit to the fallback font when fallback is enabled; if that font cannot be made, glyph 0 is
// written.
void TPdfCanvas::AddUnicodeGlyph(char16_t c, TPdfFont*& W, bool& NextLine) {
  TPdfWrite* w = this->W();
  if (!w || !W || !fPage) return;
  bool abrir = w->fAddGlyphFont == fNone;
  uint16_t glifo = W->UsedWideCharGlyph(c);
  TPdfDocument* doc = Doc();
  if (glifo != 0 || !doc->UseFontFallBack() || doc->FontFallBackIndex() < 0) {
    if (w->fAddGlyphFont == fFallBack) {
      CloseGlyphString(NextLine);
      abrir = true;
    }
    w->fAddGlyphFont = fMain;
  } else {
    if (w->fAddGlyphFont == fMain) {
      CloseGlyphString(NextLine);
      abrir = true;
    }
    w->fAddGlyphFont = fFallBack;
    if (TPdfFont* reserva = FallBackFontOf(W)) {
      W = reserva->WinAnsiFontBase();
      glifo = W->UsedWideCharGlyph(c);
    }
  }
  // The font is set before the < is written, so that any Tf comes ahead of the string that uses
  // it.
  TPdfFont* unicode = W->UnicodeFontBase(true);
  if (unicode) SetPdfFont(unicode, fPage->FontSize());
  if (abrir) w->Add('<');
  w->AddHex4(glifo);
}

void TPdfCanvas::CloseGlyphString(bool& NextLine) {
  TPdfWrite* w = W();
  // Nothing is open when the state is fNone, so a second call writes no extra >.
  if (!w || w->fAddGlyphFont == fNone) return;
  w->fAddGlyphFont = fNone;
  w->Add('>').Add(NextLine ? " '\n" : " Tj\n");
  NextLine = false;
}

// Returns the width in text space as the sum of glyph widths per 1000 em, times font size / 1000:
// three glyphs of 500 at size 12 give 1500 * 12 / 1000 = 18. A unit the main font lacks (width 0)
// is measured in the fallback font, which is looked up at most once per call, and counts 600 when
// neither font has it. A font that is not TrueType measures the Windows-1252 conversion byte by
// byte, with positions counted from 1.
double TPdfCanvas::UnicodeTextWidth(std::u16string_view PW) {
  if (!fPage || !fPage->Font()) return 0;
  TPdfFont* F = fPage->Font();
  double soma = 0;
  if (F->IsTrueType()) {
    TPdfFont* winAnsi = F->WinAnsiFontBase();
    TPdfFont* reserva = nullptr;
    bool procurouReserva = false;
    for (char16_t c : PW) {
      int largura = winAnsi->GetWideCharWidth(c);
      if (largura == 0) {
        if (!procurouReserva) {
          reserva = FallBackFontOf(winAnsi);
          procurouReserva = true;
        }
        if (reserva) largura = reserva->WinAnsiFontBase()->GetWideCharWidth(c);
      }
      if (largura == 0) largura = 600;
      soma += largura;
    }
  } else {
    std::string t = cp1252::DeUtf16(PW);
    for (size_t i = 0; i < t.size(); ++i) soma += F->GetAnsiCharWidth(t, int(i) + 1);
  }
  return soma * fPage->FontSize() / 1000;
}

// ---- Coordinate mapping ----

float TPdfCanvas::WindowToViewX(double x) const {
  // Maps window to viewport as GDI mapping modes do: subtract the window origin, scale by the
  // viewport extent over the window extent, and add the viewport origin. With a window origin of
  // 0, a window extent of 1000, a viewport extent of 500 and a viewport origin of 10, x = 200
  // becomes 110.
  return float((x - fWinOrg.x) * double(fViewSize.cx) / double(fWinSize.cx) + fViewOrg.x);
}

float TPdfCanvas::WindowToViewY(double y) const {
  return float((y - fWinOrg.y) * double(fViewSize.cy) / double(fWinSize.cy) + fViewOrg.y);
}

// After the viewport mapping come the world offset and factor, then the device scale, then the
// default offset.
float TPdfCanvas::MapXf(double x) const {
  return float(double(fOffsetXDef) +
               (double(fWorldOffsetX) + double(WindowToViewX(x)) * double(fWorldFactorX)) *
                   double(fDevScaleX));
}

float TPdfCanvas::MapYf(double y) const {
  // PDF y grows upwards from the bottom of the page, so the mapped distance is subtracted from the
  // page height.
  double altura = fPage ? fPage->PageHeight() : 0;
  return float(altura - double(fOffsetYDef) -
               (double(fWorldOffsetY) + double(WindowToViewY(y)) * double(fWorldFactorY)) *
                   double(fDevScaleY));
}

float TPdfCanvas::MapXi(int32_t x) const { return MapXf(double(x)); }
float TPdfCanvas::MapYi(int32_t y) const { return MapYf(double(y)); }

void TPdfCanvas::MoveToMapped(int32_t x, int32_t y) { MoveTo(MapXi(x), MapYi(y)); }
void TPdfCanvas::LineToMapped(int32_t x, int32_t y) { LineTo(MapXi(x), MapYi(y)); }
void TPdfCanvas::MoveToMappedF(double x, double y) { MoveTo(MapXf(x), MapYf(y)); }
void TPdfCanvas::LineToMappedF(double x, double y) { LineTo(MapXf(x), MapYf(y)); }

void TPdfCanvas::CurveToMapped(TPdfPontoInteiro p1, TPdfPontoInteiro p2, TPdfPontoInteiro p3) {
  CurveToC(MapXi(p1.x), MapYi(p1.y), MapXi(p2.x), MapYi(p2.y), MapXi(p3.x), MapYi(p3.y));
}

// Corner sizes are scaled, not mapped. cy is negated because the y axis is flipped, so with
// positive scales RoundRect's vertical radius comes out negative and moves from each mapped edge
// toward the other.
void TPdfCanvas::RoundRectMapped(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                 int32_t cx, int32_t cy) {
  RoundRect(MapXi(left), MapYi(top), MapXi(right), MapYi(bottom),
            double(cx) * double(fDevScaleX) * double(fWorldFactorX),
            -double(cy) * double(fDevScaleY) * double(fWorldFactorY));
}

// Right and bottom edges are exclusive, so the last pixel inside is the edge minus 1. The flipped
// y axis usually puts Top above Bottom; normalise swaps them so that Left <= Right and Top <=
// Bottom.
TPdfBox TPdfCanvas::BoxToRect(const TPdfRectInteiro& box, bool normalise) const {
  TPdfBox r;
  r.Left = MapXi(box.Left);
  // The last pixel inside, in double: a recorded edge may be INT32_MIN.
  r.Right = MapXf(double(box.Right) - 1);
  r.Top = MapYi(box.Top);
  r.Bottom = MapYf(double(box.Bottom) - 1);
  if (normalise) {
    if (r.Left > r.Right) std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom) std::swap(r.Top, r.Bottom);
  }
  return r;
}
