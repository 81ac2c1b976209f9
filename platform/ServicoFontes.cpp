/*
 * Answers a small set of Windows GDI font calls with fontconfig and FreeType. A LOGFONT's family,
 * weight and slant go to fontconfig, which is asked for a whole TrueType file. That file is read
 * into memory and opened as a FreeType face. Files are shared by path and collection index, and
 * fontconfig's answers are cached per request. Each HFONT points at a TFaceFonte owned by
 * TDados::Faces, and the metric calls read the face picked by SelectObject. The measuring calls
 * keep their own faces, keyed by LOGFONT, and use a fallback family for characters a face lacks.
 * Every design-unit number is scaled by Em / UnitsPerEm.
 */
#include "platform/ServicoFontes.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "platform/CodePage1252.h"

namespace {

// GDI-like rounding: halves away from zero. A face asked for at an absurd height (a damaged
// recording can ask for 2^31 pixels) gives metrics held at the ends of the 32-bit range.
int32_t Arredondar(double v) {
  return int32_t(std::clamp(std::round(v), double(INT32_MIN), double(INT32_MAX)));
}
// The sum is taken in 64 bits and then clamped. Two metrics already held at INT32_MAX therefore
// add to INT32_MAX instead of wrapping to a negative value.
int32_t Somar(int64_t a, int64_t b) {
  return int32_t(std::clamp(a + b, int64_t(INT32_MIN), int64_t(INT32_MAX)));
}

// Only ASCII A–Z are lowered. The UTF-8 bytes of accented letters pass through unchanged.
std::string Minusculas(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// Orders names without regard to case, then breaks ties by byte order. "Arial" and "arial" compare
// equal once lowered, so "Arial" comes first, which keeps the order strict for std::sort.
bool MenorSemCaixa(const std::string& a, const std::string& b) {
  const std::string la = Minusculas(a), lb = Minusculas(b);
  return la != lb ? la < lb : a < b;
}

std::optional<std::vector<uint8_t>> LerFicheiroInteiro(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  if (!f) return std::nullopt;
  std::vector<uint8_t> dados((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  // An empty file counts as unreadable, just like a missing one, so FreeType never receives a
  // zero-length buffer.
  if (dados.empty()) return std::nullopt;
  return dados;
}

// Returns an empty string when the pattern has no n-th value for the object. ListarFamilias relies
// on this to end its walk over a face's names. The text is copied out before the pattern can be
// destroyed.
std::string TextoFc(FcPattern* p, const char* objeto, int n = 0) {
  FcChar8* s = nullptr;
  if (FcPatternGetString(p, objeto, n, &s) != FcResultMatch || s == nullptr) return {};
  return reinterpret_cast<const char*>(s);
}

// A TrueType (glyf) file that fontconfig offers for a request.
struct TEscolhaFc {
  std::string Caminho;
  uint32_t Indice = 0;
  std::string Familia;
};

// Best TrueType match for a family, OpenType weight and slant. fontconfig always answers (an
// unknown family gets a substitute), so the family found is returned for the caller to judge.
std::optional<TEscolhaFc> EscolherFicheiro(const std::string& familia, int32_t peso, bool italico) {
  FcPattern* pedido = FcPatternCreate();
  FcPatternAddString(pedido, FC_FAMILY, reinterpret_cast<const FcChar8*>(familia.c_str()));
  // A weight of zero or less (no preference) is asked for as FW_NORMAL. It is converted from the
  // OpenType scale to fontconfig's scale.
  FcPatternAddDouble(pedido, FC_WEIGHT, FcWeightFromOpenTypeDouble(peso <= 0 ? FW_NORMAL : peso));
  FcPatternAddInteger(pedido, FC_SLANT, italico ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pedido, FC_SCALABLE, FcTrue);
  // The configuration and default substitutions must run before matching. FcFontSort with trimming
  // off then returns every candidate ranked best first, so the loop can skip unusable formats and
  // keep the first acceptable file.
  FcConfigSubstitute(nullptr, pedido, FcMatchPattern);
  FcDefaultSubstitute(pedido);
  FcResult resultado;
  FcFontSet* candidatos = FcFontSort(nullptr, pedido, FcFalse, nullptr, &resultado);
  std::optional<TEscolhaFc> escolha;
  if (candidatos != nullptr) {
    for (int i = 0; i < candidatos->nfont && !escolha; ++i) {
      // The merged render pattern supplies the file, index and format read below, and it is
      // destroyed on every pass.
      FcPattern* p = FcFontRenderPrepare(nullptr, pedido, candidatos->fonts[i]);
      if (p == nullptr) continue;
      int indice = 0;
      FcPatternGetInteger(p, FC_INDEX, 0, &indice);
      // Only whole TrueType faces: the writer embeds glyf outlines, and named instances of
      // variable fonts are not files of their own.
      if (TextoFc(p, FC_FONTFORMAT) == "TrueType" && (indice >> 16) == 0) {
        TEscolhaFc e{TextoFc(p, FC_FILE), uint32_t(indice), TextoFc(p, FC_FAMILY)};
        // A candidate without a file path is passed over, and the search goes on to the next one.
        if (!e.Caminho.empty()) escolha = e;
      }
      FcPatternDestroy(p);
    }
    FcFontSetDestroy(candidatos);
  }
  FcPatternDestroy(pedido);
  return escolha;
}

// Windows names served by a metric-compatible face, and the families that qualify.
struct TAliasMetrico {
  const char* Nome;
  std::vector<std::string> Compativeis;
};
// The table is built once. ListarFamilias offers a Windows name only when fontconfig resolves it
// to one of the families listed beside it. For example, "Arial" qualifies when the request lands
// on Liberation Sans.
const std::vector<TAliasMetrico>& AliasesMetricos() {
  static const std::vector<TAliasMetrico> aliases = {
      {"Arial", {"Arial", "Liberation Sans", "Arimo", "Albany AMT", "Albany"}},
      {"Times New Roman", {"Times New Roman", "Liberation Serif", "Tinos", "Thorndale AMT"}},
      {"Courier New", {"Courier New", "Liberation Mono", "Cousine", "Cumberland AMT"}},
  };
  return aliases;
}

std::vector<std::string> ListarFamilias() {
  std::vector<std::string> familias;
  FcPattern* filtro = FcPatternCreate();
  FcPatternAddString(filtro, FC_FONTFORMAT, reinterpret_cast<const FcChar8*>("TrueType"));
  FcObjectSet* objetos = FcObjectSetBuild(FC_FAMILY, FC_INDEX, nullptr);
  FcFontSet* lista = FcFontList(nullptr, filtro, objetos);
  if (lista != nullptr) {
    for (int i = 0; i < lista->nfont; ++i) {
      int indice = 0;
      FcPatternGetInteger(lista->fonts[i], FC_INDEX, 0, &indice);
      // Named instances are skipped here as well, so the list holds only families that
      // EscolherFicheiro can accept.
      if ((indice >> 16) != 0) continue;
      // Every name a face answers to is a family it can be asked for by.
      for (int n = 0;; ++n) {
        std::string nome = TextoFc(lista->fonts[i], FC_FAMILY, n);
        if (nome.empty()) break;
        if (nome[0] != '@') familias.push_back(std::move(nome));
      }
    }
    FcFontSetDestroy(lista);
  }
  FcObjectSetDestroy(objetos);
  FcPatternDestroy(filtro);

  // The aliases are added after the real families, so a name present both ways is left twice for
  // the sort to meet.
  for (const auto& alias : AliasesMetricos()) {
    auto e = EscolherFicheiro(alias.Nome, FW_NORMAL, false);
    if (e && std::find(alias.Compativeis.begin(), alias.Compativeis.end(), e->Familia) !=
                 alias.Compativeis.end())
      familias.push_back(alias.Nome);
  }
  std::sort(familias.begin(), familias.end(), MenorSemCaixa);
  // The sort puts identical names side by side, so std::unique drops exact repeats. "Arial" and
  // "arial" both stay.
  familias.erase(std::unique(familias.begin(), familias.end()), familias.end());
  return familias;
}

// std::call_once makes FcInit run a single time, even when the constructor and the static
// accessors are reached first from different threads.
std::once_flag gFontconfigIniciado;
void IniciarFontconfig() {
  std::call_once(gFontconfigIniciado, [] { FcInit(); });
}

}  // namespace

// One font file in memory with its FreeType face and the design-unit numbers it reports.
struct TFicheiroFonte {
  std::string Caminho;
  uint32_t Indice = 0;
  std::string Familia;
  // FreeType reads the face straight from this buffer. The destructor body frees Face before the
  // members are destroyed, so the buffer outlives the face.
  std::vector<uint8_t> Bytes;
  FT_Face Face = nullptr;
  // The default of 2048 is replaced by the face's own value once the file opens. AbrirFicheiro
  // rejects a file whose value is zero, so Escala never divides by zero.
  uint16_t UnitsPerEm = 2048;
  bool Proporcional = true;
  bool Simbolo = false;
  std::vector<int32_t> Avancos;  // design units per glyph; -1 until read
  // Misses are cached as glyph 0 too, so each missing character is looked up only once.
  std::unordered_map<char32_t, uint32_t> Glifos;

  ~TFicheiroFonte() {
    if (Face != nullptr) FT_Done_Face(Face);
  }

  // Glyph 0 means the face lacks the character. In a symbol face, 'A' (0x41) that misses is tried
  // again as U+F041.
  uint32_t Glifo(char32_t c) {
    auto it = Glifos.find(c);
    if (it != Glifos.end()) return it->second;
    uint32_t g = FT_Get_Char_Index(Face, c);
    // Symbol maps put their characters at F000 + code.
    if (g == 0 && Simbolo && c < 0x100) g = FT_Get_Char_Index(Face, 0xF000 + c);
    Glifos.emplace(c, g);
    return g;
  }

  // A glyph outside the table measures 0. A cached -1 means the advance has not been read yet. A
  // failed read is stored as 0, so it is not tried again. FT_LOAD_NO_SCALE returns design units.
  int32_t Avanco(uint32_t g) {
    if (g >= Avancos.size()) return 0;
    if (Avancos[g] < 0) {
      FT_Fixed a = 0;
      Avancos[g] = FT_Get_Advance(Face, g, FT_LOAD_NO_SCALE, &a) == 0 ? int32_t(a) : 0;
    }
    return Avancos[g];
  }
};

// The object an HFONT points at. It holds the LOGFONT as asked, the shared file and the em height
// in logical units.
struct TFaceFonte {
  LOGFONTW LogFont;
  std::shared_ptr<TFicheiroFonte> Ficheiro;
  double Em = 16;  // em height in logical units

  // Logical units per design unit. With Em 16 and 2048 units the scale is 0.0078125, so an advance
  // of 1229 becomes 9.6, which rounds to 10.
  double Escala() const { return Em / Ficheiro->UnitsPerEm; }
};

struct TServicoFontes::TDados {
  FT_Library Biblioteca = nullptr;
  // Open files by path and index, and fontconfig's answer by (family, weight, italic).
  std::map<std::pair<std::string, uint32_t>, std::shared_ptr<TFicheiroFonte>> Ficheiros;
  std::map<std::tuple<std::string, int32_t, bool>, std::optional<TEscolhaFc>> Escolhas;
  // The key is the face's own address, which is the HFONT value. A lookup here is how every call
  // tells a live handle from a stale one.
  std::unordered_map<TFaceFonte*, std::unique_ptr<TFaceFonte>> Faces;
  // Faces for measurement, by the LOGFONT's bytes; not handed out.
  std::map<std::string, std::unique_ptr<TFaceFonte>> FacesMedida;

  // The faces hold the files through shared_ptr, so clearing them first lets the file map drop the
  // last owners. That closes every FT_Face before the library itself is released.
  ~TDados() {
    FacesMedida.clear();
    Faces.clear();
    Ficheiros.clear();
    if (Biblioteca != nullptr) FT_Done_FreeType(Biblioteca);
  }

  // Opened files are cached by path and index. A failure is not cached, so a later call reads the
  // file again.
  std::shared_ptr<TFicheiroFonte> AbrirFicheiro(const TEscolhaFc& e) {
    auto chave = std::make_pair(e.Caminho, e.Indice);
    auto it = Ficheiros.find(chave);
    if (it != Ficheiros.end()) return it->second;
    auto bytes = LerFicheiroInteiro(e.Caminho);
    if (!bytes) return nullptr;
    auto f = std::make_shared<TFicheiroFonte>();
    f->Caminho = e.Caminho;
    f->Indice = e.Indice;
    f->Familia = e.Familia;
    f->Bytes = std::move(*bytes);
    if (FT_New_Memory_Face(Biblioteca, f->Bytes.data(), FT_Long(f->Bytes.size()), FT_Long(e.Indice),
                           &f->Face) != 0) {
      f->Face = nullptr;
      return nullptr;
    }
    // Returning here drops f before it is stored, and its destructor closes the face.
    if (!FT_IS_SFNT(f->Face) || f->Face->units_per_EM == 0) return nullptr;
    f->UnitsPerEm = f->Face->units_per_EM;
    // A Unicode character map is preferred. The MS Symbol map is selected only when no Unicode map
    // exists, and Simbolo then turns on the F000 lookup in Glifo.
    if (FT_Select_Charmap(f->Face, FT_ENCODING_UNICODE) != 0)
      f->Simbolo = FT_Select_Charmap(f->Face, FT_ENCODING_MS_SYMBOL) == 0;
    auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(f->Face, FT_SFNT_POST));
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(f->Face, FT_SFNT_OS2));
    // The font counts as fixed-pitch when post flags it, or when PANOSE gives family kind 2 (Latin
    // text) with proportion 9 (monospaced). An OS/2 version of 0xFFFF is treated as having no OS/2
    // data.
    f->Proporcional =
        !((post != nullptr && post->isFixedPitch != 0) ||
          (os2 != nullptr && os2->version != 0xFFFF && os2->panose[0] == 2 && os2->panose[3] == 9));
    f->Avancos.assign(size_t(f->Face->num_glyphs), -1);
    Ficheiros.emplace(chave, f);
    return f;
  }

  std::unique_ptr<TFaceFonte> CriarFace(const LOGFONTW& lf) {
    const std::string familia = NomeDoLogFont(lf);
    const bool italico = lf.lfItalic != 0;
    // The family is lowered for the key, so "arial" and "Arial" share one fontconfig query. An
    // empty answer is cached as well.
    const auto chave = std::make_tuple(Minusculas(familia), lf.lfWeight, italico);
    auto it = Escolhas.find(chave);
    if (it == Escolhas.end())
      it = Escolhas.emplace(chave, EscolherFicheiro(familia, lf.lfWeight, italico)).first;
    if (!it->second) return nullptr;
    auto ficheiro = AbrirFicheiro(*it->second);
    if (!ficheiro) return nullptr;
    auto face = std::make_unique<TFaceFonte>();
    face->LogFont = lf;
    face->Ficheiro = ficheiro;
    // A negative height is the em height itself, so -16 gives Em 16. A zero height keeps the
    // default of 16.
    if (lf.lfHeight < 0) {
      face->Em = -double(lf.lfHeight);
    } else if (lf.lfHeight > 0) {
      // A positive height asks for the cell height (win ascent + descent).
      auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ficheiro->Face, FT_SFNT_OS2));
      const double celula = os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0
                                ? double(os2->usWinAscent + os2->usWinDescent)
                                : double(ficheiro->Face->ascender - ficheiro->Face->descender);
      // For example, height 20 with 2048 units and a win ascent plus descent of 2288 gives Em = 20
      // × 2048 / 2288 ≈ 17.9.
      face->Em = lf.lfHeight * double(ficheiro->UnitsPerEm) / celula;
    }
    return face;
  }

  TFaceFonte* FaceMedida(const LOGFONTW& lf) {
    // The key is the LOGFONT's raw bytes, so any byte that differs, even in the name after its
    // terminator, makes a separate entry. A failed creation is cached as null and is not tried
    // again.
    std::string chave(reinterpret_cast<const char*>(&lf), sizeof lf);
    auto it = FacesMedida.find(chave);
    if (it == FacesMedida.end()) it = FacesMedida.emplace(chave, CriarFace(lf)).first;
    return it->second.get();
  }

  // The fallback family's face for a LOGFONT: same height, weight and slant; null without one.
  TFaceFonte* FaceReserva(const LOGFONTW& lf) {
    // When FamiliaReserva is empty there is no fallback family, and this returns null at once.
    const std::string& familia = TServicoFontes::FamiliaReserva();
    if (familia.empty()) return nullptr;
    LOGFONTW reserva = LogFontDe(familia, lf.lfHeight, lf.lfWeight, lf.lfItalic != 0);
    reserva.lfUnderline = lf.lfUnderline;
    reserva.lfStrikeOut = lf.lfStrikeOut;
    // Underline, strike-out and charset are copied, so the fallback face carries the same flags.
    // They also go into its key in FacesMedida.
    reserva.lfCharSet = lf.lfCharSet;
    return FaceMedida(reserva);
  }
};

