// The document outline (bookmarks): titled entries in a tree, each opening one page. The
// top level shows open in a viewer; the entries below it come closed, under their parent.
#pragma once

#include <cstdint>
#include <string_view>

class TPdfDictionary;
class TPdfDocument;
class TPdfPage;

class TPdfMarcadores {
 public:
  explicit TPdfMarcadores(TPdfDocument& ADoc) : fDoc(ADoc) {}

  // Adds an entry after APai's last one (nullptr: the top level) that opens APagina fitted to
  // the window, and returns it to serve as the parent of later entries. The first entry adds
  // the outline to the catalogue and asks viewers to show it.
  TPdfDictionary* Adicionar(TPdfDictionary* APai, std::string_view ATituloUtf8, TPdfPage* APagina);

 private:
  TPdfDocument& fDoc;
  TPdfDictionary* fRaiz = nullptr;
};
