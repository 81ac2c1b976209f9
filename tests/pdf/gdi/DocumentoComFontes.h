// Shared helpers of the font tests: a document with TrueType fonts, saving it, reading
// stream data back with qpdf.
#pragma once

#include <memory>
#include <string>

#include "pdf/core/PdfCanvas.h"
#include "pdf/core/PdfDocument.h"
#include "pdf/gdi/PdfFontTrueType.h"
#include "tests/support/FerramentasPdf.h"

namespace fontes_teste {

inline std::unique_ptr<TPdfDocument> NovoDocumento(bool AIncorporar = true) {
  auto doc = std::make_unique<TPdfDocument>();
  InstalarFontesTrueType(*doc);
  doc->SetEmbeddedTtf(AIncorporar);
  doc->AddPage();
  return doc;
}

// The decoded data of stream object ANumero.
inline std::string DadosStream(const std::string& ACaminho, int ANumero) {
  auto r = testes::Executar(
      {"qpdf", "--show-object=" + std::to_string(ANumero), "--filtered-stream-data", ACaminho});
  return r.Saida;
}

// The dictionary text of object ANumero.
inline std::string Objeto(const std::string& ACaminho, int ANumero) {
  auto r = testes::Executar({"qpdf", "--show-object=" + std::to_string(ANumero), ACaminho});
  return r.Saida;
}

inline TPdfFontTrueType* ComoTrueType(TPdfFont* f) { return dynamic_cast<TPdfFontTrueType*>(f); }

}  // namespace fontes_teste
