// sudoku-lote: the batch export run from the command line, for scripts, servers and tests.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/exportacao/Destino.h"
#include "app/exportacao/ExportarLote.h"
#include "app/lote/LivroDado.h"
#include "app/lote/OpcoesLote.h"
#include "app/lote/OperacoesTerminal.h"
#include "app/lote/Sinais.h"
#include "platform/GravacaoSegura.h"
#include "platform/NomeLegivel.h"
#include "puzzles/Classificacao.h"
#include "puzzles/ImportacaoPuzzles.h"
#include "puzzles/TextoLote.h"

#include "booklet/LivroPdf.h"
#include "pdf/core/Stream.h"
#include "platform/RazaoErro.h"

namespace {

constexpr int kSucesso = 0;
constexpr int kFalha = 1;
constexpr int kErroUso = 2;

// Names and values in a message are the user's bytes: control characters show escaped.
void Erro(const std::string& mensagem) {
  std::cerr << "sudoku-lote: " << NomeLegivel(mensagem) << '\n';
}

TEscritorLivro EscritorPdf() {
  return [](const std::string& caminho, const TSudokuModelo& modelo,
            const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
            const std::string& textoNivel) {
    GravarLivroPdf(caminho, modelo, puzzles, titulo, textoNivel);
  };
}

// A character device or a pipe (/dev/null, a named pipe, /dev/stdout): text is written into it
// as into standard output; there is no file to replace.
bool EFluxo(const std::string& caminho) {
  struct stat estado {};
  return stat(caminho.c_str(), &estado) == 0 &&
         (S_ISCHR(estado.st_mode) || S_ISFIFO(estado.st_mode));
}

// Writes the text form: standard output for "-", straight into a device or a pipe, else a file
// replaced only when complete. False (with the reason on standard error) when it could not.
bool EscreverTexto(const std::string& destino, const std::vector<TSudokuPuzzle>& puzzles,
                   bool dados) {
  std::string texto;
  for (size_t i = 0; i < puzzles.size(); ++i)
    texto += dados ? LinhaTextoDada(static_cast<int>(i + 1), puzzles[i])
                   : LinhaTexto(static_cast<int>(i + 1), puzzles[i]);
  if (destino == "-") {
    errno = 0;
    std::cout << texto << std::flush;
    if (!std::cout) {
      Erro("não foi possível escrever o texto na saída padrão: " +
           RazaoErro(errno != 0 ? errno : EIO) + ".");
      return false;
    }
    return true;
  }
  if (EFluxo(destino)) {
    const int fd = open(destino.c_str(), O_WRONLY | O_CLOEXEC);
    int erroEscrita = fd < 0 ? errno : 0;
    for (size_t feito = 0; erroEscrita == 0 && feito < texto.size();) {
      const ssize_t n = write(fd, texto.data() + feito, texto.size() - feito);
      if (n < 0 && errno != EINTR) erroEscrita = errno;
      if (n > 0) feito += static_cast<size_t>(n);
    }
    if (fd >= 0 && close(fd) != 0 && erroEscrita == 0) erroEscrita = errno;
    if (erroEscrita != 0) {
      Erro("não foi possível escrever o texto em \"" + destino + "\": " + RazaoErro(erroEscrita) +
           ".");
      return false;
    }
    return true;
  }
  std::string erro;
  const bool escrito = GravarSubstituindo(
      destino,
      [&texto](int fd) {
        TFileStream ficheiro(fd);
        ficheiro.Write(texto.data(), texto.size());
      },
      erro);
  if (!escrito) Erro("não foi possível escrever o texto em \"" + destino + "\": " + erro + ".");
  return escrito;
}

// The message of a file that was not to be replaced.
void Recusado(const std::string& caminho, bool perguntou) {
  if (perguntou) {
    Erro("o ficheiro \"" + caminho + "\" não foi substituído; nada foi escrito.");
  } else {
    Erro("o ficheiro \"" + caminho +
         "\" já existe; use --substituir para o substituir. Nada foi escrito.");
  }
}

// The text file is checked, and the user asked about replacing it, before anything is generated.
bool PrepararTexto(const std::string& destino, TOperacoesTerminal& terminal) {
  std::string erro;
  if (!VerificarDestino(destino, erro)) {
    Erro("não foi possível escrever o texto em \"" + destino + "\": " + erro + ".");
    return false;
  }
  if (DestinoOcupado(destino) && !terminal.PerguntarSubstituir(PerguntaSubstituir(destino))) {
    Recusado(destino, terminal.PerguntouAoUtilizador());
    return false;
  }
  return true;
}

bool MesmoFicheiro(const std::string& a, const std::string& b) {
  std::error_code erro;
  const auto pa = std::filesystem::weakly_canonical(std::filesystem::absolute(a, erro), erro);
  const auto pb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, erro), erro);
  return pa == pb;
}

