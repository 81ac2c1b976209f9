// The drawing surface that the booklet draws on: the subset of the VCL TCanvas that the layout
// uses. Coordinates are whole pixels of the page raster, x to the right, y downwards.
// Texts are UTF-8. The recording surface (TMetafileCanvas) implements this and writes the
// EMF records of every operation; tests may use a recording fake.
#pragma once

#include <cstdint>
#include <string>

// Colours: red in the low byte, then green, then blue (a Windows COLORREF).
using TColor = uint32_t;
constexpr TColor RGBCor(uint8_t r, uint8_t g, uint8_t b) {
  return TColor(r) | (TColor(g) << 8) | (TColor(b) << 16);
}
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

// Font style bits.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear };
enum class TBrushStyle { bsSolid, bsClear };

struct TCanvasFont {
  std::string Name = "Arial";
  int32_t Height = -11;  // negative: em height in pixels
  TFontStyles Style = 0;
  TColor Color = clBlack;
};

struct TCanvasPen {
  TColor Color = clBlack;
  int32_t Width = 1;
  TPenStyle Style = TPenStyle::psSolid;
};

struct TCanvasBrush {
  TColor Color = clWhite;
  TBrushStyle Style = TBrushStyle::bsSolid;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TCanvasVcl {
 public:
  virtual ~TCanvasVcl() = default;

  // The current attributes; a drawing operation records whatever changed since the last one.
  TCanvasFont Font;
  TCanvasPen Pen;
  TCanvasBrush Brush;

  virtual void MoveTo(int32_t x, int32_t y) = 0;
  virtual void LineTo(int32_t x, int32_t y) = 0;
  virtual void TextOut(int32_t x, int32_t y, const std::string& texto) = 0;
  virtual void FillRect(const TRect& r) = 0;
  // Sum of the advances of the text in the current font, in pixels.
  virtual int32_t TextWidth(const std::string& texto) = 0;
  // Cell height (ascent + descent) of the current font, in pixels.
  virtual int32_t TextHeight(const std::string& texto) = 0;
};
