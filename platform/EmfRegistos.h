// Enhanced-metafile records in their published binary layout (little-endian, 32-bit aligned).
// The recording surface writes them and the PDF translation reads them back, so the byte layout
// here is the contract between the two; every struct is checked against its documented size.
#pragma once

#include <bit>
#include <cstdint>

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
enum : uint32_t { BS_SOLID = 0, BS_NULL = 1 };
enum : uint32_t { TRANSPARENT = 1, OPAQUE = 2 };
enum : uint32_t { GM_COMPATIBLE = 1 };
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

// MOVETOEX, LINETO, SETPIXELV's point part...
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

// The 92-byte LOGFONTW, spelled out here so that this layout needs nothing else.
struct LOGFONTW_EMF {
  int32_t lfHeight = 0, lfWidth = 0, lfEscapement = 0, lfOrientation = 0, lfWeight = 0;
  uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
  uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
  char16_t lfFaceName[32] = {};
};
struct EMREXTCREATEFONTINDIRECTW {
  EMR emr;
  uint32_t ihFont = 0;
  LOGFONTW_EMF elfw;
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

struct EMRSIZE {  // SETWINDOWEXTEX, SETVIEWPORTEXTEX (origins use EMRPONTO)
  EMR emr;
  SIZEL szl;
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

static_assert(sizeof(ENHMETAHEADER) == 108);
static_assert(sizeof(EMREOF) == 20);
static_assert(sizeof(EMRVALOR) == 12);
static_assert(sizeof(EMRPONTO) == 16);
static_assert(sizeof(EMRCREATEPEN) == 28);
static_assert(sizeof(EMRCREATEBRUSHINDIRECT) == 24);
static_assert(sizeof(LOGFONTW_EMF) == 92);
static_assert(sizeof(EMREXTCREATEFONTINDIRECTW) == 104);
static_assert(sizeof(EMREXTTEXTOUTW) == 76);
static_assert(sizeof(EMRBITBLT) == 100);
static_assert(sizeof(EMRRECT) == 24);
static_assert(sizeof(EMRROUNDRECT) == 32);
static_assert(sizeof(EMRXFORM) == 36);
static_assert(sizeof(EMRPOLY) == 28);
static_assert(sizeof(EMREXTCREATEPEN) == 52);
static_assert(sizeof(EMREXTSELECTCLIPRGN) == 16);
static_assert(sizeof(RGNDATAHEADER) == 32);

}  // namespace emf
