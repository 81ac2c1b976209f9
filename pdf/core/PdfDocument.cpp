/*
 * Builds a PDF document's object tree and writes it to a stream. NewDoc registers the catalog, the
 * info dictionary and the root page tree node in the xref, and each AddPage adds a page with its
 * MediaBox, resources and content stream, then points the canvas at it. Fonts get "F<n>"
 * shortcuts, and the sorted TrueType family list is searched by binary search with a one-entry
 * cache. Saving runs SaveToStreamDirectBegin (header), any number of SaveToStreamDirectPageFlush
 * calls, then SaveToStreamDirectEnd (remaining objects, xref table, trailer); SaveToStream runs
 * Begin and End in one call.
 */
#include "pdf/core/PdfDocument.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "pdf/core/PdfCanvas.h"
#include "platform/CodePage1252.h"
#include "platform/PdfFicheiroTemporario.h"
#include "platform/ServicoFontes.h"

namespace {

// Compares byte by byte after tolower, returning -1, 0 or 1; when one string is a prefix of the
// other, the shorter sorts first, e.g. "ab" < "Abc".
int CompararSemCaixa(std::string_view a, std::string_view b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    int ca = std::tolower(static_cast<unsigned char>(a[i]));
    int cb = std::tolower(static_cast<unsigned char>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// Strict ordering used both to sort fTrueTypeFonts and to search it; the two must agree or
// lower_bound misses names.
bool MenorSemCaixa(const std::string& a, const std::string& b) {
  return CompararSemCaixa(a, b) < 0;
}

// Face names compared without regard to case for characters up to 255.
bool MesmoNomeFace(const char16_t* a, const char16_t* b) {
  // Reads at most LF_FACESIZE characters and stops at the first shared terminator. A-Z and
  // 0xC0–0xDE except 0xD7 are lowered by 32, so 0xC9 matches 0xE9.
  for (int i = 0; i < LF_FACESIZE; ++i) {
    char16_t x = a[i], y = b[i];
    if (x <= 255 && x >= 'A' && x <= 'Z') x = char16_t(x + 32);
    if (y <= 255 && y >= 'A' && y <= 'Z') y = char16_t(y + 32);
    if (x >= 0xC0 && x <= 0xDE && x != 0xD7) x = char16_t(x + 32);
    if (y >= 0xC0 && y <= 0xDE && y != 0xD7) y = char16_t(y + 32);
    if (x != y) return false;
    if (x == 0) return true;
  }
  return true;
}

}  // namespace

// ---- TPdfPage ----

TPdfPage::TPdfPage(TPdfDocument* ADoc) : TPdfDictionary(ADoc ? ADoc->Xref() : nullptr), fDoc(ADoc) {
  // Without a document there is no MediaBox, so the width and height read as 0 and their setters
  // do nothing. The box is copied from the default size at construction, so changing the default
  // later leaves existing pages alone.
  if (ADoc) {
    auto caixa = std::make_unique<TPdfArray>(
        ADoc->Xref(), std::vector<int32_t>{0, 0, int32_t(ADoc->DefaultPageWidth()),
                                           int32_t(ADoc->DefaultPageHeight())});
    // The pointer is taken before ownership moves into the dictionary and stays valid while the
    // dictionary holds the array.
    fMediaBox = caixa.get();
    AddItem("MediaBox", std::move(caixa));
    // Pages marked this way are skipped by SaveToStreamDirectPageFlush and written in
    // SaveToStreamDirectEnd.
    SetSaveAtTheEnd(true);
  }
}

int32_t TPdfPage::PageWidth() const {
  // The box is [0 0 w h], so items 2 and 3 are the width and the height; a non-number entry reads
  // as 0.
  auto* n = fMediaBox ? dynamic_cast<TPdfNumber*>(fMediaBox->Items(2)) : nullptr;
  return n ? n->Value : 0;
}

int32_t TPdfPage::PageHeight() const {
  auto* n = fMediaBox ? dynamic_cast<TPdfNumber*>(fMediaBox->Items(3)) : nullptr;
  return n ? n->Value : 0;
}

void TPdfPage::SetPageWidth(int32_t AValue) {
  if (auto* n = fMediaBox ? dynamic_cast<TPdfNumber*>(fMediaBox->Items(2)) : nullptr)
    n->Value = AValue;
}

void TPdfPage::SetPageHeight(int32_t AValue) {
  if (auto* n = fMediaBox ? dynamic_cast<TPdfNumber*>(fMediaBox->Items(3)) : nullptr)
    n->Value = AValue;
}

void TPdfPage::SetFontSize(double AValue) {
  // Accepts 0 to 2000 inclusive; anything else throws, and the value is stored as float.
  if (AValue < 0 || AValue > 2000) throw EPdfInvalidValue("SetFontSize");
  fFontSize = float(AValue);
}

void TPdfPage::SetWordSpace(double AValue) {
  if (AValue < 0) throw EPdfInvalidValue("SetWordSpace");
  fWordSpace = float(AValue);
}

void TPdfPage::SetHorizontalScaling(double AValue) {
  // Clamped rather than rejected: 5 becomes 10 and 500 becomes 300.
  fHorizontalScaling = float(std::clamp(AValue, 10.0, 300.0));
}

// ---- TPdfInfo ----

std::u16string TPdfInfo::Title() const { return fData->PdfTextStringValueByName("Title"); }
std::u16string TPdfInfo::Author() const { return fData->PdfTextStringValueByName("Author"); }
void TPdfInfo::SetTitleUtf8(std::string_view v) { fData->AddItemTextUtf8("Title", v); }
void TPdfInfo::SetAuthorUtf8(std::string_view v) { fData->AddItemTextUtf8("Author", v); }
void TPdfInfo::SetSubjectUtf8(std::string_view v) { fData->AddItemTextUtf8("Subject", v); }
void TPdfInfo::SetCreatorUtf8(std::string_view v) { fData->AddItemTextUtf8("Creator", v); }
// Text that LerDataPdf cannot parse reads back as 0, the "no date" value.
TDateTime TPdfInfo::CreationDate() const {
  return LerDataPdf(fData->PdfTextValueByName("CreationDate"));
}
// Stored through DataPdf, so the milliseconds are dropped.
void TPdfInfo::SetCreationDate(TDateTime v) { fData->AddItemText("CreationDate", DataPdf(v)); }
TDateTime TPdfInfo::ModDate() const { return LerDataPdf(fData->PdfTextValueByName("ModDate")); }
void TPdfInfo::SetModDate(TDateTime v) { fData->AddItemText("ModDate", DataPdf(v)); }

// ---- TPdfCatalog ----

TPdfDictionary* TPdfCatalog::Pages() const {
  TPdfDictionary* p = fData ? fData->PdfDictionaryByName("Pages") : nullptr;
  // Throws instead of returning null when there is no Pages dictionary.
  if (p == nullptr) throw EPdfInvalidOperation("GetPages");
  return p;
}

void TPdfCatalog::SetPages(TPdfDictionary* APages) {
  // Only a dictionary whose Type is Pages is accepted; any other argument leaves the entry
  // unchanged.
  if (APages && APages->TypeOf() == "Pages") fData->AddItem("Pages", APages);
}

void TPdfCatalog::SetPageLayout(TPdfPageLayout AValue) {
  static const char* const kNomes[] = {"SinglePage", "OneColumn", "TwoColumnLeft",
                                       "TwoColumnRight"};
  // AValue indexes the table directly, so it must be one of the four layouts and in this order.
  fData->AddItem("PageLayout", kNomes[AValue]);
}

void TPdfCatalog::SetLang(std::string_view AValue) { fData->AddItemText("Lang", AValue); }

// ---- TPdfTrailer ----

TPdfTrailer::TPdfTrailer(TPdfObjectMgr* AObjectMgr)
    : fAttributes(std::make_unique<TPdfDictionary>(AObjectMgr)) {
  // Starts at 0; SaveToStreamDirectEnd sets it to the xref entry count before the trailer is
  // written.
  fAttributes->AddItem("Size", int32_t(0));
}

void TPdfTrailer::WriteTo(TPdfWrite& W) {
  W.Add("trailer\n");
  fAttributes->WriteBody(W);
  W.Add("\nstartxref\n").Add(fXrefAddress).Add("\n%%EOF\n");
}

// ---- TPdfDocument ----

TPdfDocument::TPdfDocument(bool /*AUseOutlines*/, int ACodePage, TPdfALevel APdfA,
                           void* /*AEncryption*/, TPdfRelogio ARelogio)
    : fRelogio(ARelogio ? std::move(ARelogio) : TPdfRelogio(AgoraLocal)) {
  // A code page of 0 means 1252; the character set is always 0.
  fPdfA = APdfA;
  // Our only 8-bit code page is Windows-1252 (character set ANSI, 0).
  fCodePage = ACodePage != 0 ? ACodePage : 1252;
  fCharSet = 0;
  SetDefaultPaperSize(psA4);
  fDC = std::make_unique<TServicoFontes>();
  // The font service has to exist before the canvas and the family list, which use it.
  fScreenLogPixels = fDC->PixelsPorPolegada();
  fCanvas = std::make_unique<TPdfCanvas>(this);
  // Skips empty names and names starting with '@'. Only a duplicate directly after its twin with
  // the same case is dropped, so other duplicates stay.
  for (const std::string& nome : TServicoFontes::FamiliasTrueType()) {
    if (nome.empty() || nome[0] == '@') continue;
    if (!fTrueTypeFonts.empty() && fTrueTypeFonts.back() == nome) continue;
    fTrueTypeFonts.push_back(nome);
  }
  // stable_sort keeps names that differ only in case in their input order; lower_bound then finds
  // the first of them.
  std::stable_sort(fTrueTypeFonts.begin(), fTrueTypeFonts.end(), MenorSemCaixa);
  fCompressionMethod = cmFlateDecode;
  fUseFontFallBack = true;
  // Two named families are tried first, then the first whose name contains "Unicode", then the
  // platform's reserve family; the index stays -1 if none is found.
  fFontFallBackIndex = GetTrueTypeFontIndex("Arial Unicode MS");
  if (fFontFallBackIndex < 0) fFontFallBackIndex = GetTrueTypeFontIndex("Lucida Sans Unicode");
  if (fFontFallBackIndex < 0) {
    for (size_t i = 0; i < fTrueTypeFonts.size(); ++i) {
      if (fTrueTypeFonts[i].find("Unicode") != std::string::npos) {
        fFontFallBackIndex = int(i);
        break;
      }
    }
  }
  // Without such a family, the one the platform's text service falls back to.
  if (fFontFallBackIndex < 0 && !TServicoFontes::FamiliaReserva().empty())
    fFontFallBackIndex = GetTrueTypeFontIndex(TServicoFontes::FamiliaReserva());
  // Runs last because it needs the clock, the canvas and the default page size set above.
  NewDoc();
}

TPdfDocument::~TPdfDocument() {
  FreeDoc();
  fCanvas.reset();
  if (fDC) fDC->SelectObject(nullptr);
}

void TPdfDocument::FreeDoc() {
  fFontList.clear();
  while (!fObjectList.empty()) fObjectList.pop_back();
  fRoot = nullptr;
  fInfo = nullptr;
  fCurrentPages = nullptr;
  // Resetting the xref destroys the objects it owns, which is why the raw pointers above are
  // cleared first.
  fXRef.reset();
  fTrailer.reset();
}

void TPdfDocument::NewDoc() {
  // The canvas is detached and the page list cleared before FreeDoc destroys the pages they point
  // to.
  fRawPages.clear();
  if (fCanvas) fCanvas->SetPage(nullptr);
  FreeDoc();
  fXRef = std::make_unique<TPdfXref>();
  fTrailer = std::make_unique<TPdfTrailer>(fXRef.get());

  auto catalogo = std::make_unique<TPdfCatalog>();
  // The xref owns the dictionary; the TPdfCatalog kept in fObjectList only refers to it.
  auto* dic = fXRef->AddObject(std::make_unique<TPdfDictionary>(fXRef.get()));
  dic->AddItem("Type", "Catalog");
  fTrailer->Attributes()->AddItem("Root", dic);
  catalogo->SetData(dic);
  catalogo->SetPageLayout(plSinglePage);
  fRoot = catalogo.get();
  fObjectList.push_back(std::move(catalogo));

  auto info = std::make_unique<TPdfInfo>();
  auto* dicInfo = fXRef->AddObject(std::make_unique<TPdfDictionary>(fXRef.get()));
  dicInfo->AddItemText("Producer", "LivroSudoku 1.00");
  fTrailer->Attributes()->AddItem("Info", dicInfo);
  info->SetData(dicInfo);
  fInfo = info.get();
  fObjectList.push_back(std::move(info));
  // Taken from fRelogio, so a fixed clock gives a fixed creation date.
  fInfo->SetCreationDate(fRelogio());

  fCurrentPages = CreatePages(nullptr);
  // CreatePages(nullptr) has already set the catalog's Pages; this sets it again to the same node.
  fRoot->SetPages(fCurrentPages);
}

void TPdfDocument::SetRelogio(TPdfRelogio ARelogio) {
  fRelogio = ARelogio ? std::move(ARelogio) : TPdfRelogio(AgoraLocal);
  if (fInfo) {
    // Rewrites an existing CreationDate in place, so a clock fixed after construction still gives
    // byte-exact files; ModDate is set when saving.
    if (TPdfText* t = fInfo->Data()->PdfTextByName("CreationDate")) t->Value = DataPdf(fRelogio());
  }
}

TPdfInfo* TPdfDocument::Info() { return fInfo; }

TPdfDictionary* TPdfDocument::CreatePages(TPdfDictionary* AParent) {
  auto* pages = fXRef->AddObject(std::make_unique<TPdfDictionary>(fXRef.get()));
  pages->SetSaveAtTheEnd(true);
  pages->AddItem("Type", "Pages");
  pages->AddItem("Kids", std::make_unique<TPdfArray>(fXRef.get()));
  pages->AddItem("Count", int32_t(0));
  // A parent that is not a Pages node is ignored, and the new node replaces the catalog's root
  // Pages node.
  if (AParent && AParent->TypeOf() == "Pages") {
    AddKid(AParent, pages);
  } else {
    fRoot->SetPages(pages);
  }
  return pages;
}

void TPdfDocument::AddKid(TPdfDictionary* ANode, TPdfDictionary* AKid) {
  TPdfArray* kids = ANode->PdfArrayByName("Kids");
  if (kids == nullptr) {
    auto novos = std::make_unique<TPdfArray>(ANode->ObjectMgr());
    kids = novos.get();
    ANode->AddItem("Kids", std::move(novos));
  }
  kids->AddItem(AKid);
  // Count becomes the number of direct kids: after a third kid is added it is 3.
  if (TPdfNumber* n = ANode->PdfNumberByName("Count")) {
    n->Value = kids->ItemCount();
  } else {
    ANode->AddItem("Count", int32_t(kids->ItemCount()));
  }
}

std::unique_ptr<TPdfPage> TPdfDocument::CriarPagina() { return std::make_unique<TPdfPage>(this); }

TPdfPage* TPdfDocument::AddPage() {
  // Throws when there is no page tree node to attach the page to.
  if (fCurrentPages == nullptr) throw EPdfInvalidOperation("AddPage");
  // Registers the page in the xref, links it as a kid, then adds Parent, Resources with empty Font
  // and XObject dictionaries, and a content stream. The canvas switches last, so later drawing
  // goes to this page.
  TPdfPage* pagina = fXRef->AddObject(CriarPagina());
  fRawPages.push_back(pagina);
  AddKid(fCurrentPages, pagina);
  pagina->AddItem("Type", "Page");
  pagina->AddItem("Parent", fCurrentPages);
  auto recursos = std::make_unique<TPdfDictionary>(fXRef.get());
  recursos->AddItem("Font", std::make_unique<TPdfDictionary>(fXRef.get()));
  recursos->AddItem("XObject", std::make_unique<TPdfDictionary>(fXRef.get()));
  recursos->AddItem("ProcSet", TPdfArray::CreateNames(fXRef.get(), {"PDF", "Text", "ImageC"}));
  pagina->AddItem("Resources", std::move(recursos));
  pagina->AddItem("Contents", TPdfStream::Criar(*this));
  fCanvas->SetPage(pagina);
  return pagina;
}

void TPdfDocument::SetDefaultPaperSize(TPdfPaperSize AValue) {
  static const uint32_t kTamanhos[][2] = {{595, 842},   {419, 595},   {842, 1190}, {1190, 1683},
                                          {1683, 2382}, {2382, 3369}, {612, 792},  {612, 1008}};
  fDefaultPaperSize = AValue;
  // psUserDefined keeps the previous width and height; any other value indexes the table.
  if (AValue != psUserDefined) {
    fDefaultPageWidth = kTamanhos[AValue][0];
    fDefaultPageHeight = kTamanhos[AValue][1];
  }
}

void TPdfDocument::SetDefaultPageSize(uint32_t AWidth, uint32_t AHeight) {
  // A zero side throws; otherwise the paper size becomes psUserDefined.
  if (AWidth == 0 || AHeight == 0) throw EPdfInvalidValue("SetDefaultPageSize");
  fDefaultPaperSize = psUserDefined;
  fDefaultPageWidth = AWidth;
  fDefaultPageHeight = AHeight;
}

std::string TPdfDocument::FontFallBackName() const {
  // An index out of range, such as -1 when no fallback was found, gives an empty name.
  if (fFontFallBackIndex < 0 || fFontFallBackIndex >= int(fTrueTypeFonts.size())) return {};
  return fTrueTypeFonts[size_t(fFontFallBackIndex)];
}

void TPdfDocument::SetFontFallBackName(const std::string& AValue) {
  fFontFallBackIndex = GetTrueTypeFontIndex(AValue);
}

TPdfFont* TPdfDocument::RegisterFont(std::unique_ptr<TPdfFont> AFont) {
  std::string nome = "F";
  nome += std::to_string(fFontList.size());
  // The shortcut is "F" plus the count of fonts already registered, so the first is F0 and the
  // second F1; it is also stored as the font's Name entry.
  AFont->SetShortCut(nome);
  AFont->Data()->AddItem("Name", std::string_view(AFont->ShortCut()));
  fFontList.push_back(std::move(AFont));
  return fFontList.back().get();
}

int TPdfDocument::GetTrueTypeFontIndex(std::string_view AName) {
  // One-entry cache: a case-insensitive match with the last successful name returns its index
  // without searching. Failed lookups leave the cache as it was.
  if (!fTrueTypeFontLastName.empty() && CompararSemCaixa(fTrueTypeFontLastName, AName) == 0) {
    return fTrueTypeFontLastIndex;
  }
  // Binary search is valid only because the list is kept sorted with MenorSemCaixa.
  auto it = std::lower_bound(
      fTrueTypeFonts.begin(), fTrueTypeFonts.end(), AName,
      [](const std::string& a, std::string_view b) { return CompararSemCaixa(a, b) < 0; });
  if (it == fTrueTypeFonts.end() || CompararSemCaixa(*it, AName) != 0) return -1;
  fTrueTypeFontLastName = std::string(AName);
  fTrueTypeFontLastIndex = int(it - fTrueTypeFonts.begin());
  return fTrueTypeFontLastIndex;
}

bool TPdfDocument::AddTrueTypeFont(const std::string& ATtfName) {
  // A name already present in any case is not added, and false is returned.
  if (GetTrueTypeFontIndex(ATtfName) >= 0) return false;
  std::string fallback = FontFallBackName();
  fTrueTypeFonts.push_back(ATtfName);
  std::stable_sort(fTrueTypeFonts.begin(), fTrueTypeFonts.end(), MenorSemCaixa);
  // Sorting shifts indexes, so the cache is cleared; e.g. a fallback at 5 moves to 6 when the new
  // name sorts before it.
  fTrueTypeFontLastName.clear();
  fTrueTypeFontLastIndex = -1;
  // Indexes moved: keep the fallback on the same family.
  if (!fallback.empty()) fFontFallBackIndex = GetTrueTypeFontIndex(fallback);
  return true;
}

// Returns the first non-Unicode font with this family index plus one, style and character set, or
// null.
TPdfFont* TPdfDocument::FindTrueTypeFont(int AFontIndexPlusOne, TPdfFontStyles AStyle,
                                         int ACharSet) const {
  for (const auto& f : fFontList) {
    if (f->fTrueTypeFontsIndex != AFontIndexPlusOne || f->fUnicode || f->FontStyle() != AStyle)
      continue;
    const LOGFONTW* lf = f->LogFontBase();
    if (lf && lf->lfCharSet == ACharSet) return f.get();
  }
  return nullptr;
}

// Compares weight, italic, underline, strikeout, character set and face name only; the remaining
// LOGFONTW fields, such as height, are ignored. Fonts with index 0 and Unicode fonts are skipped.
TPdfFont* TPdfDocument::FindTrueTypeFontByLogFont(const LOGFONTW& ALogFont) const {
  for (const auto& f : fFontList) {
    if (f->fTrueTypeFontsIndex == 0 || f->fUnicode) continue;
    const LOGFONTW* lf = f->LogFontBase();
    if (lf == nullptr || lf->lfWeight != ALogFont.lfWeight || lf->lfItalic != ALogFont.lfItalic ||
        lf->lfUnderline != ALogFont.lfUnderline || lf->lfStrikeOut != ALogFont.lfStrikeOut ||
        lf->lfCharSet != ALogFont.lfCharSet) {
      continue;
    }
    if (MesmoNomeFace(lf->lfFaceName, ALogFont.lfFaceName)) return f.get();
  }
  return nullptr;
}

// ---- Saving ----

void TPdfDocument::SaveToStream(TStream& AStream, TDateTime ForceModDate) {
  // Page() throws when no page is set, so a document without pages cannot be saved.
  fCanvas->Page();  // raises "GetPage" when the document has no page
  SaveToStreamDirectBegin(AStream, ForceModDate);
  SaveToStreamDirectEnd();
}

void TPdfDocument::SaveToStreamDirectBegin(TStream& AStream, TDateTime ForceModDate) {
  // The writer lives from Begin until End, so a second Begin before End throws.
  if (fSaveToStreamWriter) throw EPdfInvalidOperation("SaveToStreamDirectBegin called twice");
  // A ForceModDate of 0 means the date is taken from the clock.
  fInfo->SetModDate(ForceModDate != 0 ? ForceModDate : fRelogio());
  fSaveToStreamWriter = std::make_unique<TPdfWrite>(this, &AStream);
  static const char kVersao[] = {'3', '4', '5', '6', '7'};
  // fFileFormat picks the digit after "%PDF-1."; index 0 writes "%PDF-1.3".
  fSaveToStreamWriter->Add("%PDF-1.").Add(kVersao[fFileFormat]).Add('\n');
  // The second comment line is written for every format except pdf13.
  if (fFileFormat != pdf13) fSaveToStreamWriter->Add("%\xED\xEE\xEF\xF0\n");
}

void TPdfDocument::SaveToStreamDirectPageFlush(bool FlushCurrentPageNow) {
  // Needs a save begun by SaveToStreamDirectBegin and a current page on the canvas.
  if (!fSaveToStreamWriter || fCanvas->PageOrNull() == nullptr) {
    throw EPdfInvalidOperation("SaveToStreamDirectPageFlush");
  }
  if (FlushCurrentPageNow) fCanvas->PageOrNull()->ForceSaveNow();
  TPdfWrite& W = *fSaveToStreamWriter;
  // Entry 0 is skipped. An object is written only if it has no offset yet and is not marked
  // SaveAtTheEnd. Setting its offset marks it as written, so a later flush or End does not write
  // it again.
  for (int i = 1; i < fXRef->ItemCount(); ++i) {
    TPdfXrefEntry* e = fXRef->GetItem(i);
    if (e->ByteOffset() > 0 || e->Value() == nullptr || e->Value()->SaveAtTheEnd()) continue;
    e->SetByteOffset(W.Position());
    e->Value()->WriteValueTo(W);
  }
}

void TPdfDocument::SaveToStreamDirectEnd() {
  if (!fSaveToStreamWriter) throw EPdfInvalidOperation("SaveToStreamDirectEnd");
  // Libertar resets the writer on every exit, exceptions included, so a failed save still allows a
  // new Begin.
  struct Libertar {
    std::unique_ptr<TPdfWrite>& w;
    ~Libertar() { w.reset(); }
  } libertar{fSaveToStreamWriter};
  // TrueType fonts are completed before the object loop so that their data is final when it is
  // written.
  for (size_t i = 0; i < fFontList.size(); ++i) {
    if (fFontList[i]->IsTrueType()) fFontList[i]->CompleteForSaving();
  }
  TPdfWrite& W = *fSaveToStreamWriter;
  for (int i = 1; i < fXRef->ItemCount(); ++i) {
    TPdfXrefEntry* e = fXRef->GetItem(i);
    // Unlike a page flush, this loop also writes the objects marked SaveAtTheEnd.
    if (e->ByteOffset() > 0 || e->Value() == nullptr) continue;
    e->SetByteOffset(W.Position());
    e->Value()->WriteValueTo(W);
  }
  // startxref points at the writer position just before the xref table.
  fTrailer->SetXrefAddress(W.Position());
  WriteXrefTable(W);
  // Size counts every xref entry, entry 0 included.
  if (TPdfNumber* n = fTrailer->Attributes()->PdfNumberByName("Size"))
    n->Value = fXRef->ItemCount();
  fTrailer->WriteTo(W);
  W.Save();
}

void TPdfDocument::WriteXrefTable(TPdfWrite& W) {
  W.Add("xref\n0 ").Add(int32_t(fXRef->ItemCount())).Add('\n');
  for (int i = 0; i < fXRef->ItemCount(); ++i) {
    TPdfXrefEntry* e = fXRef->GetItem(i);
    // Each line is a 10-digit offset, a 5-digit generation number, the entry type and " \n", so
    // every entry has the same width.
    W.Add(e->ByteOffset(), 10).Add(e->GenerationNumber(), 5).Add(e->EntryType()).Add(" \n");
  }
}
