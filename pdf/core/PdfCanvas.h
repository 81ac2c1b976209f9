// TPdfCanvas: writes the content stream of the document's current page.
// Every operator is appended straight to the page's content writer; nothing is written
// while there is no page. Text-state operators write only when their value changes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/core/PdfDocument.h"
#include "pdf/core/PdfFont.h"
#include "pdf/core/PdfObjects.h"

#include "platform/TiposWindows.h"
class TServicoFontes;

enum TLineCapStyle { lcButt_End, lcRound_End, lcProjectingSquareEnd };
enum TPdfCanvasRenderMetaFileTextPositioning {
  tpKerningFromAveragePosition,
  tpSetTextJustification,
  tpExactTextCharacterPositining
};

struct TPdfPontoInteiro {
  int32_t x = 0, y = 0;
};
struct TPdfTamanhoInteiro {
  int32_t cx = 1, cy = 1;
};
struct TPdfBox {
  float Left = 0, Top = 0, Right = 0, Bottom = 0;
};
struct TPdfRectInteiro {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TPdfCanvas {
 public:
  explicit TPdfCanvas(TPdfDocument* APdfDoc);
  virtual ~TPdfCanvas() = default;

  virtual void SetPage(TPdfPage* APage);
  TPdfPage* Page() const;     // EPdfInvalidOperation "GetPage" without a page
  TPdfDocument* Doc() const;  // EPdfInvalidOperation "GetDoc"
  TPdfStream* Contents() const { return fContents; }
  TPdfPage* PageOrNull() const { return fPage; }

  // Graphics state and paths.
  void GSave();
  void GRestore();
  void SetLineCap(TLineCapStyle linecap);
  void SetDash(const std::vector<int>& aarray, int phase);
  void SetLineWidth(double linewidth);
  void SetMiterLimit(double miterlimit);
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void CurveToC(double x1, double y1, double x2, double y2, double x3, double y3);
  void Rectangle(double x, double y, double width, double height);
  void Closepath();
  void NewPath();
  void Stroke();
  void Fill();
  void EoFill();
  void FillStroke();
  void EofillStroke();
  void Clip();
  void Ellipse(double x, double y, double width, double height);
  void RoundRect(double x1, double y1, double x2, double y2, double cx, double cy);

  // Text objects and state.
  void BeginText();
  void EndText();
  void MoveTextPoint(double tx, double ty);
  void SetTextMatrix(double a, double b, double c, double d, double x, double y);
  void SetWordSpace(double wordSpace);
  void SetHorizontalScaling(double hScaling);
  void SetFontAndSize(std::string_view fontshortcut, double size);

  // Colours.
  void SetRGBFillColor(TPdfColor Value);
  void SetRGBStrokeColor(TPdfColor Value);

  // Fonts. SetPdfFont adds the font to the page's resources and writes "Tf" when it changes.
  void SetPdfFont(TPdfFont* AFont, double ASize);
  // The font of an installed family (substituted when missing); null when none can be found.
  // With AForceTtf < 0 the font also becomes the page font at ASize; with a forced family
  // index it is only returned. AName is UTF-8; ACharSet < 0 means the document's.
  TPdfFont* SetFont(std::string_view AName, double ASize, TPdfFontStyles AStyle = 0,
                    int ACharSet = -1, int AForceTtf = -1, bool AIsFixedWidth = false);
  TPdfFont* SetFont(TServicoFontes* ADC, const LOGFONTW& ALogFont, double ASize);

  // Text showing.
  void ShowText(std::u16string_view W, bool NextLine = false);
  void ShowGlyph(const uint16_t* PW, int Count);
  double UnicodeTextWidth(std::u16string_view PW);

  // Wide text runs (the writer's AddUnicodeHexText calls these).
  void AddTextRuns(const char16_t* PW, int PWLen, bool& NextLine);
  void AddUnicodeGlyph(char16_t c, TPdfFont*& W, bool& NextLine);
  void CloseGlyphString(bool& NextLine);

  // Coordinate mapping of the recording being translated (window/viewport, world transform).
  float WindowToViewX(double x) const;
  float WindowToViewY(double y) const;
  float MapXi(int32_t x) const;
  float MapYi(int32_t y) const;
  float MapXf(double x) const;
  float MapYf(double y) const;
  void MoveToMapped(int32_t x, int32_t y);
  void LineToMapped(int32_t x, int32_t y);
  void CurveToMapped(TPdfPontoInteiro p1, TPdfPontoInteiro p2, TPdfPontoInteiro p3);
  void MoveToMappedF(double x, double y);
  void LineToMappedF(double x, double y);
  void RoundRectMapped(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cx,
                       int32_t cy);
  TPdfBox BoxToRect(const TPdfRectInteiro& box, bool normalise) const;

  // Recording state, set by the translation.
  double fFactor = 1, fFactorX = 1, fFactorY = 1;
  TPdfTamanhoInteiro fWinSize, fViewSize;
  TPdfPontoInteiro fWinOrg, fViewOrg;
  float fWorldFactorX = 1, fWorldFactorY = 1, fWorldOffsetX = 0, fWorldOffsetY = 0;
  float fDevScaleX = 1, fDevScaleY = 1;
  float fOffsetXDef = 0, fOffsetYDef = 0;
  int fPrinterPxPerInch = 300;
  bool fNewPath = false;
  TPdfCanvasRenderMetaFileTextPositioning fUseMetaFileTextPositioning = tpSetTextJustification;
  bool fUseMetaFileTextClipping = false;
  float fKerningHScaleBottom = 99.0f, fKerningHScaleTop = 101.0f;
  std::string fPreviousRasterFontName;
  int fPreviousRasterFontIndex = -1;

 private:
  TPdfWrite* W() const { return fContents ? &fContents->Writer() : nullptr; }
  void Numeros(const double* v, int n, const char* op);
  TPdfFont* FallBackFontOf(TPdfFont* AFont);

  TPdfStream* fContents = nullptr;
  TPdfPage* fPage = nullptr;
  TPdfDictionary* fPageFontList = nullptr;
  TPdfDocument* fDoc;
};
