// The language sudoku-lote speaks: the environment's as gettext reads it, or --idioma, for the
// help, the usage errors and the texts of --classificar and --explicar; the columns that
// programs read stay the same in every language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/TecnicasExplicacao.h"
#include "tests/app/lote/ExecutarLote.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

namespace {

using namespace lote;

// The locale variables of the children run while it lives; the test's own are put back after.
class TAmbiente {
 public:
  explicit TAmbiente(const std::map<std::string, std::string>& valores) {
    for (const char* nome : kNomes) {
      const char* antes = std::getenv(nome);
      fAntes[nome] = antes ? std::optional<std::string>(antes) : std::nullopt;
      unsetenv(nome);
    }
    for (const auto& [nome, valor] : valores) setenv(nome.c_str(), valor.c_str(), 1);
  }
  ~TAmbiente() {
    for (const auto& [nome, valor] : fAntes) {
      if (valor)
        setenv(nome.c_str(), valor->c_str(), 1);
      else
        unsetenv(nome.c_str());
    }
  }

 private:
  static constexpr const char* kNomes[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  std::map<std::string, std::optional<std::string>> fAntes;
};

enum class TLingua { Pt, En };

const char* Nome(TLingua l) { return l == TLingua::Pt ? "pt" : "en"; }

// The first line of the help, or the advice after a usage error, names the language.
std::optional<TLingua> LinguaDe(const testes::ResultadoComando& r) {
  const bool pt = r.Saida.rfind("Uso: sudoku-lote [opções]\n", 0) == 0 ||
                  r.Erros.find("Use --ajuda para ver as opções.\n") != std::string::npos;
  const bool en = r.Saida.rfind("Usage: sudoku-lote [options]\n", 0) == 0 ||
                  r.Erros.find("Use --help to see the options.\n") != std::string::npos;
  if (pt == en) return std::nullopt;
  return pt ? TLingua::Pt : TLingua::En;
}

TEST(Idioma, OAmbienteEscolheEIdiomaSobrepoeSe) {
  using enum TLingua;
  const struct {
    std::map<std::string, std::string> ambiente;
    std::vector<std::string> argumentos;
    TLingua esperada;
  } casos[] = {
      {{}, {"--help"}, Pt},
      {{{"LANG", "C"}}, {"--help"}, Pt},
      {{{"LANG", "POSIX"}, {"LANGUAGE", "en"}}, {"--help"}, Pt},  // C ignores LANGUAGE
      {{{"LANG", "pt_PT.UTF-8"}}, {"--help"}, Pt},
      {{{"LANG", "fr_FR.UTF-8"}}, {"--help"}, Pt},  // no catalog: the source texts
      {{{"LANG", "en_US.UTF-8"}}, {"--help"}, En},
      {{{"LANG", "pt_PT.UTF-8"}, {"LC_ALL", "en_GB.UTF-8"}}, {"--help"}, En},
      {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "pt_BR.UTF-8"}}, {"--help"}, Pt},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "pt"}}, {"--help"}, Pt},
      {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", "fr:en"}}, {"--help"}, En},
      {{}, {"--idioma", "en", "--help"}, En},
      {{}, {"--help", "--idioma=EN"}, En},  // also after the option that stops the reading
      {{{"LANG", "en_US.UTF-8"}}, {"--idioma", "pt", "--help"}, Pt},
      {{{"LANG", "en_US.UTF-8"}}, {"--titulo", "--idioma", "--idioma", "pt", "-h"}, Pt},
      // "--idioma" is the title here, and "en" an argument of no option.
      {{{"LANG", "pt_PT.UTF-8"}}, {"--titulo", "--idioma", "en"}, Pt},
      // Usage errors, also those found before --idioma is reached or after all are read.
      {{{"LANG", "en_US.UTF-8"}}, {"--quantidade", "0"}, En},
      {{}, {"--tipo", "xx", "--idioma", "en"}, En},
      {{}, {"--idioma", "en", "--quantidade", "0"}, En},
      {{{"LANG", "en_US.UTF-8"}}, {"--desconhecida", "--idioma", "pt"}, Pt},
  };
  for (const auto& c : casos) {
    std::string traco;
    for (const auto& [nome, valor] : c.ambiente) traco += nome + "=" + valor + " ";
    for (const auto& a : c.argumentos) traco += a + " ";
    SCOPED_TRACE(traco);
    TAmbiente ambiente(c.ambiente);
    const auto r = Lote(c.argumentos);
    bool ajuda = false;
    for (const auto& a : c.argumentos) ajuda = ajuda || a == "--help" || a == "-h";
    EXPECT_EQ(r.Estado, ajuda ? 0 : 2);
    const auto lingua = LinguaDe(r);
    ASSERT_TRUE(lingua.has_value()) << r.Saida << r.Erros;
    EXPECT_STREQ(Nome(*lingua), Nome(c.esperada)) << r.Saida << r.Erros;
  }
}

