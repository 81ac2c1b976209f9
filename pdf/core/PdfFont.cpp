#include "pdf/core/PdfFont.h"

#include "pdf/core/PdfDocument.h"

void TPdfDictionaryWrapper::SetData(TPdfDictionary* AData) {
  fData = AData;
  if (fData) fData->SetSaveAtTheEnd(true);
}

TPdfFont::TPdfFont(TPdfDocument* ADoc, std::string AName)
    : fName(std::move(AName)), fDocBase(ADoc) {
  auto* dic = new TPdfDictionary(ADoc ? ADoc->Xref() : nullptr);
  if (ADoc) {
    ADoc->Xref()->AddObject(dic);
  } else {
    fDataSemDocumento.reset(dic);
  }
  SetData(dic);
}

int TPdfFont::GetAnsiCharWidth(std::string_view, int) const { return 0; }