namespace {

void PreencherTextMetrics(const TFaceFonte& face, TEXTMETRICW& m) {
  FT_Face ft = face.Ficheiro->Face;
  const double s = face.Escala();
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
  const bool temOs2 = os2 != nullptr && os2->version != 0xFFFF;
  // The Windows ascent and descent come from OS/2 when it is present, and otherwise from
  // FreeType's ascender and descender, with the descender's sign flipped.
  const int32_t winAsc = temOs2 ? os2->usWinAscent : ft->ascender;
  const int32_t winDesc = temOs2 ? os2->usWinDescent : -ft->descender;

  m = TEXTMETRICW{};
  m.tmAscent = Arredondar(winAsc * s);
  m.tmDescent = Arredondar(winDesc * s);
  m.tmHeight = Somar(m.tmAscent, m.tmDescent);
  // Internal leading is the cell height minus the rounded em. With Em 16 and tmHeight 18, it is 2.
  m.tmInternalLeading = Somar(m.tmHeight, -int64_t(Arredondar(face.Em)));
  if (hhea != nullptr) {
    // The hhea line gap is reduced by however much the Windows cell exceeds the hhea cell, then
    // floored at 0. With a gap of 67 and equal cells, the external leading is 67 × s.
    const int32_t extra =
        hhea->Line_Gap - ((winAsc + winDesc) - (hhea->Ascender - hhea->Descender));
    m.tmExternalLeading = std::max(0, Arredondar(extra * s));
    m.tmMaxCharWidth = Arredondar(hhea->advance_Width_Max * s);
  }
  m.tmAveCharWidth = temOs2 ? Arredondar(os2->xAvgCharWidth * s) : 0;
  m.tmWeight = temOs2 ? os2->usWeightClass : FW_NORMAL;
  m.tmDigitizedAspectX = m.tmDigitizedAspectY = 96;
  m.tmFirstChar = temOs2 ? os2->usFirstCharIndex : 0x20;
  m.tmLastChar = temOs2 ? os2->usLastCharIndex : 0xFFFF;
  m.tmDefaultChar = temOs2 && os2->version >= 2 ? os2->usDefaultChar : 0;
  m.tmBreakChar = temOs2 && os2->version >= 2 ? os2->usBreakChar : 0x20;
  // Any non-zero LOGFONT flag is reported as 255.
  m.tmItalic = face.LogFont.lfItalic ? 255 : 0;
  m.tmUnderlined = face.LogFont.lfUnderline ? 255 : 0;
  m.tmStruckOut = face.LogFont.lfStrikeOut ? 255 : 0;

  uint8_t familia = FF_ROMAN;
  // A fixed-pitch face is FF_MODERN. A PANOSE Latin face with a sans serif style from 11 to 13 is
  // FF_SWISS. Everything else is FF_ROMAN.
  if (!face.Ficheiro->Proporcional)
    familia = FF_MODERN;
  else if (temOs2 && os2->panose[0] == 2 && os2->panose[1] >= 11 && os2->panose[1] <= 13)
    familia = FF_SWISS;  // sans-serif serif styles
  // In TEXTMETRIC the TMPF_FIXED_PITCH bit means variable pitch, so it is set for proportional
  // faces.
  m.tmPitchAndFamily = uint8_t((face.Ficheiro->Proporcional ? TMPF_FIXED_PITCH : 0) | TMPF_VECTOR |
                               TMPF_TRUETYPE | familia);
  m.tmCharSet = face.Ficheiro->Simbolo ? SYMBOL_CHARSET : ANSI_CHARSET;
}

}  // namespace

