// Enhanced-metafile records in their published binary layout (little-endian, 32-bit aligned).
// The recording surface writes them and the PDF translation reads them back, so the byte layout
// here is the contract between the two; every struct is checked against its documented size.
#pragma once

#include <bit>
#include <cstdint>

#include "platform/TiposWindows.h"

static_assert(std::endian::native == std::endian::little,
              "EMF records are little-endian and are copied as they lie in memory");

namespace emf {

// Record types (only those that the recording writes or the translation knows).
enum : uint32_t {
  EMR_HEADER = 1,
  EMR_POLYBEZIER = 2,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_POLYBEZIERTO = 5,
  EMR_POLYLINETO = 6,
  EMR_POLYPOLYLINE = 7,
  EMR_POLYPOLYGON = 8,
  EMR_SETWINDOWEXTEX = 9,
  EMR_SETWINDOWORGEX = 10,
  EMR_SETVIEWPORTEXTEX = 11,
  EMR_SETVIEWPORTORGEX = 12,
  EMR_EOF = 14,
  EMR_SETPIXELV = 15,
  EMR_SETMAPMODE = 17,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETROP2 = 20,
  EMR_SETSTRETCHBLTMODE = 21,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_MOVETOEX = 27,
  EMR_SETMETARGN = 28,
  EMR_INTERSECTCLIPRECT = 30,
  EMR_SAVEDC = 33,
  EMR_RESTOREDC = 34,
  EMR_SETWORLDTRANSFORM = 35,
  EMR_MODIFYWORLDTRANSFORM = 36,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ROUNDRECT = 44,
  EMR_LINETO = 54,
  EMR_ARCTO = 55,
  EMR_POLYDRAW = 56,
  EMR_SETARCDIRECTION = 57,
  EMR_SETMITERLIMIT = 58,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_CLOSEFIGURE = 61,
  EMR_FILLPATH = 62,
  EMR_STROKEANDFILLPATH = 63,
  EMR_STROKEPATH = 64,
  EMR_ABORTPATH = 68,
  EMR_GDICOMMENT = 70,
  EMR_FILLRGN = 71,
  EMR_EXTSELECTCLIPRGN = 75,
  EMR_BITBLT = 76,
  EMR_STRETCHBLT = 77,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTA = 83,
  EMR_EXTTEXTOUTW = 84,
  EMR_POLYBEZIER16 = 85,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_POLYBEZIERTO16 = 88,
  EMR_POLYLINETO16 = 89,
  EMR_POLYPOLYLINE16 = 90,
  EMR_POLYPOLYGON16 = 91,
  EMR_POLYDRAW16 = 92,
  EMR_EXTCREATEPEN = 95,
  EMR_ALPHABLEND = 114,
  EMR_TRANSPARENTBLT = 116,
  EMR_GRADIENTFILL = 118,
};

constexpr uint32_t ENHMETA_SIGNATURE = 0x464D4520;  // " EMF"
constexpr uint32_t VERSAO_EMF = 0x00010000;
constexpr uint32_t STOCK_OBJECT = 0x80000000;  // top bit of a selection index: a stock object
constexpr uint32_t PATCOPY = 0x00F00021;

// Pen styles (low bits) and end caps (bits 8 to 11).
enum : uint32_t {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_ENDCAP_ROUND = 0x000,
  PS_ENDCAP_SQUARE = 0x100,
  PS_ENDCAP_FLAT = 0x200,
};
// Masks of a pen style: the line style, and the end cap.
constexpr uint32_t PS_STYLE_MASK = 0x000F;
constexpr uint32_t PS_ENDCAP_MASK = 0x0F00;
enum : uint32_t { BS_SOLID = 0, BS_NULL = 1 };
enum : uint32_t { TRANSPARENT = 1, OPAQUE = 2 };
enum : uint32_t { GM_COMPATIBLE = 1 };

// Stock objects, selected by index | STOCK_OBJECT.
enum : uint32_t {
  WHITE_BRUSH = 0,
  LTGRAY_BRUSH = 1,
  GRAY_BRUSH = 2,
  DKGRAY_BRUSH = 3,
  BLACK_BRUSH = 4,
  NULL_BRUSH = 5,
  WHITE_PEN = 6,
  BLACK_PEN = 7,
  NULL_PEN = 8,
};

// Mapping modes: MM_TEXT is one logical unit per device pixel; the metric ones fix the logical
// unit (0.1 mm, 0.01 mm, 0.01 in, 0.001 in, 1/1440 in); the last two take the window and viewport
// extents, isotropic keeping both axes at one scale.
enum : uint32_t {
  MM_TEXT = 1,
  MM_LOMETRIC = 2,
  MM_HIMETRIC = 3,
  MM_LOENGLISH = 4,
  MM_HIENGLISH = 5,
  MM_TWIPS = 6,
  MM_ISOTROPIC = 7,
  MM_ANISOTROPIC = 8,
};

// How MODIFYWORLDTRANSFORM combines its matrix with the current one (SETWORLDTRANSFORM is MWT_SET).
enum : uint32_t { MWT_IDENTITY = 1, MWT_LEFTMULTIPLY = 2, MWT_RIGHTMULTIPLY = 3, MWT_SET = 4 };

// Polygon fill modes: ALTERNATE is the even-odd rule, WINDING the non-zero one.
enum : uint32_t { ALTERNATE = 1, WINDING = 2 };
enum : uint32_t { BLACKONWHITE = 1, COLORONCOLOR = 3 };  // stretch modes
enum : uint32_t { AD_COUNTERCLOCKWISE = 1 };             // arc direction
enum : uint32_t { RGN_COPY = 5 };  // a clip region record that replaces the clip

// Text alignment: bit 0 moves the current position; bits 1-2 the horizontal reference (left,
// right, centre) and bits 3-4 the vertical one (top, bottom, baseline), each read with its mask.
enum : uint32_t {
  TA_NOUPDATECP = 0,
  TA_UPDATECP = 1,
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_HORIZONTAL_MASK = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
  TA_VERTICAL_MASK = 24,
};

enum : uint32_t { GRADIENT_FILL_RECT_H = 0, GRADIENT_FILL_TRIANGLE = 2 };
// Extended text-out options read by the translation.
enum : uint32_t {
  ETO_OPAQUE = 0x2,
  ETO_CLIPPED = 0x4,
  ETO_GLYPH_INDEX = 0x10,
  ETO_RTLREADING = 0x80
};

struct RECTL {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct POINTL {
  int32_t x = 0, y = 0;
};
struct SIZEL {
  int32_t cx = 0, cy = 0;
};
struct XFORM {
  float eM11 = 1, eM12 = 0, eM21 = 0, eM22 = 1, eDx = 0, eDy = 0;
};

struct EMR {
  uint32_t iType = 0;
  uint32_t nSize = 0;  // bytes of the whole record, a multiple of 4
};

// The header as modern recorders write it: the base part plus both extensions (108 bytes).
struct ENHMETAHEADER {
  EMR emr;
  RECTL rclBounds;  // drawn area in device pixels, inclusive; (0, 0, -1, -1) when nothing was drawn
  RECTL rclFrame;   // picture frame in 0.01 mm, inclusive
  uint32_t dSignature = ENHMETA_SIGNATURE;
  uint32_t nVersion = VERSAO_EMF;
  uint32_t nBytes = 0;    // size of the whole metafile
  uint32_t nRecords = 0;  // records, header and end of file included
  uint16_t nHandles = 1;  // handle table size: largest index used + 1 (index 0 is reserved)
  uint16_t sReserved = 0;
  uint32_t nDescription = 0;
  uint32_t offDescription = 0;
  uint32_t nPalEntries = 0;
  SIZEL szlDevice;       // reference device in pixels
  SIZEL szlMillimeters;  // reference device in millimetres
  uint32_t cbPixelFormat = 0;
  uint32_t offPixelFormat = 0;
  uint32_t bOpenGL = 0;
  SIZEL szlMicrometers;
};

struct EMREOF {
  EMR emr;
  uint32_t nPalEntries = 0;
  uint32_t offPalEntries = 0;
  uint32_t nSizeLast = 0;  // equals emr.nSize
};

// One 32-bit argument: SETBKMODE, SETTEXTALIGN, SETMAPMODE, SETTEXTCOLOR, SETBKCOLOR,
// SELECTOBJECT, DELETEOBJECT...
struct EMRVALOR {
  EMR emr;
  uint32_t valor = 0;
};

// MOVETOEX, LINETO, and the window and viewport origins and extents (an extent's SIZEL has the
// layout of a point).
struct EMRPONTO {
  EMR emr;
  POINTL ptl;
};

struct LOGPEN {
  uint32_t lopnStyle = PS_SOLID;
  POINTL lopnWidth;  // only x counts
  uint32_t lopnColor = 0;
};
struct EMRCREATEPEN {
  EMR emr;
  uint32_t ihPen = 0;
  LOGPEN lopn;
};

struct LOGBRUSH32 {
  uint32_t lbStyle = BS_SOLID;
  uint32_t lbColor = 0;
  uint32_t lbHatch = 0;
};
struct EMRCREATEBRUSHINDIRECT {
  EMR emr;
  uint32_t ihBrush = 0;
  LOGBRUSH32 lb;
};

// The record carries the plain 92-byte LOGFONTW that the font service takes.
struct EMREXTCREATEFONTINDIRECTW {
  EMR emr;
  uint32_t ihFont = 0;
  LOGFONTW elfw;
};

// Extended text-out: this fixed part, then the UTF-16 string at offString (padded to 4 bytes),
// then one 32-bit advance per character at offDx. Offsets count from the start of the record.
struct EMREXTTEXTOUTW {
  EMR emr;
  RECTL rclBounds;  // text box in device pixels, inclusive
  uint32_t iGraphicsMode = GM_COMPATIBLE;
  float exScale = 0;
  float eyScale = 0;
  POINTL ptlReference;
  uint32_t nChars = 0;
  uint32_t offString = 0;
  uint32_t fOptions = 0;
  RECTL rcl;  // clipping/opaquing rectangle, empty when unused
  uint32_t offDx = 0;
};

// Block transfer; with no source bitmap (all source fields 0) it paints with the brush.
struct EMRBITBLT {
  EMR emr;
  RECTL rclBounds;
  int32_t xDest = 0, yDest = 0, cxDest = 0, cyDest = 0;
  uint32_t dwRop = 0;
  int32_t xSrc = 0, ySrc = 0;
  XFORM xformSrc;
  uint32_t crBkColorSrc = 0;
  uint32_t iUsageSrc = 0;
  uint32_t offBmiSrc = 0, cbBmiSrc = 0, offBitsSrc = 0, cbBitsSrc = 0;
};

struct EMRRECT {  // ELLIPSE, RECTANGLE, INTERSECTCLIPRECT
  EMR emr;
  RECTL rcl;
};

struct EMRROUNDRECT {
  EMR emr;
  RECTL rclBox;
  SIZEL szlCorner;
};

struct EMRXFORM {  // SETWORLDTRANSFORM; MODIFYWORLDTRANSFORM adds iMode
  EMR emr;
  XFORM xform;
  uint32_t iMode = 0;
};

struct EMRPOLY {  // POLY* records: bounds, count, then the points (POINTL or 16-bit POINTS)
  EMR emr;
  RECTL rclBounds;
  uint32_t cptl = 0;
};

struct EMRSETPIXELV {
  EMR emr;
  POINTL ptlPixel;
  uint32_t crColor = 0;
};

struct EMREXTCREATEPEN {  // followed by an optional bitmap and style entries
  EMR emr;
  uint32_t ihPen = 0;
  uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
  uint32_t elpPenStyle = 0;
  uint32_t elpWidth = 0;
  uint32_t elpBrushStyle = 0;
  uint32_t elpColor = 0;
  uint32_t elpHatch = 0;
  uint32_t elpNumEntries = 0;
};

struct EMREXTSELECTCLIPRGN {  // followed by cbRgnData bytes of region data
  EMR emr;
  uint32_t cbRgnData = 0;
  uint32_t iMode = 0;
};

struct RGNDATAHEADER {
  uint32_t dwSize = 32;
  uint32_t iType = 1;
  uint32_t nCount = 0;
  uint32_t nRgnSize = 0;
  RECTL rcBound;
};

struct EMRFILLRGN {  // followed by region data
  EMR emr;
  RECTL rclBounds;
  uint32_t cbRgnData = 0;
  uint32_t ihBrush = 0;
};

static_assert(sizeof(RECTL) == 16);
static_assert(sizeof(POINTL) == 8);
static_assert(sizeof(SIZEL) == 8);
static_assert(sizeof(XFORM) == 24);
static_assert(sizeof(EMR) == 8);
static_assert(sizeof(ENHMETAHEADER) == 108);
static_assert(sizeof(EMREOF) == 20);
static_assert(sizeof(EMRVALOR) == 12);
static_assert(sizeof(EMRPONTO) == 16);
static_assert(sizeof(EMRCREATEPEN) == 28);
static_assert(sizeof(EMRCREATEBRUSHINDIRECT) == 24);
static_assert(sizeof(LOGPEN) == 16);
static_assert(sizeof(LOGBRUSH32) == 12);
static_assert(sizeof(EMREXTCREATEFONTINDIRECTW) == 104);
static_assert(sizeof(EMREXTTEXTOUTW) == 76);
static_assert(sizeof(EMRBITBLT) == 100);
static_assert(sizeof(EMRRECT) == 24);
static_assert(sizeof(EMRROUNDRECT) == 32);
static_assert(sizeof(EMRXFORM) == 36);
static_assert(sizeof(EMRPOLY) == 28);
static_assert(sizeof(EMRSETPIXELV) == 20);
static_assert(sizeof(EMREXTCREATEPEN) == 52);
static_assert(sizeof(EMREXTSELECTCLIPRGN) == 16);
static_assert(sizeof(RGNDATAHEADER) == 32);
static_assert(sizeof(EMRFILLRGN) == 32);

}  // namespace emf
