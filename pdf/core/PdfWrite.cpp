/*
 * Turns PDF tokens into bytes. Each Add method formats its value straight into the fixed buffer
 * fTmp and advances B, and Save copies the buffer to the destination stream when a token would not
 * fit or when the caller asks. Integers are formatted through a two-digit table. Doubles go
 * through FormatoCurto, which takes a fast product-by-100 path and falls back on
 * FormatoFixoRegra's digit-by-digit rounding near a half cent. Position adds the stream's starting
 * offset to the flushed and buffered bytes. The text methods work through a TPdfCanvas, which
 * receives the runs or the font change.
 */
#include "pdf/core/PdfWrite.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "pdf/core/PdfCanvas.h"
#include "pdf/core/PdfDocument.h"
#include "pdf/core/PdfFont.h"
#include "pdf/core/Stream.h"
#include "platform/CodePage1252.h"

namespace {

const char kHex[] = "0123456789ABCDEF";

// "00".."99": two digits per division keep integer formatting short.
struct TabelaPares {
  // Pair i sits at d[2*i] and d[2*i+1], so 47 is the '4','7' at d[94]; the table is built at
  // compile time.
  char d[200];
  constexpr TabelaPares() : d() {
    for (int i = 0; i < 100; ++i) {
      d[2 * i] = char('0' + i / 10);
      d[2 * i + 1] = char('0' + i % 10);
    }
  }
};
constexpr TabelaPares kPares;

// Decimal digits of an unsigned value, written backwards from AFim; returns the first byte.
inline char* DigitosAtras(uint64_t v, char* AFim) {
  char* p = AFim;
  // Peels two digits per division from the right: 1234 writes "34", then with v at 12 writes "12",
  // and returns a pointer to "1234"; a v of 0 still yields the single digit "0".
  while (v >= 100) {
    unsigned r = unsigned(v % 100);
    v /= 100;
    p -= 2;
    std::memcpy(p, kPares.d + 2 * r, 2);
  }
  if (v >= 10) {
    p -= 2;
    std::memcpy(p, kPares.d + 2 * v, 2);
  } else {
    *--p = char('0' + v);
  }
  return p;
}

inline size_t FormatarInteiro(int32_t Value, char* Dest) {
  char tmp[12];
  // Negating in unsigned arithmetic gives INT32_MIN its magnitude 2147483648 without signed
  // overflow; tmp's 12 bytes hold its 10 digits.
  uint32_t u = Value < 0 ? 0u - uint32_t(Value) : uint32_t(Value);
  char* ini = DigitosAtras(u, tmp + 12);
  size_t n = 0;
  if (Value < 0) Dest[n++] = '-';
  size_t len = size_t(tmp + 12 - ini);
  std::memcpy(Dest + n, ini, len);
  return n + len;
}

}  // namespace

// The fixed form with ADecimals decimals, rounded on the value's 17 significant digits:
// a first dropped digit of 5 or more rounds up, and so does a 4 followed only by 9s up to an
// 8 or 9 in the 16th digit (2.6749999999999998 -> 2.68). Dest needs 32 bytes for ordinary
// magnitudes; larger values are written in full (up to 330 bytes).
static size_t FormatoFixoRegra(double Value, int ADecimals, char* Dest) {
  // Zero, the infinities and NaN all come out as a bare "0", with no sign or decimals.
  if (Value == 0 || !std::isfinite(Value)) {
    Dest[0] = '0';
    return 1;
  }
  bool negativo = std::signbit(Value);
  double a = std::fabs(Value);
  char sci[32];
  // Sixteen fractional digits in scientific form give exactly 17 significant digits, so dig's
  // layout and the 'e' at sci[18] are fixed.
  auto r = std::to_chars(sci, sci + sizeof sci, a, std::chars_format::scientific, 16);
  // sci: d.dddddddddddddddde[+-]XX
  char dig[17];
  dig[0] = sci[0];
  std::memcpy(dig + 1, sci + 2, 16);
  const char* pe = sci + 18;  // 'e'
  int expoente = 0;
  std::from_chars(pe[1] == '+' ? pe + 2 : pe + 1, r.ptr, expoente);
  // Digit i weighs 10^(expoente - i); keep those weighing at least 10^-ADecimals.
  int k = expoente + 1 + ADecimals;
  // Kept digits as a decimal number held in text, most significant first.
  char mant[360];
  int n = 0;
  bool acima = false;
  // Every digit lies below the last kept place; only k == 0, where the leading digit is the first
  // dropped one, can round up, so 0.005 with 2 decimals (exponent -3) becomes 0.01.
  if (k <= 0) {
    acima = (k == 0) && (dig[0] >= '5' || (dig[0] == '4' && [&] {
                           for (int i = 1; i <= 14; ++i)
                             if (dig[i] != '9') return false;
                           return dig[15] >= '8';
                         }()));
    n = 0;
  } else {
    int copiar = k < 17 ? k : 17;
    std::memcpy(mant, dig, size_t(copiar));
    n = copiar;
    // Past the 17 known digits the kept part is padded with zeros, so 1e20 with 2 decimals keeps
    // 23 digits.
    for (; n < k; ++n) mant[n] = '0';
    if (k < 17) {
      if (dig[k] >= '5') {
        acima = true;
      } else if (dig[k] == '4' && k <= 14) {
        acima = dig[15] >= '8';
        for (int i = k + 1; i <= 14 && acima; ++i) acima = dig[i] == '9';
      }
    }
  }
  // Pad on the left so that at least ADecimals + 1 digits exist.
  int minimo = ADecimals + 1;
  if (n < minimo) {
    // Shifts the kept digits right and fills the gap with zeros, so for 0.005 mant holds "000"
    // before rounding.
    std::memmove(mant + (minimo - n), mant, size_t(n));
    std::memset(mant, '0', size_t(minimo - n));
    n = minimo;
  }
  if (acima) {
    int i = n - 1;
    while (i >= 0 && mant[i] == '9') mant[i--] = '0';
    if (i >= 0) {
      ++mant[i];
    } else {
      std::memmove(mant + 1, mant, size_t(n));
      mant[0] = '1';
      ++n;
    }
  }
  size_t o = 0;
  if (negativo) Dest[o++] = '-';
  // At least one integer digit exists, because the padding left n at ADecimals + 1 or more.
  int inteiros = n - ADecimals;
  std::memcpy(Dest + o, mant, size_t(inteiros));
  o += size_t(inteiros);
  if (ADecimals > 0) {
    Dest[o++] = '.';
    std::memcpy(Dest + o, mant + inteiros, size_t(ADecimals));
    o += size_t(ADecimals);
  }
  return o;
}