LOGFONTW LogFontDe(std::string_view AFamilia, int32_t AAltura, int32_t APeso, bool AItalico) {
  LOGFONTW lf;
  lf.lfHeight = AAltura;
  lf.lfWeight = APeso;
  lf.lfItalic = AItalico ? 1 : 0;
  const std::u16string nome = Utf8ParaUtf16(AFamilia);
  // The name is cut to LF_FACESIZE - 1 UTF-16 units.
  const size_t n = std::min<size_t>(nome.size(), LF_FACESIZE - 1);
  std::copy_n(nome.begin(), n, lf.lfFaceName);
  return lf;
}

std::string NomeDoLogFont(const LOGFONTW& ALogFont) {
  size_t n = 0;
  while (n < LF_FACESIZE && ALogFont.lfFaceName[n] != 0) ++n;
  return Utf16ParaUtf8(std::u16string_view(ALogFont.lfFaceName, n));
}

TServicoFontes::TServicoFontes() : fDados(std::make_unique<TDados>()) {
  IniciarFontconfig();
  // If FreeType fails to start, Biblioteca stays null. Every call that needs a face checks this
  // and answers null, false or 0.
  if (FT_Init_FreeType(&fDados->Biblioteca) != 0) fDados->Biblioteca = nullptr;
}

