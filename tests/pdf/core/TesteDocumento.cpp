// The document's structure and file: numbering, information, dates, the exact 612-byte file.
#include <gtest/gtest.h>

#include <string>

#include "pdf/core/PdfCanvas.h"
#include "pdf/core/PdfDocument.h"
#include "pdf/core/Stream.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

namespace {

// A fixed moment, so both dates in the file are D:20261214125707Z.
const TDateTime kMomento = CodificarDataHora(2026, 12, 14, 12, 57, 7);

TPdfRelogio RelogioFixo(TDateTime AMomento) {
  return [AMomento] { return AMomento; };
}

// An AForceModDate of 0 makes ModDate come from the clock, as ModDateSemForcarVemDoRelogio shows.
std::string Gravar(TPdfDocument& ADoc, TDateTime AForceModDate = 0) {
  TMemoryStream m;
  ADoc.SaveToStream(m, AForceModDate);
  return m.Data();
}

// Objects are numbered catalog 1, info 2, pages 3, page 4, content 5. Object 1 starts at byte 9,
// just after the 9-byte header. The size is 421 bytes up to "xref", plus 5 + 4 + 6 × 20 for the
// table, plus 8 + 34 for the trailer, plus 10 + 4 + 6 for the ending, which totals 612. An empty
// stream still holds one newline.
const char kFicheiroMinimo[] =
    "%PDF-1.3\n"
    "1 0 obj\n"
    "<</Type/Catalog/PageLayout/SinglePage/Pages 3 0 R>>\n"
    "endobj\n"
    "2 0 obj\n"
    "<</Producer(LivroSudoku 1.00)/CreationDate(D:20261214125707Z)/ModDate(D:20261214125707Z)>>\n"
    "endobj\n"
    "3 0 obj\n"
    "<</Type/Pages/Kids[4 0 R]/Count 1>>\n"
    "endobj\n"
    "4 0 obj\n"
    "<</MediaBox[0 0 595 842]/Type/Page/Parent 3 0 "
    "R/Resources<</Font<<>>/XObject<<>>/ProcSet[/PDF/Text/ImageC]>>/Contents 5 0 R>>\n"
    "endobj\n"
    "5 0 obj\n"
    "<</Length 0>>\n"
    "stream\n"
    "\n"
    "endstream\n"
    "endobj\n"
    "xref\n"
    "0 6\n"
    "0000000000 65535 f \n"
    "0000000009 00000 n \n"
    "0000000076 00000 n \n"
    "0000000182 00000 n \n"
    "0000000233 00000 n \n"
    "0000000374 00000 n \n"
    "trailer\n"
    "<</Size 6/Root 1 0 R/Info 2 0 R>>\n"
    "startxref\n"
    "421\n"
    "%%EOF\n";

TEST(Documento, UmaPaginaVaziaDa612BytesExatos) {
  TPdfDocument doc(false, 0, pdfaNone, nullptr, RelogioFixo(kMomento));
  doc.AddPage();
  std::string bytes = Gravar(doc);
  EXPECT_EQ(bytes.size(), 612u);
  EXPECT_EQ(bytes, std::string(kFicheiroMinimo));

  testes::PastaTemporaria pasta;
  std::string caminho = pasta.Ficheiro("minimo.pdf");
  TPdfDocument doc2(false, 0, pdfaNone, nullptr, RelogioFixo(kMomento));
  doc2.AddPage();
  // On failure, UltimoErroGravacao gives the reason.
  ASSERT_TRUE(doc2.SaveToFile(caminho)) << doc2.UltimoErroGravacao();
  EXPECT_EQ(testes::LerFicheiro(caminho), std::string(kFicheiroMinimo));
  ESPERAR_PDF_VALIDO(caminho);
}

// A clock set after construction still gives the same bytes, so CreationDate keeps its place
// before ModDate.
TEST(Documento, RelogioTrocadoDepoisDeCriarRedataSemMudarAOrdem) {
  TPdfDocument doc;
  doc.SetRelogio(RelogioFixo(kMomento));
  doc.AddPage();
  EXPECT_EQ(Gravar(doc), std::string(kFicheiroMinimo));
}

// Cross-reference lines of 20 bytes at the offsets of the objects, startxref at "xref".
void VerificarTabelaXref(const std::string& ABytes, int AEntradas) {
  // startxref is searched from the end of the file; pos+10 skips "startxref\n" to reach the
  // offset.
  size_t pos = ABytes.rfind("startxref\n");
  ASSERT_NE(pos, std::string::npos);
  long xref = std::stol(ABytes.substr(pos + 10));
  ASSERT_EQ(ABytes.compare(size_t(xref), 5, "xref\n"), 0);
  std::string sub = "0 " + std::to_string(AEntradas) + "\n";
  ASSERT_EQ(ABytes.compare(size_t(xref) + 5, sub.size(), sub), 0);
  size_t linha = size_t(xref) + 5 + sub.size();
  EXPECT_EQ(ABytes.substr(linha, 20), "0000000000 65535 f \n");
  for (int i = 1; i < AEntradas; ++i) {
    // Each line is exactly 20 bytes: a 10-digit offset, then " 00000 n \n". Each offset must point
    // at "i 0 obj\n".
    std::string l = ABytes.substr(linha + 20 * size_t(i), 20);
    ASSERT_EQ(l.substr(10), " 00000 n \n") << l;
    long deslocamento = std::stol(l.substr(0, 10));
    std::string cabeca = std::to_string(i) + " 0 obj\n";
    EXPECT_EQ(ABytes.compare(size_t(deslocamento), cabeca.size(), cabeca), 0) << "objeto " << i;
  }
  // AEntradas counts the free entry 0 too, so the trailer follows right after that many lines.
  EXPECT_EQ(ABytes.compare(linha + 20 * size_t(AEntradas), 8, "trailer\n"), 0);
}

// Each page is followed by its content stream, so pages take objects 4 and 6 and their streams 5
// and 7.
TEST(Documento, PaginasNumeradasAosParesEInformacao) {
  TPdfDocument doc(false, 0, pdfaNone, nullptr, RelogioFixo(kMomento));
  TPdfPage* p1 = doc.AddPage();
  doc.Canvas()->MoveTo(1, 2);
  // The paper size affects only pages added later: p1 stays 595 wide, while p2 is 612 × 792.
  doc.SetDefaultPaperSize(psLetter);
  TPdfPage* p2 = doc.AddPage();
  doc.Canvas()->LineTo(3, 4);
  EXPECT_EQ(p1->ObjectNumber(), 4);
  EXPECT_EQ(p2->ObjectNumber(), 6);
  EXPECT_EQ(doc.Canvas()->Contents()->ObjectNumber(), 7);
  EXPECT_EQ(p1->PageWidth(), 595);
  EXPECT_EQ(p2->PageHeight(), 792);

  doc.Info()->SetTitleUtf8("Primeiro");
  doc.Info()->SetAuthorUtf8("Cosme Taborda");
  doc.Info()->SetTitleUtf8("SUDOKU");  // moves to the end, written once
  EXPECT_EQ(doc.Info()->Title(), u"SUDOKU");
  const TDateTime modificado = CodificarDataHora(2026, 12, 14, 12, 59, 12);
  std::string bytes = Gravar(doc, modificado);
  // Producer and CreationDate come first, then the set keys in last-set order, with ModDate last.
  EXPECT_NE(
      bytes.find(
          "<</Producer(LivroSudoku 1.00)/CreationDate(D:20261214125707Z)/Author(Cosme Taborda)"
          "/Title(SUDOKU)/ModDate(D:20261214125912Z)>>"),
      std::string::npos);
  EXPECT_NE(bytes.find("<</Type/Pages/Kids[4 0 R 6 0 R]/Count 2>>"), std::string::npos);
  EXPECT_NE(bytes.find("<</MediaBox[0 0 612 792]/Type/Page/Parent 3 0 R"), std::string::npos);
  EXPECT_NE(bytes.find("<</Size 8/Root 1 0 R/Info 2 0 R>>"), std::string::npos);
  // Page 1's stream holds "1 2 m\n" plus the newline written before endstream.
  EXPECT_NE(bytes.find("stream\n1 2 m\n\nendstream"), std::string::npos);
  // 8 entries: the free entry 0 and objects 1 to 7.
  VerificarTabelaXref(bytes, 8);
  EXPECT_DOUBLE_EQ(doc.Info()->ModDate(), modificado);
  EXPECT_DOUBLE_EQ(doc.Info()->CreationDate(), kMomento);
}

TEST(Documento, ModDateSemForcarVemDoRelogio) {
  TDateTime agora = kMomento;
  // The clock is read when saving, not at construction, so the later value of agora becomes
  // ModDate.
  TPdfDocument doc(false, 0, pdfaNone, nullptr, [&agora] { return agora; });
  doc.AddPage();
  agora = CodificarDataHora(2027, 1, 2, 3, 4, 5);
  std::string bytes = Gravar(doc);
  EXPECT_NE(bytes.find("/CreationDate(D:20261214125707Z)/ModDate(D:20270102030405Z)"),
            std::string::npos);
}

TEST(Documento, ErrosDeEstado) {
  TPdfDocument doc;
  TMemoryStream m;
  try {
    doc.SaveToStream(m);
    FAIL() << "saved without pages";
  } catch (const EPdfInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "GetPage");
  }
  // Ending or flushing without a matching Begin throws.
  EXPECT_THROW(doc.SaveToStreamDirectEnd(), EPdfInvalidOperation);
  EXPECT_THROW(doc.SaveToStreamDirectPageFlush(false), EPdfInvalidOperation);
  doc.AddPage();
  // Direct saving runs Begin, then PageFlush per page, then End. Saving() is false once End
  // returns.
  doc.SaveToStreamDirectBegin(m);
  try {
    doc.SaveToStreamDirectBegin(m);
    FAIL();
  } catch (const EPdfInvalidOperation& e) {
    EXPECT_STREQ(e.what(), "SaveToStreamDirectBegin called twice");
  }
  doc.SaveToStreamDirectPageFlush(false);
  doc.SaveToStreamDirectEnd();
  EXPECT_FALSE(doc.Saving());
  EXPECT_EQ(m.Data().compare(0, 9, "%PDF-1.3\n"), 0);