size_t TPdfWrite::FormatoCurto(double Value, char* Dest) {
  // Fast path: away from a half cent, the product by 100 (one rounding, error below 1e-7
  // for these magnitudes) decides the rounding exactly as the 17-digit rule does.
  double a = std::fabs(Value);
  // Only magnitudes under 1e7 take this path, and only when the fraction of a*100 lies more than
  // 1e-6 from one half; 3.14159 gives 314.159 and m = 314.
  if (a < 1e7 && a != 0) {
    double x = a * 100;
    double inteiro = std::floor(x);
    double fracao = x - inteiro;
    if (std::fabs(fracao - 0.5) > 1e-6) {
      uint64_t m = uint64_t(inteiro) + (fracao > 0.5 ? 1 : 0);
      size_t o = 0;
      if (Value < 0) Dest[o++] = '-';
      char tmp[24];
      char* ini = DigitosAtras(m / 100, tmp + 24);
      size_t len = size_t(tmp + 24 - ini);
      std::memcpy(Dest + o, ini, len);
      o += len;
      // m counts hundredths, and a trailing zero decimal is dropped: 1.5 gives m = 150 and "1.5",
      // and 2.0 gives "2".
      unsigned d = unsigned(m % 100);
      if (d != 0) {
        Dest[o++] = '.';
        Dest[o++] = char('0' + d / 10);
        if (d % 10 != 0) Dest[o++] = char('0' + d % 10);
      }
      return o;
    }
  }
  // Near a half cent, or outside the fast range, the 17-digit rule decides; its fixed "x.yz" is
  // then trimmed to the short form, "2.50" to "2.5" and "2.00" to "2".
  size_t n = FormatoFixoRegra(Value, 2, Dest);
  if (n >= 3 && Dest[n - 3] == '.') {
    if (Dest[n - 1] == '0') {
      n -= (Dest[n - 2] == '0') ? 3 : 1;
    }
  }
  return n;
}

// The position starts at the stream's current offset, so the offsets reported later count from the
// stream's start, not from this writer's first byte.
TPdfWrite::TPdfWrite(TPdfDocument* ADestination, TStream* ADestStream)
    : fDestStream(ADestStream),
      fDestStreamPosition(ADestStream ? int32_t(ADestStream->Position()) : 0),
      fDoc(ADestination) {}

TPdfWrite::~TPdfWrite() = default;

TPdfWrite& TPdfWrite::Save() {
  if (B > 0) {
    fDestStream->Write(fTmp, B);
    // The flushed count grows by what B held, so Position gives the same value before and after a
    // Save.
    fDestStreamPosition += int32_t(B);
    B = 0;
  }
  return *this;
}

int32_t TPdfWrite::Position() const { return fDestStreamPosition + int32_t(B); }