TServicoFontes::~TServicoFontes() = default;

const std::vector<std::string>& TServicoFontes::FamiliasTrueType() {
  IniciarFontconfig();
  // The list is built on the first call and shared by all instances for the rest of the process.
  static const std::vector<std::string> familias = ListarFamilias();
  return familias;
}

const std::string& TServicoFontes::FamiliaReserva() {
  IniciarFontconfig();
  // The result is empty when fontconfig answers with a family other than DejaVu Sans. FaceReserva
  // then finds no fallback.
  static const std::string familia = [] {
    const std::string nome = "DejaVu Sans";
    // fontconfig answers every name: only the family itself will do.
    const auto escolha = EscolherFicheiro(nome, FW_NORMAL, false);
    return escolha && escolha->Familia == nome ? nome : std::string();
  }();
  return familia;
}

HFONT TServicoFontes::CreateFontIndirect(const LOGFONTW& ALogFont) {
  if (fDados->Biblioteca == nullptr) return nullptr;
  auto face = fDados->CriarFace(ALogFont);
  if (!face) return nullptr;
  // The handle is the face's address. Faces owns the face until DeleteObject or until the service
  // is destroyed.
  HFONT h = face.get();
  fDados->Faces.emplace(h, std::move(face));
  return h;
}

HFONT TServicoFontes::SelectObject(HFONT AFace) {
  HFONT anterior = fSelecionada;
  // An unknown handle leaves the selection as it was, but the previous handle is still returned. A
  // null handle clears the selection.
  if (AFace == nullptr || fDados->Faces.count(AFace) != 0) fSelecionada = AFace;
  return anterior;
}