// The same usage errors, whole, in each language: a message is translated with its values in
// their places, and a value that names no language is refused in the language in use.
TEST(Idioma, ErrosDeUsoEmCadaLingua) {
  const struct {
    std::vector<std::string> argumentos;
    std::string pt;
    std::string en;
  } casos[] = {
      {{"-n", "1", "-q", "0"},
       "a quantidade tem de estar entre 1 e 100, não 0.",
       "the quantity must be between 1 and 100, not 0."},
      {{"-q", "200"},
       "a quantidade tem de estar entre 4 e 100 num lote progressivo, não 200 (mais de 100 "
       "puzzles só em texto: --texto sem --saida).",
       "the quantity must be between 4 and 100 in a progressive batch, not 200 (more than 100 "
       "puzzles only as text: --texto without --saida)."},
      {{"--papel", "a5", "-t", "samurai", "--por-pagina", "2"},
       "em papel A5, o tipo samurai admite 1 puzzle por página, não 2.",
       "on A5 paper, the kind samurai allows 1 puzzle a page, not 2."},
      {{"-t", "hexa", "--por-pagina", "4"},
       "em papel A4, o tipo hexa admite 1 ou 2 puzzles por página, não 4.",
       "on A4 paper, the kind hexa allows 1 or 2 puzzles a page, not 4."},
      {{"--classificar", "x", "-n", "1"},
       "a opção --nivel não se usa com --classificar (só se escreve a classificação, na saída "
       "padrão).",
       "the option --nivel is not used with --classificar (only the rating is written, on "
       "standard output)."},
      {{"-t", "xx"},
       "tipo desconhecido: \"xx\" (normal, hexa ou samurai).",
       "unknown kind: \"xx\" (normal, hexa or samurai)."},
      {{"--idioma", "xx"},
       "idioma desconhecido: \"xx\" (pt ou en).",
       "unknown language: \"xx\" (pt or en)."},
      {{"--idioma=fr"},
       "idioma desconhecido: \"fr\" (pt ou en).",
       "unknown language: \"fr\" (pt or en)."},
      {{"--idioma", "en", "--idioma", "en"}, "", "the option --idioma was given more than once."},
      {{"--idioma"},
       "falta o valor da opção --idioma.",
       "the option --idioma is missing its value."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.argumentos.front() + " " + c.argumentos.back());
    for (const char* lang : {"pt_PT.UTF-8", "en_US.UTF-8"}) {
      const bool en = lang[0] == 'e';
      if (!en && c.pt.empty()) continue;
      TAmbiente ambiente(std::map<std::string, std::string>{{"LANG", lang}});
      const auto r = Lote(c.argumentos);
      EXPECT_EQ(r.Estado, 2);
      EXPECT_EQ(r.Erros, "sudoku-lote: " + (en ? c.en : c.pt) + "\n" +
                             (en ? "Use --help to see the options.\n"
                                 : "Use --ajuda para ver as opções.\n"));
      EXPECT_EQ(r.Saida, "");
    }
  }
}

// The English level codes name the same levels: a run with each makes the same puzzles.
TEST(Idioma, CodigosIngleses) {
  for (const auto& [pt, en] : std::vector<std::pair<std::string, std::string>>{
           {"facil", "easy"}, {"muito-dificil", "Very-Hard"}, {"progressivo", "progressive"}}) {
    SCOPED_TRACE(en);
    const auto a = Lote({"-n", pt, "-q", "4", "-s", "9", "--texto", "-", "--silencioso"});
    const auto b = Lote({"-n", en, "-q", "4", "-s", "9", "--texto", "-", "--silencioso"});
    ASSERT_EQ(a.Estado, 0) << a.Erros;
    EXPECT_EQ(b.Estado, 0) << b.Erros;
    EXPECT_EQ(a.Saida, b.Saida);
  }
}

