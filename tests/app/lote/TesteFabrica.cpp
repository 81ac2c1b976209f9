// Text-only runs of any length: lines written as the puzzles are made, in batch order; parts
// of a run (--inicio, --total) that joined give the run made at once; interruptions that leave
// only whole lines, or no new file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/lote/ExecutarLote.h"
#include "tests/support/FerramentasPdf.h"

namespace {

namespace fs = std::filesystem;
using lote::Lancar;
using lote::Lote;
using lote::Partes;
using Fabrica = lote::NaPastaTemporaria;

// Every line whole: five fields, the last one ended by '\n'.
void EsperarLinhasInteiras(const std::string& texto) {
  ASSERT_FALSE(texto.empty());
  EXPECT_EQ(texto.back(), '\n') << "a partial last line";
  for (const auto& linha : Partes(texto, '\n')) {
    const auto campos = Partes(linha, '\t');
    ASSERT_EQ(campos.size(), 5u) << linha;
    EXPECT_EQ(campos[3].size(), 81u) << linha;
    EXPECT_EQ(campos[4].size(), 81u) << linha;
  }
}

// A long run (a million 9 x 9 puzzles) that will not end on its own during a test.
std::vector<std::string> LoteLongo(const std::string& texto) {
  return {"-n", "facil", "-q", "1000000", "-s", "11", "--tarefas", "2", "--texto", texto};
}

}  // namespace

// Parts in any number of pieces, each on its own number of workers, give the lines of the
// whole run byte for byte: numbers, levels (a progressive split over the whole run), seeds.
TEST_F(Fabrica, PartesJuntasDaoOLoteInteiro) {
  const struct {
    std::string nivel;
    int total;
    std::vector<int> cortes;  // where each part starts; the last value is the total
    bool comTotal;
  } casos[] = {
      {"facil", 130, {0, 45, 100, 130}, false},
      {"medio", 30, {0, 29, 30}, false},
      {"progressivo", 41, {0, 7, 30, 41}, true},
      {"progressivo", 9, {0, 1, 2, 9}, true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nivel + " " + std::to_string(c.total));
    const auto inteiro =
        Lote({"-n", c.nivel, "-q", std::to_string(c.total), "-s", "77", "--texto", "-"});
    ASSERT_EQ(inteiro.Estado, 0) << inteiro.Erros;
    const auto linhas = Partes(inteiro.Saida, '\n');
    ASSERT_EQ(linhas.size(), static_cast<size_t>(c.total));
    for (int k = 0; k < c.total; ++k) {
      const auto campos = Partes(linhas[k], '\t');
      ASSERT_EQ(campos.size(), 5u);
      EXPECT_EQ(campos[0], std::to_string(k + 1));
      EXPECT_EQ(campos[2], std::to_string(77 + k + 1));
    }
    std::string juntas;
    for (size_t i = 0; i + 1 < c.cortes.size(); ++i) {
      std::vector<std::string> argumentos = {
          "-n",          c.nivel,
          "-s",          "77",
          "--inicio",    std::to_string(c.cortes[i]),
          "-q",          std::to_string(c.cortes[i + 1] - c.cortes[i]),
          "--tarefas",   std::to_string(i % 3 + 1),
          "--texto",     "-",
          "--silencioso"};
      if (c.comTotal) argumentos.insert(argumentos.end(), {"--total", std::to_string(c.total)});
      const auto parte = Lote(argumentos);
      ASSERT_EQ(parte.Estado, 0) << parte.Erros;
      EXPECT_EQ(parte.Erros, "");
      juntas += parte.Saida;
    }
    EXPECT_EQ(juntas, inteiro.Saida);
  }
  // --total alone: the part runs to the end of the whole run.
  const auto resto = Lote({"-s", "77", "--inicio", "30", "--total", "41", "--texto", "-"});
  const auto inteiro = Lote({"-s", "77", "-q", "41", "--texto", "-"});
  ASSERT_EQ(resto.Estado, 0) << resto.Erros;
  const auto linhas = Partes(inteiro.Saida, '\n');
  EXPECT_EQ(Partes(resto.Saida, '\n'), std::vector<std::string>(linhas.begin() + 30, linhas.end()));
}