bool TServicoFontes::DeleteObject(HFONT AFace) {
  auto it = fDados->Faces.find(AFace);
  if (AFace == nullptr || it == fDados->Faces.end()) return false;
  // Deleting the selected face also clears the selection, so the metric calls then return false.
  if (fSelecionada == AFace) fSelecionada = nullptr;
  fDados->Faces.erase(it);
  return true;
}

bool TServicoFontes::GetTextMetrics(TEXTMETRICW& AMetricas) const {
  if (fSelecionada == nullptr) return false;
  PreencherTextMetrics(*fSelecionada, AMetricas);
  return true;
}

bool TServicoFontes::GetOutlineTextMetrics(OUTLINETEXTMETRICW& AMetricas) const {
  if (fSelecionada == nullptr) return false;
  const TFaceFonte& face = *fSelecionada;
  FT_Face ft = face.Ficheiro->Face;
  const double s = face.Escala();
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
  auto* head = static_cast<TT_Header*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HEAD));
  auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
  const bool temOs2 = os2 != nullptr && os2->version != 0xFFFF;

  OUTLINETEXTMETRICW& m = AMetricas;
  m = OUTLINETEXTMETRICW{};
  m.otmSize = sizeof(OUTLINETEXTMETRICW);
  // The embedded TEXTMETRIC is filled by the same routine as GetTextMetrics, so the two never
  // disagree.
  PreencherTextMetrics(face, m.otmTextMetrics);
  m.otmEMSquare = face.Ficheiro->UnitsPerEm;
  if (temOs2) {
    std::memcpy(&m.otmPanoseNumber, os2->panose, sizeof os2->panose);
    m.otmfsSelection = os2->fsSelection;
    m.otmfsType = os2->fsType;
    m.otmAscent = Arredondar(os2->sTypoAscender * s);
    // The typographic descender keeps the file's sign, which is usually negative.
    m.otmDescent = Arredondar(os2->sTypoDescender * s);
    m.otmLineGap = uint32_t(std::max(0, Arredondar(os2->sTypoLineGap * s)));
    if (os2->version >= 2) {
      m.otmsCapEmHeight = uint32_t(std::max(0, Arredondar(os2->sCapHeight * s)));
      m.otmsXHeight = uint32_t(std::max(0, Arredondar(os2->sxHeight * s)));
    }
    m.otmptSubscriptSize = {Arredondar(os2->ySubscriptXSize * s),
                            Arredondar(os2->ySubscriptYSize * s)};
    m.otmptSubscriptOffset = {Arredondar(os2->ySubscriptXOffset * s),
                              Arredondar(os2->ySubscriptYOffset * s)};
    m.otmptSuperscriptSize = {Arredondar(os2->ySuperscriptXSize * s),
                              Arredondar(os2->ySuperscriptYSize * s)};
    m.otmptSuperscriptOffset = {Arredondar(os2->ySuperscriptXOffset * s),
                                Arredondar(os2->ySuperscriptYOffset * s)};
    m.otmsStrikeoutSize = uint32_t(std::max(0, Arredondar(os2->yStrikeoutSize * s)));
    m.otmsStrikeoutPosition = Arredondar(os2->yStrikeoutPosition * s);
  } else if (hhea != nullptr) {
    m.otmAscent = Arredondar(hhea->Ascender * s);
    m.otmDescent = Arredondar(hhea->Descender * s);
  }
  if (hhea != nullptr) {
    m.otmsCharSlopeRise = hhea->caret_Slope_Rise;
    m.otmsCharSlopeRun = hhea->caret_Slope_Run;
    m.otmMacAscent = Arredondar(hhea->Ascender * s);
    m.otmMacDescent = Arredondar(hhea->Descender * s);
    m.otmMacLineGap = uint32_t(std::max(0, Arredondar(hhea->Line_Gap * s)));
  }
  if (head != nullptr) {
    // The font box is stored as left, top, right, bottom, taken from xMin, yMax, xMax and yMin.
    m.otmrcFontBox = {Arredondar(head->xMin * s), Arredondar(head->yMax * s),
                      Arredondar(head->xMax * s), Arredondar(head->yMin * s)};
    m.otmusMinimumPPEM = head->Lowest_Rec_PPEM;
  }
  if (post != nullptr) {
    // 16.16 degrees in the file; whole degrees here, as a PDF descriptor writes them.
    m.otmItalicAngle = Arredondar(double(post->italicAngle) / 65536.0);
    m.otmsUnderscoreSize = Arredondar(post->underlineThickness * s);
    m.otmsUnderscorePosition = Arredondar(post->underlinePosition * s);
  }
  return true;
}

