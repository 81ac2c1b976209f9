// SOURCE_DATE_EPOCH through the real sudoku-lote: the same batch gives the same bytes, the date
// given is the PDF's date, and a value that is not a number of seconds fails the run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/lote/ExecutarLote.h"

namespace {

using lote::NaPastaTemporaria;

// sudoku-lote run with SOURCE_DATE_EPOCH set to epoca.
testes::ResultadoComando LoteComEpoca(const std::string& epoca,
                                      std::vector<std::string> argumentos) {
  argumentos.insert(argumentos.begin(), {"env", "SOURCE_DATE_EPOCH=" + epoca, SUDOKU_LOTE});
  return testes::Executar(argumentos);
}

struct CasoLote {
  const char* Nome;
  std::vector<std::string> Argumentos;
};

class Reprodutivel : public NaPastaTemporaria, public ::testing::WithParamInterface<CasoLote> {};

TEST_P(Reprodutivel, DuasExecucoesEscrevemOsMesmosBytes) {
  std::vector<std::string> a = GetParam().Argumentos, b = a;
  a.insert(a.end(), {"--saida", "a.pdf"});
  b.insert(b.end(), {"--saida", "b.pdf"});
  ASSERT_EQ(LoteComEpoca("1700000000", a).Estado, 0);
  ASSERT_EQ(LoteComEpoca("1700000000", b).Estado, 0);
  ESPERAR_PDF_VALIDO("a.pdf");
  const std::string bytesA = testes::LerFicheiro("a.pdf");
  ASSERT_FALSE(bytesA.empty());
  EXPECT_TRUE(bytesA == testes::LerFicheiro("b.pdf")) << "a.pdf e b.pdf diferem";
  EXPECT_EQ(testes::Executar({"cmp", "a.pdf", "b.pdf"}).Estado, 0);
  // The fonts are embedded as subsets, so the tags are there to be fixed.
  EXPECT_NE(bytesA.find("+Arial"), std::string::npos);

  // Without it the tags are drawn at random again: two runs differ.
  std::vector<std::string> c = GetParam().Argumentos, d = c;
  c.insert(c.end(), {"--saida", "c.pdf"});
  d.insert(d.end(), {"--saida", "d.pdf"});
  ASSERT_EQ(lote::Lote(c).Estado, 0);
  ASSERT_EQ(lote::Lote(d).Estado, 0);
  EXPECT_FALSE(testes::LerFicheiro("c.pdf") == testes::LerFicheiro("d.pdf"));
}

INSTANTIATE_TEST_SUITE_P(
    Lotes, Reprodutivel,
    ::testing::Values(CasoLote{"Classico", {"--quantidade", "4", "--semente", "3"}},
                      CasoLote{"Samurai",
                               {"--tipo", "samurai", "--nivel", "facil", "--quantidade", "2",
                                "--semente", "7", "--titulo", "Férias"}}),
    [](const auto& info) { return std::string(info.param.Nome); });

class DataReprodutivel : public NaPastaTemporaria {};

TEST_F(DataReprodutivel, AEpocaDadaEADataDoPdf) {
  ASSERT_EQ(LoteComEpoca("1700000000", {"--nivel", "facil", "--quantidade", "1", "--semente", "1",
                                        "--saida", "a.pdf"})
                .Estado,
            0);
  ASSERT_EQ(LoteComEpoca("0", {"--nivel", "facil", "--quantidade", "1", "--semente", "1", "--saida",
                               "b.pdf"})
                .Estado,
            0);
  // The local zone must not shift a UTC date.
  const auto infoA =
      testes::Executar({"env", "TZ=America/New_York", "pdfinfo", "-isodates", "a.pdf"});
  ASSERT_EQ(infoA.Estado, 0) << infoA.Erros;
  EXPECT_NE(infoA.Saida.find("CreationDate:    2023-11-14T22:13:20Z"), std::string::npos)
      << infoA.Saida;
  EXPECT_NE(infoA.Saida.find("ModDate:         2023-11-14T22:13:20Z"), std::string::npos)
      << infoA.Saida;
  const auto infoB = testes::Executar({"pdfinfo", "-isodates", "b.pdf"});
  EXPECT_NE(infoB.Saida.find("CreationDate:    1970-01-01T00:00:00Z"), std::string::npos)
      << infoB.Saida;
  // Only the dates depend on it: everything else is the same batch.
  EXPECT_FALSE(testes::LerFicheiro("a.pdf") == testes::LerFicheiro("b.pdf"));
}

TEST_F(DataReprodutivel, ValorInvalidoFalhaSemEscreverOPdf) {
  for (const std::string valor :
       {"abc", "-1", "1.5", " 17", "1700000000x", "253402300800", "99999999999999999999"}) {
    SCOPED_TRACE(valor);
    const auto r = LoteComEpoca(
        valor, {"--nivel", "facil", "--quantidade", "1", "--semente", "1", "--saida", "x.pdf"});
    EXPECT_NE(r.Estado, 0);
    EXPECT_NE(r.Erros.find("SOURCE_DATE_EPOCH inválido: \"" + valor + "\""), std::string::npos)
        << r.Erros;
    EXPECT_FALSE(std::filesystem::exists("x.pdf"));
  }
  // The last second a PDF date holds is accepted.
  const auto r = LoteComEpoca("253402300799", {"--nivel", "facil", "--quantidade", "1", "--semente",
                                               "1", "--saida", "y.pdf"});
  EXPECT_EQ(r.Estado, 0) << r.Erros;
  EXPECT_NE(testes::Executar({"pdfinfo", "-isodates", "y.pdf"}).Saida.find("9999-12-31T23:59:59Z"),
            std::string::npos);
}

}  // namespace