  // A plain document has no TrueType support installed: choosing a font is refused.
  EXPECT_THROW(doc.Canvas()->SetFont("Arial", 12), EPdfInvalidOperation);
}

// An early flush writes page 4 and its stream right after the header, before catalog 1. Length 13
// is "0 0 10 10 re\n". The table is then checked against objects written out of number order.
TEST(Documento, PaginaDescarregadaAntesDoFim) {
  TPdfDocument doc(false, 0, pdfaNone, nullptr, RelogioFixo(kMomento));
  doc.AddPage();
  doc.Canvas()->Rectangle(0, 0, 10, 10);
  TMemoryStream m;
  doc.SaveToStreamDirectBegin(m);
  doc.SaveToStreamDirectPageFlush(true);  // the page goes out now, and its (undeferred) stream
  doc.SaveToStreamDirectEnd();
  EXPECT_EQ(m.Data().find("%PDF-1.3\n4 0 obj\n<</MediaBox"), 0u);
  EXPECT_NE(m.Data().find("endobj\n5 0 obj\n<</Length 13>>\nstream\n0 0 10 10 re\n"),
            std::string::npos);
  EXPECT_NE(m.Data().find("endobj\n1 0 obj\n<</Type/Catalog"), std::string::npos);
  VerificarTabelaXref(m.Data(), 6);
}

