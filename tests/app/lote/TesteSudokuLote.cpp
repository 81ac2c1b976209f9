// sudoku-lote as a user runs it: a child process, its exit status, what it prints and writes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SudokuGerador.h"
#include "engine/SudokuModelo.h"
#include "tests/app/lote/ExecutarLote.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/SemPrivilegios.h"

namespace fs = std::filesystem;

namespace {

// Puts the program path SUDOKU_LOTE in front of the arguments and runs it as a child process. The
// result's Estado, Saida and Erros hold the exit status, standard output and standard error that
// the tests below compare.
testes::ResultadoComando Lote(std::vector<std::string> argumentos) {
  argumentos.insert(argumentos.begin(), SUDOKU_LOTE);
  return testes::Executar(argumentos);
}

// Splits with std::getline, so a trailing separator gives no empty last piece: "a\nb\n" gives
// {"a", "b"}, "a\n\nb" gives {"a", "", "b"}, and an empty text gives an empty vector.
std::vector<std::string> Partir(const std::string& texto, char separador) {
  std::vector<std::string> partes;
  std::string parte;
  std::istringstream entrada(texto);
  while (std::getline(entrada, parte, separador)) partes.push_back(parte);
  return partes;
}

// One puzzle as a line of the text form carries it: its position in the batch, the level number,
// the seed, and the clue and solution grids, one symbol per cell.
struct TLinha {
  int Numero = 0;
  int Nivel = 0;
  uint64_t Semente = 0;
  std::string Pistas;
  std::string Solucao;
};

// Parses the text form strictly: five tab-separated fields per line.
std::vector<TLinha> LerTexto(const std::string& texto) {
  // An empty text is zero puzzles and skips the final-newline check. Any other text must end in
  // '\n', which Partir then drops without leaving an empty line behind.
  std::vector<TLinha> linhas;
  if (!texto.empty()) {
    EXPECT_EQ(texto.back(), '\n');
  }
  for (const auto& linha : Partir(texto, '\n')) {
    const auto campos = Partir(linha, '\t');
    // A line without exactly five fields is reported and skipped, so a malformed line also shows
    // up later as a puzzle count one short.
    EXPECT_EQ(campos.size(), 5u) << linha;
    if (campos.size() != 5) continue;
    TLinha l;
    l.Numero = std::stoi(campos[0]);
    l.Nivel = std::stoi(campos[1]);
    l.Semente = std::stoull(campos[2]);
    // stoull accepts forms such as "007" or " 7", and wraps "-1" to the largest value, so the
    // round trip demands plain decimal: "007" reads as 7, prints as "7" and fails.
    EXPECT_EQ(std::to_string(l.Semente), campos[2]);
    l.Pistas = campos[3];
    l.Solucao = campos[4];
    linhas.push_back(l);
  }
  return linhas;
}

// Maps a grid symbol to its value: '1'..'9' give 1..9, 'A'..'G' give 10..16 (so 'G' is 16, a 16 x
// 16 grid's largest), '.' gives 0 for an empty cell, and anything else gives -1.
int ValorDoSimbolo(char c) {
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'G') return c - 'A' + 10;
  return c == '.' ? 0 : -1;
}

// The inverse of ValorDoSimbolo for the engine's cell values: 0 becomes '.', 1..9 become digits,
// and 10 and up become letters, so 16 becomes 'A' + 6, which is 'G'.
std::string TextoDe(const std::vector<uint8_t>& valores) {
  std::string texto;
  for (uint8_t v : valores)
    texto.push_back(v == 0 ? '.' : v <= 9 ? char('0' + v) : char('A' + v - 10));
  return texto;
}

// A line must be a complete, valid grid with clues taken from it, and exactly the puzzle that the
// engine makes for that kind, level and seed.
void ConferirLinha(const TLinha& l, TSudokuTipo tipo) {
  // Tags every failure below with the puzzle's number, since one call checks one line of a batch.
  SCOPED_TRACE("puzzle " + std::to_string(l.Numero));
  const TSudokuModelo modelo(tipo);
  // Both grids must have one symbol per cell of this kind's model. The ASSERT returns from this
  // void function, so the cell loops never index past a short string.
  ASSERT_EQ(l.Pistas.size(), static_cast<size_t>(modelo.NumCelulas()));
  ASSERT_EQ(l.Solucao.size(), static_cast<size_t>(modelo.NumCelulas()));
  for (size_t c = 0; c < l.Pistas.size(); ++c) {
    // A solution symbol outside the alphabet gives -1 and fails the lower bound, so every solution
    // cell ends up holding a value between 1 and N.
    const int solucao = ValorDoSimbolo(l.Solucao[c]);
    ASSERT_GE(solucao, 1) << "célula " << c;
    ASSERT_LE(solucao, modelo.N()) << "célula " << c;
    // A clue is either an empty cell or the very symbol of the solution at that cell.
    if (l.Pistas[c] != '.') {
      ASSERT_EQ(l.Pistas[c], l.Solucao[c]) << "célula " << c;
    }
  }
  // Each group of cells in the model (casa) must hold every value 1..N exactly once. The earlier
  // loop keeps each value in 1..N, so it stays within vistos, which has N+1 entries.
  for (const auto& casa : modelo.Casas()) {
    std::vector<int> vistos(modelo.N() + 1, 0);
    for (int32_t c : casa) ++vistos[ValorDoSimbolo(l.Solucao[c])];
    for (int v = 1; v <= modelo.N(); ++v) ASSERT_EQ(vistos[v], 1) << "valor " << v;
  }
  // Regenerates the puzzle from the line's own level and seed with the engine, so the program must
  // print exactly what the engine makes, not just some valid grid.
  TSudokuGerador gerador(tipo);
  TSudokuPuzzle esperado;
  ASSERT_TRUE(gerador.Gerar(l.Nivel, l.Semente, esperado));
  EXPECT_EQ(l.Pistas, TextoDe(esperado.Pistas));
  EXPECT_EQ(l.Solucao, TextoDe(esperado.Solucao));
}

// Lists the entries directly inside pasta, without going into subfolders. Sorting makes the
// comparisons with literal vectors independent of the directory's listing order.
std::vector<std::string> Ficheiros(const fs::path& pasta) {
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(pasta)) nomes.push_back(e.path().filename().string());
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before the next line of a test runs the program or reads it back.
void Escrever(const std::string& caminho, const std::string& conteudo) {
  std::ofstream(caminho, std::ios::binary) << conteudo;
}

using SudokuLote = lote::NaPastaTemporaria;
using lote::Lancar;

}  // namespace

// Each usage error must exit with status 2, name the program, give its reason and point to
// --ajuda, while printing nothing on standard output.
TEST_F(SudokuLote, ErrosDeUtilizacaoSaoEstado2EmPortugues) {
  struct Caso {
    std::vector<std::string> argumentos;
    std::string mensagem;
  };
  // With no --nivel the batch is progressive, which is why "--quantidade 3" alone is refused with
  // the progressive minimum of 4. An overflowing number is reported as out of range rather than as
  // not a number.
  const std::vector<Caso> casos = {
      {{"--tipo", "quadrado"}, "tipo desconhecido: \"quadrado\""},
      {{"--nivel", "impossivel"}, "nível desconhecido"},
      {{"--nivel", "facil", "--quantidade", "0"}, "entre 1 e 100, não 0"},
      {{"--nivel", "medio", "--quantidade", "101"}, "entre 1 e 100, não 101"},
      {{"--quantidade", "3"}, "entre 4 e 100 num lote progressivo, não 3"},
      {{"--quantidade", "3", "--nivel", "progressivo"}, "entre 4 e 100 num lote progressivo"},
      {{"--quantidade", "-5", "--nivel", "facil"}, "entre 1 e 100, não -5"},
      {{"--quantidade", "99999999999999999999", "--nivel", "facil"}, "entre 1 e 100"},
      {{"--quantidade", "dez"}, "número inteiro, não \"dez\""},
      {{"--quantidade", "4.5"}, "número inteiro"},
      {{"--quantidade="}, "número inteiro"},
      {{"--semente", "-1"}, "sem sinal"},
      {{"--semente", "18446744073709551616"}, "entre 0 e 18446744073709551615"},
      {{"--semente", "12x"}, "sem sinal"},
      {{"--tipo"}, "falta o valor da opção --tipo"},
      {{"--desconhecida"}, "opção desconhecida: --desconhecida"},
      {{"solto"}, "argumento inesperado"},
      {{"--tipo", "normal", "-t", "hexa"}, "--tipo foi dada mais de uma vez"},
      {{"--saida", ""}, "--saida precisa de um nome"},
      {{"--texto", ""}, "--texto precisa de um nome"},
      {{"--substituir=sim"}, "não leva valor"},
      {{"--tarefas", "0"}, "tarefas tem de estar entre 1 e 64, não 0"},
      {{"--tarefas", "65"}, "entre 1 e 64, não 65"},
      {{"--tarefas", "-2"}, "entre 1 e 64, não -2"},
      {{"--tarefas", "99999999999999999999"}, "entre 1 e 64"},
      {{"--tarefas", "duas"}, "tarefas tem de ser um número inteiro, não \"duas\""},
      {{"--tarefas="}, "tarefas tem de ser um número inteiro"},
      {{"--tarefas"}, "falta o valor da opção --tarefas"},
      {{"--tarefas", "2", "--tarefas", "3"}, "--tarefas foi dada mais de uma vez"},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.mensagem);
    const auto r = Lote(caso.argumentos);
    EXPECT_EQ(r.Estado, 2);
    EXPECT_NE(r.Erros.find("sudoku-lote: "), std::string::npos) << r.Erros;
    EXPECT_NE(r.Erros.find(caso.mensagem), std::string::npos) << r.Erros;
    EXPECT_NE(r.Erros.find("Use --ajuda"), std::string::npos) << r.Erros;
    EXPECT_EQ(r.Saida, "");
  }
  // Relative names in these tests land in fPasta.Caminho(), as the later comparisons of its
  // listing show. An empty folder after all the cases means no refused run left a file.
  EXPECT_TRUE(Ficheiros(fPasta.Caminho()).empty()) << "a usage error writes nothing";
}