size_t Colunas(const std::string& linha) {
  size_t n = 0;
  for (unsigned char c : linha) n += (c & 0xC0) != 0x80;
  return n;
}

// The options' lines are wrapped in both languages; the English paragraphs after them fit a
// terminal of 80 columns too (the Portuguese ones are kept as they have always been).
TEST(Idioma, AjudaInglesaCabeEm80Colunas) {
  for (const char* idioma : {"pt", "en"}) {
    SCOPED_TRACE(idioma);
    const auto r = Lote({"--idioma", idioma, "--help"});
    ASSERT_EQ(r.Estado, 0);
    const auto linhas = Partes(r.Saida, '\n');
    ASSERT_GT(linhas.size(), 60u);
    bool opcoes = false;
    for (const auto& linha : linhas) {
      if (linha == "Opções:" || linha == "Options:") opcoes = true;
      if (linha.empty()) opcoes = false;
      if (opcoes || idioma == std::string("en")) {
        EXPECT_LE(Colunas(linha), 80u) << linha;
      }
    }
  }
}

class IdiomaDados : public ::testing::Test {
 protected:
  void SetUp() override {
    fLista = (fPasta.Caminho() / "lista.txt").string();
    Escrever(fLista,
             kUnica + "\n" + kDuas + "\n" + kNenhuma + "\n" + kTentativa + "\n" + kExtremo + "\n");
  }
  testes::PastaTemporaria fPasta;
  std::string fLista;
};

// The technique's English name in the engine's table, from its Portuguese one.
std::string TecnicaInglesa(const std::string& portugues) {
  const TInfoTecnica* tabela = TabelaTecnicas();
  for (size_t i = 0; i < static_cast<size_t>(TTecnica::Quantas); ++i)
    if (portugues == tabela[i].Nome) return tabela[i].Ingles;
  return "?" + portugues;
}

// Rated in both languages, the lines differ only in the description and in the hardest
// technique, which is the community's English name of the same technique.
TEST_F(IdiomaDados, ClassificarSoMudaADescricaoEATecnica) {
  const auto pt = Lote({"--classificar", fLista, "--idioma", "pt"});
  const auto en = Lote({"--classificar", fLista, "--idioma", "en"});
  ASSERT_EQ(pt.Estado, 0) << pt.Erros;
  ASSERT_EQ(en.Estado, 0) << en.Erros;
  const auto linhasPt = Partes(pt.Saida, '\n');
  const auto linhasEn = Partes(en.Saida, '\n');
  ASSERT_EQ(linhasPt.size(), 5u);
  ASSERT_EQ(linhasEn.size(), 5u);
  const std::pair<const char*, const char*> descricoes[] = {
      {"Fácil", "Easy"},
      {"mais de uma solução", "more than one solution"},
      {"sem solução", "no solution"},
      {"Diabólico", "Diabolical"},
      {"Extremo", "Extreme"}};
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(linhasPt[i]);
    const auto a = Partes(linhasPt[i], '\t');
    const auto b = Partes(linhasEn[i], '\t');
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    for (size_t campo : {0u, 1u, 3u, 5u}) EXPECT_EQ(a[campo], b[campo]) << campo;
    EXPECT_EQ(a[2], descricoes[i].first);
    EXPECT_EQ(b[2], descricoes[i].second);
    EXPECT_EQ(b[4], a[4] == "-" ? "-" : TecnicaInglesa(a[4]));
  }
}

