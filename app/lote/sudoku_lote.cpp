// sudoku-lote: the batch export run from the command line, for scripts, servers and tests.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Classificacao.h"
#include "ExportarLote.h"
#include "OpcoesLote.h"
#include "OperacoesTerminal.h"
#include "Sinais.h"
#include "TextoLote.h"

#include "LivroPdf.h"

namespace {

constexpr int kSucesso = 0;
constexpr int kFalha = 1;
constexpr int kErroUso = 2;

void Erro(const std::string& mensagem) { std::cerr << "sudoku-lote: " << mensagem << '\n'; }

TEscritorLivro EscritorPdf() {
  return [](const std::string& caminho, const TSudokuModelo& modelo,
            const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
            const std::string& textoNivel) {
    GravarLivroPdf(caminho, modelo, puzzles, titulo, textoNivel);
  };
}

// Why a write failed, in a sentence the user can read.
std::string Razao(int erro) {
  switch (erro) {
    case ENOSPC: return "o disco está cheio";
    case EDQUOT: return "a quota do disco esgotou-se";
    case EFBIG: return "o ficheiro excede o tamanho máximo permitido";
    case EACCES:
    case EPERM: return "sem permissão para escrever";
    case ENOENT: return "a pasta não existe";
    case ENOTDIR: return "uma parte do caminho não é uma pasta";
    case EISDIR: return "é uma pasta";
    case EROFS: return "o sistema de ficheiros só permite leitura";
    case EPIPE: return "a saída foi fechada";
    default: return "erro de escrita (errno " + std::to_string(erro) + ")";
  }
}

// Writes the text form; false (with the reason on standard error) when it could not.
bool EscreverTexto(const std::string& destino, const std::vector<TSudokuPuzzle>& puzzles) {
  std::string texto;
  for (size_t i = 0; i < puzzles.size(); ++i)
    texto += LinhaTexto(static_cast<int>(i + 1), puzzles[i]);
  errno = 0;
  if (destino == "-") {
    std::cout << texto << std::flush;
    if (!std::cout) {
      Erro("não foi possível escrever o texto na saída padrão: " + Razao(errno) + ".");
      return false;
    }
    return true;
  }
  std::ofstream ficheiro(destino, std::ios::binary | std::ios::trunc);
  if (ficheiro) {
    ficheiro << texto;
    ficheiro.close();
  }
  if (!ficheiro) {
    Erro("não foi possível escrever o texto em \"" + destino + "\": " + Razao(errno) + ".");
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
  if (opcoes.Classificar) {
    return ComandoClassificar(*opcoes.Classificar, static_cast<TSudokuTipo>(opcoes.IndiceTipo),
                              static_cast<int32_t>(std::thread::hardware_concurrency()));
  }

  TOperacoesTerminal terminal(opcoes);
  if (opcoes.EscreverPdf()) {
    const std::string caminho =
        opcoes.Saida
            ? *opcoes.Saida
            : NomeFicheiroPadrao(opcoes.IndiceNivel, static_cast<TSudokuTipo>(opcoes.IndiceTipo),
                                 opcoes.Quantidade) +
                  ".pdf";
    std::error_code erroFs;
    if (std::filesystem::is_directory(caminho, erroFs)) {
      Erro("\"" + caminho + "\" é uma pasta; indique um ficheiro com --saida.");
      return kFalha;
    }
    if (opcoes.Texto && *opcoes.Texto != "-" && MesmoFicheiro(*opcoes.Texto, caminho)) {
      Erro("--texto e o PDF não podem ser o mesmo ficheiro (\"" + caminho + "\").");
      return kErroUso;
    }
  }

  InstalarSinais();

  TOpcoesExportacao exportacao;
  exportacao.Semente = opcoes.Semente;
  exportacao.SemLivro = !opcoes.EscreverPdf();
  std::vector<TSudokuPuzzle> puzzles;
  if (opcoes.Texto) {
    exportacao.AoGerar = [&puzzles](const std::vector<TSudokuPuzzle>& feitos) { puzzles = feitos; };
  }

  const TResultadoLote resultado = ExportarLote(terminal, EscritorPdf(), exportacao);
  terminal.Terminar();

  bool textoEscrito = true;
  if (opcoes.Texto && !puzzles.empty()) textoEscrito = EscreverTexto(*opcoes.Texto, puzzles);

  switch (resultado.Fim) {
    case flExportado:
    case flGerado: return textoEscrito ? kSucesso : kFalha;
    case flRecusado:
      if (terminal.PerguntouAoUtilizador()) {
        Erro("o ficheiro \"" + resultado.Caminho + "\" não foi substituído; nada foi escrito.");
      } else {
        Erro("o ficheiro \"" + resultado.Caminho +
             "\" já existe; use --substituir para o substituir. Nada foi escrito.");
      }
      return kFalha;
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
