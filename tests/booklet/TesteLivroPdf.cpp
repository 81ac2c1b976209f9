// The booklet as the user gets it: real fonts, real PDF files, read back with qpdf, pdftotext,
// pdffonts and pdftoppm.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "booklet/LivroPdf.h"
#include "booklet/Paginas.h"
#include "platform/ServicoFontes.h"
#include "tests/booklet/PalavrasPdf.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/SemPrivilegios.h"

namespace fs = std::filesystem;
using testes::PastaTemporaria;

namespace {

// Generating Hexa and Samurai puzzles is slow, so the suite makes a few once at level 1 and
// the long booklets repeat them: the composition does not care whether puzzles differ.
class LivroPdf : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai}) {
      TSudokuGerador gerador(tipo);
      const int quantidade = tipo == stNormal ? 3 : 1;
      for (int k = 1; k <= quantidade; ++k) {
        TSudokuPuzzle p;
        ASSERT_TRUE(gerador.Gerar(1, 7000 + k, p)) << NomeTipo(tipo);
        feitos[tipo].push_back(p);
      }
    }
  }
  static std::vector<TSudokuPuzzle> Lote(TSudokuTipo tipo, int quantidade) {
    std::vector<TSudokuPuzzle> v;
    for (int i = 0; i < quantidade; ++i) v.push_back(feitos[tipo][i % feitos[tipo].size()]);
    return v;
  }
  static std::map<TSudokuTipo, std::vector<TSudokuPuzzle>> feitos;
};
std::map<TSudokuTipo, std::vector<TSudokuPuzzle>> LivroPdf::feitos;

// pdftotext separates pages with a form feed.
std::vector<std::string> Paginas(const std::string& caminho) {
  std::vector<std::string> paginas;
  std::string texto = testes::TextoPdf(caminho);
  size_t inicio = 0, ff;
  while ((ff = texto.find('\f', inicio)) != std::string::npos) {
    paginas.push_back(texto.substr(inicio, ff - inicio));
    inicio = ff + 1;
  }
  return paginas;
}

std::vector<std::string> LinhasNaoVazias(const std::string& texto) {
  std::vector<std::string> linhas;
  std::istringstream s(texto);
  std::string l;
  while (std::getline(s, l)) {
    std::erase(l, '\f');
    if (!l.empty()) linhas.push_back(l);
  }
  return linhas;
}

// A field of pdfinfo's report, without the padding after its colon.
std::string CampoInfo(const std::string& relatorio, const std::string& campo) {
  for (const auto& linha : LinhasNaoVazias(relatorio)) {
    if (linha.starts_with(campo + ":")) {
      const size_t inicio = linha.find_first_not_of(' ', campo.size() + 1);
      return inicio == std::string::npos ? "" : linha.substr(inicio);
    }
  }
  return "<" + campo + " em falta>";
}

// The catalog's /Lang, as qpdf shows the object the trailer's /Root points to.
std::string LinguaDoCatalogo(const std::string& pdf) {
  const std::string trailer = testes::Executar({"qpdf", "--show-object=trailer", pdf}).Saida;
  const size_t r = trailer.find("/Root ");
  if (r == std::string::npos) return "<sem /Root>";
  const std::string numero = trailer.substr(r + 6, trailer.find(' ', r + 6) - r - 6);
  const std::string catalogo = testes::Executar({"qpdf", "--show-object=" + numero, pdf}).Saida;
  const size_t l = catalogo.find("/Lang (");
  if (l == std::string::npos || catalogo.find("/Catalog") == std::string::npos)
    return "<sem /Lang: " + catalogo + ">";
  return catalogo.substr(l + 7, catalogo.find(')', l) - l - 7);
}

bool Contem(const std::string& texto, const std::string& parte) {
  return texto.find(parte) != std::string::npos;
}

// What a page is, from its text: cover, rules, dividers, puzzles, filler example, solutions.
char Classe(const std::string& texto) {
  if (Contem(texto, "COSME TABORDA")) return 'C';
  if (Contem(texto, "Como jogar Sudoku")) return 'R';
  if (Contem(texto, "Soluções")) return 'S';
  if (Contem(texto, "Puzzle ")) return 's';
  if (Contem(texto, "Puzzles")) return 'P';
  if (Contem(texto, "#")) return 'p';
  return 'E';
}

// The footer's words, from the band at 283 mm: empty when the page has none.
std::vector<Palavra> Rodape(const std::vector<Palavra>& palavras) {
  std::vector<Palavra> rodape;
  for (const auto& p : palavras) {
    if (p.Y0 > 3343 - 40 && p.Y0 < 3343 + 40) rodape.push_back(p);
  }
  return rodape;
}

// The page's lines, words joined by one space, each with the top of its words. pdftotext's
// plain output glues "9 × 9" into "9×9", so lines are rebuilt from the word boxes.
std::vector<std::pair<std::string, double>> LinhasComPosicao(const std::vector<Palavra>& palavras) {
  std::vector<std::pair<std::string, double>> linhas;
  for (const auto& p : palavras) {
    if (!linhas.empty() && std::abs(linhas.back().second - p.Y0) < 5) {
      linhas.back().first += " " + p.Texto;
    } else {
      linhas.push_back({p.Texto, p.Y0});
    }
  }
  return linhas;
}