// Explained in English, each step names its technique as puzzle communities do and its houses
// as rows, columns and boxes; the rest of every line is the same notation in both languages.
TEST_F(IdiomaDados, ExplicarEmInglesNomeiaTecnicasECasas) {
  const auto pt = Lote({"--explicar", fLista, "--idioma", "pt"});
  const auto en = Lote({"--explicar", fLista, "--idioma", "en"});
  ASSERT_EQ(pt.Estado, 0) << pt.Erros;
  ASSERT_EQ(en.Estado, 0) << en.Erros;
  EXPECT_NE(en.Erros.find("sudoku-lote: line 2: the puzzle has more than one solution; nothing "
                          "to explain.\n"),
            std::string::npos)
      << en.Erros;
  const auto linhasPt = Partes(pt.Saida, '\n');
  const auto linhasEn = Partes(en.Saida, '\n');
  ASSERT_EQ(linhasPt.size(), linhasEn.size());
  size_t passos = 0;
  std::map<std::string, int> casas;
  for (size_t i = 0; i < linhasPt.size(); ++i) {
    if (linhasPt[i].empty() || linhasPt[i][0] == '#') {
      EXPECT_EQ(linhasPt[i], linhasEn[i]);
      continue;
    }
    SCOPED_TRACE(linhasEn[i]);
    const auto a = Partes(linhasPt[i], '\t');
    const auto b = Partes(linhasEn[i], '\t');
    ASSERT_EQ(a.size(), 5u);
    ASSERT_EQ(b.size(), 5u);
    ++passos;
    EXPECT_EQ(a[0], b[0]);
    EXPECT_EQ(a[1], b[1]);
    EXPECT_EQ(b[2], TecnicaInglesa(a[2]));
    EXPECT_EQ(a[3], b[3]);
    // The reason word by word: "linha 4, caixa 5: r4c1 [3]" / "row 4, box 5: r4c1 [3]".
    const auto palavrasPt = Partes(a[4], ' ');
    const auto palavrasEn = Partes(b[4], ' ');
    ASSERT_EQ(palavrasPt.size(), palavrasEn.size());
    for (size_t k = 0; k < palavrasPt.size(); ++k) {
      const std::string& p = palavrasPt[k];
      const std::string esperada = p == "linha"    ? "row"
                                   : p == "coluna" ? "column"
                                   : p == "caixa"  ? "box"
                                                   : p;
      EXPECT_EQ(palavrasEn[k], esperada);
      if (esperada != p) ++casas[esperada];
    }
  }
  EXPECT_GT(passos, 50u);
  // The forcing chains of the hardest puzzle name every kind of house.
  EXPECT_GT(casas["row"], 0);
  EXPECT_GT(casas["column"], 0);
  EXPECT_GT(casas["box"], 0);
}

// The whole way, as a user meets it: under an English locale the booklet, its messages and its
// document information are English; under pt_PT the same run gives today's Portuguese.
TEST_F(IdiomaDados, CadernoSobLocalidadeInglesa) {
  const struct {
    const char* local;
    std::vector<const char*> tem, naoTem;
    const char* mensagem;
  } casos[] = {
      {"en_US.UTF-8",
       {"How to play Sudoku", "Tips", "Solutions", "Seed 7", "8 puzzles", "Progressive"},
       {"Como jogar", "Dicas", "Soluções", "Semente", "Progressivo", "Fácil"},
       "Booklet exported: 8 puzzles in "},
      {"pt_PT.UTF-8",
       {"Como jogar Sudoku", "Dicas", "Soluções", "Semente 7", "8 puzzles", "Progressivo"},
       {"How to play", "Solutions", "Seed", "Easy"},
       "Lote exportado: 8 puzzles em "},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.local);
    const std::string pdf = (fPasta.Caminho() / (std::string(c.local) + ".pdf")).string();
    testes::ResultadoComando r;
    {
      TAmbiente ambiente(std::map<std::string, std::string>{{"LANG", c.local}});
      r = Lote({"--quantidade", "8", "--semente", "7", "--saida", pdf});
    }
    ASSERT_EQ(r.Estado, 0) << r.Erros;
    EXPECT_NE(r.Erros.find(c.mensagem), std::string::npos) << r.Erros;
    const std::string texto = testes::TextoPdf(pdf);
    for (const char* t : c.tem) EXPECT_NE(texto.find(t), std::string::npos) << t;
    for (const char* t : c.naoTem) EXPECT_EQ(texto.find(t), std::string::npos) << t;
  }
}

}  // namespace