TEST_F(SudokuLote, AjudaListaAsOpcoes) {
  // --ajuda wins over the other options and over their order: a quantity given before it is not
  // checked.
  const auto r = Lote({"--quantidade", "7", "--ajuda"});
  EXPECT_EQ(r.Estado, 0);
  for (const char* opcao :
       {"Uso: sudoku-lote", "--tipo", "--nivel", "--quantidade", "--titulo", "--semente", "--saida",
        "--substituir", "--texto", "--tarefas", "--ajuda"}) {
    EXPECT_NE(r.Saida.find(opcao), std::string::npos) << opcao;
  }
  // The short form -h must give byte-for-byte the same help.
  EXPECT_EQ(Lote({"-h"}).Saida, r.Saida);
  EXPECT_TRUE(Ficheiros(fPasta.Caminho()).empty());
}

TEST_F(SudokuLote, TextoDeUmLoteProgressivo) {
  // Eight progressive puzzles from base seed 12345: puzzle i takes seed 12345 + i + 1, so puzzle 1
  // uses 12346 and puzzle 8 uses 12353.
  const auto r = Lote({"--tipo", "normal", "--nivel", "progressivo", "--quantidade", "8",
                       "--semente", "12345", "--texto", "-"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;

  const auto linhas = LerTexto(r.Saida);
  ASSERT_EQ(linhas.size(), 8u);
  // Progressive levels for eight puzzles rise through levels 1 to 4, two puzzles each.
  const int niveis[] = {1, 1, 2, 2, 3, 3, 4, 4};
  for (size_t i = 0; i < linhas.size(); ++i) {
    EXPECT_EQ(linhas[i].Numero, static_cast<int>(i + 1));
    EXPECT_EQ(linhas[i].Nivel, niveis[i]);
    EXPECT_EQ(linhas[i].Semente, 12345u + i + 1);
    ConferirLinha(linhas[i], stNormal);
  }
  // Status texts go to standard error; when it is not a terminal (a log), only the first
  // and the last, as plain lines.
  EXPECT_EQ(r.Erros, "A gerar puzzle 1 de 8 (9 x 9 / Fácil)...\nLote gerado: 8 puzzles\n");
  // --texto without --saida writes no PDF.
  EXPECT_TRUE(Ficheiros(fPasta.Caminho()).empty());
}

// Other kinds and fixed levels, each checked against the engine for its own grid model; "fácil"
// with its accent is accepted like "facil".
TEST_F(SudokuLote, TextoDosOutrosTiposENiveisFixos) {
  struct Caso {
    std::string tipo;
    TSudokuTipo tipoModelo;
    std::string nivel;
    int numero;
    const char* estado;
  };
  const Caso casos[] = {
      {"hexa", stHexa, "facil", 1, "A gerar puzzle 1 de 2 (16 x 16 / Fácil)..."},
      {"samurai", stSamurai, "fácil", 1, "A gerar puzzle 1 de 2 (Samurai / Fácil)..."},
      {"normal", stNormal, "dificil", 3, "A gerar puzzle 1 de 2 (9 x 9 / Difícil)..."},
      {"normal", stNormal, "muito-dificil", 4, "A gerar puzzle 1 de 2 (9 x 9 / Muito Difícil)..."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tipo + " " + c.nivel);
    // The base seed is the largest 64-bit value, so puzzle 1's seed base + 1 wraps to 0 and puzzle
    // 2's to 1.
    const auto r = Lote(
        {"-t", c.tipo, "-n", c.nivel, "-q", "2", "-s", "18446744073709551615", "--texto", "-"});
    ASSERT_EQ(r.Estado, 0) << r.Erros;
    const auto linhas = LerTexto(r.Saida);
    ASSERT_EQ(linhas.size(), 2u);
    // The seeds wrap around at 2^64.
    EXPECT_EQ(linhas[0].Semente, 0u);
    EXPECT_EQ(linhas[1].Semente, 1u);
    for (const auto& l : linhas) {
      EXPECT_EQ(l.Nivel, c.numero);
      ConferirLinha(l, c.tipoModelo);
    }
    // The first status line names the kind's grid size and the level as the program understood
    // them.
    EXPECT_EQ(Partir(r.Erros, '\n').front(), c.estado);
  }
}

// The same seed gives the same text, whether options are spelled "--nivel medio" or
// "--nivel=medio".
TEST_F(SudokuLote, MesmaSementeMesmoTexto) {
  const auto a =
      Lote({"--nivel", "medio", "--quantidade", "3", "--semente", "987654321", "--texto", "-"});
  // The same options written with "=".
  const auto b = Lote({"--nivel=medio", "--quantidade=3", "--semente=987654321", "--texto=-"});
  ASSERT_EQ(a.Estado, 0) << a.Erros;
  EXPECT_EQ(LerTexto(a.Saida).size(), 3u);
  EXPECT_EQ(a.Saida, b.Saida);
  // Without --semente every run draws a new base.
  const auto c = Lote({"--nivel", "facil", "--quantidade", "1", "--texto", "-"});
  const auto d = Lote({"--nivel", "facil", "--quantidade", "1", "--texto", "-"});
  ASSERT_EQ(LerTexto(c.Saida).size(), 1u);
  ASSERT_EQ(LerTexto(d.Saida).size(), 1u);
  // The status line, then the seed drawn (TestePapel checks that line).
  const auto linhasC = Partir(c.Erros, '\n');
  ASSERT_GE(linhasC.size(), 2u);
  EXPECT_EQ(linhasC[linhasC.size() - 2], "Lote gerado: 1 puzzle");
  // Two runs without --semente must draw different base seeds, visible in the first puzzle's seed.
  EXPECT_NE(LerTexto(c.Saida)[0].Semente, LerTexto(d.Saida)[0].Semente);
}

TEST_F(SudokuLote, TextoParaFicheiro) {
  // --texto with a file name leaves standard output empty and creates only that file.
  const auto r = Lote({"-n", "facil", "-q", "2", "-s", "5", "--texto", "lote.txt"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  EXPECT_EQ(r.Saida, "");
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"lote.txt"}));
  const auto linhas = LerTexto(testes::LerFicheiro("lote.txt"));
  ASSERT_EQ(linhas.size(), 2u);
  // Base seed 5 gives the two puzzles seeds 6 and 7.
  EXPECT_EQ(linhas[1].Semente, 7u);
}

// /dev/null and a named pipe take the text as standard output would: nothing to replace or ask.
TEST_F(SudokuLote, TextoParaUmDispositivoOuUmTubo) {
  // /dev/null takes the text without the existing-file refusal, and nothing appears in the folder.
  const auto nulo = Lote({"-n", "facil", "-q", "2", "-s", "5", "--texto", "/dev/null"});
  EXPECT_EQ(nulo.Estado, 0) << nulo.Erros;
  EXPECT_EQ(Partir(nulo.Erros, '\n').back(), "Lote gerado: 2 puzzles");
  EXPECT_TRUE(Ficheiros(fPasta.Caminho()).empty());

  // A named pipe in the folder. Opening it for reading blocks until a writer opens it, so the
  // reader runs on its own thread.
  ASSERT_EQ(mkfifo("tubo", 0600), 0);
  std::string lido;
  // Reads until end of file, which comes once every writer has closed the pipe.
  std::thread leitor([&lido] {
    std::ifstream tubo("tubo");
    lido.assign(std::istreambuf_iterator<char>(tubo), {});
  });
  const auto r = Lote({"-n", "facil", "-q", "2", "-s", "5", "--texto", "tubo"});
  // A run that never opened the pipe would leave the reader waiting: open it once to end that.
  const int fimDoTubo = open("tubo", O_WRONLY | O_NONBLOCK);
  if (fimDoTubo >= 0) close(fimDoTubo);
  leitor.join();
  EXPECT_EQ(r.Estado, 0) << r.Erros;
  // What came through the pipe must equal what the same run prints on standard output.
  EXPECT_EQ(lido, Lote({"-n", "facil", "-q", "2", "-s", "5", "--texto", "-"}).Saida);
  // The pipe is written into, not replaced by a regular file.
  EXPECT_TRUE(fs::is_fifo("tubo"));
}

// A text that cannot be written ends with status 1 and a last error line giving the target and the
// reason.
TEST_F(SudokuLote, TextoQueNaoSePodeEscreverDaEstado1) {
  struct Caso {
    std::string destino;
    std::string razao;
    bool gera;  // a file's target is checked before anything is generated; a device is not
  };
  // A missing folder is found before generating, so no "A gerar" status appears.
  std::vector<Caso> casos = {{"nao/existe/lote.txt", "a pasta \"nao/existe\" não existe", false}};
  // /dev/full fails writes as a full disk does. Being a device, it is only found out after
  // generating, so here the status lines do appear.
  if (fs::exists("/dev/full")) casos.push_back({"/dev/full", "o disco está cheio", true});
  for (const auto& c : casos) {
    const auto r = Lote({"-n", "facil", "-q", "1", "-s", "5", "--texto", c.destino});
    EXPECT_EQ(r.Estado, 1);
    EXPECT_EQ(Partir(r.Erros, '\n').back(), "sudoku-lote: não foi possível escrever o texto em \"" +
                                                c.destino + "\": " + c.razao + ".");
    EXPECT_EQ(r.Erros.find("A gerar") != std::string::npos, c.gera) << r.Erros;
  }
}

// The text file follows the booklet's rules: an existing file is replaced only with
// --substituir (or a yes on a terminal), and only by a complete new text.
TEST_F(SudokuLote, TextoNaoSubstituiSemLicencaNemFicaAMeio) {
  // Makes an existing booklet that a text run will then aim at.
  ASSERT_EQ(Lote({"-n", "facil", "-q", "1", "-s", "3", "-o", "caderno.pdf"}).Estado, 0);
  const std::string caderno = testes::LerFicheiro("caderno.pdf");
  // The text form refuses to replace an existing file without --substituir, even a PDF, and does
  // so before generating anything.
  const auto recusado = Lote({"-n", "facil", "-q", "1", "-s", "3", "--texto", "caderno.pdf"});
  EXPECT_EQ(recusado.Estado, 1);
  EXPECT_NE(recusado.Erros.find("o ficheiro \"caderno.pdf\" já existe; use --substituir"),
            std::string::npos)
      << recusado.Erros;
  EXPECT_EQ(recusado.Erros.find("A gerar"), std::string::npos) << "refused before generating";
  EXPECT_EQ(testes::LerFicheiro("caderno.pdf"), caderno);

  // A size limit stands in for a full disk: the old text survives, no temporary stays.
  Escrever("lote.txt", "texto antigo\n");
  // Lowers only the soft file-size limit, which the child inherits, and restores it straight after
  // the run so this process's later writes are not cut.
  rlimit anterior{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
  rlimit limite = anterior;
  limite.rlim_cur = 4096;  // 40 lines of text are larger; the status lines are not
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  const auto cheio =
      Lote({"-n", "facil", "-q", "40", "-s", "3", "--texto", "lote.txt", "--substituir"});
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &anterior), 0);
  // With the limit raised as a signal, the run has to turn it into an error message and status 1.
  EXPECT_EQ(cheio.Estado, 1) << "-1 means the child died of SIGXFSZ";
  EXPECT_NE(cheio.Erros.find("não foi possível escrever o texto em \"lote.txt\": o ficheiro "
                             "excede o tamanho máximo permitido."),
            std::string::npos)
      << cheio.Erros;
  // The failed replacement leaves the old text intact and no temporary file beside it.
  EXPECT_EQ(testes::LerFicheiro("lote.txt"), "texto antigo\n");
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"caderno.pdf", "lote.txt"}));

  const auto substituido =
      Lote({"-n", "facil", "-q", "1", "-s", "3", "--texto", "lote.txt", "--substituir"});
  EXPECT_EQ(substituido.Estado, 0) << substituido.Erros;
  EXPECT_EQ(LerTexto(testes::LerFicheiro("lote.txt")).size(), 1u);
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"caderno.pdf", "lote.txt"}));
}