std::vector<std::string> SoTextos(const std::vector<std::pair<std::string, double>>& linhas) {
  std::vector<std::string> textos;
  for (const auto& l : linhas) textos.push_back(l.first);
  return textos;
}

// The symbols printed inside a figure, by cell number.
std::map<int32_t, std::string> SimbolosDaFigura(const std::vector<Palavra>& palavras,
                                                const TSudokuModelo& modelo, int32_t esquerda,
                                                int32_t topo, int32_t celula) {
  std::map<int32_t, std::string> simbolos;
  const int32_t lado = modelo.Lado() * celula;
  for (const auto& p : palavras) {
    const double cx = (p.X0 + p.X1) / 2, cy = (p.Y0 + p.Y1) / 2;
    if (cx < esquerda || cx >= esquerda + lado || cy < topo || cy >= topo + lado) continue;
    const int32_t coluna = int32_t((cx - esquerda) / celula), linha = int32_t((cy - topo) / celula);
    const int32_t j = modelo.IndiceDe(linha, coluna);
    EXPECT_GE(j, 0) << "\"" << p.Texto << "\" num buraco da figura";
    EXPECT_EQ(simbolos.count(j), 0u) << "duas palavras na célula " << j;
    // The symbol's centre sits near its cell's centre, not just anywhere in it.
    EXPECT_NEAR(cx, esquerda + coluna * celula + celula / 2.0, celula * 0.2) << p.Texto;
    EXPECT_NEAR(cy, topo + linha * celula + celula / 2.0, celula * 0.2) << p.Texto;
    simbolos[j] = p.Texto;
  }
  return simbolos;
}

std::map<int32_t, std::string> SimbolosEsperados(const TSudokuModelo& modelo,
                                                 const std::vector<uint8_t>& pistas) {
  static const char simbolos[] = "123456789ABCDEFG";
  std::map<int32_t, std::string> m;
  for (int32_t j = 0; j < modelo.NumCelulas(); ++j) {
    if (pistas[j] != 0) m[j] = std::string(1, simbolos[pistas[j] - 1]);
  }
  return m;
}

struct CasoPaginas {
  TSudokuTipo tipo;
  int quantidade;
  std::string ordem;
};

TEST_F(LivroPdf, PaginasOrdemERodapes) {
  const CasoPaginas casos[] = {
      {stNormal, 1, "CRPpSs"},
      {stNormal, 2, "CRPpSs"},
      {stNormal, 3, "CRPppESs"},
      {stNormal, 40, "CRP" + std::string(20, 'p') + "ES" + std::string(7, 's')},
      {stHexa, 40, "CRP" + std::string(40, 'p') + "ES" + std::string(10, 's')},
      {stSamurai, 40, "CRP" + std::string(40, 'p') + "ES" + std::string(20, 's')},
  };
  PastaTemporaria pasta;
  for (const auto& caso : casos) {
    SCOPED_TRACE(NomeTipo(caso.tipo) + " x " + std::to_string(caso.quantidade));
    const std::string pdf = pasta.Ficheiro("livro.pdf");
    TSudokuModelo modelo(caso.tipo);
    GravarLivroPdf(pdf, modelo, Lote(caso.tipo, caso.quantidade), "Caderno", "Fácil");
    ESPERAR_PDF_VALIDO(pdf);
    ASSERT_EQ(testes::NumeroPaginas(pdf), int(caso.ordem.size()));
    const auto paginas = Paginas(pdf);
    const auto palavras = PalavrasPorPagina(pdf);
    ASSERT_EQ(paginas.size(), caso.ordem.size());
    ASSERT_EQ(palavras.size(), caso.ordem.size());
    std::string ordem;
    for (size_t i = 0; i < paginas.size(); ++i) {
      const char c = Classe(paginas[i]);
      ordem += c;
      // Rules, puzzle and solution pages carry "SUDOKU | Cosme Taborda" at the left margin
      // and their own number against the right one; the other pages no footer at all.
      const auto rodape = Rodape(palavras[i]);
      if (c == 'R' || c == 'p' || c == 's') {
        std::string texto;
        for (const auto& p : rodape) texto += (texto.empty() ? "" : " ") + p.Texto;
        EXPECT_EQ(texto, "SUDOKU | Cosme Taborda " + std::to_string(i + 1)) << "página " << i + 1;
        if (rodape.size() == 5) {
          EXPECT_NEAR(rodape.front().X0, 213, 4) << "página " << i + 1;
          EXPECT_NEAR(rodape.back().X1, 2480 - 213, 4) << "página " << i + 1;
        }
      } else {
        EXPECT_TRUE(rodape.empty()) << "página " << i + 1 << " tem rodapé";
      }
      if (c == 'p') {
        EXPECT_TRUE(Contem(paginas[i], NomeTipo(caso.tipo) + " / Fácil")) << "página " << i + 1;
      }
    }
    EXPECT_EQ(ordem, caso.ordem);
    fs::remove(pdf);
  }
}

