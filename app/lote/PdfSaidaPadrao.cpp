/*
 * Writes the booklet to a private temporary folder, created with mkdtemp under TMPDIR (or /tmp
 * when TMPDIR is unset or empty), then copies its bytes to standard output. Criar must succeed
 * before Caminho or Copiar are used, and the destructor removes the file and then the folder.
 */
#include "app/lote/PdfSaidaPadrao.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include "platform/Idioma.h"
#include "platform/RazaoErro.h"

// An empty fPasta means Criar never succeeded, so there is nothing to remove.
TPdfSaidaPadrao::~TPdfSaidaPadrao() {
  if (fPasta.empty()) return;
  ::unlink(fCaminho.c_str());
  ::rmdir(fPasta.c_str());
}

bool TPdfSaidaPadrao::Criar(std::string& erro) {
  const char* tmp = std::getenv("TMPDIR");
  std::string modelo = std::string(tmp && *tmp ? tmp : "/tmp") + "/sudoku-lote.XXXXXX";
  // mkdtemp replaces the XXXXXX in place, so it needs a writable, null-terminated copy of the
  // template.
  std::vector<char> nome(modelo.begin(), modelo.end());
  nome.push_back('\0');
  if (::mkdtemp(nome.data()) == nullptr) {
    erro = Preencher(Tr("não foi possível criar uma pasta temporária para o PDF: %1"),
                     {RazaoErro(errno)});
    return false;
  }
  fPasta = nome.data();
  fCaminho = fPasta + "/caderno.pdf";
  return true;
}

void TPdfSaidaPadrao::Copiar() const {
  const int fd = ::open(fCaminho.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    throw std::runtime_error(
        Preencher(Tr("não foi possível ler o PDF escrito: %1"), {RazaoErro(errno)}));
  char bloco[65536];
  int erro = 0;
  for (;;) {
    const ssize_t lidos = ::read(fd, bloco, sizeof bloco);
    if (lidos < 0 && errno == EINTR) continue;
    if (lidos <= 0) {
      if (lidos < 0) erro = errno;
      break;
    }
    // Loops until the whole block is written, since write may take only part of it; EINTR is
    // retried.
    for (ssize_t feito = 0; erro == 0 && feito < lidos;) {
      const ssize_t n = ::write(STDOUT_FILENO, bloco + feito, static_cast<size_t>(lidos - feito));
      if (n < 0 && errno != EINTR) erro = errno;
      if (n > 0) feito += n;
    }
    if (erro != 0) break;
  }
  ::close(fd);
  if (erro != 0)
    throw std::runtime_error(
        Preencher(Tr("não foi possível escrever na saída padrão: %1"), {RazaoErro(erro)}));
}
