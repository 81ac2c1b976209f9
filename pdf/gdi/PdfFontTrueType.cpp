/*
 * Builds PDF font objects for one TrueType face: a simple WinAnsi font whose widths come from GDI
 * ABC widths for codes 32 to 255, and, created on demand, a Type0 Identity-H companion that shares
 * its GDI handle and holds the face's whole character map sorted by code. The WinAnsi font keeps
 * the sorted list of wide characters actually used, copying each entry's width and glyph from the
 * companion's map, and the companion delegates lookups to it. At save, the WinAnsi font writes
 * Widths and may embed a subset renamed with a tag, while the companion writes the CIDFontType2
 * descendant, its W array and a ToUnicode CMap from that used list. The descendant copies the
 * WinAnsi BaseFont as it stands then, so it carries the subset tag only if the WinAnsi font was
 * completed first.
 */
#include "pdf/gdi/PdfFontTrueType.h"

#include <algorithm>
#include <cstring>

#include "pdf/core/PdfCanvas.h"
#include "pdf/gdi/PdfTabelasFonte.h"
#include "pdf/gdi/PdfTtf.h"
#include "platform/CodePage1252.h"
#include "platform/SubconjuntoFonte.h"

namespace {

// Upper-case digits used by Hex4 and by the checksum suffix of base names.
const char kHex[] = "0123456789ABCDEF";

// The cast makes bytes from 0x80 up compare as 128 or more instead of negative, so UTF-8 text
// counts as non-ASCII.
bool SoAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 128; });
}

// Appends four upper-case hex digits, high nibble first; for example 0x01A3 appends "01A3".
void Hex4(std::string& s, uint16_t v) {
  s += kHex[v >> 12];
  s += kHex[(v >> 8) & 15];
  s += kHex[(v >> 4) & 15];
  s += kHex[v & 15];
}

// Big-endian 16-bit read at o; callers check that o + 1 is inside the table.
uint16_t Be16(const std::vector<uint8_t>& d, size_t o) { return uint16_t(d[o] << 8 | d[o + 1]); }

// PostScript name (name ID 6, Windows Unicode, US English) from a "name" table; empty when
// the table has no such record or is not format 0.
std::string NomePostScript(const std::vector<uint8_t>& ANome) {
  // Format 0 header: record count at byte 2, string storage offset at byte 4, then 12-byte records
  // from byte 6.
  if (ANome.size() < 6 || Be16(ANome, 0) != 0) return {};
  size_t contagem = Be16(ANome, 2), inicio = Be16(ANome, 4);
  for (size_t i = 0; i < contagem; ++i) {
    size_t r = 6 + 12 * i;
    if (r + 12 > ANome.size()) break;
    // Only platform 3, encoding 1, language 0x409, name ID 6 is accepted; any other record is
    // skipped.
    if (Be16(ANome, r) != 3 || Be16(ANome, r + 2) != 1 || Be16(ANome, r + 4) != 0x409 ||
        Be16(ANome, r + 6) != 6)
      continue;
    // The string offset is relative to the storage start; a matching record that points past the
    // table ends the search with an empty name.
    size_t comprimento = Be16(ANome, r + 8), deslocamento = inicio + Be16(ANome, r + 10);
    if (deslocamento + comprimento > ANome.size()) return {};
    std::u16string u;
    // Strings are UTF-16 big-endian; an odd trailing byte is dropped, so a length of 5 yields two
    // characters.
    for (size_t k = 0; k + 1 < comprimento; k += 2) u += char16_t(Be16(ANome, deslocamento + k));
    return Utf16ParaUtf8(u);
  }
  return {};
}

// Creation callback: builds the GDI face from the LOGFONT first, returns null when that fails, and
// computes the base name before construction so the font dictionary gets it at once.
TPdfFont* CriarFonteTrueType(TPdfDocument& ADoc, int AFontIndex, TPdfFontStyles AStyle,
                             const LOGFONTW& ALogFont) {
  HFONT face = ADoc.DC().CreateFontIndirect(ALogFont);
  if (face == nullptr) return nullptr;
  std::string nome = TrueTypeFontBaseName(ADoc, AFontIndex, AStyle, face);
  return ADoc.RegisterFont(
      std::make_unique<TPdfFontTrueType>(&ADoc, AFontIndex, AStyle, ALogFont, nullptr, face, nome));
}

}  // namespace