TEST_F(LivroPdf, TextosDaCapaRegrasEDivisorias) {
  PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("capa.pdf");
  TSudokuModelo modelo(stNormal);
  GravarLivroPdf(pdf, modelo, Lote(stNormal, 3), "  Férias na Praia  ", "Progressivo");
  const auto paginas = Paginas(pdf);
  ASSERT_EQ(paginas.size(), 8u);
  const auto capa = LinhasComPosicao(PalavrasPagina(pdf, 1));
  EXPECT_EQ(SoTextos(capa), (std::vector<std::string>{"COSME TABORDA", "SUDOKU", "Férias na Praia",
                                                      "3 puzzles", "9 × 9", "Progressivo"}));
  // Each line where the cover puts its top: the word boxes start a fraction of the em below.
  const double topos[] = {496, 1087, 1772, 2386, 2504, 2622}, ems[] = {100, 333, 142, 67, 67, 67};
  for (size_t i = 0; i < capa.size() && i < 6; ++i) {
    EXPECT_GE(capa[i].second, topos[i]) << capa[i].first;
    EXPECT_LE(capa[i].second, topos[i] + 0.3 * ems[i]) << capa[i].first;
  }
  if (capa.size() == 6) {
    EXPECT_NEAR(capa[4].second - capa[3].second, 118, 1);
    EXPECT_NEAR(capa[5].second - capa[4].second, 118, 1);
  }
  EXPECT_TRUE(Contem(paginas[1], "Como jogar Sudoku"));
  EXPECT_TRUE(Contem(paginas[1], "caixa 3 × 3"));
  EXPECT_TRUE(Contem(paginas[1], "Dicas"));
  EXPECT_EQ(LinhasNaoVazias(paginas[2]), std::vector<std::string>{"Puzzles"});
  EXPECT_TRUE(Contem(paginas[3], "#1"));
  EXPECT_TRUE(Contem(paginas[3], "#2"));
  EXPECT_TRUE(Contem(paginas[4], "#3"));
  EXPECT_FALSE(Contem(paginas[4], "#4"));
  EXPECT_EQ(LinhasNaoVazias(paginas[6]), std::vector<std::string>{"Soluções"});
  for (const char* s : {"Puzzle 1", "Puzzle 2", "Puzzle 3"})
    EXPECT_TRUE(Contem(paginas[7], s)) << s;

  // The filler page is the solved 4 x 4 example: sixteen symbols, no words, no footer.
  std::string simbolos;
  for (char ch : paginas[5]) {
    if (!isspace(static_cast<unsigned char>(ch))) simbolos += ch;
  }
  EXPECT_EQ(simbolos, "1234341221434321");

  const auto info = testes::Executar({"pdfinfo", pdf}).Saida;
  EXPECT_EQ(CampoInfo(info, "Title"), "Férias na Praia") << info;
  EXPECT_EQ(CampoInfo(info, "Subject"), "Sudoku 9 x 9 / Progressivo, 3 puzzles") << info;
  EXPECT_EQ(CampoInfo(info, "Author"), "Cosme Taborda") << info;
  EXPECT_EQ(CampoInfo(info, "Creator"), "Sudoku " SUDOKU_VERSAO) << info;
  EXPECT_EQ(CampoInfo(info, "Producer"), "LivroSudoku 1.00") << info;
  EXPECT_EQ(CampoInfo(info, "Page size"), "595 x 842 pts (A4)") << info;
  EXPECT_EQ(LinguaDoCatalogo(pdf), "pt-PT");
}

// The document information read back by pdfinfo: the title as typed (any script, the characters
// that code page 1252 and PDFDocEncoding place differently included), else the kind and level.
TEST_F(LivroPdf, InformacaoDoDocumento) {
  PastaTemporaria pasta;
  struct Caso {
    TSudokuTipo tipo;
    int quantidade;
    std::string titulo, nivel, tituloEsperado, assunto;
  } casos[] = {
      {stNormal, 1, "", "Fácil", "Sudoku 9 x 9 / Fácil", "Sudoku 9 x 9 / Fácil, 1 puzzle"},
      {stSamurai, 2, "   ", "Difícil", "Sudoku Samurai / Difícil",
       "Sudoku Samurai / Difícil, 2 puzzles"},
      {stHexa, 1, "Verão — 5 € “já”", "Médio", "Verão — 5 € “já”",
       "Sudoku 16 x 16 / Médio, 1 puzzle"},
      {stNormal, 2, "数独 Ελλάδα", "", "数独 Ελλάδα", "Sudoku 9 x 9, 2 puzzles"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tituloEsperado);
    const std::string pdf = pasta.Ficheiro("info.pdf");
    TSudokuModelo modelo(caso.tipo);
    GravarLivroPdf(pdf, modelo, Lote(caso.tipo, caso.quantidade), caso.titulo, caso.nivel);
    ESPERAR_PDF_VALIDO(pdf);
    const auto info = testes::Executar({"pdfinfo", "-enc", "UTF-8", pdf}).Saida;
    EXPECT_EQ(CampoInfo(info, "Title"), caso.tituloEsperado) << info;
    EXPECT_EQ(CampoInfo(info, "Subject"), caso.assunto) << info;
    EXPECT_EQ(CampoInfo(info, "Creator"), "Sudoku " SUDOKU_VERSAO) << info;
    EXPECT_EQ(LinguaDoCatalogo(pdf), "pt-PT");
  }
}

