/*
 * Runs external programs through posix_spawnp, with standard output on a pipe and standard error
 * in an unlinked temporary file, and builds PDF checks on top of that: qpdf validation, pdftotext
 * extraction, the page count from pdfinfo and the outline from qpdf's JSON read by a Python
 * script. Every helper goes through Executar, so all of them share its rule that Estado stays -1
 * when the program could not be started.
 */
#include "tests/support/FerramentasPdf.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

// Passed to posix_spawnp so the child inherits the test's environment, including PATH for the
// program lookup.
extern char** environ;

namespace testes {

namespace {

// Reads until read returns 0 at end of file or a negative value on error; an error ends the loop
// and keeps what was read so far without reporting it.
std::string LerTudo(int fd) {
  std::string texto;
  std::array<char, 65536> bloco;
  ssize_t n;
  while ((n = read(fd, bloco.data(), bloco.size())) > 0) texto.append(bloco.data(), n);
  return texto;
}

}  // namespace

ResultadoComando Executar(const std::vector<std::string>& argumentos) {
  ResultadoComando resultado;
  // stderr goes to a file so that a chatty tool cannot block on a full pipe.
  char modeloErros[] = "/tmp/sudoku-teste-erros-XXXXXX";
  // mkstemp fills in the XXXXXX of modeloErros in place, so the name can be unlinked next.
  int fdErros = mkstemp(modeloErros);
  int tubo[2];
  // On failure the result keeps Estado -1 and empty output and errors.
  if (fdErros < 0 || pipe(tubo) != 0) return resultado;
  // Once unlinked, the file lives only through fdErros and vanishes when that descriptor is
  // closed.
  unlink(modeloErros);

  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, tubo[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, fdErros, STDERR_FILENO);
  // The child must not hold the read end, so the pipe has no reader in the child.
  posix_spawn_file_actions_addclose(&acoes, tubo[0]);

  std::vector<char*> argv;
  for (const auto& a : argumentos) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawnp needs the argument list to end with a null pointer.
  argv.push_back(nullptr);
  pid_t pid;
  int erro = posix_spawnp(&pid, argv[0], &acoes, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  // The parent's write end must be closed before reading, or read never sees end of file while a
  // writer stays open.
  close(tubo[1]);
  // All output is read before waitpid, so a child that fills the pipe buffer is not left blocked
  // on a parent that is waiting for it to exit.
  if (erro == 0) {
    resultado.Saida = LerTudo(tubo[0]);
    int estado = 0;
    waitpid(pid, &estado, 0);
    // A child killed by a signal also gives -1.
    resultado.Estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  }
  close(tubo[0]);
  // The child's descriptor shares this file's offset, which its writes left at the end, so it is
  // rewound before reading.
  lseek(fdErros, 0, SEEK_SET);
  resultado.Erros = LerTudo(fdErros);
  close(fdErros);
  return resultado;
}

std::string ProblemasQpdf(const std::string& caminho) {
  ResultadoComando r = Executar({"qpdf", "--check", caminho});
  // qpdf exits 0 when clean, 3 for warnings; both are reported as problems here.
  if (r.Estado == 0 && r.Erros.empty()) return "";
  return "estado " + std::to_string(r.Estado) + ": " + r.Saida + r.Erros;
}

// The final "-" sends the text to standard output; any pagina of 0 or less omits -f/-l and
// extracts every page.
std::string TextoPdf(const std::string& caminho, int pagina, bool layout) {
  std::vector<std::string> argumentos = {"pdftotext", "-enc", "UTF-8"};
  if (layout) argumentos.push_back("-layout");
  if (pagina > 0) {
    argumentos.insert(argumentos.end(),
                      {"-f", std::to_string(pagina), "-l", std::to_string(pagina)});
  }
  argumentos.insert(argumentos.end(), {caminho, "-"});
  return Executar(argumentos).Saida;
}

// rfind at position 0 tests for the prefix; atoi skips the spaces after "Pages:". Returns -1 when
// no such line appears, as when pdfinfo could not run.
int NumeroPaginas(const std::string& caminho) {
  std::istringstream linhas(Executar({"pdfinfo", caminho}).Saida);
  std::string linha;
  while (std::getline(linhas, linha)) {
    if (linha.rfind("Pages:", 0) == 0) return std::atoi(linha.c_str() + 6);
  }
  return -1;
}

std::string LerFicheiro(const std::string& caminho) {
  std::ifstream f(caminho, std::ios::binary);
  std::ostringstream conteudo;
  conteudo << f.rdbuf();
  return conteudo.str();
}

// The script prints one tab-separated line per entry, level, 1-based page, open flag as 0 or 1,
// then title, recursing into the children right after each entry, hence depth-first order.
std::vector<MarcadorPdf> MarcadoresPdf(const std::string& caminho) {
  static const char* const programa = R"py(
import json, subprocess, sys
saida = subprocess.run(["qpdf", "--json", "--json-key=outlines", sys.argv[1]],
                       capture_output=True, check=True).stdout
def listar(itens, nivel):
    for o in itens:
        print(f"{nivel}\t{o['destpageposfrom1']}\t{int(o['open'])}\t{o['title']}")
        listar(o["kids"], nivel + 1)
listar(json.loads(saida)["outlines"], 0)
)py";
  const ResultadoComando r = Executar({"python3", "-c", programa, caminho});
  // check=True makes a failing qpdf raise inside Python, which ends the interpreter with a nonzero
  // status.
  if (r.Estado != 0) throw std::runtime_error("qpdf --json falhou: " + r.Erros);
  std::vector<MarcadorPdf> marcadores;
  std::istringstream linhas(r.Saida);
  std::string linha;
  while (std::getline(linhas, linha)) {
    std::istringstream campos(linha);
    MarcadorPdf m;
    std::string aberto;
    // The operator >> skips whitespace between the numeric fields, but the title is read with
    // getline so its inner spaces survive.
    campos >> m.Nivel >> m.Pagina >> aberto;
    campos.ignore(1);  // the tab before the title
    std::getline(campos, m.Titulo);
    m.Aberto = aberto == "1";
    marcadores.push_back(m);
  }
  return marcadores;
}

}  // namespace testes
