// sudoku-lote: the batch export run from the command line, for scripts, servers and tests.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "app/exportacao/Destino.h"
#include "app/exportacao/ExportarLote.h"
#include "app/lote/FabricaTexto.h"
#include "app/lote/LivroDado.h"
#include "app/lote/OpcoesLote.h"
#include "app/lote/OperacoesTerminal.h"
#include "app/lote/PdfSaidaPadrao.h"
#include "app/lote/SaidaLinhas.h"
#include "app/lote/Sinais.h"
#include "platform/GravacaoSegura.h"
#include "platform/Idioma.h"
#include "platform/InterrupcoesRetidas.h"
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

// The booklet writer; with --saida - the file written is then copied to standard output, so
// that a failure of either is the run's failure to write the PDF.
TEscritorLivro EscritorPdf(const TPdfSaidaPadrao* saidaPadrao) {
  return [saidaPadrao](const std::string& caminho, const TSudokuModelo& modelo,
                       const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                       const std::string& textoNivel, const TFormatoLivro& formato) {
    GravarLivroPdf(caminho, modelo, puzzles, titulo, textoNivel, formato);
    if (saidaPadrao && caminho == saidaPadrao->Caminho()) saidaPadrao->Copiar();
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
      Erro(Preencher(Tr("não foi possível escrever o texto na saída padrão: %1."),
                     {RazaoErro(errno != 0 ? errno : EIO)}));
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
      Erro(Preencher(Tr("não foi possível escrever o texto em \"%1\": %2."),
                     {destino, RazaoErro(erroEscrita)}));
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
  if (!escrito)
    Erro(Preencher(Tr("não foi possível escrever o texto em \"%1\": %2."), {destino, erro}));
  return escrito;
}

// The message of a file that was not to be replaced.
void Recusado(const std::string& caminho, bool perguntou) {
  if (perguntou) {
    Erro(Preencher(Tr("o ficheiro \"%1\" não foi substituído; nada foi escrito."), {caminho}));
  } else {
    Erro(Preencher(
        Tr("o ficheiro \"%1\" já existe; use --substituir para o substituir. Nada foi escrito."),
        {caminho}));
  }
}

// The text file is checked, and the user asked about replacing it, before anything is generated.
bool PrepararTexto(const std::string& destino, TOperacoesTerminal& terminal) {
  std::string erro;
  if (!VerificarDestino(destino, erro)) {
    Erro(Preencher(Tr("não foi possível escrever o texto em \"%1\": %2."), {destino, erro}));
    return false;
  }
  if (DestinoOcupado(destino) &&
      !terminal.PerguntarSubstituir(PerguntaSubstituir(terminal.NomeMostrado(destino)))) {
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

int ErroDeUso(const std::string& erro) {
  Erro(erro);
  std::cerr << Tr("Use --ajuda para ver as opções.") << '\n';
  return kErroUso;
}

std::string TextoVersao() {
  return std::string("sudoku-lote " SUDOKU_VERSAO "\n") +
         Tr("Licença: proprietária; todos os direitos reservados.") + "\n";
}

// What a batch run needs besides the options: the given puzzles (--de-texto), the booklet's
// path for them, and the temporary file behind --saida -.
struct TLote {
  std::vector<TSudokuPuzzle> Dados;
  std::string LivroDado;
  TPdfSaidaPadrao SaidaPadrao;
  bool PdfNaSaidaPadrao = false;
};

// --saida -: the booklet's temporary folder, removed also when the run is interrupted.
bool PrepararSaidaPadrao(TLote& lote, TOperacoesTerminal& terminal) {
  std::string erro;
  {
    // An interruption between making the folder and registering it would leave it behind.
    TInterrupcoesRetidas retidas;
    if (!lote.SaidaPadrao.Criar(erro)) {
      Erro(erro + ".");
      return false;
    }
    RemoverAoInterromper(lote.SaidaPadrao.Caminho(), lote.SaidaPadrao.Pasta());
  }
  terminal.DefinirCaminhoSaidaPadrao(lote.SaidaPadrao.Caminho());
  lote.LivroDado = lote.SaidaPadrao.Caminho();
  return true;
}

// Checks made before anything is generated or written; kSucesso when the run may go on.
int Preparar(const TOpcoesLote& opcoes, TLote& lote, TOperacoesTerminal& terminal) {
  const TSudokuTipo tipo = opcoes.Escolha.Tipo;
  // Given puzzles are all read and rated before any file is looked at.
  if (opcoes.DeTexto) {
    std::vector<std::string> erros;
    const int estado =
        LerPuzzlesDados(*opcoes.DeTexto, tipo, TarefasAUsar(opcoes.Tarefas), lote.Dados, erros);
    for (const auto& e : erros) Erro(e);
    if (estado != kSucesso) return estado;
  }
  if (opcoes.DeTexto && !lote.PdfNaSaidaPadrao)
    lote.LivroDado = CaminhoLivroDado(opcoes.Saida, tipo, lote.Dados);

  const bool textoEmFicheiro = opcoes.Texto && *opcoes.Texto != "-" && !EFluxo(*opcoes.Texto);
  if (opcoes.EscreverPdf() && !lote.PdfNaSaidaPadrao && textoEmFicheiro) {
    const std::string caminho =
        opcoes.DeTexto ? lote.LivroDado
        : opcoes.Saida
            ? *opcoes.Saida
            : NomeFicheiroPadrao(opcoes.Escolha.Nivel, tipo, opcoes.Escolha.Quantidade) + ".pdf";
    if (MesmoFicheiro(*opcoes.Texto, caminho)) {
      return ErroDeUso(
          Preencher(Tr("--texto e o PDF não podem ser o mesmo ficheiro (\"%1\")."), {caminho}));
    }
  }

  InstalarSinais();
  if (lote.PdfNaSaidaPadrao && !PrepararSaidaPadrao(lote, terminal)) return kFalha;
  if (textoEmFicheiro && !PrepararTexto(*opcoes.Texto, terminal)) return kFalha;
  return kSucesso;
}

// Generates the batch, or takes the given puzzles, and writes the booklet when one is asked
// for; puzzles receives what the text form is to show.
TResultadoLote CorrerLote(const TOpcoesLote& opcoes, const TLote& lote,
                          TOperacoesTerminal& terminal, std::vector<TSudokuPuzzle>& puzzles) {
  const TEscritorLivro gravar = EscritorPdf(lote.PdfNaSaidaPadrao ? &lote.SaidaPadrao : nullptr);
  TResultadoLote resultado;
  if (!opcoes.DeTexto) {
    TOpcoesExportacao exportacao;
    exportacao.SemLivro = !opcoes.EscreverPdf();
    exportacao.Tarefas = opcoes.Tarefas;
    if (opcoes.Texto) {
      exportacao.AoGerar = [&puzzles](const std::vector<TSudokuPuzzle>& feitos) {
        puzzles = feitos;
      };
    }
    return ExportarLote(terminal, gravar, exportacao);
  }
  if (opcoes.EscreverPdf())
    resultado = GravarLivroDado(
        terminal, gravar, lote.LivroDado, opcoes.Escolha.Titulo, lote.Dados,
        {opcoes.Escolha.Papel, opcoes.Escolha.PorPagina, {}, opcoes.Escolha.Pistas});
  else
    resultado.Fim = flGerado;
  // As for a generated batch, no text when the booklet's target was refused or failed.
  if (resultado.Fim != flRecusado && resultado.Fim != flFalhaGravacao) puzzles = lote.Dados;
  return resultado;
}

// Where the text of a text-only run goes, as EscreverTexto writes it, but line by line while
// the puzzles are made. A new file appears, or an existing one is replaced, only once complete:
// an interrupted run leaves no new file and the old one whole. Standard output, a pipe or a
// device gets whole lines only. Fim is the run's; falha receives the message of a failed write.
TResultadoLote FabricarNoDestino(const TOpcoesLote& opcoes, TOperacoesTerminal& terminal,
                                 std::string& falha) {
  const std::string& destino = *opcoes.Texto;
  TResultadoLote resultado;
  const auto motivo = [&destino](const std::string& razao) {
    return destino == "-"
               ? Preencher(Tr("não foi possível escrever o texto na saída padrão: %1."), {razao})
               : Preencher(Tr("não foi possível escrever o texto em \"%1\": %2."),
                           {destino, razao});
  };
  const auto fabricar = [&](int fd) {
    TSaidaLinhas saida(fd);
    resultado = FabricarTexto(opcoes, terminal, saida);
  };
  if (destino == "-" || EFluxo(destino)) {
    const int fd = destino == "-" ? STDOUT_FILENO : open(destino.c_str(), O_WRONLY | O_CLOEXEC);
    int erro = fd < 0 ? errno : 0;
    if (fd >= 0) {
      try {
        fabricar(fd);
      } catch (const std::system_error& e) {
        erro = e.code().value();
      }
      if (fd != STDOUT_FILENO && close(fd) != 0 && erro == 0) erro = errno;
    }
    if (erro != 0) falha = motivo(RazaoErro(erro));
    return resultado;
  }
  // Errors of the generation itself go on past the writer, which would take them for its own;
  // a run that made no puzzle writes no file.
  std::exception_ptr falhaGeracao;
  struct TNenhumPuzzle : std::exception {};
  bool nenhum = false;
  std::string erro;
  const bool gravado = GravarSubstituindo(
      destino,
      [&](int fd) {
        try {
          fabricar(fd);
        } catch (const std::system_error&) {
          throw;
        } catch (...) {
          falhaGeracao = std::current_exception();
          throw;
        }
        nenhum = resultado.Fim != flGerado;
        if (nenhum) throw TNenhumPuzzle();
      },
      erro);
  if (falhaGeracao) std::rethrow_exception(falhaGeracao);
  if (!gravado && !nenhum) falha = motivo(erro);
  return resultado;
}

// A seed drawn at random is told, so that the batch can be made again with --semente.
void ContarSementeSorteada(const TOpcoesLote& opcoes, const TResultadoLote& resultado) {
  if (!resultado.SementeSorteada || opcoes.Silencioso) return;
  const std::string semente = std::to_string(*resultado.SementeSorteada);
  std::cerr << Preencher(Tr("Semente do lote: %1 (--semente %1 refaz o mesmo lote)"), {semente})
            << '\n';
}

int ExecutarFabrica(const TOpcoesLote& opcoes) {
  TLote lote;
  TOperacoesTerminal terminal(opcoes);
  const int preparado = Preparar(opcoes, lote, terminal);
  if (preparado != kSucesso) return preparado;
  std::string falha;
  const TResultadoLote resultado = FabricarNoDestino(opcoes, terminal, falha);
  const bool sucesso = resultado.Fim == flGerado && falha.empty();
  terminal.Terminar(!sucesso);
  if (!falha.empty()) Erro(falha);
  if (sucesso) ContarSementeSorteada(opcoes, resultado);
  return sucesso ? kSucesso : kFalha;
}

int ExecutarLote(const TOpcoesLote& opcoes) {
  TLote lote;
  lote.PdfNaSaidaPadrao = opcoes.PdfNaSaidaPadrao();
  TOperacoesTerminal terminal(opcoes);
  const int preparado = Preparar(opcoes, lote, terminal);
  if (preparado != kSucesso) return preparado;

  std::vector<TSudokuPuzzle> puzzles;
  const TResultadoLote resultado = CorrerLote(opcoes, lote, terminal, puzzles);
  const bool sucesso = resultado.Fim == flExportado || resultado.Fim == flGerado;
  terminal.Terminar(!sucesso);

  bool textoEscrito = true;
  if (opcoes.Texto && !puzzles.empty())
    textoEscrito = EscreverTexto(*opcoes.Texto, puzzles, opcoes.DeTexto.has_value());

  if (sucesso) ContarSementeSorteada(opcoes, resultado);
  if (sucesso) return textoEscrito ? kSucesso : kFalha;
  if (resultado.Fim == flRecusado)
    Recusado(terminal.NomeMostrado(resultado.Caminho), terminal.PerguntouAoUtilizador());
  // Otherwise no puzzle was made, or the PDF was not written: the status line said why.
  return kFalha;
}

int Principal(const std::vector<std::string>& argumentos) {
  // The language first, so that even a usage error speaks it.
  UsarIdioma(IdiomaDosArgumentos(argumentos).value_or(IdiomaDoAmbiente([](const char* nome) {
    return std::getenv(nome);
  })));
  TOpcoesLote opcoes;
  std::string erro;
  if (!LerOpcoes(argumentos, opcoes, erro)) return ErroDeUso(erro);
  if (opcoes.Ajuda || opcoes.Versao) {
    std::cout << (opcoes.Ajuda ? TextoAjuda() : TextoVersao());
    return kSucesso;
  }
  // A PDF is no text for a terminal, and stays in a file or goes to a program.
  if (opcoes.PdfNaSaidaPadrao() && isatty(STDOUT_FILENO) == 1) {
    return ErroDeUso(
        Tr("--saida - escreve o PDF na saída padrão, que é um terminal; redirecione-a para um "
           "ficheiro ou um programa."));
  }
  if (opcoes.Classificar) {
    return ComandoClassificar(*opcoes.Classificar, opcoes.Escolha.Tipo,
                              TarefasAUsar(opcoes.Tarefas));
  }
  if (opcoes.Explicar) {
    return ComandoExplicar(*opcoes.Explicar, opcoes.Escolha.Tipo, TarefasAUsar(opcoes.Tarefas));
  }
  if (opcoes.SoTexto() && !opcoes.DeTexto) return ExecutarFabrica(opcoes);
  return ExecutarLote(opcoes);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> argumentos(argv + 1, argv + argc);
  try {
    return Principal(argumentos);
  } catch (const std::exception& e) {
    Erro(Preencher(Tr("erro inesperado: %1"), {e.what()}));
    return kFalha;
  }
}
