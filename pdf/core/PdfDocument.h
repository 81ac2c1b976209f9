// TPdfDocument: one PDF document while it is built, and its writing as a file
// (header, objects in number order, classic cross-reference table, trailer).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "pdf/core/PdfDataHora.h"
#include "pdf/core/PdfFont.h"
#include "pdf/core/PdfObjects.h"

#include "platform/TiposWindows.h"
class TPdfCanvas;
class TPdfDocument;
class TServicoFontes;

enum TPdfPaperSize { psA4, psA5, psA3, psA2, psA1, psA0, psLetter, psLegal, psUserDefined };
enum TPdfCompressionMethod { cmNone, cmFlateDecode };
enum TPdfFileFormat { pdf13, pdf14, pdf15, pdf16, pdf17 };
enum TPdfALevel { pdfaNone, pdfa1A, pdfa1B, pdfa2A, pdfa2B, pdfa3A, pdfa3B };
enum TPdfPageLayout { plSinglePage, plOneColumn, plTwoColumnLeft, plTwoColumnRight };

class TPdfPage : public TPdfDictionary {
 public:
  // With a document: MediaBox of its default size, deferred, managed by its xref.
  explicit TPdfPage(TPdfDocument* ADoc);

  virtual void SetPageWidth(int32_t AValue);
  virtual void SetPageHeight(int32_t AValue);
  int32_t PageWidth() const;
  int32_t PageHeight() const;

  // Text state, with the checks of the content operators.
  double FontSize() const { return fFontSize; }
  void SetFontSize(double AValue);  // 0..2000, else EPdfInvalidValue "SetFontSize"
  double WordSpace() const { return fWordSpace; }
  void SetWordSpace(double AValue);  // >= 0, "SetWordSpace"
  double HorizontalScaling() const { return fHorizontalScaling; }
  void SetHorizontalScaling(double AValue);  // clamped to 10..300
  TPdfFont* Font() const { return fFont; }
  void SetFont(TPdfFont* AFont) { fFont = AFont; }

  TPdfDocument* Doc() const { return fDoc; }

 protected:
  TPdfDocument* fDoc;
  TPdfArray* fMediaBox = nullptr;
  float fWordSpace = 0, fFontSize = 0, fHorizontalScaling = 0;
  TPdfFont* fFont = nullptr;
};

class TPdfInfo : public TPdfDictionaryWrapper {
 public:
  // Read back as UTF-16 (empty when missing).
  std::u16string Title() const;
  std::u16string Author() const;
  void SetTitleUtf8(std::string_view AValue);
  void SetAuthorUtf8(std::string_view AValue);
  void SetSubjectUtf8(std::string_view AValue);
  void SetCreatorUtf8(std::string_view AValue);
  TDateTime CreationDate() const;
  void SetCreationDate(TDateTime AValue);
  TDateTime ModDate() const;
  void SetModDate(TDateTime AValue);
};

class TPdfCatalog : public TPdfDictionaryWrapper {
 public:
  TPdfDictionary* Pages() const;  // EPdfInvalidOperation "GetPages" when missing
  void SetPages(TPdfDictionary* APages);
  void SetPageLayout(TPdfPageLayout AValue);
  // The document's natural language as a language tag ("pt-PT"), for readers and speech.
  void SetLang(std::string_view AValue);
};

class TPdfTrailer {
 public:
  explicit TPdfTrailer(TPdfObjectMgr* AObjectMgr);
  TPdfDictionary* Attributes() const { return fAttributes.get(); }
  int32_t XrefAddress() const { return fXrefAddress; }
  void SetXrefAddress(int32_t AValue) { fXrefAddress = AValue; }
  void WriteTo(TPdfWrite& W);

 private:
  std::unique_ptr<TPdfDictionary> fAttributes;
  int32_t fXrefAddress = 0;
};

// Makes the WinAnsi TrueType font of installed family AFontIndex (0-based in TrueTypeFonts())
// from ALogFont; the new font is registered with (owned by) the document. Installed by pdf/gdi.
using TPdfCriarFonteTrueType = std::function<TPdfFont*(
    TPdfDocument& ADoc, int AFontIndex, TPdfFontStyles AStyle, const LOGFONTW& ALogFont)>;