TEST_F(Fabrica, ErrosDeQuantidadeEDePartes) {
  const struct {
    std::vector<std::string> argumentos;
    std::string mensagem;
  } casos[] = {
      {{"-n", "facil", "-q", "101"},
       "entre 1 e 100, não 101 (mais de 100 puzzles só em texto: --texto sem --saida)."},
      {{"-n", "facil", "-q", "101", "--texto", "t.txt", "-o", "c.pdf"}, "só em texto"},
      {{"-n", "facil", "-q", "1000000001", "--texto", "-"}, "entre 1 e 1000000000, não"},
      {{"-q", "3", "--texto", "-"}, "entre 4 e 1000000000 num lote progressivo, não 3."},
      {{"-n", "facil", "-q", "5", "--inicio", "5", "--texto", "-"},
       "--inicio precisa de --semente"},
      {{"-n", "facil", "-q", "5", "--total", "9", "--texto", "-"}, "--total precisa de --semente"},
      {{"-n", "facil", "-q", "5", "-s", "1", "--inicio", "5"},
       "só se usa com --texto e sem --saida"},
      {{"-n", "facil", "-q", "5", "-s", "1", "--inicio", "5", "--texto", "t", "-o", "c"},
       "--inicio só se usa com --texto e sem --saida"},
      {{"-q", "5", "-s", "1", "--inicio", "5", "--texto", "-"},
       "num lote progressivo, --inicio precisa de --total"},
      {{"-n", "facil", "-q", "5", "-s", "1", "--inicio", "-1", "--texto", "-"},
       "o início tem de estar entre 0 e 999999999, não -1."},
      {{"-n", "facil", "-q", "5", "-s", "1", "--inicio", "dois", "--texto", "-"},
       "o início tem de ser um número inteiro"},
      {{"-n", "facil", "-q", "2", "-s", "1", "--inicio", "999999999", "--texto", "-"},
       "passa de 1000000000"},
      {{"-q", "5", "-s", "1", "--inicio", "8", "--total", "10", "--texto", "-"},
       "início 8 mais 5 puzzles passa de 10"},
      {{"-s", "1", "--inicio", "10", "--total", "10", "--texto", "-"},
       "o início tem de ser menor do que o total (10), não 10."},
      {{"-q", "1", "-s", "1", "--total", "3", "--texto", "-"},
       "o total tem de estar entre 4 e 1000000000 num lote progressivo, não 3."},
      {{"--de-texto", "t.txt", "--inicio", "1"}, "--inicio não se usa com --de-texto"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.mensagem);
    const auto r = Lote(c.argumentos);
    EXPECT_EQ(r.Estado, 2);
    EXPECT_NE(r.Erros.find(c.mensagem), std::string::npos) << r.Erros;
    EXPECT_EQ(r.Saida, "");
  }
  EXPECT_TRUE(fs::is_empty(fPasta.Caminho())) << "a usage error writes nothing";
}

// The first line comes out while the run goes on, as it is in a run of one puzzle; an
// interruption then ends the run.
TEST_F(Fabrica, EscreveAMedidaQueGera) {
  int tubo[2];
  ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
  const pid_t pid = Lancar(LoteLongo("-"), tubo[1]);
  close(tubo[1]);
  ASSERT_GT(pid, 0);
  std::string lido;
  // A run that wrote nothing before its end would take hours: give up long before.
  const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (lido.find('\n') == std::string::npos && std::chrono::steady_clock::now() < limite) {
    pollfd p{tubo[0], POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) continue;
    char bloco[4096];
    const ssize_t n = read(tubo[0], bloco, sizeof bloco);
    if (n <= 0) break;
    lido.append(bloco, static_cast<size_t>(n));
  }
  int estado = 0;
  EXPECT_EQ(waitpid(pid, &estado, WNOHANG), 0) << "the run ended before its first line";
  kill(pid, SIGINT);
  ASSERT_EQ(waitpid(pid, &estado, 0), pid);
  close(tubo[0]);
  EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGINT);
  const auto um = Lote({"-n", "facil", "-q", "1", "-s", "11", "--texto", "-"});
  ASSERT_NE(lido.find('\n'), std::string::npos);
  EXPECT_EQ(lido.substr(0, lido.find('\n') + 1), um.Saida);
}