std::string TPdfWrite::ToPdfString() {
  // With nothing flushed yet, or no stream, the buffer is the whole output and the stream is not
  // touched; otherwise the result is everything the stream holds from its start.
  if (fDestStreamPosition == 0 || fDestStream == nullptr) return std::string(fTmp, B);
  Save();
  return fDestStream->ReadAll();
}

TPdfWrite& TPdfWrite::Add(char c) {
  // Flushing at Utilizavel keeps B at or below 511, leaving the buffer's last bytes as slack.
  if (B >= Utilizavel) Save();
  fTmp[B++] = c;
  return *this;
}

TPdfWrite& TPdfWrite::Add(int32_t Value) {
  // 16 bytes cover a sign, 10 digits and AddWithSpace's trailing space.
  Garantir(16);
  B += FormatarInteiro(Value, fTmp + B);
  return *this;
}

TPdfWrite& TPdfWrite::AddWithSpace(int32_t Value) {
  Garantir(16);
  B += FormatarInteiro(Value, fTmp + B);
  fTmp[B++] = ' ';
  return *this;
}

TPdfWrite& TPdfWrite::Add(double Value) {
  // Under 1e15 the short form needs at most 19 bytes (sign, 15 digits, ".dd"); larger values are
  // formatted into a 360-byte local and copied in through Add(const char*, size_t).
  if (std::fabs(Value) < 1e15) {
    Garantir(32);
    B += FormatoCurto(Value, fTmp + B);
  } else {
    char grande[360];
    Add(grande, FormatoCurto(Value, grande));
  }
  return *this;
}

TPdfWrite& TPdfWrite::AddWithSpace(double Value) {
  double a = std::fabs(Value);
  // Magnitudes under 0.01 print as "0 ", including 0.005, which Add(double) would round to "0.01".
  if (a < 0.01) {
    Garantir(2);
    fTmp[B++] = '0';
    fTmp[B++] = ' ';
  } else if (a < 1e15) {
    Garantir(32);
    B += FormatoCurto(Value, fTmp + B);
    fTmp[B++] = ' ';
  } else {
    char grande[360];
    Add(grande, FormatoCurto(Value, grande)).Add(' ');
  }
  return *this;
}

TPdfWrite& TPdfWrite::Add(int32_t Value, int DigitCount) {
  // DigitCount is capped at 15 and negatives become 0, so 7 with 10 digits writes "0000000007 ".
  if (DigitCount > 15) DigitCount = 15;
  if (Value < 0) Value = 0;
  Garantir(24);
  char tmp[16];
  char* ini = DigitosAtras(uint32_t(Value), tmp + 16);
  int len = int(tmp + 16 - ini);
  for (int i = len; i < DigitCount; ++i) fTmp[B++] = '0';
  std::memcpy(fTmp + B, ini, size_t(len));
  B += size_t(len);
  fTmp[B++] = ' ';
  return *this;
}

TPdfWrite& TPdfWrite::Add(const char* Text, size_t Len) {
  // Text that fits below the usable limit is copied into the buffer; anything else flushes first
  // and goes straight to the stream, which keeps the byte order.
  if (Len < Utilizavel - B) {
    std::memcpy(fTmp + B, Text, Len);
    B += Len;
  } else {
    Save();
    if (Len > 0) {
      fDestStream->Write(Text, Len);
      fDestStreamPosition += int32_t(Len);
    }
  }
  return *this;
}

TPdfWrite& TPdfWrite::Add(std::string_view Text) { return Add(Text.data(), Text.size()); }

TPdfWrite& TPdfWrite::AddHex4(uint16_t aWordValue) {
  Garantir(4);
  // Writes the most significant nibble first, in uppercase: 0x00E9 writes "00E9".
  fTmp[B++] = kHex[(aWordValue >> 12) & 15];
  fTmp[B++] = kHex[(aWordValue >> 8) & 15];
  fTmp[B++] = kHex[(aWordValue >> 4) & 15];
  fTmp[B++] = kHex[aWordValue & 15];
  return *this;
}

TPdfWrite& TPdfWrite::AddUnicodeHex(const char16_t* PW, int WideCharCount) {
  for (int i = 0; i < WideCharCount; ++i) AddHex4(uint16_t(PW[i]));
  return *this;
}

TPdfWrite& TPdfWrite::AddEscape(const char* Text, size_t TextLen) {
  for (size_t i = 0; i < TextLen; ++i) {
    // Flushing when fewer than 5 usable bytes remain leaves room for the longest escape, the
    // four-byte "\000".
    if (B >= Utilizavel - 4) Save();
    unsigned char c = static_cast<unsigned char>(Text[i]);
    switch (c) {
      // NUL becomes an octal escape, the five control bytes get letter escapes, and parentheses
      // and backslash get a backslash; every other byte, high bytes included, is copied as is.
      case 0:
        std::memcpy(fTmp + B, "\\000", 4);
        B += 4;
        break;
      case 8:
        fTmp[B++] = '\\';
        fTmp[B++] = 'b';
        break;
      case 9:
        fTmp[B++] = '\\';
        fTmp[B++] = 't';
        break;
      case 10:
        fTmp[B++] = '\\';
        fTmp[B++] = 'n';
        break;
      case 12:
        fTmp[B++] = '\\';
        fTmp[B++] = 'f';
        break;
      case 13:
        fTmp[B++] = '\\';
        fTmp[B++] = 'r';
        break;
      case '(':
      case ')':
      case '\\':
        fTmp[B++] = '\\';
        fTmp[B++] = char(c);
        break;
      default: fTmp[B++] = char(c);
    }
  }
  return *this;
}

