// The outline written by TPdfMarcadores, read back by qpdf: titles, nesting, target pages, the
// closed groups, and a page size of the document's own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pdf/core/PdfDocument.h"
#include "pdf/core/PdfError.h"
#include "pdf/core/PdfMarcadores.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

namespace {

// One line per entry, depth first: depth, page (1-based), open or closed, title.
std::vector<std::string> MarcadoresLidos(const std::string& pdf) {
  // Joining the fields into one string per entry lets a single vector comparison check order,
  // nesting, targets and open state together, and a failure prints every entry.
  std::vector<std::string> linhas;
  for (const testes::MarcadorPdf& m : testes::MarcadoresPdf(pdf))
    linhas.push_back(std::to_string(m.Nivel) + " " + std::to_string(m.Pagina) + " " +
                     (m.Aberto ? "aberto" : "fechado") + " " + m.Titulo);
  return linhas;
}

// Four pages carry one plain top-level entry and two top-level groups with children, so the test
// covers top-level leaves, groups and children that share a page.
TEST(Marcadores, ArvoreComGruposFechadosEDestinos) {
  testes::PastaTemporaria pasta;
  const std::string caminho = pasta.Ficheiro("marcadores.pdf");
  TPdfDocument doc;
  std::vector<TPdfPage*> paginas;
  // The page pointers are kept as targets; the reader reports pages 1-based, so paginas[1] is read
  // back as page 2.
  for (int i = 0; i < 4; ++i) paginas.push_back(doc.AddPage());
  TPdfMarcadores marcadores(doc);
  marcadores.Adicionar(nullptr, "Capa", paginas[0]);
  // Adicionar returns the dictionary of the new entry, and passing it as the first argument nests
  // later entries under it; nullptr puts an entry at the top level.
  TPdfDictionary* puzzles = marcadores.Adicionar(nullptr, "Puzzles", paginas[1]);
  // Accented letters and the dash in titles check that non-ASCII text survives the round trip
  // through qpdf unchanged.
  marcadores.Adicionar(puzzles, "Puzzle 1 — Fácil", paginas[1]);
  marcadores.Adicionar(puzzles, "Puzzle 2 — Diabólico", paginas[2]);
  marcadores.Adicionar(puzzles, "Puzzle 3", paginas[2]);
  TPdfDictionary* solucoes = marcadores.Adicionar(nullptr, "Soluções", paginas[3]);
  marcadores.Adicionar(solucoes, "Solução 1", paginas[3]);
  // On failure the writer's last error text is printed next to the assertion.
  ASSERT_TRUE(doc.SaveToFile(caminho)) << doc.UltimoErroGravacao();
  ESPERAR_PDF_VALIDO(caminho);

  // Entries that have children are read back closed; entries without children are open.
  EXPECT_EQ(MarcadoresLidos(caminho),
            (std::vector<std::string>{"0 1 aberto Capa", "0 2 fechado Puzzles",
                                      "1 2 aberto Puzzle 1 — Fácil",
                                      "1 3 aberto Puzzle 2 — Diabólico", "1 3 aberto Puzzle 3",
                                      "0 4 fechado Soluções", "1 4 aberto Solução 1"}));
  // Viewers open the outline with the document; the root counts the three entries shown.
  const std::string bytes = testes::LerFicheiro(caminho);
  EXPECT_NE(bytes.find("/PageMode/UseOutlines"), std::string::npos);
  EXPECT_NE(bytes.find("/Type/Outlines/Count 3/"), std::string::npos);
  // A negative Count marks a closed entry, and its size is the number of children it hides:
  // Puzzles has 3, giving -3, and Soluções has 1, giving -1.
  EXPECT_NE(bytes.find("/Count -3"), std::string::npos);
  EXPECT_NE(bytes.find("/Count -1"), std::string::npos);
}

// A document with no TPdfMarcadores must write no outline root and no page mode in its catalogue.
TEST(Marcadores, SemMarcadoresNadaNoCatalogo) {
  TPdfDocument doc;
  doc.AddPage();
  testes::PastaTemporaria pasta;
  const std::string caminho = pasta.Ficheiro("sem.pdf");
  ASSERT_TRUE(doc.SaveToFile(caminho));
  const std::string bytes = testes::LerFicheiro(caminho);
  // Searching for "/Outlines" also covers "/Type/Outlines", so neither the catalogue key nor the
  // root dictionary may appear.
  EXPECT_EQ(bytes.find("/Outlines"), std::string::npos);
  EXPECT_EQ(bytes.find("/PageMode"), std::string::npos);
}

TEST(Marcadores, PaginaEmFaltaRecusada) {
  TPdfDocument doc;
  doc.AddPage();
  TPdfMarcadores marcadores(doc);
  // A null target page is rejected with EPdfInvalidValue.
  EXPECT_THROW(marcadores.Adicionar(nullptr, "x", nullptr), EPdfInvalidValue);
}

TEST(Documento, TamanhoDePaginaProprio) {
  TPdfDocument doc;
  // At 72 points per inch, 432 × 648 points is a 6 × 9 inch page.
  doc.SetDefaultPageSize(432, 648);
  EXPECT_EQ(doc.DefaultPaperSize(), psUserDefined);
  TPdfPage* p = doc.AddPage();
  EXPECT_EQ(p->PageWidth(), 432);
  EXPECT_EQ(p->PageHeight(), 648);
  // A zero width is rejected, and the failed call leaves the earlier width of 432 in place.
  EXPECT_THROW(doc.SetDefaultPageSize(0, 648), EPdfInvalidValue);
  EXPECT_EQ(doc.DefaultPageWidth(), 432u);
}

}  // namespace