// Interrupted while its reader lags (the pipe full, a write under way), the run still leaves
// only whole lines: the write ends before the interruption is taken.
TEST_F(Fabrica, InterrompidoNumTuboDeixaLinhasInteiras) {
  for (int vez = 0; vez < 3; ++vez) {
    SCOPED_TRACE(vez);
    int tubo[2];
    ASSERT_EQ(pipe2(tubo, O_CLOEXEC), 0);
    const pid_t pid = Lancar(LoteLongo("-"), tubo[1]);
    close(tubo[1]);
    ASSERT_GT(pid, 0);
    // Let the pipe fill: the run blocks in a write of its buffer.
    std::this_thread::sleep_for(std::chrono::milliseconds(300 + 200 * vez));
    kill(pid, vez % 2 ? SIGTERM : SIGINT);
    std::string lido;
    char bloco[65536];
    for (ssize_t n; (n = read(tubo[0], bloco, sizeof bloco)) > 0;)
      lido.append(bloco, static_cast<size_t>(n));
    close(tubo[0]);
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(estado));
    EsperarLinhasInteiras(lido);
  }
}

// Into a file, the text goes to a temporary that an interruption removes: no new file, and an
// existing one replaced with --substituir stays as it was.
TEST_F(Fabrica, InterrompidoNumFicheiroNaoDeixaNadaAMeio) {
  for (const bool existe : {false, true}) {
    SCOPED_TRACE(existe);
    if (existe) lote::Escrever("lote.txt", "texto antigo\n");
    auto argumentos = LoteLongo("lote.txt");
    argumentos.push_back("--substituir");
    const int nulo = open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = Lancar(argumentos, nulo);
    close(nulo);
    ASSERT_GT(pid, 0);
    // Wait for the temporary beside the target to hold some lines.
    bool escrito = false;
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!escrito && std::chrono::steady_clock::now() < limite) {
      for (const auto& e : fs::directory_iterator(fPasta.Caminho()))
        escrito = escrito || (e.path().filename() != "lote.txt" && fs::file_size(e.path()) > 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(escrito);
    kill(pid, SIGINT);
    int estado = 0;
    ASSERT_EQ(waitpid(pid, &estado, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(estado) && WTERMSIG(estado) == SIGINT);
    std::vector<std::string> nomes;
    for (const auto& e : fs::directory_iterator(fPasta.Caminho()))
      nomes.push_back(e.path().filename().string());
    EXPECT_EQ(nomes, existe ? std::vector<std::string>{"lote.txt"} : std::vector<std::string>{});
    if (existe) {
      EXPECT_EQ(testes::LerFicheiro("lote.txt"), "texto antigo\n");
    }
  }
}

// The README's recipe for one machine: GNU parallel runs the parts, in order with -k, and
// their text joined is the run made at once.
TEST_F(Fabrica, ReceitaGnuParallelDaOLoteInteiro) {
  if (testes::Executar({"/bin/sh", "-c", "command -v parallel"}).Estado != 0)
    GTEST_SKIP() << "GNU parallel is not installed";
  const std::string receita =
      "seq 0 25 75 | parallel -k --will-cite '" SUDOKU_LOTE
      "' --semente 42 --nivel progressivo --total 100 --inicio {} --quantidade 25 "
      "--tarefas 1 --silencioso --texto - > puzzles.txt";
  const auto r = testes::Executar({"/bin/sh", "-c", receita});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  const auto inteiro = Lote({"-s", "42", "-n", "progressivo", "-q", "100", "--texto", "um.txt"});
  ASSERT_EQ(inteiro.Estado, 0) << inteiro.Erros;
  const auto cmp = testes::Executar({"cmp", "puzzles.txt", "um.txt"});
  EXPECT_EQ(cmp.Estado, 0) << cmp.Saida << cmp.Erros;
  EXPECT_EQ(Partes(testes::LerFicheiro("puzzles.txt"), '\n').size(), 100u);
}