// Only byte codes 0 to 255 are accepted, as an inclusive range. AResultado must hold AUltimo -
// APrimeiro + 1 entries.
bool TServicoFontes::GetCharABCWidths(uint32_t APrimeiro, uint32_t AUltimo, ABC* AResultado) const {
  if (fSelecionada == nullptr || AResultado == nullptr || APrimeiro > AUltimo || AUltimo > 255)
    return false;
  TFicheiroFonte& f = *fSelecionada->Ficheiro;
  const double s = fSelecionada->Escala();
  for (uint32_t c = APrimeiro; c <= AUltimo; ++c) {
    // A symbol face is indexed by the byte itself; otherwise the byte is a Windows-1252
    // character, and the undefined codes show the face's default glyph.
    const char16_t u = cp1252::ParaUnicode(uint8_t(c));
    const uint32_t g = f.Simbolo ? f.Glifo(c) : u == 0xFFFD ? 0 : f.Glifo(u);
    const int32_t avanco = Arredondar(f.Avanco(g) * s);
    ABC abc;
    if (FT_Load_Glyph(f.Face, g, FT_LOAD_NO_SCALE) == 0 && f.Face->glyph->metrics.width > 0) {
      abc.abcA = Arredondar(f.Face->glyph->metrics.horiBearingX * s);
      abc.abcB = uint32_t(std::max(0, Arredondar(f.Face->glyph->metrics.width * s)));
    }
    // C is whatever remains of the rounded advance after A and B, so A + B + C always equals that
    // advance. For example, an advance of 10 with A 1 and B 7 gives C 2.
    abc.abcC = avanco - abc.abcA - int32_t(abc.abcB);
    AResultado[c - APrimeiro] = abc;
  }
  return true;
}

