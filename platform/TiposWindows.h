// Windows font structures as the PDF writer and the recording surface read them.
// LOGFONTW keeps its binary layout because EMF records carry it byte for byte.
#pragma once

#include <cstdint>

// Font weights and character sets used by the writer.
constexpr int32_t FW_NORMAL = 400;
constexpr int32_t FW_BOLD = 700;
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t SYMBOL_CHARSET = 2;

// Pitch-and-family bits of the text metrics. Bit 0 set means a *proportional* face (GDI's
// historical naming), bit 2 a TrueType face; the high nibble is the family.
constexpr uint8_t TMPF_FIXED_PITCH = 0x01;
constexpr uint8_t TMPF_VECTOR = 0x02;
constexpr uint8_t TMPF_TRUETYPE = 0x04;
constexpr uint8_t FF_ROMAN = 0x10;
constexpr uint8_t FF_SWISS = 0x20;
constexpr uint8_t FF_MODERN = 0x30;

// LOGFONT pitch bits (low two bits of lfPitchAndFamily).
constexpr uint8_t DEFAULT_PITCH = 0;
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t VARIABLE_PITCH = 2;

constexpr int LF_FACESIZE = 32;

struct LOGFONTW {
  int32_t lfHeight = 0;  // < 0: em height in logical units; > 0: cell height; 0: default size
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;
  int32_t lfOrientation = 0;
  int32_t lfWeight = 0;  // 100..900; 0 = normal
  uint8_t lfItalic = 0;
  uint8_t lfUnderline = 0;
  uint8_t lfStrikeOut = 0;
  uint8_t lfCharSet = 0;
  uint8_t lfOutPrecision = 0;
  uint8_t lfClipPrecision = 0;
  uint8_t lfQuality = 0;
  uint8_t lfPitchAndFamily = 0;
  char16_t lfFaceName[LF_FACESIZE] = {};  // NUL-terminated UTF-16
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW must keep its EMF layout");

struct RECT {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

struct POINT {
  int32_t x = 0, y = 0;
};

// Text metrics in logical units of the face's requested height.
struct TEXTMETRICW {
  int32_t tmHeight = 0;  // ascent + descent
  int32_t tmAscent = 0;
  int32_t tmDescent = 0;
  int32_t tmInternalLeading = 0;  // ascent + descent - em
  int32_t tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0;
  int32_t tmMaxCharWidth = 0;
  int32_t tmWeight = 0;
  int32_t tmOverhang = 0;
  int32_t tmDigitizedAspectX = 0;
  int32_t tmDigitizedAspectY = 0;
  char16_t tmFirstChar = 0;
  char16_t tmLastChar = 0;
  char16_t tmDefaultChar = 0;
  char16_t tmBreakChar = 0;
  uint8_t tmItalic = 0;
  uint8_t tmUnderlined = 0;
  uint8_t tmStruckOut = 0;
  uint8_t tmPitchAndFamily = 0;  // TMPF_* bits | FF_* family
  uint8_t tmCharSet = 0;
};
static_assert(sizeof(TEXTMETRICW) == 60, "TEXTMETRICW layout");

struct PANOSE {
  uint8_t bFamilyType = 0, bSerifStyle = 0, bWeight = 0, bProportion = 0, bContrast = 0,
          bStrokeVariation = 0, bArmStyle = 0, bLetterform = 0, bMidline = 0, bXHeight = 0;
};

// Outline metrics in logical units of the face's requested height (so in 1/1000 em for a
// face created at height -1000). The name pointers of the Windows record are left out:
// TServicoFontes::NomeFamilia gives the family name.
struct OUTLINETEXTMETRICW {
  uint32_t otmSize = 0;
  TEXTMETRICW otmTextMetrics;
  uint8_t otmFiller = 0;
  PANOSE otmPanoseNumber;
  uint32_t otmfsSelection = 0;
  uint32_t otmfsType = 0;
  int32_t otmsCharSlopeRise = 0;
  int32_t otmsCharSlopeRun = 0;
  int32_t otmItalicAngle = 0;  // whole degrees, counter-clockwise from vertical (post table)
  uint32_t otmEMSquare = 0;    // units per em of the font file
  int32_t otmAscent = 0;       // OS/2 typo ascender
  int32_t otmDescent = 0;      // OS/2 typo descender (negative below the baseline)
  uint32_t otmLineGap = 0;
  uint32_t otmsCapEmHeight = 0;
  uint32_t otmsXHeight = 0;
  RECT otmrcFontBox;          // head bbox: left = xMin, top = yMax, right = xMax, bottom = yMin
  int32_t otmMacAscent = 0;   // hhea ascender
  int32_t otmMacDescent = 0;  // hhea descender
  uint32_t otmMacLineGap = 0;
  uint32_t otmusMinimumPPEM = 0;
  POINT otmptSubscriptSize;
  POINT otmptSubscriptOffset;
  POINT otmptSuperscriptSize;
  POINT otmptSuperscriptOffset;
  uint32_t otmsStrikeoutSize = 0;
  int32_t otmsStrikeoutPosition = 0;
  int32_t otmsUnderscoreSize = 0;
  int32_t otmsUnderscorePosition = 0;
};

// Widths of one character: A + B + C is the advance.
struct ABC {
  int32_t abcA = 0;
  uint32_t abcB = 0;
  int32_t abcC = 0;
};
