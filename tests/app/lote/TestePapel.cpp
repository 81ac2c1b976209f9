// --papel and --por-pagina through the real sudoku-lote, read back with the PDF tools: page sizes
// (pdfinfo), every word inside the margins but the footer's (pdftotext -bbox), every puzzle where
// the count a page puts it, the outline (qpdf --json), and the seed on the solutions divider.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/lote/ExecutarLote.h"

namespace {

using lote::Lote;
using lote::NaPastaTemporaria;
using lote::Partes;

constexpr double kPontosPorMm = 72 / 25.4;

struct TPalavra {
  double X0, Y0, X1, Y1;  // points, origin top left
  std::string Texto;
};

struct TPaginaLida {
  double Largura = 0, Altura = 0;
  std::vector<TPalavra> Palavras;
  bool Tem(const std::string& texto) const {
    for (const auto& p : Palavras)
      if (p.Texto == texto) return true;
    return false;
  }
};

// The value of the attribute nome="..." in a line of pdftotext -bbox; -1 when absent.
double Atributo(const std::string& linha, const std::string& nome) {
  const size_t inicio = linha.find(" " + nome + "=\"");
  if (inicio == std::string::npos) return -1;
  return std::stod(linha.substr(inicio + nome.size() + 3));
}

// The pages of pdftotext -bbox: their size and their words.
std::vector<TPaginaLida> LerPaginas(const std::string& pdf) {
  const std::string html =
      testes::Executar({"pdftotext", "-enc", "UTF-8", "-bbox", pdf, "-"}).Saida;
  std::vector<TPaginaLida> paginas;
  for (const std::string& linha : Partes(html, '\n')) {
    if (linha.find("<page ") != std::string::npos) {
      paginas.push_back({Atributo(linha, "width"), Atributo(linha, "height"), {}});
    } else if (linha.find("<word ") != std::string::npos && !paginas.empty()) {
      const size_t texto = linha.find('>') + 1;
      paginas.back().Palavras.push_back({Atributo(linha, "xMin"), Atributo(linha, "yMin"),
                                         Atributo(linha, "xMax"), Atributo(linha, "yMax"),
                                         linha.substr(texto, linha.find("</word>") - texto)});
    }
  }
  return paginas;
}

struct CasoPapel {
  const char* Papel;
  const char* Tipo;
  int PorPagina;
  double Largura, Altura;  // points
  double MargemMm;         // the least margin of the paper
  double RodapeMm;         // the footer's band at the foot of the page
};

void PrintTo(const CasoPapel& c, std::ostream* os) {
  *os << c.Papel << " " << c.Tipo << " " << c.PorPagina;
}

std::vector<CasoPapel> Casos() {
  struct Papel {
    const char* Nome;
    double Largura, Altura, MargemMm, RodapeMm;
    bool Pequeno;
  };
  const Papel papeis[] = {{"a4", 595, 842, 15, 20, false},
                          {"a5", 420, 595, 12, 15, true},
                          {"carta", 612, 792, 15, 20, false},
                          {"6x9", 432, 648, 12, 15, true}};
  std::vector<CasoPapel> casos;
  for (const Papel& p : papeis) {
    for (int n : {1, 2, 4, 6}) {
      if (p.Pequeno && n > 2) continue;  // refused: see EscolhasQueNaoServemSaoErrosDeUso
      casos.push_back({p.Nome, "normal", n, p.Largura, p.Altura, p.MargemMm, p.RodapeMm});
    }
    for (const char* tipo : {"hexa", "samurai"}) {
      casos.push_back({p.Nome, tipo, 1, p.Largura, p.Altura, p.MargemMm, p.RodapeMm});
      if (!p.Pequeno)
        casos.push_back({p.Nome, tipo, 2, p.Largura, p.Altura, p.MargemMm, p.RodapeMm});
    }
  }
  return casos;
}

class Papel : public NaPastaTemporaria, public ::testing::WithParamInterface<CasoPapel> {};

TEST_P(Papel, PaginasDoTamanhoTudoDentroDasMargensECadaPuzzleNoSeuLugar) {
  const CasoPapel caso = GetParam();
  // A full page of puzzles and one more on the next.
  const int quantidade = caso.PorPagina + 1;
  const auto r = Lote({"--papel", caso.Papel, "--por-pagina", std::to_string(caso.PorPagina),
                       "--tipo", caso.Tipo, "--nivel", "facil", "--quantidade",
                       std::to_string(quantidade), "--semente", "4711", "--saida", "l.pdf",
                       "--titulo", "Caderno de férias com um título bem comprido"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  ESPERAR_PDF_VALIDO("l.pdf");

  const std::vector<TPaginaLida> paginas = LerPaginas("l.pdf");
  ASSERT_EQ(int(paginas.size()), testes::NumeroPaginas("l.pdf"));
  // Tolerance: A4's layout page is 210 mm wide, its PDF page 595 points (209.9 mm).
  constexpr double folga = 0.5;
  const double margem = caso.MargemMm * kPontosPorMm - folga;
  const double rodape = caso.Altura - caso.RodapeMm * kPontosPorMm;
  for (size_t p = 0; p < paginas.size(); ++p) {
    SCOPED_TRACE("página " + std::to_string(p + 1));
    EXPECT_EQ(paginas[p].Largura, caso.Largura);
    EXPECT_EQ(paginas[p].Altura, caso.Altura);
    for (const TPalavra& w : paginas[p].Palavras) {
      if (w.Y0 >= rodape) continue;  // the footer
      EXPECT_GE(w.X0, margem) << w.Texto;
      EXPECT_GE(w.Y0, margem) << w.Texto;
      EXPECT_LE(w.X1, caso.Largura - margem) << w.Texto;
      EXPECT_LE(w.Y1, caso.Altura - margem) << w.Texto;
    }
  }

  // Cover, rules and the "Puzzles" divider; then PorPagina puzzles a page.
  for (int k = 1; k <= quantidade; ++k) {
    const size_t pagina = 3 + (k + caso.PorPagina - 1) / caso.PorPagina;
    ASSERT_LE(pagina, paginas.size());
    EXPECT_TRUE(paginas[pagina - 1].Tem("#" + std::to_string(k))) << "puzzle " << k;
  }

  // The outline: the four top entries, each puzzle on the page with its number, each solution
  // on the page with its caption, and the seed on the solutions divider.
  const std::vector<testes::MarcadorPdf> marcadores = testes::MarcadoresPdf("l.pdf");
  std::vector<std::string> topo;
  int puzzles = 0, solucoes = 0;
  for (const testes::MarcadorPdf& m : marcadores) {
    ASSERT_GE(m.Pagina, 1);
    ASSERT_LE(size_t(m.Pagina), paginas.size());
    const TPaginaLida& pagina = paginas[size_t(m.Pagina) - 1];
    if (m.Nivel == 0) {
      topo.push_back(m.Titulo);
      if (m.Titulo == "Soluções") {
        EXPECT_TRUE(pagina.Tem("Soluções"));
        EXPECT_TRUE(pagina.Tem("Semente") && pagina.Tem("4711"));
      }
    } else if (m.Titulo.rfind("Puzzle ", 0) == 0) {
      ++puzzles;
      EXPECT_EQ(m.Titulo, "Puzzle " + std::to_string(puzzles) + " — Fácil");
      EXPECT_TRUE(pagina.Tem("#" + std::to_string(puzzles))) << m.Titulo;
    } else {
      ++solucoes;
      EXPECT_EQ(m.Titulo, "Solução " + std::to_string(solucoes));
      // "Puzzle k" is two words to pdftotext.
      EXPECT_TRUE(pagina.Tem("Puzzle") && pagina.Tem(std::to_string(solucoes))) << m.Titulo;
    }
  }
  EXPECT_EQ(topo, (std::vector<std::string>{"Capa", "Regras", "Puzzles", "Soluções"}));
  EXPECT_EQ(puzzles, quantidade);
  EXPECT_EQ(solucoes, quantidade);
}

INSTANTIATE_TEST_SUITE_P(Todos, Papel, ::testing::ValuesIn(Casos()), [](const auto& info) {
  std::string papel = info.param.Papel;
  if (papel == "6x9") papel = "seis_por_nove";
  return papel + "_" + info.param.Tipo + "_" + std::to_string(info.param.PorPagina);
});

TEST_F(NaPastaTemporaria, EscolhasQueNaoServemSaoErrosDeUso) {
  struct Caso {
    std::vector<std::string> Argumentos;
    std::string Erro;
  };
  const std::vector<Caso> casos = {
      {{"--papel", "a3"}, "papel desconhecido: \"a3\" (a4, a5, carta ou 6x9)."},
      {{"--por-pagina", "3"}, "o número de puzzles por página tem de ser 1, 2, 4 ou 6, não \"3\"."},
      {{"--por-pagina", "dois"},
       "o número de puzzles por página tem de ser 1, 2, 4 ou 6, não \"dois\"."},
      {{"--tipo", "hexa", "--por-pagina", "4"},
       "em papel A4, o tipo hexa admite 1 ou 2 puzzles por página, não 4."},
      // The kind given after the count is still checked against it.
      {{"--por-pagina", "2", "--papel", "6x9", "--tipo", "samurai"},
       "em papel 6 x 9 pol., o tipo samurai admite 1 puzzle por página, não 2."},
      {{"--papel", "a5", "--por-pagina", "6"},
       "em papel A5, o tipo normal admite 1 ou 2 puzzles por página, não 6."},
      {{"--classificar", "-", "--papel", "a5"},
       "a opção --papel não se usa com --classificar (só se escreve a classificação, na saída "
       "padrão)."},
  };
  for (const Caso& c : casos) {
    std::vector<std::string> argumentos = c.Argumentos;
    argumentos.insert(argumentos.end(), {"--saida", "x.pdf"});
    const auto r = Lote(argumentos);
    EXPECT_EQ(r.Estado, 2) << c.Erro;
    EXPECT_EQ(Partes(r.Erros, '\n').at(0), "sudoku-lote: " + c.Erro);
    EXPECT_FALSE(std::filesystem::exists("x.pdf"));
  }
}

// A seed drawn at random is told after the run, and is the one the puzzles and the divider show;
// a given seed is not told again, and --silencioso tells nothing.
TEST_F(NaPastaTemporaria, SementeSorteadaRelatadaENaDivisoria) {
  const auto r =
      Lote({"--nivel", "facil", "--quantidade", "2", "--saida", "l.pdf", "--texto", "l.txt"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  // After the status line (a sanitizer build may add its own report below).
  const auto linhas = Partes(r.Erros, '\n');
  const std::string prefixo = "Semente do lote: ";
  size_t i = 0;
  while (i < linhas.size() && linhas[i].rfind(prefixo, 0) != 0) ++i;
  ASSERT_LT(i, linhas.size()) << r.Erros;
  ASSERT_GE(i, 1u);
  EXPECT_EQ(linhas[i - 1], "Lote exportado: 2 puzzles em l.pdf");
  const uint64_t base = std::stoull(linhas[i].substr(prefixo.size()));
  EXPECT_EQ(linhas[i], prefixo + std::to_string(base) + " (--semente " + std::to_string(base) +
                           " refaz o mesmo lote)");
  // The text form's seed of puzzle k is base + k.
  const auto texto = Partes(testes::LerFicheiro("l.txt"), '\n');
  ASSERT_EQ(texto.size(), 2u);
  EXPECT_EQ(Partes(texto[0], '\t').at(2), std::to_string(base + 1));
  EXPECT_NE(testes::TextoPdf("l.pdf").find("Semente " + std::to_string(base)), std::string::npos);

  // The seed told makes the same batch again.
  const auto outra = Lote(
      {"--nivel", "facil", "--quantidade", "2", "--semente", std::to_string(base), "--texto", "-"});
  ASSERT_EQ(outra.Estado, 0);
  EXPECT_EQ(outra.Saida, testes::LerFicheiro("l.txt"));
  EXPECT_EQ(outra.Erros.find("Semente do lote"), std::string::npos) << outra.Erros;

  const auto calado =
      Lote({"--nivel", "facil", "--quantidade", "1", "--texto", "-", "--silencioso"});
  ASSERT_EQ(calado.Estado, 0);
  EXPECT_EQ(calado.Erros, "");
}

// Spaces and line ends as one space, so that a line wrapped on the page reads as written.
std::string Junto(const std::string& texto) {
  std::string r;
  for (char c : texto) {
    const bool espaco = c == ' ' || c == '\n' || c == '\f' || c == '\t';
    if (espaco && (r.empty() || r.back() == ' ')) continue;
    r += espaco ? ' ' : c;
  }
  return r;
}

// --pistas: a "Pistas" section after the solutions, with each puzzle's steps beyond singles as
// --explicar numbers and writes them, on pages laid out for the paper, and in the outline.
TEST_F(NaPastaTemporaria, PistasDepoisDasSolucoesComOsPassosDoExplicar) {
  const auto r = Lote({"--nivel", "extremo", "--quantidade", "8", "--semente", "7", "--papel", "a5",
                       "--pistas", "--saida", "p.pdf", "--texto", "p.txt"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  ESPERAR_PDF_VALIDO("p.pdf");
  const auto explicar = Lote({"--explicar", "p.txt"});
  ASSERT_EQ(explicar.Estado, 0) << explicar.Erros;

  // The hint lines the explanation gives: "n. Técnica: efeitos" for every step but singles.
  std::vector<std::vector<std::string>> esperadas;
  for (const std::string& linha : Partes(explicar.Saida, '\n')) {
    const auto campos = Partes(linha, '\t');
    if (campos.empty() || campos[0].empty()) continue;
    if (campos[0] == "#") {
      esperadas.emplace_back();
      continue;
    }
    ASSERT_EQ(campos.size(), 5u) << linha;
    if (campos[2].rfind("Single ", 0) == 0) continue;  // "Single nu", "Single escondido..."
    esperadas.back().push_back(campos[0] + ". " + campos[2] + ": " + campos[3]);
  }
  ASSERT_EQ(esperadas.size(), 8u);

  const std::vector<testes::MarcadorPdf> marcadores = testes::MarcadoresPdf("p.pdf");
  std::vector<std::string> topo;
  int paginaPistas = 0;
  for (const testes::MarcadorPdf& m : marcadores) {
    if (m.Nivel != 0) continue;
    topo.push_back(m.Titulo);
    if (m.Titulo == "Pistas") paginaPistas = m.Pagina;
  }
  EXPECT_EQ(topo, (std::vector<std::string>{"Capa", "Regras", "Puzzles", "Soluções", "Pistas"}));
  const int paginas = testes::NumeroPaginas("p.pdf");
  ASSERT_GT(paginaPistas, 0);
  ASSERT_LT(paginaPistas, paginas);
  EXPECT_EQ(Junto(testes::TextoPdf("p.pdf", paginaPistas)), "Pistas ");

  // After the divider, the puzzles in order, each with its lines, and nothing else but the
  // page footers.
  std::string depois;
  for (int p = paginaPistas + 1; p <= paginas; ++p) depois += testes::TextoPdf("p.pdf", p);
  depois = Junto(depois);
  size_t onde = 0;
  int linhas = 0;
  for (size_t k = 0; k < esperadas.size(); ++k) {
    const std::string titulo = "Puzzle " + std::to_string(k + 1) + " — Extremo";
    onde = depois.find(titulo, onde);
    ASSERT_NE(onde, std::string::npos) << titulo;
    for (const std::string& linha : esperadas[k]) {
      onde = depois.find(Junto(linha), onde);
      ASSERT_NE(onde, std::string::npos) << titulo << ": " << linha;
      ++linhas;
    }
  }
  EXPECT_GT(linhas, 8) << "Extremo puzzles need steps beyond singles";

  // A5: every word inside the 12 mm margins but the footer's.
  const std::vector<TPaginaLida> lidas = LerPaginas("p.pdf");
  const double margem = 12 * kPontosPorMm - 0.5;
  for (size_t p = size_t(paginaPistas); p < lidas.size(); ++p) {
    SCOPED_TRACE("página " + std::to_string(p + 1));
    for (const TPalavra& w : lidas[p].Palavras) {
      if (w.Y0 >= lidas[p].Altura - 15 * 0.75 * kPontosPorMm) continue;  // the footer
      EXPECT_GE(w.X0, margem) << w.Texto;
      EXPECT_GE(w.Y0, margem) << w.Texto;
      EXPECT_LE(w.X1, lidas[p].Largura - margem) << w.Texto;
    }
  }

  // Without --pistas, no such section.
  const auto sem = Lote({"--nivel", "extremo", "--quantidade", "8", "--semente", "7", "--papel",
                         "a5", "--saida", "s.pdf"});
  ASSERT_EQ(sem.Estado, 0) << sem.Erros;
  // The same pages up to the solutions: a filler page at most stood before the divider.
  EXPECT_GE(testes::NumeroPaginas("s.pdf"), paginaPistas - 2);
  EXPECT_LT(testes::NumeroPaginas("s.pdf"), paginaPistas);
  EXPECT_EQ(testes::TextoPdf("s.pdf").find("Pistas"), std::string::npos);
}

// Given puzzles have no seed: their divider has none; the paper applies to them too.
TEST_F(NaPastaTemporaria, PuzzlesDadosNoPapelPedidoSemSemente) {
  lote::Escrever("dados.txt", lote::kUnica + "\n" + lote::kUnica + "\n");
  const auto r =
      Lote({"--de-texto", "dados.txt", "--papel", "a5", "--por-pagina", "1", "--saida", "d.pdf"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  const auto paginas = LerPaginas("d.pdf");
  ASSERT_FALSE(paginas.empty());
  for (const auto& p : paginas) {
    EXPECT_EQ(p.Largura, 420);
    EXPECT_EQ(p.Altura, 595);
    EXPECT_FALSE(p.Tem("Semente"));
  }
  EXPECT_TRUE(paginas.at(3).Tem("#1"));
  EXPECT_TRUE(paginas.at(4).Tem("#2"));
}

// Larger print: one 9 x 9 a page on Letter prints its digits larger than the A4 default.
TEST_F(NaPastaTemporaria, UmPorPaginaEmCartaImprimeMaior) {
  auto alturaDosAlgarismos = [](const std::string& pdf) {
    double maior = 0;
    const std::vector<TPaginaLida> paginas = LerPaginas(pdf);
    for (const TPalavra& w : paginas.at(3).Palavras)
      if (w.Texto.size() == 1 && w.Texto[0] >= '1' && w.Texto[0] <= '9')
        maior = std::max(maior, w.Y1 - w.Y0);
    return maior;
  };
  ASSERT_EQ(Lote({"-n", "facil", "-q", "1", "-s", "1", "--saida", "a4.pdf"}).Estado, 0);
  ASSERT_EQ(Lote({"-n", "facil", "-q", "1", "-s", "1", "--saida", "carta.pdf", "--papel", "carta",
                  "--por-pagina", "1"})
                .Estado,
            0);
  const double a4 = alturaDosAlgarismos("a4.pdf"), carta = alturaDosAlgarismos("carta.pdf");
  ASSERT_GT(a4, 0);
  // Cells of 244 against 148 pixels.
  EXPECT_GT(carta, a4 * 1.5) << a4 << " " << carta;
}

// --papel a4 --por-pagina 2 is the default booklet, byte for byte; and a booklet on another paper
// is made again byte for byte under SOURCE_DATE_EPOCH.
TEST_F(NaPastaTemporaria, OmissaoExplicitaIgualEOutroPapelReprodutivel) {
  auto comEpoca = [](std::vector<std::string> argumentos) {
    argumentos.insert(argumentos.begin(), {"env", "SOURCE_DATE_EPOCH=1700000000", SUDOKU_LOTE});
    return testes::Executar(argumentos).Estado;
  };
  const std::vector<std::string> base = {"-q", "5", "-s", "9", "--titulo", "Igual"};
  auto com = [&base](std::vector<std::string> mais) {
    mais.insert(mais.begin(), base.begin(), base.end());
    return mais;
  };
  ASSERT_EQ(comEpoca(com({"--saida", "omissao.pdf"})), 0);
  ASSERT_EQ(comEpoca(com({"--saida", "a4.pdf", "--papel", "a4", "--por-pagina", "2"})), 0);
  EXPECT_TRUE(testes::LerFicheiro("omissao.pdf") == testes::LerFicheiro("a4.pdf"));
  ASSERT_EQ(comEpoca(com({"--saida", "a.pdf", "--papel", "6x9", "--por-pagina", "1"})), 0);
  ASSERT_EQ(comEpoca(com({"--saida", "b.pdf", "--papel", "6x9", "--por-pagina", "1"})), 0);
  const std::string a = testes::LerFicheiro("a.pdf");
  ASSERT_FALSE(a.empty());
  EXPECT_TRUE(a == testes::LerFicheiro("b.pdf"));
}

}  // namespace