bool TServicoFontes::GetFontData(uint32_t ATag, std::vector<uint8_t>& ADados) const {
  if (fSelecionada == nullptr) return false;
  const TFicheiroFonte& f = *fSelecionada->Ficheiro;
  if (ATag == 0) {
    // Tag 0 returns the whole file, including every face of a collection.
    ADados = f.Bytes;
    return true;
  }
  if (ATag == TagTabela("ttcf")) {
    // FreeType does not serve the collection header: read it from the file's start.
    const auto& b = f.Bytes;
    if (b.size() < 12 || std::memcmp(b.data(), "ttcf", 4) != 0) return false;
    const uint32_t n =
        (uint32_t(b[8]) << 24) | (uint32_t(b[9]) << 16) | (uint32_t(b[10]) << 8) | b[11];
    size_t tamanho = 12 + 4 * size_t(n);
    if (b[4] >= 2) tamanho += 12;  // version 2 adds the DSIG fields
    if (tamanho > b.size()) return false;
    ADados.assign(b.begin(), b.begin() + tamanho);
    return true;
  }
  FT_ULong tamanho = 0;
  // The first call, given a null buffer, asks only for the table's length. The second call fills
  // the buffer. An existing table of length zero returns empty and true.
  if (FT_Load_Sfnt_Table(f.Face, ATag, 0, nullptr, &tamanho) != 0) return false;
  ADados.resize(tamanho);
  if (tamanho > 0 && FT_Load_Sfnt_Table(f.Face, ATag, 0, ADados.data(), &tamanho) != 0) {
    ADados.clear();
    return false;
  }
  return true;
}