// An existing target is refused with status 1 before anything is generated, and the file is left
// as it was.
TEST_F(SudokuLote, FicheiroExistenteNaoETocadoSemSubstituir) {
  struct Caso {
    std::vector<std::string> argumentos;
    std::string ficheiro;
  };
  // The default name is Sudoku_F_9x9_1.pdf for these options. ".pdf" is appended when the name
  // lacks it, including "caderno.final", but "Livro.PDF" is kept as it is.
  const Caso casos[] = {
      {{"-n", "facil", "-q", "1", "-s", "3"}, "Sudoku_F_9x9_1.pdf"},
      {{"-n", "facil", "-q", "1", "-s", "3", "--saida", "meu caderno"}, "meu caderno.pdf"},
      {{"-n", "facil", "-q", "1", "-s", "3", "--saida", "caderno.final"}, "caderno.final.pdf"},
      {{"-n", "facil", "-q", "1", "-s", "3", "--saida", "Livro.PDF", "--texto", "-"}, "Livro.PDF"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.ficheiro);
    Escrever(c.ficheiro, "caderno antigo");
    const auto r = Lote(c.argumentos);
    EXPECT_EQ(r.Estado, 1);
    EXPECT_NE(r.Erros.find("o ficheiro \"" + c.ficheiro + "\" já existe; use --substituir"),
              std::string::npos)
        << r.Erros;
    EXPECT_EQ(testes::LerFicheiro(c.ficheiro), "caderno antigo");
    // Even the case that also asks for --texto - prints nothing, so the refusal comes before any
    // text is written.
    EXPECT_EQ(r.Saida, "") << "refused before generating anything";
    EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{c.ficheiro}));
    // Removes the case's file so the next case starts from an empty folder.
    fs::remove(c.ficheiro);
  }
  // Only the text form asked for: the booklet's default name is neither asked about nor touched.
  Escrever("Sudoku_F_9x9_1.pdf", "caderno antigo");
  const auto r = Lote({"-n", "facil", "-q", "1", "-s", "3", "--texto", "-"});
  EXPECT_EQ(r.Estado, 0) << r.Erros;
  EXPECT_EQ(LerTexto(r.Saida).size(), 1u);
  EXPECT_EQ(testes::LerFicheiro("Sudoku_F_9x9_1.pdf"), "caderno antigo");
}

TEST_F(SudokuLote, SaidaQueEUmaPastaOuOProprioTexto) {
  // A folder carrying a PDF-like name, used as a target below.
  fs::create_directory("caderno.pdf");
  // A folder is a usage error, found before ".pdf" is appended: "pasta/" never becomes
  // "pasta/.pdf", nor "." a hidden "..pdf".
  const std::vector<std::vector<std::string>> pastas = {
      {"--saida", "caderno.pdf"}, {"--saida", "caderno.pdf/"},  {"--saida", "sub/"},
      {"--saida", "."},           {"--saida", "caderno.pdf/."}, {"--texto", "."},
      {"--texto", "caderno.pdf"},
  };
  // Taken by value, because the common prefix is inserted into it. After the four prefix items,
  // argumentos[4] is the option and argumentos[5] its value, as the message check expects.
  for (auto argumentos : pastas) {
    SCOPED_TRACE(argumentos[0] + " " + argumentos[1]);
    argumentos.insert(argumentos.begin(), {"-n", "facil", "-q", "1"});
    const auto pasta = Lote(argumentos);
    EXPECT_EQ(pasta.Estado, 2);
    EXPECT_NE(pasta.Erros.find("precisa de um nome de ficheiro, não de uma pasta (\"" +
                               argumentos[5] + "\")"),
              std::string::npos)
        << pasta.Erros;
  }
  // The folder that was aimed at stays empty: nothing was written into it.
  EXPECT_TRUE(fs::is_empty("caderno.pdf"));

  // "x.pdf" and "./x.pdf" name the same file, spelled differently, and that is caught as a usage
  // error.
  const auto mesmo = Lote({"-n", "facil", "-q", "1", "--saida", "x.pdf", "--texto", "./x.pdf"});
  EXPECT_EQ(mesmo.Estado, 2);
  EXPECT_NE(mesmo.Erros.find("não podem ser o mesmo ficheiro"), std::string::npos) << mesmo.Erros;
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"caderno.pdf"}));
}