// Registers the creator above as the document's way of making TrueType fonts.
void InstalarFontesTrueType(TPdfDocument& ADoc) { ADoc.SetCriarFonteTrueType(CriarFonteTrueType); }

// CRC-32C with the reflected polynomial 0x82F63B78; the 256-entry table is built once, on the
// first call, by the static local's initializer.
uint32_t Crc32c(std::string_view ADados) {
  static const auto kTabela = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0x82F63B78u : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t crc = 0xFFFFFFFFu;
  // One table step per byte, low byte of the running value first; the final XOR inverts the
  // result.
  for (unsigned char b : ADados) crc = kTabela[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string TrueTypeFontBaseName(TPdfDocument& ADoc, int AFontIndex, TPdfFontStyles AStyle,
                                 HFONT AFace) {
  std::string familia;
  // An index outside the document's font list leaves the family empty.
  if (AFontIndex >= 0 && AFontIndex < int(ADoc.TrueTypeFonts().size()))
    familia = ADoc.TrueTypeFonts()[size_t(AFontIndex)];
  std::string fonte = familia;
  // For a non-ASCII family the face's own PostScript name is read, with the previously selected
  // object restored before going on.
  if (!SoAscii(familia) && AFace != nullptr) {
    HFONT antes = ADoc.DC().SelectObject(AFace);
    std::vector<uint8_t> tabela;
    std::string postScript;
    if (ADoc.DC().GetFontData(TagTabela("name"), tabela)) postScript = NomePostScript(tabela);
    ADoc.DC().SelectObject(antes);
    // Without a PostScript name the family name stays the source: the checksum keeps the
    // BaseFont distinct and never empty.
    if (!postScript.empty()) fonte = postScript;
  }
  std::string nome;
  // Only printable ASCII 33 to 126 survives, so spaces vanish: "Times New Roman" becomes
  // "TimesNewRoman".
  for (unsigned char c : fonte) {
    if (c > 32 && c <= 126) nome += char(c);
  }
  // A non-ASCII source adds its checksum as eight hex digits, so names that strip to the same
  // ASCII stay distinct; a family of only non-ASCII letters becomes just those eight digits.
  if (!SoAscii(fonte)) {
    uint32_t crc = Crc32c(fonte);
    for (int i = 7; i >= 0; --i) nome += kHex[(crc >> (4 * i)) & 15];
  }
  if ((AStyle & pfsBold) && (AStyle & pfsItalic)) {
    nome += ",BoldItalic";
  } else if (AStyle & pfsItalic) {
    nome += ",Italic";
  } else if (AStyle & pfsBold) {
    nome += ",Bold";
  }
  return nome;
}

// Selects this font's handle into the document's DC and returns the DC; the earlier selection is
// not restored.
TServicoFontes& SelectFontIntoDC(TPdfFontTrueType& AFont) {
  TServicoFontes& dc = AFont.fDoc->DC();
  dc.SelectObject(AFont.fHGDI);
  return dc;
}

// ---- TPdfFontWinAnsi ----

int TPdfFontWinAnsi::GetAnsiCharWidth(std::string_view AText, int APos) const {
  // APos is 1-based; an out-of-range position, a code below 32 or no width table gives the default
  // width. For "A" at position 1 the entry is 65 - 32 = 33.
  if (APos < 1 || size_t(APos) > AText.size()) return int(fDefaultWidth);
  unsigned char c = static_cast<unsigned char>(AText[size_t(APos - 1)]);
  if (fWinAnsiWidth && c >= 32) return (*fWinAnsiWidth)[c - 32];
  return int(fDefaultWidth);
}

// ---- TPdfFontTrueType ----

TPdfFontTrueType::TPdfFontTrueType(TPdfDocument* ADoc, int AFontIndex, TPdfFontStyles AStyle,
                                   const LOGFONTW& ALogFont, TPdfFontTrueType* AWinAnsiFont,
                                   HFONT AFace, std::string ABaseName)
    : TPdfFontWinAnsi(ADoc, AWinAnsiFont ? AWinAnsiFont->fName : std::move(ABaseName)), fDoc(ADoc) {
  // Stored plus one; MakeUnicodeFont and the save steps subtract one to get the list index back.
  fTrueTypeFontsIndex = AFontIndex + 1;
  fStyle = AStyle;
  fLogFont = ALogFont;
  // Without a WinAnsi font given this is the WinAnsi font and owns the face; otherwise it is the
  // companion, sharing that handle and taking the WinAnsi font's name.
  if (AWinAnsiFont == nullptr) {
    fHGDI = AFace;
    fWinAnsiFont = this;
    CriarWinAnsi();
  } else {
    fHGDI = AWinAnsiFont->fHGDI;
    fWinAnsiFont = AWinAnsiFont;
    fUnicodeFont = this;
    fUnicode = true;
    CriarUnicode();
  }
}

TPdfFontTrueType::~TPdfFontTrueType() {
  // Only the WinAnsi font deletes the handle, since the companion shares it.
  if (!fUnicode && fHGDI) fDoc->DC().DeleteObject(fHGDI);
}

void TPdfFontTrueType::CriarWinAnsi() {
  fData->AddItem("Type", "Font");
  fData->AddItem("BaseFont", std::string_view(fName));
  fData->AddItem("Subtype", "TrueType");
  fData->AddItem("Encoding", "WinAnsiEncoding");
  fIsSymbolFont = fLogFont.lfCharSet == SYMBOL_CHARSET;

  TServicoFontes& dc = SelectFontIntoDC(*this);
  dc.GetTextMetrics(fM);
  dc.GetOutlineTextMetrics(fOTM);

  ABC abc[224];
  // If GDI cannot give the widths, every entry is zero.
  if (!dc.GetCharABCWidths(32, 255, abc)) {
    for (ABC& x : abc) x = ABC{};
  }
  // Advance is A + B + C clamped to 0..65535; A = -1, B = 10, C = 2 gives 11. Entry 0 is the
  // space, which becomes the default width.
  auto largura = [&](int i) {
    return uint16_t(
        std::clamp<int64_t>(int64_t(abc[i].abcA) + abc[i].abcB + abc[i].abcC, 0, 65535));
  };
  fDefaultWidth = largura(0);
  fWinAnsiWidth = std::make_unique<std::array<uint16_t, 224>>();
  if (fM.tmPitchAndFamily & TMPF_FIXED_PITCH) {  // bit 0 set: a proportional face
    for (int i = 0; i < 224; ++i) (*fWinAnsiWidth)[size_t(i)] = largura(i);
  } else {
    // Fixed pitch: every code takes the width of the space.
    fFixedWidth = true;
    fWinAnsiWidth->fill(uint16_t(fDefaultWidth));
  }

  TPdfXref* xref = fDoc->Xref();
  fFontDescriptor = xref->AddObject(std::make_unique<TPdfDictionary>(xref));
  fFontDescriptor->SetSaveAtTheEnd(true);
  fFontDescriptor->AddItem("Type", "FontDescriptor");
  fFontDescriptor->AddItem("FontName", std::string_view(fName));
  fFontDescriptor->AddItem("Ascent", int32_t(fOTM.otmAscent));
  fFontDescriptor->AddItem("CapHeight", int32_t(666));
  fFontDescriptor->AddItem("Descent", int32_t(fOTM.otmDescent));
  fFontDescriptor->AddItem("ItalicAngle", int32_t(fOTM.otmItalicAngle));
  fFontDescriptor->AddItem("StemV", int32_t(87));
  // In the PDF Flags value, 4 marks a symbolic font and 32 a nonsymbolic one.
  fFontDescriptor->AddItem("Flags", int32_t(fLogFont.lfCharSet == SYMBOL_CHARSET ? 4 : 32));
  const RECT& caixa = fOTM.otmrcFontBox;
  fFontDescriptor->AddItem(
      "FontBBox", std::make_unique<TPdfArray>(xref, std::vector<int32_t>{caixa.left, caixa.bottom,
                                                                         caixa.right, caixa.top}));
  fData->AddItem("FontDescriptor", fFontDescriptor);
}

void TPdfFontTrueType::CriarUnicode() {
  fData->AddItem("Type", "Font");
  fData->AddItem("BaseFont", std::string_view(fName));
  fData->AddItem("Subtype", "Type0");
  fData->AddItem("Encoding", "Identity-H");
  // The companion copies widths and metrics from its WinAnsi font instead of querying GDI again.
  fFixedWidth = fWinAnsiFont->fFixedWidth;
  fDefaultWidth = fWinAnsiFont->fDefaultWidth;
  fM = fWinAnsiFont->fM;
  fOTM = fWinAnsiFont->fOTM;
  TServicoFontes& dc = SelectFontIntoDC(*this);

  // The whole character map of the face, sorted by code for the binary searches.
  TPdfTtfMapa mapa = LerMapaCaracteres(dc, fFixedWidth);
  fIsSymbolFont = mapa.IsSymbolFont;
  // Indices are sorted by code, stable so the map's first entry for a repeated code is the one
  // kept: codes {65, 66, 65} keep 65 from index 0.
  std::vector<size_t> ordem(mapa.Codes.size());
  for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = i;
  std::stable_sort(ordem.begin(), ordem.end(),
                   [&](size_t a, size_t b) { return mapa.Codes[a] < mapa.Codes[b]; });
  fUsedWideChar.reserve(ordem.size());
  fUsedWide.reserve(ordem.size());
  for (size_t i : ordem) {
    if (!fUsedWideChar.empty() && fUsedWideChar.back() == mapa.Codes[i]) continue;
    fUsedWideChar.push_back(mapa.Codes[i]);
    fUsedWide.push_back(TUsedWide{mapa.Widths[i], mapa.Glyphs[i]});
  }
}

// Creates the companion once; the document owns it through RegisterFont and fUnicodeFont only
// points at it.
TPdfFontTrueType* TPdfFontTrueType::MakeUnicodeFont() {
  if (fUnicode) return this;
  if (fUnicodeFont == nullptr) {
    auto companheira =
        std::make_unique<TPdfFontTrueType>(fDoc, fTrueTypeFontsIndex - 1, fStyle, fLogFont, this);
    fUnicodeFont = companheira.get();
    fDoc->RegisterFont(std::move(companheira));
  }
  return fUnicodeFont;
}

// With ACreate false this only reports the companion, which may be null.
TPdfFont* TPdfFontTrueType::UnicodeFontBase(bool ACreate) {
  if (fUnicode) return this;
  if (fUnicodeFont == nullptr && ACreate) MakeUnicodeFont();
  return fUnicodeFont;
}

int TPdfFontTrueType::FindOrAddUsedWideChar(char16_t aWideChar) {
  // Calls on the companion go to the WinAnsi font, so the used list lives in one place.
  if (fUnicode) return fWinAnsiFont->FindOrAddUsedWideChar(aWideChar);
  auto it = std::lower_bound(fUsedWideChar.begin(), fUsedWideChar.end(), aWideChar);
  size_t indice = size_t(it - fUsedWideChar.begin());
  // Already used: its position in the sorted list is the answer.
  if (it != fUsedWideChar.end() && *it == aWideChar) return int(indice);
  TPdfFontTrueType* companheira = MakeUnicodeFont();
  auto procurar = [&](char16_t c) -> const TUsedWide* {
    auto p =
        std::lower_bound(companheira->fUsedWideChar.begin(), companheira->fUsedWideChar.end(), c);
    if (p == companheira->fUsedWideChar.end() || *p != c) return nullptr;
    return &companheira->fUsedWide[size_t(p - companheira->fUsedWideChar.begin())];
  };
  const TUsedWide* achado = procurar(aWideChar);
  // Symbol faces map their characters at 0xF000 plus the cp1252 byte, so a missing character is
  // tried there as well.
  if (achado == nullptr && companheira->fIsSymbolFont) {
    int b = cp1252::CodigoDe(aWideChar);
    if (b >= 0) achado = procurar(char16_t(0xF000 + b));
  }
  // Inserted at the lower_bound position so the list stays sorted; a character absent from the map
  // gets a default entry. An insert shifts later entries, so a returned index holds only until the
  // next insert.
  fUsedWideChar.insert(fUsedWideChar.begin() + std::ptrdiff_t(indice), aWideChar);
  fUsedWide.insert(fUsedWide.begin() + std::ptrdiff_t(indice), achado ? *achado : TUsedWide{});
  return int(indice);
}

// Looks the character up in the WinAnsi font's used list, adding it if new, and returns its glyph.
uint16_t TPdfFontTrueType::UsedWideCharGlyph(char16_t c) {
  TPdfFontTrueType* w = fWinAnsiFont;
  return w->fUsedWide[size_t(w->FindOrAddUsedWideChar(c))].Glyph;
}

uint16_t TPdfFontTrueType::UsedGlyph(uint16_t AGlyph) {
  // A glyph shown by id is kept in the subset through a character that maps to it.
  TPdfFontTrueType* companheira = fWinAnsiFont->MakeUnicodeFont();
  // Linear search of the companion's whole map; the first character mapping to the glyph is
  // recorded, and a glyph no character maps to adds nothing.
  for (size_t i = 0; i < companheira->fUsedWide.size(); ++i) {
    if (companheira->fUsedWide[i].Glyph == AGlyph) {
      fWinAnsiFont->FindOrAddUsedWideChar(companheira->fUsedWideChar[i]);
      break;
    }
  }
  return AGlyph;
}

int TPdfFontTrueType::GetWideCharWidth(char16_t aWideChar) {
  TPdfFontTrueType* w = fWinAnsiFont;
  // Characters with a cp1252 code take WinAnsi widths, codes below 32 the default; any other is
  // recorded as used and takes its map width.
  int b = cp1252::CodigoDe(aWideChar);
  if (b >= 0) {
    if (b >= 32 && w->fWinAnsiWidth) return (*w->fWinAnsiWidth)[size_t(b - 32)];
    return int(w->fDefaultWidth);
  }
  return w->fUsedWide[size_t(w->FindOrAddUsedWideChar(aWideChar))].Width;
}

// ---- Completion at save ----

void TPdfFontTrueType::CompleteForSaving() {
  // The companion writes the descendant and CMap; the WinAnsi font writes widths and embedding.
  if (fUnicode) {
    CompletarUnicode();
  } else {
    CompletarWinAnsi();
  }
}

void TPdfFontTrueType::CompletarWinAnsi() {
  // The range runs from the lowest to the highest code used; with 65 and 70 used, Widths has six
  // entries and 66 to 69 are 0. Nothing used writes no FirstChar, LastChar or Widths.
  int primeiro = -1, ultimo = -1;
  for (int c = 32; c <= 255; ++c) {
    if (fWinAnsiUsed.test(size_t(c))) {
      if (primeiro < 0) primeiro = c;
      ultimo = c;
    }
  }
  if (primeiro >= 0) {
    fFirstChar = primeiro;
    fLastChar = ultimo;
    fData->AddItem("FirstChar", int32_t(primeiro));
    fData->AddItem("LastChar", int32_t(ultimo));
    std::string larguras = "[";
    for (int c = primeiro; c <= ultimo; ++c) {
      if (fWinAnsiUsed.test(size_t(c))) {
        larguras += std::to_string((*fWinAnsiWidth)[size_t(c - 32)]);
        larguras += ' ';
      } else {
        larguras += "0 ";
      }
    }
    larguras += ']';
    fData->AddItem("Widths", std::make_unique<TPdfRawText>(std::move(larguras)));
  }
  const auto& ignorar = fDoc->EmbeddedTtfIgnore();
  const std::string& familia = fDoc->TrueTypeFonts()[size_t(fTrueTypeFontsIndex - 1)];
  // PDF/A forces embedding; otherwise it needs EmbeddedTtf and a family absent from the ignore
  // list.
  bool incorporar =
      fDoc->PdfA() != pdfaNone ||
      (fDoc->EmbeddedTtf() &&
       (ignorar.empty() || std::find(ignorar.begin(), ignorar.end(), familia) == ignorar.end()));
  if (incorporar) Incorporar();
}

void TPdfFontTrueType::Incorporar() {
  TServicoFontes& dc = SelectFontIntoDC(*this);
  const std::string& familia = fDoc->TrueTypeFonts()[size_t(fTrueTypeFontsIndex - 1)];
  std::vector<uint8_t> cabecalho, dados;
  uint32_t indiceColecao = 0;
  // Asking for the "ttcf" table reads a collection header, whose bytes 8 to 11 hold the big-endian
  // font count; a count of two or more picks the face by family, else index 0 is used.
  if (dc.GetFontData(TagTabela("ttcf"), cabecalho) && !cabecalho.empty()) {
    uint32_t contagem = 1;
    if (cabecalho.size() >= 12) {
      contagem = uint32_t(cabecalho[8]) << 24 | uint32_t(cabecalho[9]) << 16 |
                 uint32_t(cabecalho[10]) << 8 | cabecalho[11];
    }
    if (contagem >= 2) {
      if (auto i = CollectionFontIndex(familia, contagem)) indiceColecao = *i;
    }
  }
  // Table tag 0 asks for the whole font file; failure or no data leaves no FontFile2.
  if (!dc.GetFontData(0, dados) || dados.empty()) return;  // nothing to embed
  fFontFile2 = TPdfStream::Criar(*fDoc);

  // The subset keeps used WinAnsi codes turned into Unicode plus the used wide characters, sorted
  // and deduplicated; fFirstChar is above zero only when CompletarWinAnsi found a used code.
  if (!fDoc->EmbeddedWholeTtf()) {
    std::vector<char16_t> manter;
    for (int c = fFirstChar; c <= fLastChar && fFirstChar > 0; ++c) {
      if (fWinAnsiUsed.test(size_t(c))) manter.push_back(cp1252::ParaUnicode(uint8_t(c)));
    }
    manter.insert(manter.end(), fUsedWideChar.begin(), fUsedWideChar.end());
    std::sort(manter.begin(), manter.end());
    manter.erase(std::unique(manter.begin(), manter.end()), manter.end());
    // If subsetting fails the whole file is embedded and the names keep no tag.
    if (auto subconjunto = SubconjuntoFonte(dados.data(), dados.size(), indiceColecao, manter)) {
      dados = StripFontTables(*subconjunto);
      // The tag comes from the subset's content or at random, as the document chooses; BaseFont is
      // set to the tagged FontName.
      uint32_t etiqueta =
          fDoc->EtiquetasPeloConteudo() ? SubsetTagConteudo(dados) : SubsetTagRandom();
      std::string marcado;
      if (TPdfName* nome = fFontDescriptor->PdfNameByName("FontName"))
        marcado = nome->AppendPrefix(etiqueta);
      if (TPdfName* base = fData->PdfNameByName("BaseFont")) base->Value = marcado;
    }
  }
  fFontFile2->Writer().Add(reinterpret_cast<const char*>(dados.data()), dados.size());
  // Length1 is the byte length of the embedded font program.
  fFontFile2->Attributes()->AddItem("Length1", int32_t(dados.size()));
  fFontDescriptor->AddItem("FontFile2", fFontFile2);
}

void TPdfFontTrueType::CompletarUnicode() {
  TPdfFontTrueType* w = fWinAnsiFont;
  TPdfXref* xref = fDoc->Xref();
  auto cidDono = std::make_unique<TPdfDictionary>(xref);
  TPdfDictionary* cid = cidDono.get();
  cid->AddItem("Type", "Font");
  cid->AddItem("Subtype", "CIDFontType2");
  TPdfName* baseWinAnsi = w->fData->PdfNameByName("BaseFont");
  cid->AddItem("BaseFont", std::string_view(baseWinAnsi ? baseWinAnsi->Value : w->fName));
  // CIDToGIDMap is written only for PDF/A.
  if (fDoc->PdfA() != pdfaNone) cid->AddItem("CIDToGIDMap", "Identity");
  auto sistema = std::make_unique<TPdfDictionary>(xref);
  sistema->AddItem("Supplement", int32_t(0));
  sistema->AddItemText("Ordering", "Identity");
  sistema->AddItemText("Registry", "Adobe");
  cid->AddItem("CIDSystemInfo", std::move(sistema));

  // The code space runs from the smallest to the largest glyph id used, since codes here are glyph
  // ids.
  if (!w->fUsedWide.empty()) {
    uint16_t menor = 0xFFFF, maior = 0;
    for (const TUsedWide& u : w->fUsedWide) {
      menor = std::min(menor, u.Glyph);
      maior = std::max(maior, u.Glyph);
    }
    fFirstChar = menor;
    fLastChar = maior;
  }
  cid->AddItem("DW", int32_t(w->fDefaultWidth));
  // Written for PDF/A or proportional faces, one "glyph[width]" per used entry, e.g. "36[1233]"; a
  // fixed-width face outside PDF/A relies on DW alone.
  if (fDoc->PdfA() != pdfaNone || !w->fFixedWidth) {
    std::string larguras = "[";
    for (const TUsedWide& u : w->fUsedWide) {
      if (u.Used() == 0) continue;
      larguras += std::to_string(u.Glyph);
      larguras += '[';
      larguras += std::to_string(u.Width);
      larguras += ']';
    }
    larguras += ']';
    cid->AddItem("W", std::make_unique<TPdfRawText>(std::move(larguras)));
  }
  if (w->fFontDescriptor) cid->AddItem("FontDescriptor", w->fFontDescriptor);
  xref->AddObject(std::move(cidDono));
  auto descendentes = std::make_unique<TPdfArray>(xref);
  descendentes->AddItem(cid);
  fData->AddItem("DescendantFonts", std::move(descendentes));

  const std::string& s = fShortCut;
  std::string cmap =
      "/CIDInit/ProcSet findresource begin\n12 dict "
      "begin\nbegincmap\n/CIDSystemInfo\n<<\n/Registry (" +
      s + "+0)\n/Ordering (UCS)\n/Supplement 0\n>> def\n/CMapName/" + s +
      "+0 def\n/CMapType 2 def\n1 begincodespacerange\n<";
  Hex4(cmap, uint16_t(fFirstChar));
  cmap += "> <";
  Hex4(cmap, uint16_t(fLastChar));
  cmap += ">\nendcodespacerange\n";
  // bfchar blocks hold at most 99 entries, each counting only used ones: 250 used entries give
  // blocks of 99, 99 and 52. Each line maps a glyph id to one UTF-16 code unit.
  for (size_t bloco = 0; bloco < w->fUsedWide.size(); bloco += 99) {
    size_t fim = std::min(bloco + 99, w->fUsedWide.size());
    int usados = 0;
    for (size_t i = bloco; i < fim; ++i) usados += w->fUsedWide[i].Used() != 0;
    cmap += std::to_string(usados);
    cmap += " beginbfchar\n";
    for (size_t i = bloco; i < fim; ++i) {
      if (w->fUsedWide[i].Used() == 0) continue;
      cmap += '<';
      Hex4(cmap, w->fUsedWide[i].Glyph);
      cmap += "> <";
      Hex4(cmap, uint16_t(w->fUsedWideChar[i]));
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend";
  // The CMap text goes into its own stream, referenced as ToUnicode.
  TPdfStream* toUnicode = TPdfStream::Criar(*fDoc);
  toUnicode->Writer().Add(cmap);
  fData->AddItem("ToUnicode", toUnicode);
}