class TPdfDocument {
 public:
  // ARelogio dates the document (CreationDate, ModDate); empty: the local clock. Outlines and
  // encryption are not made: their arguments are accepted and ignored.
  TPdfDocument(bool AUseOutlines = false, int ACodePage = 0, TPdfALevel APdfA = pdfaNone,
               void* AEncryption = nullptr, TPdfRelogio ARelogio = {});
  virtual ~TPdfDocument();
  TPdfDocument(const TPdfDocument&) = delete;
  TPdfDocument& operator=(const TPdfDocument&) = delete;

  void NewDoc();
  virtual TPdfPage* AddPage();

  // Writes the whole document to aFileName, replacing it only when the save succeeded.
  // Returns false on any failure (the reason is in UltimoErroGravacao) and raises nothing.
  // Defined in PdfDocumentSaveToFile.cpp, with the temporary file and the rename.
  bool SaveToFile(const std::string& aFileName);
  const std::string& UltimoErroGravacao() const { return fUltimoErroGravacao; }

  virtual void SaveToStream(TStream& AStream, TDateTime ForceModDate = 0);
  void SaveToStreamDirectBegin(TStream& AStream, TDateTime ForceModDate = 0);
  virtual void SaveToStreamDirectPageFlush(bool FlushCurrentPageNow = false);
  void SaveToStreamDirectEnd();

  TPdfCanvas* Canvas() const { return fCanvas.get(); }
  TPdfCatalog* Root() const { return fRoot; }
  TPdfInfo* Info();
  const std::vector<TPdfPage*>& RawPages() const { return fRawPages; }
  TPdfXref* Xref() const { return fXRef.get(); }
  TPdfTrailer* Trailer() const { return fTrailer.get(); }
  TPdfDictionary* CurrentPages() const { return fCurrentPages; }
  TPdfDictionary* CreatePages(TPdfDictionary* AParent);
  static void AddKid(TPdfDictionary* ANode, TPdfDictionary* AKid);
  bool Saving() const { return fSaveToStreamWriter != nullptr; }

  TPdfPaperSize DefaultPaperSize() const { return fDefaultPaperSize; }
  void SetDefaultPaperSize(TPdfPaperSize AValue);
  // A size of its own for the pages added from now on, in points (psUserDefined).
  void SetDefaultPageSize(uint32_t AWidth, uint32_t AHeight);
  uint32_t DefaultPageWidth() const { return fDefaultPageWidth; }
  uint32_t DefaultPageHeight() const { return fDefaultPageHeight; }

  TPdfCompressionMethod CompressionMethod() const { return fCompressionMethod; }
  void SetCompressionMethod(TPdfCompressionMethod AValue) { fCompressionMethod = AValue; }
  int ScreenLogPixels() const { return fScreenLogPixels; }
  void SetScreenLogPixels(int AValue) { fScreenLogPixels = AValue; }
  bool EmbeddedTtf() const { return fEmbeddedTtf; }
  void SetEmbeddedTtf(bool AValue) { fEmbeddedTtf = AValue; }
  bool EmbeddedWholeTtf() const { return fEmbeddedWholeTtf; }
  // Subset tags taken from the subset's bytes instead of drawn at random, so that the same
  // pages give the same file.
  bool EtiquetasPeloConteudo() const { return fEtiquetasPeloConteudo; }
  void SetEtiquetasPeloConteudo(bool AValue) { fEtiquetasPeloConteudo = AValue; }
  void SetEmbeddedWholeTtf(bool AValue) { fEmbeddedWholeTtf = AValue; }
  // Families never embedded; empty: no ignore list.
  const std::vector<std::string>& EmbeddedTtfIgnore() const { return fEmbeddedTtfIgnore; }
  void SetEmbeddedTtfIgnore(std::vector<std::string> AValue) {
    fEmbeddedTtfIgnore = std::move(AValue);
  }
  bool StandardFontsReplace() const { return fStandardFontsReplace; }
  void SetStandardFontsReplace(bool AValue) { fStandardFontsReplace = AValue && fCharSet == 0; }
  bool UseFontFallBack() const { return fUseFontFallBack; }
  void SetUseFontFallBack(bool AValue) { fUseFontFallBack = AValue; }
  std::string FontFallBackName() const;
  void SetFontFallBackName(const std::string& AValue);
  int FontFallBackIndex() const { return fFontFallBackIndex; }
  int CodePage() const { return fCodePage; }
  int CharSet() const { return fCharSet; }
  TPdfFileFormat FileFormat() const { return fFileFormat; }
  TPdfALevel PdfA() const { return fPdfA; }