// What a reader of each kind's rules page must learn from it, read back from the PDF.
TEST_F(LivroPdf, RegrasPorTipo) {
  PastaTemporaria pasta;
  const std::vector<std::string> comuns = {"Como jogar Sudoku", "Dicas",       "pistas",
                                           "única solução",     "por dedução", "a lápis"};
  struct Caso {
    TSudokuTipo tipo;
    std::vector<std::string> presentes, ausentes;
  } casos[] = {
      {stNormal,
       {"caixa 3 × 3", "números de 1 a 9", "dado número"},
       {"símbolo", "4 × 4", "Samurai", "partilhadas"}},
      {stHexa,
       {"caixa 4 × 4", "dezasseis símbolos", "números de 1 a 9", "letras de A a G", "dado símbolo"},
       {"dado número", "3 × 3", "Samurai"}},
      {stSamurai,
       {"cinco grelhas de 9 × 9", "partilha uma caixa", "caixa 3 × 3", "números de 1 a 9",
        "contam para as duas grelhas", "caixas partilhadas", "dado número"},
       {"símbolo", "4 × 4"}},
  };
  for (const auto& caso : casos) {
    const std::string pdf = pasta.Ficheiro("regras.pdf");
    GravarLivroPdf(pdf, TSudokuModelo(caso.tipo), Lote(caso.tipo, 1), "", "");
    // Wrapped lines may split a phrase: compare with the line breaks turned into spaces.
    std::string texto = testes::TextoPdf(pdf, 2);
    std::replace(texto.begin(), texto.end(), '\n', ' ');
    for (const auto& s : comuns) EXPECT_TRUE(Contem(texto, s)) << NomeTipo(caso.tipo) << ": " << s;
    for (const auto& s : caso.presentes)
      EXPECT_TRUE(Contem(texto, s)) << NomeTipo(caso.tipo) << ": " << s;
    for (const auto& s : caso.ausentes)
      EXPECT_FALSE(Contem(texto, s)) << NomeTipo(caso.tipo) << ": " << s;
  }
}

TEST_F(LivroPdf, PistasNasSuasCelulas) {
  // Hexa and Samurai straight from the composition; 9 x 9 is checked through sudoku-lote.
  struct Caso {
    TSudokuTipo tipo;
    int32_t esquerda, celula;
  } casos[] = {{stHexa, 184, 132}, {stSamurai, 179, 101}};
  PastaTemporaria pasta;
  for (const auto& caso : casos) {
    SCOPED_TRACE(NomeTipo(caso.tipo));
    const std::string pdf = pasta.Ficheiro("pistas.pdf");
    TSudokuModelo modelo(caso.tipo);
    const auto puzzles = Lote(caso.tipo, 1);
    GravarLivroPdf(pdf, modelo, puzzles, "", "");
    const auto simbolos =
        SimbolosDaFigura(PalavrasPagina(pdf, 4), modelo, caso.esquerda, 342, caso.celula);
    EXPECT_EQ(simbolos, SimbolosEsperados(modelo, puzzles[0].Pistas));
    // The solution figure (page 6, first place) shows every cell.
    const auto grelha = caso.tipo == stHexa ? 35 : 349;
    const auto solucao = SimbolosDaFigura(PalavrasPagina(pdf, 6), modelo, 177 + grelha, 177 + 71,
                                          caso.tipo == stHexa ? 62 : 68);
    EXPECT_EQ(solucao, SimbolosEsperados(modelo, puzzles[0].Solucao));
  }
}