TEST(Documento, TamanhosDePapel) {
  TPdfDocument doc;
  EXPECT_EQ(doc.DefaultPageWidth(), 595u);
  doc.SetDefaultPaperSize(psA3);
  // A4 (595 wide) is the default, and A3 is 842 × 1190.
  EXPECT_EQ(doc.DefaultPageHeight(), 1190u);
  doc.SetDefaultPaperSize(psUserDefined);  // keeps the sizes it had
  EXPECT_EQ(doc.DefaultPaperSize(), psUserDefined);
  EXPECT_EQ(doc.DefaultPageWidth(), 842u);
  TPdfPage* p = doc.AddPage();
  EXPECT_EQ(p->PageWidth(), 842);
  EXPECT_EQ(p->PageHeight(), 1190);
}

// Families are sorted and looked up without regard to case. Adding "Aaaa Primeira" puts it at
// index 0 and moves Arial up by one, while the same name in other case is refused.
TEST(Documento, FamiliasOrdenadasEProcuraSemCaixa) {
  TPdfDocument doc;
  const auto& familias = doc.TrueTypeFonts();
  ASSERT_FALSE(familias.empty());
  for (size_t i = 1; i < familias.size(); ++i) {
    EXPECT_LE(strcasecmp(familias[i - 1].c_str(), familias[i].c_str()), 0) << familias[i];
  }
  int arial = doc.GetTrueTypeFontIndex("Arial");
  ASSERT_GE(arial, 0) << "Arial (Liberation Sans) is not listed";
  EXPECT_EQ(doc.GetTrueTypeFontIndex("ARIAL"), arial);
  EXPECT_EQ(doc.GetTrueTypeFontIndex("arial"), arial);
  EXPECT_EQ(doc.GetTrueTypeFontIndex("Família Inexistente"), -1);
  EXPECT_TRUE(doc.AddTrueTypeFont("Aaaa Primeira"));
  EXPECT_FALSE(doc.AddTrueTypeFont("AAAA PRIMEIRA"));
  EXPECT_EQ(doc.GetTrueTypeFontIndex("aaaa primeira"), 0);
  EXPECT_EQ(doc.GetTrueTypeFontIndex("Arial"), arial + 1);
}

}  // namespace