std::string TServicoFontes::NomeFamilia(HFONT AFace) const {
  if (AFace == nullptr || fDados->Faces.count(AFace) == 0) return {};
  std::string nome = NomeDoLogFont(AFace->LogFont);
  // The name the caller asked for wins. The family of the file found is used only when the
  // LOGFONT's name is empty.
  return nome.empty() ? AFace->Ficheiro->Familia : nome;
}

std::string TServicoFontes::NomeFamiliaFicheiro(HFONT AFace) const {
  if (AFace == nullptr || fDados->Faces.count(AFace) == 0) return {};
  return AFace->Ficheiro->Familia;
}

std::string TServicoFontes::CaminhoFicheiro(HFONT AFace) const {
  if (AFace == nullptr || fDados->Faces.count(AFace) == 0) return {};
  return AFace->Ficheiro->Caminho;
}

uint32_t TServicoFontes::IndiceNaColecao(HFONT AFace) const {
  if (AFace == nullptr || fDados->Faces.count(AFace) == 0) return 0;
  return AFace->Ficheiro->Indice;
}

// There is one entry per UTF-16 unit. A surrogate pair's advance goes on its first unit and the
// second stays 0. For example, D83D DE00 becomes 0x10000 + (0x3D << 10) + 0x200 = U+1F600. An
// unpaired surrogate is measured as itself.
std::vector<int32_t> TServicoFontes::Avancos(const LOGFONTW& ALogFont, std::u16string_view ATexto) {
  std::vector<int32_t> r(ATexto.size(), 0);
  TFaceFonte* face = fDados->Biblioteca != nullptr ? fDados->FaceMedida(ALogFont) : nullptr;
  if (face == nullptr) return r;
  TFaceFonte* reserva = nullptr;
  bool procurouReserva = false;
  for (size_t i = 0; i < ATexto.size(); ++i) {
    char32_t c = ATexto[i];
    const size_t primeiro = i;
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < ATexto.size() && ATexto[i + 1] >= 0xDC00 &&
        ATexto[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (ATexto[i + 1] - 0xDC00);
      ++i;
    }
    TFaceFonte* medida = face;
    uint32_t g = face->Ficheiro->Glifo(c);
    // Windows-1252 characters always go out in the face's own encoding; the others that it
    // lacks are drawn by the fallback family.
    if (g == 0 && !cp1252::Codificavel(c)) {
      // The fallback face is looked up at most once per call, and only when some character needs
      // it.
      if (!procurouReserva) {
        reserva = fDados->FaceReserva(ALogFont);
        procurouReserva = true;
      }
      if (reserva != nullptr) {
        medida = reserva;
        g = reserva->Ficheiro->Glifo(c);
      }
    }
    // A glyph still 0 is measured with the face's missing-glyph advance.
    r[primeiro] = Arredondar(medida->Ficheiro->Avanco(g) * medida->Escala());
  }
  return r;
}

int32_t TServicoFontes::LarguraTexto(const LOGFONTW& ALogFont, std::u16string_view ATexto) {
  int32_t soma = 0;
  // The sum of the per-unit advances, fallback measurements included.
  for (int32_t a : Avancos(ALogFont, ATexto)) soma += a;
  return soma;
}

int32_t TServicoFontes::LarguraTexto(const LOGFONTW& ALogFont, std::string_view ATextoUtf8) {
  return LarguraTexto(ALogFont, std::u16string_view(Utf8ParaUtf16(ATextoUtf8)));
}

// Returns tmHeight, the scaled Windows ascent plus descent, or 0 when no face can be made.
int32_t TServicoFontes::AlturaCelula(const LOGFONTW& ALogFont) {
  TFaceFonte* face = fDados->Biblioteca != nullptr ? fDados->FaceMedida(ALogFont) : nullptr;
  if (face == nullptr) return 0;
  TEXTMETRICW m;
  PreencherTextMetrics(*face, m);
  return m.tmHeight;
}

bool TServicoFontes::TemGlifo(const LOGFONTW& ALogFont, char32_t ACaracter) {
  if (fDados->Biblioteca == nullptr) return false;
  TFaceFonte* face = fDados->FaceMedida(ALogFont);
  // Unlike Avancos, this tries the fallback for any character the face lacks, Windows-1252
  // characters included.
  if (face != nullptr && face->Ficheiro->Glifo(ACaracter) != 0) return true;
  TFaceFonte* reserva = fDados->FaceReserva(ALogFont);
  return reserva != nullptr && reserva->Ficheiro->Glifo(ACaracter) != 0;
}