int Principal(const std::vector<std::string>& argumentos) {
  TOpcoesLote opcoes;
  std::string erro;
  if (!LerOpcoes(argumentos, opcoes, erro)) {
    Erro(erro);
    std::cerr << "Use --ajuda para ver as opções.\n";
    return kErroUso;
  }
  if (opcoes.Ajuda) {
    std::cout << TextoAjuda();
    return kSucesso;
  }
  const int32_t tarefas = TarefasAUsar(opcoes.Tarefas);
  if (opcoes.Classificar) {
    return ComandoClassificar(*opcoes.Classificar, static_cast<TSudokuTipo>(opcoes.IndiceTipo),
                              tarefas);
  }

  // Given puzzles are all read and rated before any file is looked at.
  const auto tipo = static_cast<TSudokuTipo>(opcoes.IndiceTipo);
  std::vector<TSudokuPuzzle> dados;
  if (opcoes.DeTexto) {
    std::vector<std::string> erros;
    const int estado = LerPuzzlesDados(*opcoes.DeTexto, tipo, tarefas, dados, erros);
    for (const auto& e : erros) Erro(e);
    if (estado != kSucesso) return estado;
  }
  const std::string livroDado = opcoes.DeTexto ? CaminhoLivroDado(opcoes.Saida, tipo, dados) : "";

  TOperacoesTerminal terminal(opcoes);
  const bool textoEmFicheiro = opcoes.Texto && *opcoes.Texto != "-" && !EFluxo(*opcoes.Texto);
  if (opcoes.EscreverPdf() && textoEmFicheiro) {
    const std::string caminho =
        opcoes.DeTexto ? livroDado
        : opcoes.Saida ? *opcoes.Saida
                       : NomeFicheiroPadrao(opcoes.IndiceNivel, tipo, opcoes.Quantidade) + ".pdf";
    if (MesmoFicheiro(*opcoes.Texto, caminho)) {
      Erro("--texto e o PDF não podem ser o mesmo ficheiro (\"" + caminho + "\").");
      return kErroUso;
    }
  }

  InstalarSinais();
  if (textoEmFicheiro && !PrepararTexto(*opcoes.Texto, terminal)) return kFalha;

  TOpcoesExportacao exportacao;
  exportacao.Semente = opcoes.Semente;
  exportacao.SemLivro = !opcoes.EscreverPdf();
  exportacao.Tarefas = opcoes.Tarefas;
  std::vector<TSudokuPuzzle> puzzles;
  if (opcoes.Texto) {
    exportacao.AoGerar = [&puzzles](const std::vector<TSudokuPuzzle>& feitos) { puzzles = feitos; };
  }

  TResultadoLote resultado;
  if (!opcoes.DeTexto) {
    resultado = ExportarLote(terminal, EscritorPdf(), exportacao);
  } else if (opcoes.EscreverPdf()) {
    resultado = GravarLivroDado(terminal, EscritorPdf(), livroDado, dados);
  } else {
    resultado.Fim = flGerado;
  }
  terminal.Terminar();
  // As for a generated batch, no text when the booklet's target was refused or failed.
  if (opcoes.DeTexto && resultado.Fim != flRecusado && resultado.Fim != flFalhaGravacao)
    puzzles = dados;

  bool textoEscrito = true;
  if (opcoes.Texto && !puzzles.empty())
    textoEscrito = EscreverTexto(*opcoes.Texto, puzzles, opcoes.DeTexto.has_value());

  switch (resultado.Fim) {
    case flExportado:
    case flGerado: return textoEscrito ? kSucesso : kFalha;
    case flRecusado: Recusado(resultado.Caminho, terminal.PerguntouAoUtilizador()); return kFalha;
    default:  // no puzzle made, or the PDF not written: the status line said why
      return kFalha;
  }
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  try {
    return Principal(argumentos);
  } catch (const std::exception& e) {
    Erro(std::string("erro inesperado: ") + e.what());
    return kFalha;
  }
}