  // Replaces the clock that dates the document (ModDate at save); the CreationDate already
  // stored is re-dated in place, keeping its position in the information dictionary.
  void SetRelogio(TPdfRelogio ARelogio);

  // The platform font service's reference context (fonts, metrics), owned by the document.
  TServicoFontes& DC() const { return *fDC; }

  // Fonts.
  void SetCriarFonteTrueType(TPdfCriarFonteTrueType ACriar) {
    fCriarFonteTrueType = std::move(ACriar);
  }
  const TPdfCriarFonteTrueType& CriarFonteTrueType() const { return fCriarFonteTrueType; }
  // Takes ownership: the font gets the resource name "F<n>" and a /Name entry. Returns it.
  TPdfFont* RegisterFont(std::unique_ptr<TPdfFont> AFont);
  const std::vector<std::unique_ptr<TPdfFont>>& FontList() const { return fFontList; }
  // Sorted installed TrueType families (case-insensitive).
  const std::vector<std::string>& TrueTypeFonts() const { return fTrueTypeFonts; }
  int GetTrueTypeFontIndex(std::string_view AName);
  bool AddTrueTypeFont(const std::string& ATtfName);
  // First registered WinAnsi TrueType font of that family index + 1, style and character set.
  TPdfFont* FindTrueTypeFont(int AFontIndexPlusOne, TPdfFontStyles AStyle, int ACharSet) const;
  TPdfFont* FindTrueTypeFontByLogFont(const LOGFONTW& ALogFont) const;

  TPdfWrite* SaveToStreamWriter() const { return fSaveToStreamWriter.get(); }

 protected:
  // Makes the object of a new page (the page class); the drawing-surface document overrides it.
  virtual std::unique_ptr<TPdfPage> CriarPagina();
  void FreeDoc();
  void WriteXrefTable(TPdfWrite& W);

  std::unique_ptr<TServicoFontes> fDC;
  std::unique_ptr<TPdfCanvas> fCanvas;
  std::unique_ptr<TPdfXref> fXRef;
  std::unique_ptr<TPdfTrailer> fTrailer;
  TPdfCatalog* fRoot = nullptr;
  TPdfInfo* fInfo = nullptr;
  TPdfDictionary* fCurrentPages = nullptr;
  std::vector<std::unique_ptr<TPdfFont>> fFontList;
  std::vector<std::unique_ptr<TPdfDictionaryWrapper>> fObjectList;
  std::vector<TPdfPage*> fRawPages;
  uint32_t fDefaultPageWidth = 595, fDefaultPageHeight = 842;
  TPdfPaperSize fDefaultPaperSize = psA4;
  TPdfCompressionMethod fCompressionMethod = cmFlateDecode;
  int fCharSet = 0, fCodePage = 1252;
  std::vector<std::string> fTrueTypeFonts;
  std::string fTrueTypeFontLastName;
  int fTrueTypeFontLastIndex = -1;
  int fScreenLogPixels = 96;
  bool fStandardFontsReplace = false, fEmbeddedTtf = false, fEmbeddedWholeTtf = false;
  std::vector<std::string> fEmbeddedTtfIgnore;
  bool fEtiquetasPeloConteudo = false;
  bool fUseFontFallBack = true;
  int fFontFallBackIndex = -1;
  TPdfFileFormat fFileFormat = pdf13;
  TPdfALevel fPdfA = pdfaNone;
  std::unique_ptr<TPdfWrite> fSaveToStreamWriter;
  TPdfRelogio fRelogio;
  TPdfCriarFonteTrueType fCriarFonteTrueType;
  std::string fUltimoErroGravacao;
};