// sudoku-lote on a terminal: a pseudo-terminal is its standard input, output and error.
class TSessaoTerminal {
 public:
  // Builds argv with the program first. The window size is passed only when colunas is nonzero;
  // otherwise the pseudo-terminal keeps its default size.
  explicit TSessaoTerminal(const std::vector<std::string>& argumentos, unsigned short colunas = 0) {
    std::vector<std::string> todos = {SUDOKU_LOTE};
    todos.insert(todos.end(), argumentos.begin(), argumentos.end());
    winsize tamanho{};
    tamanho.ws_row = 24;
    tamanho.ws_col = colunas;
    // In the parent, fMestre becomes the master side and fPid the child. In the child, the slave
    // side becomes standard input, output and error. On failure fPid stays negative and Iniciada
    // reports it.
    fPid = forkpty(&fMestre, nullptr, nullptr, colunas ? &tamanho : nullptr);
    if (fPid == 0) {
      std::vector<char*> argv;
      for (auto& a : todos) argv.push_back(a.data());
      argv.push_back(nullptr);
      // execv replaces the child only on success. _exit then ends a failed child without running
      // this process's exit handlers or flushing its buffers a second time.
      execv(argv[0], argv.data());
      _exit(127);
    }
  }
  ~TSessaoTerminal() {
    // Only closes the master. Reaping the child is left to Terminar.
    if (fMestre >= 0) close(fMestre);
  }
  bool Iniciada() const { return fPid > 0; }

  // Reads what the program shows until marca appears or it closes the terminal.
  bool EsperarPor(const std::string& marca) {
    // fVisto keeps everything read so far, so a mark split across two reads is still found, and a
    // mark already seen returns at once.
    while (fVisto.find(marca) == std::string::npos) {
      pollfd p{fMestre, POLLIN, 0};
      if (poll(&p, 1, 60000) <= 0) return false;  // a guard against hanging, not a measure
      char bloco[4096];
      const ssize_t n = read(fMestre, bloco, sizeof bloco);
      // Once the program has closed the terminal, reading the master gives an error or zero on
      // Linux, which ends the wait.
      if (n <= 0) return false;
      fVisto.append(bloco, static_cast<size_t>(n));
    }
    return true;
  }
  // Bytes written to the master are what the program reads on its terminal input, as if typed, so
  // "n\n" answers a question with one line.
  void Escrever(const std::string& texto) {
    ASSERT_EQ(write(fMestre, texto.data(), texto.size()), ssize_t(texto.size()));
  }
  // Reads to the end and returns the exit status (-1 when killed).
  int Terminar() {
    EsperarPor(std::string(1, '\0'));  // never shown: reads until the terminal closes
    int estado = 0;
    waitpid(fPid, &estado, 0);
    // A child killed by a signal, or one that never exited normally, reports -1 rather than a
    // status.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }
  // The raw bytes the terminal showed: the program's output with the terminal's own line endings,
  // plus the echo of what was typed.
  const std::string& Visto() const { return fVisto; }

 private:
  pid_t fPid = -1;
  int fMestre = -1;
  // Accumulates across EsperarPor calls; it is never cleared.
  std::string fVisto;
};

TEST_F(SudokuLote, NoTerminalPerguntaAntesDeSubstituir) {
  Escrever("caderno.pdf", "caderno antigo");
  {
    TSessaoTerminal sessao({"-n", "facil", "-q", "1", "-s", "4", "--saida", "caderno.pdf"});
    ASSERT_TRUE(sessao.Iniciada());
    // The question appears before any generation, and is asked because the terminal is
    // interactive, even without --substituir.
    ASSERT_TRUE(sessao.EsperarPor("O ficheiro \"caderno.pdf\" já existe. Substituir? [s/N] "))
        << sessao.Visto();
    // "n" refuses: status 1, the message that nothing was replaced, no status lines, and the old
    // bytes kept.
    sessao.Escrever("n\n");
    EXPECT_EQ(sessao.Terminar(), 1);
    EXPECT_NE(sessao.Visto().find("não foi substituído"), std::string::npos) << sessao.Visto();
    EXPECT_EQ(sessao.Visto().find("A gerar"), std::string::npos);
    EXPECT_EQ(testes::LerFicheiro("caderno.pdf"), "caderno antigo");
  }
  {
    TSessaoTerminal sessao({"-n", "facil", "-q", "2", "-s", "4", "--saida", "caderno.pdf"});
    ASSERT_TRUE(sessao.Iniciada());
    ASSERT_TRUE(sessao.EsperarPor("Substituir? [s/N] ")) << sessao.Visto();
    sessao.Escrever("s\n");
    sessao.Terminar();
    // Yes lets the run go on; on a terminal the status is one line rewritten with a bar.
    EXPECT_NE(sessao.Visto().find(
                  "\r\033[K[##########----------] 1/2 A gerar puzzle 2 de 2 (9 x 9 / Fácil)..."),
              std::string::npos)
        << sessao.Visto();
    // Both puzzles done fills all 20 cells before the PDF is written.
    EXPECT_NE(sessao.Visto().find("\r\033[K[####################] 2/2 A escrever o PDF..."),
              std::string::npos);
  }
}

TEST_F(SudokuLote, NoTerminalALinhaDeEstadoCabeNaLargura) {
  // A 40-column terminal with a samurai batch, whose status text is long enough to need cutting.
  TSessaoTerminal sessao(
      {"-t", "samurai", "-n", "facil", "-q", "2", "-s", "1", "--texto", "lote.txt"}, 40);
  ASSERT_TRUE(sessao.Iniciada());
  EXPECT_EQ(sessao.Terminar(), 0) << sessao.Visto();
  // Every rewrite of the line stays within 39 columns (a wrapped line could not be rewritten);
  // the final status is then shown in full, without the bar.
  const std::string apagar = "\r\033[K";
  auto partes = std::vector<std::string>();
  // Cuts the output at each erase-line sequence: each part is the text drawn after one erase, up
  // to the next erase or the end.
  for (size_t inicio = sessao.Visto().find(apagar); inicio != std::string::npos;) {
    const size_t seguinte = sessao.Visto().find(apagar, inicio + apagar.size());
    partes.push_back(sessao.Visto().substr(
        inicio + apagar.size(),
        seguinte == std::string::npos ? std::string::npos : seguinte - inicio - apagar.size()));
    inicio = seguinte;
  }
  ASSERT_GE(partes.size(), 3u) << sessao.Visto();
  for (size_t i = 0; i + 1 < partes.size(); ++i) {
    size_t colunas = 0;
    // Counts columns as UTF-8 characters by skipping continuation bytes (10xxxxxx), so "á" counts
    // as one column, not two.
    for (unsigned char c : partes[i]) colunas += (c & 0xC0) != 0x80;
    EXPECT_LE(colunas, 39u) << partes[i];
    EXPECT_EQ(partes[i].rfind("[", 0), 0u) << partes[i];
  }
  // "[" plus 20 cells plus "]" is 22 columns, " 0/2" adds 4 and " A gerar puzz" adds 13, which
  // cuts the line at exactly 39.
  EXPECT_EQ(partes[0], "[--------------------] 0/2 A gerar puzz");
  // The final line is written after one last erase. The terminal turns its "\n" into "\r\n".
  EXPECT_EQ(partes.back(), "Lote gerado: 2 puzzles\r\n");
}

TEST_F(SudokuLote, EscreveOCadernoPdf) {
  // Gives --saida without an extension, so the booklet is caderno.pdf, and also writes the text to
  // caderno.txt in the same run.
  const auto r = Lote({"-n", "facil", "-q", "2", "-s", "11", "--titulo", "  Teste  ", "--saida",
                       "caderno", "--texto", "caderno.txt"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"caderno.pdf", "caderno.txt"}));
  ESPERAR_PDF_VALIDO("caderno.pdf");
  EXPECT_EQ(Partir(r.Erros, '\n').back(), "Lote exportado: 2 puzzles em caderno.pdf");
  EXPECT_NE(testes::TextoPdf("caderno.pdf").find("Teste"), std::string::npos);
  EXPECT_EQ(LerTexto(testes::LerFicheiro("caderno.txt")).size(), 2u);
}

TEST_F(SudokuLote, NomePorOmissaoESubstituir) {
  Escrever("Sudoku_F_9x9_1.pdf", "caderno antigo");
  // With --substituir the default-named file is replaced by a real booklet and nothing else is
  // left.
  const auto r = Lote({"-n", "facil", "-q", "1", "-s", "2", "--substituir"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  ESPERAR_PDF_VALIDO("Sudoku_F_9x9_1.pdf");
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"Sudoku_F_9x9_1.pdf"}));
}

namespace {

// Permissions do not bind root: the run is made as "nobody" when the tests run as root.
testes::ResultadoComando LoteSemPrivilegios(std::vector<std::string> argumentos) {
  argumentos.insert(argumentos.begin(), SUDOKU_LOTE);
  return testes::Executar(testes::ComandoSemPrivilegios(argumentos));
}

}  // namespace