TEST_F(LivroPdf, DuasFontesIncorporadasEmSubconjunto) {
  PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("fontes.pdf");
  GravarLivroPdf(pdf, TSudokuModelo(stNormal), Lote(stNormal, 2), "Título", "Médio");
  const auto linhas = LinhasNaoVazias(testes::Executar({"pdffonts", pdf}).Saida);
  ASSERT_EQ(linhas.size(), 4u) << testes::Executar({"pdffonts", pdf}).Saida;  // two header lines
  std::set<std::string> nomes;
  for (size_t i = 2; i < linhas.size(); ++i) {
    std::istringstream campos(linhas[i]);
    std::string nome, tipo, tipo2;
    campos >> nome >> tipo >> tipo2;
    std::vector<std::string> resto;
    for (std::string c; campos >> c;) resto.push_back(c);
    // name, type (TrueType), encoding, emb, sub, uni, object, generation
    EXPECT_EQ(tipo, "TrueType") << linhas[i];
    ASSERT_GE(resto.size(), 5u) << linhas[i];
    EXPECT_EQ(resto[resto.size() - 5], "yes") << "não incorporada: " << linhas[i];
    EXPECT_EQ(resto[resto.size() - 4], "yes") << "não é subconjunto: " << linhas[i];
    // A subset's name has a six-letter tag and a plus sign.
    EXPECT_TRUE(
        nome.size() > 7 && nome[6] == '+' &&
        std::all_of(nome.begin(), nome.begin() + 6, [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
        << nome;
    nomes.insert(nome.substr(7));
  }
  EXPECT_EQ(nomes.size(), 2u) << "esperava o regular e o negrito";
}

// Dark runs along one row or column of a rendered page: (centre, width) of each.
std::vector<std::pair<double, int>> Tracos(const std::vector<uint8_t>& cinzento, int largura,
                                           int fixo, bool aoLongoDeX, int de, int ate) {
  std::vector<std::pair<double, int>> tracos;
  int inicio = -1;
  for (int v = de; v <= ate; ++v) {
    const int idx = aoLongoDeX ? fixo * largura + v : v * largura + fixo;
    const bool escuro = v < ate && cinzento[idx] < 128;
    if (escuro && inicio < 0) inicio = v;
    if (!escuro && inicio >= 0) {
      tracos.push_back({(inicio + v - 1) / 2.0, v - inicio});
      inicio = -1;
    }
  }
  return tracos;
}

TEST_F(LivroPdf, LinhasGrossasOndeOLayoutAsPoe) {
  PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("render.pdf");
  GravarLivroPdf(pdf, TSudokuModelo(stNormal), Lote(stNormal, 2), "", "");
  const std::string raiz = pasta.Ficheiro("p4");
  ASSERT_EQ(testes::Executar(
                {"pdftoppm", "-r", "300", "-gray", "-f", "4", "-l", "4", "-singlefile", pdf, raiz})
                .Estado,
            0);
  const std::string pgm = testes::LerFicheiro(raiz + ".pgm");
  std::istringstream cabecalho(pgm);
  std::string magia;
  int largura = 0, altura = 0, maximo = 0;
  cabecalho >> magia >> largura >> altura >> maximo;
  ASSERT_EQ(magia, "P5");
  // A4 at 300 per inch: 595 x 842 points give 2479.2 x 3508.3 pixels, however the tool rounds.
  ASSERT_TRUE(largura == 2479 || largura == 2480) << largura;
  ASSERT_TRUE(altura == 3508 || altura == 3509) << altura;
  const size_t inicio = size_t(cabecalho.tellg()) + 1;
  ASSERT_EQ(pgm.size() - inicio, size_t(largura) * altura);
  const std::vector<uint8_t> px(pgm.begin() + inicio, pgm.end());

  // Both figures: left 574, cell 148, tops 342 and 1889. Sample 10 px under a cell's top
  // edge, where no symbol reaches, across the figure and down its first column.
  for (int32_t topo : {342, 1889}) {
    SCOPED_TRACE("figura no topo " + std::to_string(topo));
    const auto verticais =
        Tracos(px, largura, topo + 4 * 148 + 10, true, 574 - 30, 574 + 9 * 148 + 30);
    const auto horizontais = Tracos(px, largura, 574 + 10, false, topo - 30, topo + 9 * 148 + 30);
    for (const auto* tracos : {&verticais, &horizontais}) {
      const int32_t origem = tracos == &verticais ? 574 : topo;
      ASSERT_EQ(tracos->size(), 10u);
      for (int i = 0; i <= 9; ++i) {
        EXPECT_NEAR((*tracos)[i].first, origem + i * 148, 1.5) << "linha " << i;
        if (i % 3 == 0) {
          EXPECT_GE((*tracos)[i].second, 8) << "linha grossa " << i;
          EXPECT_LE((*tracos)[i].second, 10) << "linha grossa " << i;
        } else {
          EXPECT_GE((*tracos)[i].second, 2) << "linha fina " << i;
          EXPECT_LE((*tracos)[i].second, 4) << "linha fina " << i;
        }
      }
    }
  }
}

TEST_F(LivroPdf, TitulosDificeis) {
  PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("titulo.pdf");
  const auto puzzles = Lote(stNormal, 1);
  TSudokuModelo modelo(stNormal);
  auto alturaTitulo = [&](const std::string& palavra) {
    for (const auto& p : PalavrasPagina(pdf, 1)) {
      if (p.Texto == palavra) return p.Y1 - p.Y0;
    }
    ADD_FAILURE() << palavra << " não está na capa";
    return 0.0;
  };

  GravarLivroPdf(pdf, modelo, puzzles, "", "Fácil");
  EXPECT_EQ(SoTextos(LinhasComPosicao(PalavrasPagina(pdf, 1))),
            (std::vector<std::string>{"COSME TABORDA", "SUDOKU", "1 puzzle", "9 × 9", "Fácil"}));

  GravarLivroPdf(pdf, modelo, puzzles, "Curto", "Fácil");
  const double alturaCurto = alturaTitulo("Curto");
  // 34 points is about 142 px high.
  EXPECT_NEAR(alturaCurto, 142, 30);

  // About 3100 px at 34 points: it fits only some steps lower.
  const std::string longo = "Curto e comprido demais para a capa inteira";
  GravarLivroPdf(pdf, modelo, puzzles, longo, "Fácil");
  const double alturaLongo = alturaTitulo("Curto");
  EXPECT_LT(alturaLongo, alturaCurto * 0.8) << "o título largo não encolheu";
  double esquerda = 1e9, direita = 0;
  for (const auto& p : PalavrasPagina(pdf, 1)) {
    if (std::abs(p.Y1 - p.Y0 - alturaLongo) < 1 && p.Y0 > 1500 && p.Y0 < 2000) {
      esquerda = std::min(esquerda, p.X0);
      direita = std::max(direita, p.X1);
    }
  }
  EXPECT_LE(direita - esquerda, 2055 + 5) << "mais largo que 174 mm";
  EXPECT_NEAR((esquerda + direita) / 2, 1240, 10) << "não centrado";

  // Outside Windows-1252: printed through a companion font.
  const std::string estrangeiro = "Ωμέγα Привет → fim";
  GravarLivroPdf(pdf, modelo, puzzles, estrangeiro, "Fácil");
  ESPERAR_PDF_VALIDO(pdf);
  EXPECT_TRUE(Contem(testes::TextoPdf(pdf, 1), estrangeiro)) << testes::TextoPdf(pdf, 1);

  // Emoji and control characters: nothing breaks.
  GravarLivroPdf(pdf, modelo, puzzles, "Férias 🙂\x01\x7f\tfim 😀", "Fácil");
  ESPERAR_PDF_VALIDO(pdf);
  EXPECT_EQ(testes::NumeroPaginas(pdf), 6);
  const std::string capa = testes::TextoPdf(pdf, 1);
  EXPECT_TRUE(Contem(capa, "Férias")) << capa;
  EXPECT_TRUE(Contem(capa, "fim")) << capa;
}

// The glyph numbers that the cover's content shows: every hexadecimal string before Tj, four
// digits a glyph (texts in the font's own encoding are written as literal strings).
std::vector<uint16_t> GlifosDaCapa(const std::string& pdf) {
  // "page 1: 4 0 R", "  content:", "    5 0 R": the first page's content stream.
  std::istringstream paginas(testes::Executar({"qpdf", "--show-pages", pdf}).Saida);
  std::string linha, numero;
  while (numero.empty() && std::getline(paginas, linha)) {
    if (linha.find("content:") != std::string::npos && (paginas >> numero)) break;
  }
  const std::string fluxo =
      testes::Executar({"qpdf", "--show-object=" + numero, "--filtered-stream-data", pdf}).Saida;
  std::vector<uint16_t> glifos;
  for (size_t fim = 0; (fim = fluxo.find("> Tj", fim)) != std::string::npos; ++fim) {
    const size_t inicio = fluxo.rfind('<', fim) + 1;
    for (size_t i = inicio; i + 4 <= fim; i += 4)
      glifos.push_back(uint16_t(std::stoul(fluxo.substr(i, 4), nullptr, 16)));
  }
  return glifos;
}

// The title's words on the cover (between the title line and the count), grouped into lines.
std::vector<std::vector<Palavra>> LinhasDoTitulo(const std::string& pdf) {
  std::vector<std::vector<Palavra>> linhas;
  for (const auto& p : PalavrasPagina(pdf, 1)) {
    if (p.Y0 < 1700 || p.Y0 > 2300) continue;
    if (linhas.empty() || std::abs(linhas.back()[0].Y0 - p.Y0) > 5) linhas.emplace_back();
    linhas.back().push_back(p);
  }
  return linhas;
}

std::string Juntar(const std::vector<std::vector<Palavra>>& linhas) {
  std::string texto;
  for (const auto& linha : linhas)
    for (const auto& p : linha) texto += (texto.empty() ? "" : " ") + p.Texto;
  return texto;
}

// A title too wide at 16 points goes on up to three lines inside the page, centred and no
// wider than 174 mm, the first where a one-line title at 16 points would be; the count, the
// kind and the level stay where they were.
TEST_F(LivroPdf, TituloLongoEmLinhasDentroDaPagina) {
  PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("longo.pdf");
  const auto puzzles = Lote(stNormal, 1);
  TSudokuModelo modelo(stNormal);

  // The shortest run of "x" too wide at 18 points: it fits on one line at 16.
  TServicoFontes fontes;
  const LOGFONTW a18 = LogFontDe("Arial", -TamanhoTextoPx(18), FW_BOLD);
  std::string so16 = "x";
  while (fontes.LarguraTexto(a18, std::string_view(so16)) <= 2055) so16 += "x";
  GravarLivroPdf(pdf, modelo, puzzles, so16, "Fácil");
  const auto referencia = LinhasDoTitulo(pdf);
  ASSERT_EQ(referencia.size(), 1u);
  ASSERT_EQ(Juntar(referencia), so16);
  const auto restoDaCapa = LinhasComPosicao(PalavrasPagina(pdf, 1));
  const int32_t entrelinha = fontes.AlturaCelula(LogFontDe("Arial", -TamanhoTextoPx(16), FW_BOLD));

  const std::string setentaEQuatro =
      "Um título de setenta e quatro caracteres para a capa do caderno de Sudoku!";
  std::string muitoLongo;
  for (int i = 0; i < 30; ++i) muitoLongo += "palavra" + std::to_string(i) + " ";
  for (const auto& [titulo, numeroLinhas] :
       {std::pair{setentaEQuatro, 2}, std::pair{Aparar(muitoLongo), 3}}) {
    GravarLivroPdf(pdf, modelo, puzzles, titulo, "Fácil");
    ESPERAR_PDF_VALIDO(pdf);
    const auto linhas = LinhasDoTitulo(pdf);
    ASSERT_EQ(int(linhas.size()), numeroLinhas) << titulo;
    for (size_t i = 0; i < linhas.size(); ++i) {
      const double esquerda = linhas[i].front().X0, direita = linhas[i].back().X1;
      EXPECT_GE(esquerda, 0) << titulo;
      EXPECT_LE(direita, 2480) << titulo;
      EXPECT_LE(direita - esquerda, 2055 + 5) << titulo;
      EXPECT_NEAR((esquerda + direita) / 2, 1240, 10) << titulo;
      EXPECT_NEAR(linhas[i][0].Y0, referencia[0][0].Y0 + double(i) * entrelinha, 1) << titulo;
    }
    const std::string impresso = Juntar(linhas);
    if (numeroLinhas < 3) {
      EXPECT_EQ(impresso, titulo);
    } else {
      EXPECT_TRUE(impresso.ends_with("…")) << impresso;
      EXPECT_TRUE(titulo.starts_with(impresso.substr(0, impresso.size() - 3))) << impresso;
    }
    // The other lines: the same texts at the same places as with the one-line title.
    auto resto = LinhasComPosicao(PalavrasPagina(pdf, 1));
    resto.erase(resto.begin() + 2, resto.begin() + 2 + numeroLinhas);
    auto esperado = restoDaCapa;
    esperado.erase(esperado.begin() + 2);
    EXPECT_EQ(resto, esperado);
  }
}

// Accents typed as separate marks print as the composed letters of Windows-1252, at full size,
// with no font beyond the two Arials.
TEST_F(LivroPdf, TituloComAcentosSeparadosImpressoComposto) {
  PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("acentos.pdf");
  TSudokuModelo modelo(stNormal);
  GravarLivroPdf(pdf, modelo, Lote(stNormal, 1), "Curto", "Fácil");
  const double altura34 = LinhasDoTitulo(pdf).at(0).at(0).Y1 - LinhasDoTitulo(pdf)[0][0].Y0;
  GravarLivroPdf(pdf, modelo, Lote(stNormal, 1), "Cafe\u0301 Ola\u0301", "Fácil");
  const auto linhas = LinhasDoTitulo(pdf);
  ASSERT_EQ(linhas.size(), 1u);
  EXPECT_EQ(Juntar(linhas), "Café Olá");
  EXPECT_NEAR(linhas[0][0].Y1 - linhas[0][0].Y0, altura34, 1);
  const std::string fontes = testes::Executar({"pdffonts", pdf}).Saida;
  EXPECT_EQ(fontes.find("CID"), std::string::npos) << fontes;
}

// Hebrew reads from right to left; Arabic is joined; arrows and the check mark come from the
// fallback family. No glyph of those titles is the empty box (glyph 0), while a character no
// installed font has still is one.
TEST_F(LivroPdf, TituloDaDireitaParaAEsquerdaEOutrasEscritas) {
  PastaTemporaria pasta;
  const std::string pdf = pasta.Ficheiro("escritas.pdf");
  TSudokuModelo modelo(stNormal);
  const auto puzzles = Lote(stNormal, 1);

  GravarLivroPdf(pdf, modelo, puzzles, "שלום עולם", "Fácil");
  EXPECT_TRUE(Contem(testes::TextoPdf(pdf, 1), "שלום עולם")) << testes::TextoPdf(pdf, 1);
  const auto hebraico = LinhasDoTitulo(pdf);
  ASSERT_EQ(hebraico.size(), 1u);
  ASSERT_EQ(hebraico[0].size(), 2u);
  // The first word typed is the one on the right.
  const auto& primeira = Contem(hebraico[0][0].Texto, "ש") ? hebraico[0][0] : hebraico[0][1];
  const auto& segunda = Contem(hebraico[0][0].Texto, "ש") ? hebraico[0][1] : hebraico[0][0];
  EXPECT_TRUE(Contem(segunda.Texto, "ע"));
  EXPECT_GT(primeira.X0, segunda.X1);
  const auto glifosHebraico = GlifosDaCapa(pdf);
  EXPECT_GE(glifosHebraico.size(), 8u);
  EXPECT_EQ(std::count(glifosHebraico.begin(), glifosHebraico.end(), 0), 0);

  GravarLivroPdf(pdf, modelo, puzzles, "مرحبا ⇄ ↻ ✓", "Fácil");
  ESPERAR_PDF_VALIDO(pdf);
  const std::string capa = testes::TextoPdf(pdf, 1);
  // Joined forms: meem and hah initial, beh medial, reh and alef final.
  for (const char* forma : {"\uFEE3", "\uFEA3", "\uFE92", "\uFEAE", "\uFE8E"})
    EXPECT_TRUE(Contem(capa, forma)) << forma << " em falta: " << capa;
  for (const char* sinal : {"⇄", "↻", "✓"}) EXPECT_TRUE(Contem(capa, sinal)) << capa;
  const auto glifos = GlifosDaCapa(pdf);
  EXPECT_GE(glifos.size(), 8u);
  EXPECT_EQ(std::count(glifos.begin(), glifos.end(), 0), 0);
  EXPECT_TRUE(Contem(testes::Executar({"pdffonts", pdf}).Saida, "DejaVuSans,Bold"));

  GravarLivroPdf(pdf, modelo, puzzles, "fim 一", "Fácil");
  const auto caixas = GlifosDaCapa(pdf);
  EXPECT_EQ(std::count(caixas.begin(), caixas.end(), 0), 1);
}

TEST_F(LivroPdf, ListaVaziaNaoTocaNoFicheiro) {
  PastaTemporaria pasta;
  const std::string caminho = pasta.Ficheiro("existente.pdf");
  std::ofstream(caminho) << "conteudo antigo";
  GravarLivroPdf(caminho, TSudokuModelo(stNormal), {}, "T", "Fácil");
  EXPECT_EQ(testes::LerFicheiro(caminho), "conteudo antigo");
  GravarLivroPdf(pasta.Ficheiro("novo.pdf"), TSudokuModelo(stNormal), {}, "T", "Fácil");
  EXPECT_FALSE(fs::exists(pasta.Ficheiro("novo.pdf")));
}

std::vector<std::string> Conteudo(const fs::path& pasta) {
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

// What the user is told when the booklet cannot be written, and that nothing is damaged.
TEST_F(LivroPdf, FalhasDeGravacao) {
  PastaTemporaria pasta;
  const auto puzzles = Lote(stNormal, 2);
  TSudokuModelo modelo(stNormal);
  auto mensagem = [&](const std::string& caminho) -> std::string {
    try {
      GravarLivroPdf(caminho, modelo, puzzles, "T", "Fácil");
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  };

  // A folder that does not exist: the reason itself, which the run puts after its own
  // "Não foi possível gravar o PDF: " (no second "not written" in between).
  std::string m = mensagem(pasta.Ficheiro("nao-existe/livro.pdf"));
  EXPECT_EQ(m, "a pasta \"" + pasta.Ficheiro("nao-existe") + "\" não existe");

  // A path that is a folder: the folder stays, with what it held.
  fs::create_directory(pasta.Ficheiro("pasta.pdf"));
  std::ofstream(pasta.Ficheiro("pasta.pdf/dentro")) << "x";
  m = mensagem(pasta.Ficheiro("pasta.pdf"));
  EXPECT_EQ(m, "\"" + pasta.Ficheiro("pasta.pdf") + "\" é uma pasta");
  EXPECT_TRUE(fs::is_directory(pasta.Ficheiro("pasta.pdf")));
  EXPECT_EQ(testes::LerFicheiro(pasta.Ficheiro("pasta.pdf/dentro")), "x");
  EXPECT_EQ(Conteudo(pasta.Caminho()), std::vector<std::string>{"pasta.pdf"})
      << "ficou um temporário";

  // A full disk, as a file-size limit in a child process: the existing booklet survives.
  const std::string existente = pasta.Ficheiro("livro.pdf");
  std::ofstream(existente) << "o caderno anterior";
  const pid_t filho = fork();
  ASSERT_GE(filho, 0);
  if (filho == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{20000, 20000};
    setrlimit(RLIMIT_FSIZE, &limite);
    const std::string motivo = mensagem(existente);
    _exit(motivo == "o ficheiro excede o tamanho máximo permitido" ? 0 : 1);
  }
  int estado = 0;
  waitpid(filho, &estado, 0);
  EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0)
      << "a falha de escrita não foi comunicada";
  EXPECT_EQ(testes::LerFicheiro(existente), "o caderno anterior");
  EXPECT_EQ(Conteudo(pasta.Caminho()), (std::vector<std::string>{"livro.pdf", "pasta.pdf"}));

  // A pipe is not replaced by a plain file (nor would a device be).
  const std::string tubo = pasta.Ficheiro("tubo.pdf");
  ASSERT_EQ(mkfifo(tubo.c_str(), 0644), 0);
  m = mensagem(tubo);
  EXPECT_EQ(m, "\"" + tubo + "\" não é um ficheiro normal");
  EXPECT_TRUE(fs::is_fifo(tubo));
  fs::remove(tubo);

  // A folder without write permission, as an ordinary user (root ignores permissions).
  const std::string fechada = pasta.Ficheiro("fechada");
  fs::create_directory(fechada);
  std::ofstream(fechada + "/livro.pdf") << "antigo";
  fs::permissions(pasta.Caminho(), fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add);
  fs::permissions(fechada, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read |
                               fs::perms::others_exec);
  const int comoUtilizador = testes::EmProcessoFilho(
      [&] {
        return mensagem(fechada + "/livro.pdf") ==
                       "não se pode escrever na pasta \"" + fechada + "\" (permissão negada)"
                   ? 0
                   : 1;
      },
      true);
  fs::permissions(fechada, fs::perms::owner_all);
  EXPECT_EQ(comoUtilizador, 0);
  EXPECT_EQ(testes::LerFicheiro(fechada + "/livro.pdf"), "antigo");
  EXPECT_EQ(Conteudo(fechada), std::vector<std::string>{"livro.pdf"});
  fs::remove_all(fechada);

  // And a sound save still replaces the old booklet.
  EXPECT_EQ(mensagem(existente), "");
  ESPERAR_PDF_VALIDO(existente);
}

// Saving through a symbolic link replaces the file it names and keeps the link; a dangling
// link gets the file it names created.
TEST_F(LivroPdf, GravarAtravesDeUmaLigacao) {
  PastaTemporaria pasta;
  const std::string alvo = pasta.Ficheiro("alvo.pdf"), ligacao = pasta.Ficheiro("ligacao.pdf");
  std::ofstream(alvo) << "antigo";
  fs::create_symlink("alvo.pdf", ligacao);
  GravarLivroPdf(ligacao, TSudokuModelo(stNormal), Lote(stNormal, 1), "", "");
  EXPECT_TRUE(fs::is_symlink(ligacao));
  ESPERAR_PDF_VALIDO(alvo);
  EXPECT_EQ(Conteudo(pasta.Caminho()), (std::vector<std::string>{"alvo.pdf", "ligacao.pdf"}));

  fs::create_symlink("novo.pdf", pasta.Ficheiro("pendente.pdf"));
  GravarLivroPdf(pasta.Ficheiro("pendente.pdf"), TSudokuModelo(stNormal), Lote(stNormal, 1), "",
                 "");
  EXPECT_TRUE(fs::is_symlink(pasta.Ficheiro("pendente.pdf")));
  ESPERAR_PDF_VALIDO(pasta.Ficheiro("novo.pdf"));
}

}  // namespace