TPdfWrite& TPdfWrite::AddEscapeContent(std::string_view Text) {
  if (!Text.empty()) AddEscape(Text.data(), Text.size());
  return *this;
}

TPdfWrite& TPdfWrite::AddEscapeName(std::string_view Text) {
  for (unsigned char c : Text) {
    // A NUL byte ends the name. Bytes 1-32, bytes 127 and up, and the listed delimiters become
    // #XX, so "A B" writes "A#20B".
    if (c == 0) break;
    if (B >= Utilizavel - 4) Save();
    bool escapar = (c >= 1 && c <= 32) || c >= 127 || std::strchr("#%()/<>[]{}", c) != nullptr;
    if (escapar) {
      fTmp[B++] = '#';
      fTmp[B++] = kHex[c >> 4];
      fTmp[B++] = kHex[c & 15];
    } else {
      fTmp[B++] = char(c);
    }
  }
  return *this;
}

namespace {
// Windows' default system colour table (GetSysColor), indexed by COLOR_* (low byte of the value).
const uint32_t kCoresSistema[31] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
    0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0,
    0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
    0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0};
}  // namespace

TPdfWrite& TPdfWrite::AddColorStr(TPdfColor Color) {
  uint32_t c = uint32_t(Color);
  // A negative colour uses its low byte as an index into the system table; indices from 31 up give
  // 0, which is written as "0 0 0 ".
  if (Color < 0) {
    unsigned indice = c & 0xFF;
    c = indice < 31 ? kCoresSistema[indice] : 0;
  }
  // Components go out as red, green, blue, each a fraction of 255: 0x0000FF writes "1 0 0 ".
  AddWithSpace(double(c & 0xFF) / 255);
  AddWithSpace(double((c >> 8) & 0xFF) / 255);
  AddWithSpace(double((c >> 16) & 0xFF) / 255);
  return *this;
}

TPdfWrite& TPdfWrite::AddUnicodeHexText(const char16_t* PW, int PWLen, bool NextLine,
                                        TPdfCanvas* Canvas) {
  // Nothing is written when either pointer is null; otherwise the canvas emits the runs itself.
  if (PW == nullptr || Canvas == nullptr) return *this;
  Canvas->AddTextRuns(PW, PWLen, NextLine);
  return *this;
}

TPdfWrite& TPdfWrite::AddGlyphs(const uint16_t* Glyphs, int GlyphsCount, TPdfCanvas* Canvas,
                                const uint16_t* AVisAttrsPtr) {
  if (Glyphs == nullptr || GlyphsCount <= 0 || Canvas == nullptr) return *this;
  TPdfPage* pagina = Canvas->PageOrNull();
  if (pagina == nullptr) return *this;
  TPdfFont* fonte = pagina->Font();
  // Only a TrueType page font is handled. The glyphs are shown with the Unicode font of its
  // WinAnsi base, and the canvas is switched to that font at the page's font size.
  if (fonte == nullptr || !fonte->IsTrueType()) return *this;
  TPdfFont* winAnsi = fonte->WinAnsiFontBase();
  TPdfFont* unicode = winAnsi->UnicodeFontBase(true);
  if (unicode == nullptr) return *this;
  Canvas->SetPdfFont(unicode, pagina->FontSize());
  // The '<' is written only before the first shown glyph, so when every glyph is skipped no hex
  // string or Tj is written.
  bool aberto = false;
  for (int i = 0; i < GlyphsCount; ++i) {
    // Visual attributes: a zero-width glyph that is not a diacritic is not shown.
    if (AVisAttrsPtr) {
      uint16_t v = AVisAttrsPtr[i];
      bool zeroWidth = (v & 0x0040) != 0, diacritic = (v & 0x0020) != 0;
      if (zeroWidth && !diacritic) continue;
    }
    // Each glyph is written as the four-hex id that the WinAnsi base's UsedGlyph returns for it.
    uint16_t id = winAnsi->UsedGlyph(Glyphs[i]);
    if (!aberto) {
      Add('<');
      aberto = true;
    }
    AddHex4(id);
  }
  if (aberto) Add("> Tj\n");
  return *this;
}