TEST_F(SudokuLote, PastaSemEscritaDaEstado1SemEstragos) {
  // The test folder is made traversable by others, so that "nobody" can reach the closed folder
  // inside it.
  fs::permissions(".", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                           fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory("fechada");
  Escrever("fechada/caderno.pdf", "caderno antigo");
  // The folder can be read and entered, but no one except root may create or rename entries in it.
  fs::permissions("fechada", fs::perms::owner_read | fs::perms::owner_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
  const auto r = LoteSemPrivilegios(
      {"-n", "facil", "-q", "1", "--saida", "fechada/caderno.pdf", "--substituir"});
  // Gives the owner write access back before asserting, so a failed check does not leave a folder
  // that cannot be cleaned up.
  fs::permissions("fechada", fs::perms::owner_all);
  EXPECT_EQ(r.Estado, 1);
  // An exact match: the single reason line, with no status lines, since the check happens before
  // generating.
  EXPECT_EQ(r.Erros,
            "Não foi possível gravar o PDF: não se pode escrever na pasta \"fechada\" (permissão "
            "negada)\n")
      << "fails before generating, with the reason once";
  EXPECT_EQ(testes::LerFicheiro("fechada/caderno.pdf"), "caderno antigo");
  EXPECT_EQ(Ficheiros("fechada"), (std::vector<std::string>{"caderno.pdf"}));
}

TEST_F(SudokuLote, PastaQueEUmFicheiroDaEstado1) {
  Escrever("notas.txt", "não é uma pasta");
  // A path whose folder part is a regular file fails with status 1 and touches neither file.
  const auto r = Lote({"-n", "facil", "-q", "1", "--saida", "notas.txt/caderno.pdf"});
  EXPECT_EQ(r.Estado, 1);
  EXPECT_NE(r.Erros.find("Não foi possível gravar o PDF: "), std::string::npos) << r.Erros;
  EXPECT_EQ(testes::LerFicheiro("notas.txt"), "não é uma pasta");
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"notas.txt"}));
}

// A file-size limit stands in for a full disk: the write fails with an error (the signal that
// the limit raises is ignored) and the existing booklet survives.
TEST_F(SudokuLote, LimiteDeTamanhoFalhaSemEstragarOAlvo) {
  Escrever("alvo.pdf", "caderno antigo");
  rlimit anterior{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &anterior), 0);
  rlimit limite = anterior;
  limite.rlim_cur = 4096;  // inherited by the child; our own writes here are smaller
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  // Two puzzles make a booklet larger than the 4096-byte limit, so the save fails partway through.
  const auto r = Lote({"-n", "facil", "-q", "2", "-s", "1", "--saida", "alvo.pdf", "--substituir"});
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &anterior), 0);
  EXPECT_EQ(r.Estado, 1) << "-1 means the child died of SIGXFSZ";
  EXPECT_NE(r.Erros.find("Não foi possível gravar o PDF: "), std::string::npos) << r.Erros;
  EXPECT_EQ(testes::LerFicheiro("alvo.pdf"), "caderno antigo");
  // No temporary file is left beside the target.
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"alvo.pdf"}));
}

TEST_F(SudokuLote, InterrompidoNaoDeixaTemporarioNemEstragaOAlvo) {
  const std::vector<std::string> argumentos = {"-n", "facil",   "-q",       "30",          "-s",
                                               "8",  "--saida", "alvo.pdf", "--substituir"};
  // One uninterrupted run tells how long a run lasts, to spread the interruptions over it.
  const auto inicio = std::chrono::steady_clock::now();
  // The timing run also checks that these options succeed when left alone.
  ASSERT_EQ(Lote(argumentos).Estado, 0);
  const auto duracao = std::chrono::steady_clock::now() - inicio;

  int interrompidos = 0;
  // Kills at 0%, 10% ... 110% of a full run's length, alternating SIGTERM and SIGINT, so some
  // rounds hit generation, some the save, and the late ones may find the run already finished.
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE("interrupção " + std::to_string(i));
    Escrever("alvo.pdf", "caderno antigo");
    const pid_t pid = Lancar(argumentos);
    ASSERT_GT(pid, 0);
    std::this_thread::sleep_for(duracao * i / 10);
    kill(pid, i % 2 ? SIGINT : SIGTERM);
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    // A killed run must end by the very signal it was sent, while a run the signal missed must
    // have succeeded.
    if (WIFSIGNALED(estado)) {
      ++interrompidos;
      EXPECT_EQ(WTERMSIG(estado), i % 2 ? SIGINT : SIGTERM);
    } else {
      EXPECT_EQ(WEXITSTATUS(estado), 0);
    }
    // A single entry: no temporary file outlives the interruption.
    EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"alvo.pdf"}));
    // Either untouched or the complete new booklet: never half of it.
    if (testes::LerFicheiro("alvo.pdf") != "caderno antigo") {
      ESPERAR_PDF_VALIDO("alvo.pdf");
    }
  }
  EXPECT_GT(interrompidos, 0);
}

TEST_F(SudokuLote, InterrompidoAMeioDaGravacaoApagaOTemporario) {
  int apanhados = 0;
  // Retries up to five times, stopping at the first round that catches the temporary file, since a
  // fast save can finish between two looks.
  for (int tentativa = 0; tentativa < 5 && apanhados == 0; ++tentativa) {
    Escrever("alvo.pdf", "caderno antigo");
    const pid_t pid =
        Lancar({"-n", "facil", "-q", "100", "-s", "8", "--saida", "alvo.pdf", "--substituir"});
    ASSERT_GT(pid, 0);
    // Interrupt as soon as the save's temporary file shows up beside the target.
    int estado = 0;
    // Polls without blocking while the child runs. A second entry in the folder can only be the
    // save's temporary file, so that is the moment to send SIGTERM.
    while (waitpid(pid, &estado, WNOHANG) == 0) {
      if (Ficheiros(fPasta.Caminho()).size() > 1) {
        kill(pid, SIGTERM);
        ASSERT_EQ(waitpid(pid, &estado, 0), pid);
        ++apanhados;
        EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGTERM);
        break;
      }
    }
    // Caught or not, the folder holds only the target afterwards.
    EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"alvo.pdf"}));
    if (testes::LerFicheiro("alvo.pdf") != "caderno antigo") {
      ESPERAR_PDF_VALIDO("alvo.pdf");
    }
  }
  EXPECT_GT(apanhados, 0) << "the save never showed a temporary file";
}

namespace {

// The booklet's bytes without what differs from run to run: the dates and the six-letter tags
// that name the embedded font subsets.
std::string SemDatasNemEtiquetas(std::string pdf) {
  // Replaces each "(D:...)" date string with "(D:)". The next search starts one byte later, so it
  // skips the "(D:)" just written.
  for (size_t i = pdf.find("(D:"); i != std::string::npos; i = pdf.find("(D:", i + 1)) {
    const size_t fim = pdf.find(')', i);
    if (fim == std::string::npos) break;
    pdf.replace(i, fim - i + 1, "(D:)");
  }
  // Finds "/" plus six uppercase letters plus "+", so "/ABCDEF+Arial" becomes "/XXXXXX+Arial". The
  // bound i + 8 <= size keeps pdf[i + 7] in range.
  for (size_t i = 0; i + 8 <= pdf.size(); ++i) {
    if (pdf[i] != '/' || pdf[i + 7] != '+') continue;
    if (std::all_of(pdf.begin() + i + 1, pdf.begin() + i + 7,
                    [](char c) { return c >= 'A' && c <= 'Z'; }))
      pdf.replace(i + 1, 6, "XXXXXX");
  }
  return pdf;
}

}  // namespace

// The same text and the same booklet, byte for byte, with one, two or three workers.
TEST_F(SudokuLote, MesmoLoteComQualquerNumeroDeTarefas) {
  for (const std::string tipo : {"normal", "hexa", "samurai"}) {
    std::string texto, pdf;
    // The run with one task is the reference; the runs with two and three tasks must match its
    // text and its normalized booklet.
    for (const std::string tarefas : {"1", "2", "3"}) {
      SCOPED_TRACE(tipo + ", " + tarefas + " tarefas");
      const std::string saida = tipo + tarefas + ".pdf";
      // No -n, so the batch is progressive, and 5 meets its minimum of 4. Each kind and task count
      // writes its own file, so no run replaces another's.
      const auto r = Lote({"-t", tipo, "-q", "5", "-s", "31", "--tarefas", tarefas, "--texto", "-",
                           "--saida", saida});
      ASSERT_EQ(r.Estado, 0) << r.Erros;
      ASSERT_EQ(LerTexto(r.Saida).size(), 5u);
      const std::string bytes = SemDatasNemEtiquetas(testes::LerFicheiro(saida));
      if (tarefas == "1") {
        ESPERAR_PDF_VALIDO(saida);
        texto = r.Saida;
        pdf = bytes;
      } else {
        EXPECT_EQ(r.Saida, texto);
        EXPECT_TRUE(bytes == pdf) << "the booklets differ";
      }
    }
  }
}

