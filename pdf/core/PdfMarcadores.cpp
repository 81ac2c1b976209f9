/*
 * Builds the outline tree out of indirect dictionaries linked by Parent, First, Last, Prev and
 * Next, creating the root on the first Adicionar and hooking it into the catalogue.
 */
#include "pdf/core/PdfMarcadores.h"

#include <memory>

#include "pdf/core/PdfDocument.h"
#include "pdf/core/PdfError.h"

TPdfDictionary* TPdfMarcadores::Adicionar(TPdfDictionary* APai, std::string_view ATituloUtf8,
                                          TPdfPage* APagina) {
  if (APagina == nullptr) throw EPdfInvalidValue("TPdfMarcadores::Adicionar");
  TPdfXref* xref = fDoc.Xref();
  // The root is made once and kept in fRaiz, so the catalogue gets Outlines and PageMode only on
  // the first call.
  if (fRaiz == nullptr) {
    fRaiz = xref->AddObject(std::make_unique<TPdfDictionary>(xref));
    fRaiz->AddItem("Type", "Outlines");
    fRaiz->AddItem("Count", int32_t(0));
    fDoc.Root()->Data()->AddItem("Outlines", fRaiz);
    fDoc.Root()->Data()->AddItem("PageMode", "UseOutlines");
  }
  TPdfDictionary* pai = APai ? APai : fRaiz;
  TPdfDictionary* item = xref->AddObject(std::make_unique<TPdfDictionary>(xref));
  item->AddItemTextUtf8("Title", ATituloUtf8);
  item->AddItem("Parent", pai);
  auto destino = std::make_unique<TPdfArray>(xref);
  destino->AddItem(APagina);
  destino->AddItem(std::make_unique<TPdfName>("Fit"));
  item->AddItem("Dest", std::move(destino));

  // A parent with a Last entry already has children: the new item is chained after that one;
  // otherwise it is the first child and becomes First as well.
  if (TPdfDictionary* ultimo = pai->PdfDictionaryByName("Last")) {
    ultimo->AddItem("Next", item);
    item->AddItem("Prev", ultimo);
  } else {
    pai->AddItem("First", item);
  }
  pai->AddItem("Last", item);
  // The root counts the entries shown, the top level alone since the others come closed; a
  // closed entry counts its children as a negative number.
  TPdfNumber* contagem = pai->PdfNumberByName("Count");
  // A parent passed in by the caller may have no Count yet, so one is added at 0 before counting.
  if (contagem == nullptr) {
    pai->AddItem("Count", int32_t(0));
    contagem = pai->PdfNumberByName("Count");
  }
  // Example: three top-level entries give the root Count 3, while two children under one entry
  // give that entry Count -2, keeping it closed.
  contagem->Value += pai == fRaiz ? 1 : -1;
  return item;
}
