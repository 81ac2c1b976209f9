// PDF values and their bytes: escapes, arrays, dictionaries, streams, the cross-reference table.
#include <gtest/gtest.h>

#include <zlib.h>
#include <string>

#include "pdf/core/PdfDocument.h"
#include "pdf/core/PdfObjects.h"
#include "pdf/core/Stream.h"

namespace {

// Writes one object through its WriteTo into memory and returns the bytes; the writer gets no
// document, which is enough for objects that do not need one.
std::string Corpo(TPdfObject& AObjeto) {
  TMemoryStream m;
  TPdfWrite w(nullptr, &m);
  AObjeto.WriteTo(w);
  return w.ToPdfString();
}

TEST(Escapes, TextoLiteralNomeEConteudo) {
  // The NUL is appended separately because a string literal would end there. Parentheses and
  // backslash get a backslash, control characters get letter escapes, and NUL becomes octal \000.
  TPdfText literal(std::string("a(b)c\\d\ne\tf\rg\bh\fi") + std::string(1, '\0') + "j");
  EXPECT_EQ(Corpo(literal), "(a\\(b\\)c\\\\d\\ne\\tf\\rg\\bh\\fi\\000j)");

  TPdfName comEspaco("A B");
  // A space in a name is written as # and its two hex digits, 0x20.
  EXPECT_EQ(Corpo(comEspaco), "/A#20B");
  // Delimiters, '#', '%', DEL and a byte above 0x7F each become # plus two uppercase hex digits,
  // while letters stay as they are.
  TPdfName especiais("A#B%()/<>[]{}\x7F\xE7");
  EXPECT_EQ(Corpo(especiais), "/A#23B#25#28#29#2F#3C#3E#5B#5D#7B#7D#7F#E7");
}

TEST(Escapes, TextoUtf8EscolheWinAnsiOuUtf16) {
  // "Soluções" fits in WinAnsi, so it becomes a literal string with the single bytes E7 and F5.
  // Greek letters do not fit, so that text becomes UTF-16BE hex with the FEFF mark, and even its
  // parentheses are written as 0028 and 0029.
  TPdfTextUtf8 solucoes("Soluções");
  EXPECT_EQ(Corpo(solucoes),
            "(Solu\xE7\xF5"
            "es)");
  TPdfTextUtf8 grego("α(β)");
  EXPECT_EQ(Corpo(grego), "<FEFF03B1002803B20029>");
}

TEST(Arrays, SeparadoresEReferencias) {
  TPdfXref xref;
  TPdfArray vazio(&xref);
  EXPECT_EQ(Corpo(vazio), "[]");
  // Numbers are separated by single spaces, with none after the last.
  TPdfArray numeros(&xref, std::vector<int32_t>{0, 0, 595, 842});
  EXPECT_EQ(Corpo(numeros), "[0 0 595 842]");
  // Names need no separator because each slash already delimits them.
  std::unique_ptr<TPdfArray> nomes = TPdfArray::CreateNames(&xref, {"PDF", "Text", "ImageC"});
  EXPECT_EQ(Corpo(*nomes), "[/PDF/Text/ImageC]");

  // The first object added gets number 1, because entry 0 of a new table is the free entry.
  auto* indireto = xref.AddObject(std::make_unique<TPdfDictionary>(&xref));  // object 1
  TPdfArray refs(&xref);
  EXPECT_EQ(refs.AddItem(indireto), 0);
  // AddItem returns the index of the item; adding the same indirect object again makes a second
  // reference.
  EXPECT_EQ(refs.AddItem(indireto), 1);  // a reference each time: the array holds references
  auto n = std::make_unique<TPdfNumber>(7);
  TPdfNumber* mesmo = n.get();
  EXPECT_EQ(refs.AddItem(std::move(n)), 2);
  // Adding the same direct object pointer a second time returns its existing index 2 and stores
  // nothing new. An equal but distinct number then takes index 3.
  EXPECT_EQ(refs.AddItem(mesmo), 2);  // the same direct object only once
  EXPECT_EQ(refs.AddItem(std::make_unique<TPdfNumber>(7)), 3);
  refs.AddItem(std::make_unique<TPdfText>("t"));
  // Each reference and number is followed by a space, except before a literal string, whose
  // parenthesis already delimits it.
  EXPECT_EQ(Corpo(refs), "[1 0 R 1 0 R 7 7(t)]");
  // An index past the last item gives nullptr.
  EXPECT_EQ(refs.Items(0), indireto);  // references resolve through the manager
  EXPECT_EQ(refs.Items(9), nullptr);
}

TEST(Dicionarios, ChaveRepetidaVaiParaOFimEInternasNaoSeEscrevem) {
  TPdfXref xref;
  TPdfDictionary d(&xref);
  EXPECT_EQ(Corpo(d), "<<>>");
  // A string value is stored as a name, which is written as /Page.
  d.AddItem("Type", "Page");
  d.AddItem("Count", int32_t(1));
  d.AddItem("Kids", std::make_unique<TPdfArray>(&xref));
  // The third argument marks the entry as internal: ItemCount includes it, but it is never
  // written.
  d.AddItem("Segredo", std::make_unique<TPdfNumber>(5), true);
  // Re-adding a key replaces its value and moves it to the end, so the written order becomes Type,
  // Kids, Count, Parent.
  d.AddItem("Count", int32_t(2));
  auto* pai = xref.AddObject(std::make_unique<TPdfDictionary>(&xref));
  d.AddItem("Parent", pai);
  EXPECT_EQ(Corpo(d), "<</Type/Page/Kids[]/Count 2/Parent 1 0 R>>");
  // Five entries: Type, Kids, the internal Segredo, Count and Parent.
  EXPECT_EQ(d.ItemCount(), 5);
  EXPECT_EQ(d.PdfNumberByName("Count")->Value, 2);
  EXPECT_EQ(d.PdfDictionaryByName("Parent"), pai);
  EXPECT_EQ(d.TypeOf(), "Page");
  EXPECT_EQ(d.ValueByName("count"), nullptr);  // keys are case-sensitive

  // Re-adding the very value already stored under the key must not free it.
  TPdfObject* mesmo = d.ValueByName("Kids");
  // Storing the same object again under Kids moves the key to the end, and the expected "/Kids[]"
  // shows that the value is still written.
  d.AddItem("Kids", mesmo);
  EXPECT_EQ(Corpo(d), "<</Type/Page/Count 2/Parent 1 0 R/Kids[]>>");

  try {
    d.AddItem("Falta", static_cast<TPdfObject*>(nullptr));
    FAIL() << "a null value was accepted";
  } catch (const EPdfInvalidValue& e) {
    // The exception text names the key and shows the null value as nil.
    EXPECT_EQ(std::string(e.what()), "TPdfDictionaryElement(Falta,nil)");
  }
}

TEST(Xref, NumeracaoEErros) {
  TPdfXref xref;
  // A new table already has entry 0, which is free and has generation 65535 as the PDF standard
  // requires for the head of the free list.
  EXPECT_EQ(xref.ItemCount(), 1);
  EXPECT_EQ(xref.GetItem(0)->EntryType(), 'f');
  EXPECT_EQ(xref.GetItem(0)->GenerationNumber(), 65535);
  auto* a = xref.AddObject(std::make_unique<TPdfName>("A"));
  auto* b = xref.AddObject(std::make_unique<TPdfNumber>(12));
  EXPECT_EQ(a->ObjectNumber(), 1);
  EXPECT_EQ(b->ObjectNumber(), 2);
  EXPECT_EQ(a->ObjectType(), otIndirectObject);
  EXPECT_EQ(xref.GetObject(2), b);
  EXPECT_EQ(xref.GetObject(3), nullptr);
  auto numerado = std::make_unique<TPdfNumber>(3);
  numerado->SetObjectNumber(7);
  // An object that already has a number is refused, and so is a null pointer; the count stays 3
  // (entry 0, A and B).
  EXPECT_THROW(xref.AddObject(std::move(numerado)), EPdfInvalidOperation);  // already numbered
  EXPECT_THROW(xref.AddObject(std::unique_ptr<TPdfObject>()), EPdfInvalidOperation);
  EXPECT_EQ(xref.ItemCount(), 3);

  TMemoryStream m;
  TPdfWrite w(nullptr, &m);
  // WriteValueTo writes the complete indirect object with its obj and endobj lines. An object that
  // has no number throws instead.
  b->WriteValueTo(w);
  EXPECT_EQ(w.ToPdfString(), "2 0 obj\n12\nendobj\n");
  TPdfNumber direto(3);
  EXPECT_THROW(direto.WriteValueTo(w), EPdfInvalidOperation);
}

// The 64 KiB buffer holds the largest input here, 5000 bytes. uncompress changes tamanho to the
// length it decoded, and the string is cut down to that.
std::string Inflar(const std::string& AComprimido) {
  std::string saida(1 << 16, '\0');
  uLongf tamanho = saida.size();
  int rc =
      uncompress(reinterpret_cast<Bytef*>(saida.data()), &tamanho,
                 reinterpret_cast<const Bytef*>(AComprimido.data()), uLong(AComprimido.size()));
  EXPECT_EQ(rc, Z_OK);
  saida.resize(tamanho);
  return saida;
}

// The size cases fall on both sides of the threshold: 0 and 99 bytes are written raw, while 100
// and 5000 bytes are compressed.
TEST(Streams, ComprimidosSoDesdeCemBytes) {
  TPdfDocument doc;
  for (int tamanho : {0, 99, 100, 5000}) {
    auto* s = TPdfStream::Criar(doc);
    std::string dados;
    // The letters cycle with a step of 7, so the data is not a single repeated byte.
    for (int i = 0; i < tamanho; ++i) dados += char('a' + (i * 7) % 26);
    s->Writer().Add(dados);
    TMemoryStream m;
    TPdfWrite w(&doc, &m);
    s->WriteValueTo(w);
    std::string saida = w.ToPdfString();
    std::string cabeca = std::to_string(s->ObjectNumber()) + " 0 obj\n<</Length ";
    ASSERT_EQ(saida.compare(0, cabeca.size(), cabeca), 0) << saida;
    if (tamanho < 100) {
      EXPECT_EQ(saida, cabeca + std::to_string(tamanho) + ">>\nstream\n" + dados +
                           "\nendstream\nendobj\n");
    } else {
      size_t fim = saida.find(">>\nstream\n");
      ASSERT_NE(fim, std::string::npos);
      std::string dic = saida.substr(cabeca.size(), fim - cabeca.size());
      size_t barra = dic.find("/Filter/FlateDecode");
      ASSERT_NE(barra, std::string::npos) << dic;
      // In the dictionary the Length value comes before "/Filter/FlateDecode", so the text before
      // the filter is the compressed length.
      int comprimento = std::stoi(dic.substr(0, barra));
      // 10 is the length of ">>\nstream\n".
      std::string comprimido = saida.substr(fim + 10, size_t(comprimento));
      EXPECT_EQ(saida.substr(fim + 10 + size_t(comprimento)), "\nendstream\nendobj\n");
      EXPECT_EQ(uint8_t(comprimido[0]), 0x78);  // zlib header
      EXPECT_EQ(Inflar(comprimido), dados);
    }
  }
}

TEST(Streams, SemCompressaoNoDocumentoFicamCrus) {
  TPdfDocument doc;
  // With cmNone, even 300 bytes, above the threshold, stay uncompressed.
  doc.SetCompressionMethod(cmNone);
  auto* s = TPdfStream::Criar(doc);
  std::string dados(300, 'x');
  s->Writer().Add(dados);
  TMemoryStream m;
  TPdfWrite w(&doc, &m);
  // WriteTo writes only the reference "N 0 R"; WriteBody then writes the dictionary and the stream
  // without the obj wrapper.
  s->WriteTo(w);
  s->WriteBody(w);
  EXPECT_EQ(w.ToPdfString(), std::to_string(s->ObjectNumber()) + " 0 R<</Length 300>>\nstream\n" +
                                 dados + "\nendstream");
}

TEST(Escritor, TextosLongosEPosicao) {
  // Crossing the 511-byte buffer in every path: small tokens, a long text, escaped bytes.
  TMemoryStream m;
  TPdfWrite w(nullptr, &m);
  std::string esperado;
  // 300 numbers, each with its space, add up to more than 1000 bytes of short tokens.
  for (int i = 0; i < 300; ++i) {
    w.AddWithSpace(int32_t(i));
    esperado += std::to_string(i) + " ";
  }
  std::string longo(2000, 'L');
  w.Add(longo);
  esperado += longo;
  std::string parenteses(700, '(');
  // 700 parentheses expand to 1400 escaped bytes in one call.
  w.AddEscape(parenteses.data(), parenteses.size());
  for (int i = 0; i < 700; ++i) esperado += "\\(";
  const char16_t u[] = u"\u20AC\u00E7";
  // AddUnicodeHex writes each UTF-16 unit as four uppercase hex digits, and AddHex4 writes one
  // value the same way.
  w.AddUnicodeHex(u, 2).AddHex4(0x0A1F);
  esperado += "20AC00E70A1F";
  // Position counts every byte written, including those already passed on from the buffer to the
  // stream.
  EXPECT_EQ(w.Position(), int32_t(esperado.size()));
  EXPECT_EQ(w.ToPdfString(), esperado);
}

TEST(Nomes, PrefixoDeSubconjunto) {
  TPdfName n("Arial,Bold");
  // AppendPrefix puts six capital letters taken from the number and a '+' before the name, and it
  // also changes Value in place.
  EXPECT_EQ(n.AppendPrefix(0x00FEDCBAu), "KLMNOP+Arial,Bold");
  EXPECT_EQ(n.Value, "KLMNOP+Arial,Bold");
}

}  // namespace