// A file of another user in a shared folder with the sticky bit (as /tmp): the folder takes new
// files, but that file cannot be replaced, and the message says so before anything is generated.
TEST_F(SudokuLote, FicheiroDeOutroNumaPastaPartilhada) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user, which only root can make";
  // Others may enter the test folder, so the unprivileged run reaches the shared one.
  fs::permissions(".", fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::create_directory("partilhada");
  // Anyone may create files in the shared folder, but with the sticky bit only a file's owner may
  // rename or remove it.
  fs::permissions("partilhada", fs::perms::all | fs::perms::sticky_bit);
  Escrever("partilhada/caderno.pdf", "caderno de root");
  // Read and write for everyone: the file's own permissions would allow writing, so the refusal
  // has to come from the sticky folder's ownership rule.
  fs::permissions("partilhada/caderno.pdf", fs::perms::all & ~fs::perms::owner_exec &
                                                ~fs::perms::group_exec & ~fs::perms::others_exec);
  const auto r = LoteSemPrivilegios(
      {"-n", "facil", "-q", "1", "--saida", "partilhada/caderno.pdf", "--substituir"});
  EXPECT_EQ(r.Estado, 1);
  EXPECT_EQ(r.Erros,
            "Não foi possível gravar o PDF: não se pode substituir o ficheiro "
            "\"partilhada/caderno.pdf\" (pertence a outro utilizador, numa pasta partilhada)\n");
  EXPECT_EQ(testes::LerFicheiro("partilhada/caderno.pdf"), "caderno de root");
  EXPECT_EQ(Ficheiros("partilhada"), (std::vector<std::string>{"caderno.pdf"}));
}

// Targets that cannot be written fail before generating, each with its own true reason, said
// once, with control characters escaped.
TEST_F(SudokuLote, DestinoImpossivelFalhaAntesDeGerar) {
  Escrever("notas.txt", "não é uma pasta");
  // A link that points to itself, which no path resolution can follow.
  fs::create_symlink("ciclo.pdf", "ciclo.pdf");
  struct Caso {
    std::string Saida;
    std::string Mensagem;
  };
  // 252 'a's plus ".pdf" is 256 bytes, one past the 255 that a name may hold. The escape and the
  // carriage return in the last folder name are shown as \e and \r.
  const Caso casos[] = {
      {"Verão 2024/lote.pdf", "a pasta \"Verão 2024\" não existe"},
      {"/proc/lote.pdf", "a pasta \"/proc\" não aceita ficheiros novos"},
      {"notas.txt/lote.pdf",
       "não se pode usar \"notas.txt/lote.pdf\" (uma parte do caminho não é uma pasta)"},
      {"ciclo.pdf", "\"ciclo.pdf\" é uma ligação simbólica em ciclo (não leva a nenhum ficheiro)"},
      {std::string(252, 'a'), "o nome \"" + std::string(252, 'a') +
                                  ".pdf\" é demasiado longo (a pasta aceita até 255 bytes)"},
      {"nao\x1b[2J\r/lote.pdf", "a pasta \"nao\\e[2J\\r\" não existe"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Mensagem);
    const auto r = Lote({"-n", "facil", "-q", "1", "--saida", c.Saida, "--substituir"});
    EXPECT_EQ(r.Estado, 1);
    EXPECT_EQ(r.Erros, "Não foi possível gravar o PDF: " + c.Mensagem + "\n");
  }
  // No case created anything, and the looping link is still a link.
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"ciclo.pdf", "notas.txt"}));
  EXPECT_TRUE(fs::is_symlink("ciclo.pdf"));
}

// Any name the folder accepts is written: 255 bytes with ".pdf".
TEST_F(SudokuLote, NomeNoLimiteDaPasta) {
  // 251 letters plus ".pdf" is exactly 255 bytes.
  const std::string nome = std::string(251, 'a') + ".pdf";
  const auto r = Lote({"-n", "facil", "-q", "1", "-s", "1", "--saida", nome});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  ESPERAR_PDF_VALIDO(nome);
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{nome}));
}

// A symbolic link, even a dangling one, is replaced only with leave; then the file it names is
// written and the link stays. This holds for the booklet and for the text alike.
TEST_F(SudokuLote, LigacaoSimbolicaComoDestino) {
  for (const std::string opcao : {"--saida", "--texto"}) {
    SCOPED_TRACE(opcao);
    // A link whose target does not exist still counts as an existing name for the refusal.
    fs::create_symlink("nao-existe.pdf", "pendente.pdf");
    const auto recusado = Lote({"-n", "facil", "-q", "1", "-s", "2", opcao, "pendente.pdf"});
    EXPECT_EQ(recusado.Estado, 1);
    EXPECT_NE(recusado.Erros.find("o ficheiro \"pendente.pdf\" já existe; use --substituir"),
              std::string::npos)
        << recusado.Erros;
    EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"pendente.pdf"}));

    const auto aceite =
        Lote({"-n", "facil", "-q", "1", "-s", "2", opcao, "pendente.pdf", "--substituir"});
    ASSERT_EQ(aceite.Estado, 0) << aceite.Erros;
    // With --substituir the link stays a link, and the file it names is the one created.
    EXPECT_TRUE(fs::is_symlink("pendente.pdf"));
    if (opcao == "--saida") {
      ESPERAR_PDF_VALIDO("nao-existe.pdf");
      // The success message names the link as given, not the file it leads to.
      EXPECT_EQ(Partir(aceite.Erros, '\n').back(), "Lote exportado: 1 puzzle em pendente.pdf");
    } else {
      EXPECT_EQ(LerTexto(testes::LerFicheiro("nao-existe.pdf")).size(), 1u);
    }
    EXPECT_EQ(Ficheiros(fPasta.Caminho()),
              (std::vector<std::string>{"nao-existe.pdf", "pendente.pdf"}));
    // Removes the link and its target, so the second option starts from an empty folder.
    fs::remove("pendente.pdf");
    fs::remove("nao-existe.pdf");
  }
}

