/*
 * A font's dictionary joins the document's xref as an indirect object, or is owned by the font
 * when there is no document; SetData flags it either way.
 */
#include "pdf/core/PdfFont.h"

#include "pdf/core/PdfDocument.h"

void TPdfDictionaryWrapper::SetData(TPdfDictionary* AData) {
  fData = AData;
  if (fData) fData->SetSaveAtTheEnd(true);
}

TPdfFont::TPdfFont(TPdfDocument* ADoc, std::string AName) : fName(std::move(AName)) {
  auto dic = std::make_unique<TPdfDictionary>(ADoc ? ADoc->Xref() : nullptr);
  if (ADoc) {
    SetData(ADoc->Xref()->AddObject(std::move(dic)));
  } else {
    fDataSemDocumento = std::move(dic);
    SetData(fDataSemDocumento.get());
  }
}

int TPdfFont::GetAnsiCharWidth(std::string_view, int) const { return 0; }