// Names are the user's bytes: a carriage return or an escape in one shows escaped in the status.
TEST_F(SudokuLote, NomeComCaracteresDeControloNoEstado) {
  const auto r = Lote({"-n", "facil", "-q", "1", "-s", "2", "--saida", "a\rb\x1b[2J"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  EXPECT_EQ(Partir(r.Erros, '\n').back(), "Lote exportado: 1 puzzle em a\\rb\\e[2J.pdf");
  // On disk, the name keeps its raw bytes with ".pdf" appended; only the message escapes them.
  EXPECT_EQ(Ficheiros(fPasta.Caminho()), (std::vector<std::string>{"a\rb\x1b[2J.pdf"}));
}

TEST_F(SudokuLote, NoTerminalPerguntaAntesDeSubstituirOTexto) {
  Escrever("lote.txt", "texto antigo\n");
  TSessaoTerminal sessao({"-n", "facil", "-q", "1", "-s", "4", "--texto", "lote.txt"});
  ASSERT_TRUE(sessao.Iniciada());
  ASSERT_TRUE(sessao.EsperarPor("O ficheiro \"lote.txt\" já existe. Substituir? [s/N] "))
      << sessao.Visto();
  // The question comes before any generation for the text too.
  EXPECT_EQ(sessao.Visto().find("A gerar"), std::string::npos) << "asked before generating";
  sessao.Escrever("s\n");
  EXPECT_EQ(sessao.Terminar(), 0) << sessao.Visto();
  EXPECT_EQ(LerTexto(testes::LerFicheiro("lote.txt")).size(), 1u);
}

// In English the question's answers are English: "s" is no yes there, "y" is.
TEST_F(SudokuLote, NoTerminalEmInglesRespondeSeYes) {
  for (const char* resposta : {"s", "y"}) {
    SCOPED_TRACE(resposta);
    Escrever("lote.txt", "texto antigo\n");
    TSessaoTerminal sessao(
        {"-n", "facil", "-q", "1", "-s", "4", "--texto", "lote.txt", "--idioma", "en"});
    ASSERT_TRUE(sessao.Iniciada());
    ASSERT_TRUE(sessao.EsperarPor("? [y/N] ")) << sessao.Visto();
    sessao.Escrever(resposta + std::string("\n"));
    // Only "y" counts as yes in English; "s" leaves the old text and ends with status 1.
    const bool sim = resposta == std::string("y");
    EXPECT_EQ(sessao.Terminar(), sim ? 0 : 1) << sessao.Visto();
    EXPECT_EQ(testes::LerFicheiro("lote.txt") == "texto antigo\n", !sim);
  }
}

// The help is made from the option table that the parser reads: every option it lists is one
// the parser knows, under its short form too, and the list is the whole set.
TEST_F(SudokuLote, AjudaListaExatamenteAsOpcoesQueSeLeem) {
  const auto ajuda = Lote({"--ajuda"});
  ASSERT_EQ(ajuda.Estado, 0);
  std::vector<std::string> longas;
  std::vector<std::pair<std::string, std::string>> curtas;
  // An option's line: "  -t, --tipo TIPO ..." or "      --titulo TEXTO ...".
  for (const auto& linha : Partir(ajuda.Saida, '\n')) {
    // A line with a short form starts "  -x, --"; its short option sits at positions 2 and 3. A
    // line without one starts with six spaces and "--".
    const bool comCurta = linha.rfind("  -", 0) == 0 && linha.substr(4, 4) == ", --";
    if (!comCurta && linha.rfind("      --", 0) != 0) continue;
    const size_t inicio = linha.find("--");
    // The long name runs to the next space. When there is none, find gives npos and substr stops
    // at the end of the line.
    const std::string longa = linha.substr(inicio, linha.find(' ', inicio) - inicio);
    longas.push_back(longa);
    if (comCurta) curtas.emplace_back(linha.substr(2, 2), longa);
  }
  std::sort(longas.begin(), longas.end());
  // Sorted, the help lists 23 long names, two of them the English --help and --version.
  EXPECT_EQ(longas, (std::vector<std::string>{
                        "--ajuda",      "--classificar", "--de-texto", "--explicar", "--help",
                        "--idioma",     "--inicio",      "--nivel",    "--papel",    "--pistas",
                        "--por-pagina", "--quantidade",  "--saida",    "--semente",  "--silencioso",
                        "--substituir", "--tarefas",     "--texto",    "--tipo",     "--titulo",
                        "--total",      "--versao",      "--version"}));
  // Seven of the listed options also have a short form.
  EXPECT_EQ(curtas.size(), 7u);

  // Each option is read (whatever it then makes of the value): the run stops at the quantity,
  // checked once every option is read, or answers --ajuda and --versao.
  const std::vector<std::string> semValor = {"--ajuda",   "--help",       "--versao",
                                             "--version", "--silencioso", "--substituir"};
  for (const auto& opcao : longas) {
    SCOPED_TRACE(opcao);
    const bool comValor = std::find(semValor.begin(), semValor.end(), opcao) == semValor.end();
    // "-q 0" makes a run that reads every option stop with status 2 once all are read. Options
    // that answer at once give 0. An option that takes a value is given "=1".
    const auto r = Lote({"-n", "facil", "-q", "0", comValor ? opcao + "=1" : opcao});
    EXPECT_EQ(r.Erros.find("opção desconhecida"), std::string::npos) << r.Erros;
    EXPECT_TRUE(r.Estado == 0 || r.Estado == 2) << r.Estado;
  }
  // A short form is its long option: the same answer to the same value.
  for (const auto& [curta, longa] : curtas) {
    SCOPED_TRACE(curta);
    // "!" is an arbitrary value. Whatever the answer is, short and long forms must give the same
    // status and the same output.
    const auto pelaCurta = Lote({curta, "!", "-q", "0"});
    const auto pelaLonga = Lote({longa, "!", "-q", "0"});
    EXPECT_EQ(pelaCurta.Estado, pelaLonga.Estado);
    EXPECT_EQ(pelaCurta.Saida, pelaLonga.Saida);
    EXPECT_EQ(pelaCurta.Erros, pelaLonga.Erros);
  }
  // Neither English aliases nor an accented spelling nor a prefix of a known option is accepted.
  for (const char* nome : {"--verbose", "--quiet", "-v", "-H", "--versão", "--ajud"}) {
    const auto r = Lote({nome});
    EXPECT_EQ(r.Estado, 2) << nome;
    EXPECT_NE(r.Erros.find("opção desconhecida: " + std::string(nome)), std::string::npos)
        << r.Erros;
  }
}

TEST_F(SudokuLote, AjudaEVersaoNaSaidaPadrao) {
  const auto ajuda = Lote({"--ajuda"});
  ASSERT_EQ(ajuda.Estado, 0);
  ASSERT_EQ(ajuda.Saida.rfind("Uso: sudoku-lote [opções]\n", 0), 0u) << ajuda.Saida;
  const auto versao = Lote({"--versao"});
  ASSERT_EQ(versao.Estado, 0);
  const auto linhas = Partir(versao.Saida, '\n');
  ASSERT_EQ(linhas.size(), 2u) << versao.Saida;
  EXPECT_EQ(linhas[0].rfind("sudoku-lote ", 0), 0u);
  // "sudoku-lote " is 12 characters, so what follows is the version number, made only of digits
  // and dots.
  const std::string numero = linhas[0].substr(12);
  EXPECT_FALSE(numero.empty());
  EXPECT_EQ(numero.find_first_not_of("0123456789."), std::string::npos) << numero;
  EXPECT_EQ(linhas[1], "Licença: proprietária; todos os direitos reservados.");

  // The expected outputs are held by reference to the two results above, which stay alive for the
  // whole loop.
  const struct {
    std::vector<std::string> argumentos;
    const std::string& saida;
  } casos[] = {
      {{"-h"}, ajuda.Saida},
      {{"--help"}, ajuda.Saida},
      {{"-q", "7", "--help", "--desconhecida"}, ajuda.Saida},  // answers before reading on
      {{"-V"}, versao.Saida},
      {{"--version"}, versao.Saida},
      {{"-t", "hexa", "--version"}, versao.Saida},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.argumentos.back());
    const auto r = Lote(c.argumentos);
    EXPECT_EQ(r.Estado, 0);
    EXPECT_EQ(r.Saida, c.saida);
    EXPECT_EQ(r.Erros, "");
  }
  // --version takes no value, so "=1" is a usage error.
  EXPECT_EQ(Lote({"--version=1"}).Estado, 2);
  EXPECT_TRUE(Ficheiros(fPasta.Caminho()).empty());
}

// Every code the program prints for a kind or a level is accepted back: the status line shows
// what was understood, and the text form the level of each puzzle.
TEST_F(SudokuLote, CodigosDeTipoENivel) {
  const struct {
    std::vector<std::string> argumentos;
    const char* estado;  // the first status line
    int nivel;           // the level of the one puzzle
  } casos[] = {
      {{"--tipo", "9x9", "--nivel", "1"}, "(9 x 9 / Fácil)", 1},
      {{"--tipo", "NORMAL", "--nivel", "f"}, "(9 x 9 / Fácil)", 1},
      {{"--tipo", "16x16", "--nivel", "F"}, "(16 x 16 / Fácil)", 1},
      {{"-t", "Hexa", "-n", "fácil"}, "(16 x 16 / Fácil)", 1},
      {{"-t", "Samurai", "-n", "FÁCIL"}, "(Samurai / Fácil)", 1},
      {{"-n", "2"}, "(9 x 9 / Médio)", 2},
      {{"-n", "Médio"}, "(9 x 9 / Médio)", 2},
      {{"-n", "D"}, "(9 x 9 / Difícil)", 3},
      {{"--nivel=md"}, "(9 x 9 / Muito Difícil)", 4},
      {{"--nivel", "4"}, "(9 x 9 / Muito Difícil)", 4},
      {{"--nivel", "muito difícil"}, "(9 x 9 / Muito Difícil)", 4},
      {{"--nivel", "Muito-Difícil"}, "(9 x 9 / Muito Difícil)", 4},
      {{"--nivel", "5"}, "(9 x 9 / Extremo)", 5},
      {{"-n", "EX"}, "(9 x 9 / Extremo)", 5},
      {{"-n", "x"}, "(9 x 9 / Extremo)", 5},
  };
  for (const auto& c : casos) {
    std::vector<std::string> argumentos = c.argumentos;
    SCOPED_TRACE(argumentos.back());
    // Adds one puzzle, a fixed seed and the text on standard output to every case's kind and
    // level.
    argumentos.insert(argumentos.end(), {"-q", "1", "-s", "3", "--texto", "-"});
    const auto r = Lote(argumentos);
    ASSERT_EQ(r.Estado, 0) << r.Erros;
    EXPECT_EQ(Partir(r.Erros, '\n').front(),
              std::string("A gerar puzzle 1 de 1 ") + c.estado + "...");
    const auto linhas = LerTexto(r.Saida);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].Nivel, c.nivel);
  }
  // The progressive codes, by the least quantity they allow.
  for (const char* codigo : {"p", "P", "progressivo", "PROGRESSIVO"}) {
    // A progressive code is told apart by its error: 3 is below the progressive minimum of 4.
    const auto r = Lote({"-n", codigo, "-q", "3"});
    EXPECT_EQ(r.Estado, 2);
    EXPECT_NE(r.Erros.find("num lote progressivo"), std::string::npos) << codigo << r.Erros;
  }
  // Out-of-range numbers and "muito", a prefix of "muito difícil", are unknown levels.
  for (const char* codigo : {"0", "6", "muito", "xx"}) {
    const auto r = Lote({"-n", codigo});
    EXPECT_EQ(r.Estado, 2);
    EXPECT_NE(r.Erros.find("nível desconhecido: \"" + std::string(codigo) + "\""),
              std::string::npos)
        << r.Erros;
  }
  // The error lists the three kinds' names.
  EXPECT_NE(Lote({"-t", "9x"}).Erros.find("tipo desconhecido: \"9x\" (normal, hexa ou samurai)."),
            std::string::npos);
}

// --silencioso: nothing but errors on standard error.
TEST_F(SudokuLote, SilenciosoSoEscreveErros) {
  const auto texto = Lote({"--silencioso", "-n", "facil", "-q", "2", "-s", "5", "--texto", "-"});
  EXPECT_EQ(texto.Estado, 0);
  EXPECT_EQ(texto.Erros, "");
  EXPECT_EQ(LerTexto(texto.Saida).size(), 2u);
  // A silent PDF run writes the booklet and nothing on standard error.
  const auto pdf = Lote({"--silencioso", "-n", "facil", "-q", "1", "-s", "5", "--saida", "a.pdf"});
  EXPECT_EQ(pdf.Estado, 0);
  EXPECT_EQ(pdf.Erros, "");
  ESPERAR_PDF_VALIDO("a.pdf");

  // a.pdf already exists from the run above, which gives the existing-file case.
  const struct {
    std::vector<std::string> argumentos;
    int estado;
    std::string erro;
  } casos[] = {
      {{"--saida", "a.pdf"},
       1,
       "sudoku-lote: o ficheiro \"a.pdf\" já existe; use --substituir para o substituir. Nada "
       "foi escrito.\n"},
      {{"--saida", "nao-existe/a.pdf"},
       1,
       "Não foi possível gravar o PDF: a pasta \"nao-existe\" não existe\n"},
      {{"--quantidade", "0"},
       2,
       "sudoku-lote: a quantidade tem de estar entre 1 e 100, não 0.\nUse --ajuda para ver as "
       "opções.\n"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.erro);
    std::vector<std::string> argumentos = {"--silencioso", "-n", "facil", "-s", "5"};
    argumentos.insert(argumentos.end(), c.argumentos.begin(), c.argumentos.end());
    // Adds "-q 1" unless the case supplies its own quantity, so the quantity case keeps a single
    // -q.
    if (c.argumentos.front() != "--quantidade") argumentos.insert(argumentos.end(), {"-q", "1"});
    const auto r = Lote(argumentos);
    EXPECT_EQ(r.Estado, c.estado);
    EXPECT_EQ(r.Erros, c.erro);
  }
}

// --saida -: the booklet on standard output, nothing else there, no file left behind.
TEST_F(SudokuLote, PdfNaSaidaPadrao) {
  fs::create_directory("tmp");
  // The child inherits TMPDIR, so any temporary file the run makes goes to tmp inside the test
  // folder, where it can be looked for.
  ASSERT_EQ(setenv("TMPDIR", (fPasta.Caminho() / "tmp").c_str(), 1), 0);
  const auto r = Lote({"-n", "facil", "-q", "2", "-s", "8", "--saida", "-", "--texto", "t.txt"});
  const auto dados = Lote({"--de-texto", "t.txt", "-o", "-", "--silencioso"});
  // Unset before any ASSERT, so an early return cannot leave TMPDIR set for later tests.
  unsetenv("TMPDIR");

  ASSERT_EQ(r.Estado, 0) << r.Erros;
  EXPECT_EQ(r.Saida.rfind("%PDF-", 0), 0u);
  Escrever("lote.pdf", r.Saida);
  ESPERAR_PDF_VALIDO("lote.pdf");
  // The same booklet as one written to a file.
  ASSERT_EQ(Lote({"-n", "facil", "-q", "2", "-s", "8", "--saida", "ficheiro.pdf"}).Estado, 0);
  // Only the extracted text is compared, since dates and font tags may differ between the two
  // writes.
  EXPECT_EQ(testes::TextoPdf("lote.pdf"), testes::TextoPdf("ficheiro.pdf"));
  EXPECT_EQ(Partir(r.Erros, '\n').back(), "Lote exportado: 2 puzzles em (saída padrão)");
  EXPECT_EQ(LerTexto(testes::LerFicheiro("t.txt")).size(), 2u);

  ASSERT_EQ(dados.Estado, 0) << dados.Erros;
  EXPECT_EQ(dados.Erros, "");
  Escrever("dados.pdf", dados.Saida);
  ESPERAR_PDF_VALIDO("dados.pdf");
  // Neither run left anything in tmp.
  EXPECT_TRUE(Ficheiros(fPasta.Caminho() / "tmp").empty()) << "the temporary file is removed";

  // Both forms on standard output is a usage error that prints nothing there.
  const auto ambos = Lote({"-n", "facil", "-q", "1", "--saida", "-", "--texto", "-"});
  EXPECT_EQ(ambos.Estado, 2);
  EXPECT_EQ(ambos.Saida, "");
  EXPECT_NE(ambos.Erros.find("--saida - e --texto - não podem escrever ambos na saída padrão"),
            std::string::npos)
      << ambos.Erros;
}

// An interrupted --saida - leaves neither its temporary file nor its folder.
TEST_F(SudokuLote, PdfNaSaidaPadraoInterrompidoNaoDeixaTemporarios) {
  fs::create_directory("tmp");
  ASSERT_EQ(setenv("TMPDIR", (fPasta.Caminho() / "tmp").c_str(), 1), 0);
  const std::vector<std::string> argumentos = {"-n", "facil", "-q", "30", "-s", "8", "-o", "-"};
  const auto inicio = std::chrono::steady_clock::now();
  // Only recorded here, and asserted after TMPDIR is unset.
  const bool inteiro = Lote(argumentos).Estado == 0;
  const auto duracao = std::chrono::steady_clock::now() - inicio;
  int interrompidos = 0;
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("interrupção " + std::to_string(i));
    const pid_t pid = Lancar(argumentos);
    ASSERT_GT(pid, 0);
    // Kills at 10% to 80% of a full run's length, alternating SIGTERM and SIGINT.
    std::this_thread::sleep_for(duracao * (i + 1) / 10);
    kill(pid, i % 2 ? SIGINT : SIGTERM);
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    interrompidos += WIFSIGNALED(estado);
    const auto restos = Ficheiros(fPasta.Caminho() / "tmp");
    // The message, and with it restos.front(), is only built when the check fails, which is when
    // restos is not empty.
    EXPECT_TRUE(restos.empty()) << restos.front() << " ficou (estado " << estado << ")";
    // Clears any leftover so the next round starts from an empty tmp.
    for (const auto& resto : restos) fs::remove_all(fPasta.Caminho() / "tmp" / resto);
  }
  unsetenv("TMPDIR");
  EXPECT_TRUE(inteiro);
  EXPECT_GT(interrompidos, 0);
}

TEST_F(SudokuLote, PdfNaoVaiParaUmTerminal) {
  TSessaoTerminal sessao({"-n", "facil", "-q", "1", "--saida", "-"});
  ASSERT_TRUE(sessao.Iniciada());
  // Standard output is a terminal, so --saida - is refused with status 2, before any status line
  // and without any PDF bytes.
  EXPECT_EQ(sessao.Terminar(), 2);
  EXPECT_NE(sessao.Visto().find("--saida - escreve o PDF na saída padrão, que é um terminal"),
            std::string::npos)
      << sessao.Visto();
  EXPECT_EQ(sessao.Visto().find("%PDF"), std::string::npos);
  EXPECT_EQ(sessao.Visto().find("A gerar"), std::string::npos);
  EXPECT_TRUE(Ficheiros(fPasta.Caminho()).empty());
}

// Two booklets of the same name in two folders: the messages tell them apart.
TEST_F(SudokuLote, MensagensMostramAPasta) {
  fs::create_directories("a/sub");
  const auto escrito = Lote({"-n", "facil", "-q", "1", "-s", "2", "--saida", "a/sub/caderno.pdf"});
  ASSERT_EQ(escrito.Estado, 0) << escrito.Erros;
  EXPECT_EQ(Partir(escrito.Erros, '\n').back(), "Lote exportado: 1 puzzle em a/sub/caderno.pdf");

  // "a/sub/caderno" gets ".pdf" appended and then meets the booklet written just above.
  const auto recusado = Lote({"-n", "facil", "-q", "1", "--saida", "a/sub/caderno"});
  EXPECT_EQ(recusado.Estado, 1);
  EXPECT_NE(recusado.Erros.find("o ficheiro \"a/sub/caderno.pdf\" já existe"), std::string::npos)
      << recusado.Erros;

  // The terminal question names the file with its folders.
  TSessaoTerminal sessao({"-n", "facil", "-q", "1", "--saida", "a/sub/caderno.pdf"});
  ASSERT_TRUE(sessao.Iniciada());
  ASSERT_TRUE(sessao.EsperarPor("O ficheiro \"a/sub/caderno.pdf\" já existe. Substituir? [s/N] "))
      << sessao.Visto();
  sessao.Escrever("n\n");
  EXPECT_EQ(sessao.Terminar(), 1);
  EXPECT_NE(sessao.Visto().find("o ficheiro \"a/sub/caderno.pdf\" não foi substituído"),
            std::string::npos)
      << sessao.Visto();
}
