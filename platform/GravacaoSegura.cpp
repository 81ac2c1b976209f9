/*
 * Saves a file so that the target is replaced whole or not at all. ResolverDestino follows
 * symbolic links to the real target and checks the target and its folder. Every failure comes back
 * as translated text in AErro. GravarSubstituindo writes through a caller callback into a mkostemp
 * file beside the target, then copies the old owner and mode, fsyncs and renames it over the
 * target. The temporary file is registered with PdfRegistarTemporario while it exists and released
 * with PdfEsquecerTemporario on every exit path. PastaAceitaFicheiros probes a folder in the same
 * way, with a file that is deleted at once.
 */
#include "platform/GravacaoSegura.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <new>
#include <stdexcept>
#include <system_error>

#include "platform/Idioma.h"
#include "platform/InterrupcoesRetidas.h"
#include "platform/NomeLegivel.h"
#include "platform/PdfFicheiroTemporario.h"
#include "platform/RazaoErro.h"

namespace {

// Linux follows at most 40 links in one path; a longer chain is taken as a loop.
constexpr int kMaximoLigacoes = 40;

std::string Citado(const std::string& ACaminho) { return "\"" + NomeLegivel(ACaminho) + "\""; }

// "a/b/c" -> "a/b", "/c" -> "/", "c" -> ".".
std::string PastaDe(const std::string& ACaminho) {
  const size_t barra = ACaminho.find_last_of('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ACaminho.substr(0, barra);
}

std::string NomeDe(const std::string& ACaminho) {
  const size_t barra = ACaminho.find_last_of('/');
  return barra == std::string::npos ? ACaminho : ACaminho.substr(barra + 1);
}

// What a link at ALigacao names: an absolute target as it is, a relative one from the link's
// own folder.
std::string AlvoDaLigacao(const std::string& ALigacao, const std::string& AAlvo) {
  // A link /x/l with target ../y gives /x/../y; a bare link name l gives the target as written.
  if (!AAlvo.empty() && AAlvo[0] == '/') return AAlvo;
  const size_t barra = ALigacao.find_last_of('/');
  if (barra == std::string::npos) return AAlvo;
  return ALigacao.substr(0, barra + 1) + AAlvo;
}

bool LerLigacao(const std::string& ACaminho, std::string& AAlvo) {
  std::string alvo(PATH_MAX, '\0');
  const ssize_t n = ::readlink(ACaminho.c_str(), alvo.data(), alvo.size());
  // A result that fills the whole buffer may be truncated and counts as failure, which
  // ResolverDestino reports as a loop.
  if (n < 0 || static_cast<size_t>(n) >= alvo.size()) return false;
  alvo.resize(static_cast<size_t>(n));
  AAlvo = alvo;
  return true;
}

long LimiteDoNome(const std::string& APasta) {
  errno = 0;
  const long limite = ::pathconf(APasta.c_str(), _PC_NAME_MAX);
  // Falls back to NAME_MAX when pathconf gives no positive limit.
  return limite > 0 ? limite : NAME_MAX;
}

// The name, or else the whole path, is longer than the system takes.
std::string MotivoNomeLongo(const std::string& ACaminho) {
  const std::string nome = NomeDe(ACaminho);
  const long limite = LimiteDoNome(PastaDe(ACaminho));
  if (nome.size() > static_cast<size_t>(limite))
    return Preencher(Tr("o nome %1 é demasiado longo (a pasta aceita até %2 bytes)"),
                     {Citado(nome), std::to_string(limite)});
  return Preencher(Tr("o caminho %1 é demasiado longo (até %2 bytes)"),
                   {Citado(ACaminho), std::to_string(PATH_MAX - 1)});
}

// Why a new file cannot be made in an existing folder.
std::string MotivoPasta(int AErro, const std::string& APasta) {
  // The folder was there a moment ago: a file system that creates nothing (/proc) says ENOENT.
  if (AErro == ENOENT)
    return Preencher(Tr("a pasta %1 não aceita ficheiros novos"), {Citado(APasta)});
  return Preencher(Tr("não se pode escrever na pasta %1 (%2)"), {Citado(APasta), RazaoErro(AErro)});
}

mode_t ModoNovoFicheiro() {
  // umask can only be read by setting it, so it is restored at once; with a mask of 022 the mode
  // is 0644.
  const mode_t mascara = ::umask(0);
  ::umask(mascara);
  return 0666 & ~mascara;
}

// A mkostemp template beside the target: ".<name>.XXXXXX", the name cut (at a character
// boundary) so that the whole stays within what the folder accepts.
std::string ModeloTemporario(const TDestinoGravacao& ADestino) {
  const size_t sufixo = std::string(".XXXXXX").size();
  const size_t limite = static_cast<size_t>(LimiteDoNome(ADestino.Pasta));
  size_t tamanho = ADestino.Nome.size();
  if (1 + tamanho + sufixo > limite) {
    // With a 255-byte limit and a 300-byte name, tamanho = 255 - 1 - 7 = 247, so the template is
    // exactly 255 bytes.
    tamanho = limite > 1 + sufixo ? limite - 1 - sufixo : 0;
    // Moves back while the byte at the cut is a UTF-8 continuation byte, so no character is split.
    while (tamanho > 0 && (static_cast<unsigned char>(ADestino.Nome[tamanho]) & 0xC0) == 0x80)
      --tamanho;
  }
  std::string modelo = ADestino.Pasta == "/" ? "/" : ADestino.Pasta + "/";
  modelo += '.';
  modelo.append(ADestino.Nome, 0, tamanho);
  modelo += ".XXXXXX";
  return modelo;
}

}  // namespace

bool ResolverDestino(const std::string& ACaminho, TDestinoGravacao& ADestino, std::string& AErro) {
  if (ACaminho.empty()) {
    AErro = Tr("o nome do ficheiro está vazio");
    return false;
  }
  std::string caminho = ACaminho;
  struct stat estado {};
  int erro = 0;
  for (int ligacoes = 0;; ++ligacoes) {
    // lstat rather than stat, so each link is seen and resolved here instead of by the kernel.
    if (::lstat(caminho.c_str(), &estado) != 0) {
      erro = errno;
      break;
    }
    if (!S_ISLNK(estado.st_mode)) break;
    std::string alvo;
    // A chain of 40 links is followed; meeting a forty-first link, or failing to read one, stops
    // the save.
    if (ligacoes == kMaximoLigacoes || !LerLigacao(caminho, alvo)) {
      AErro = Preencher(Tr("%1 é uma ligação simbólica em ciclo (não leva a nenhum ficheiro)"),
                        {Citado(ACaminho)});
      return false;
    }
    caminho = AlvoDaLigacao(caminho, alvo);
  }

  // Any link followed changes caminho, so error messages then show both the name given and the
  // real file.
  const bool temLigacao = caminho != ACaminho;
  const std::string mostrado =
      temLigacao ? Preencher(Tr("%1 (ligação para %2)"), {Citado(ACaminho), Citado(caminho)})
                 : Citado(ACaminho);
  if (erro == 0) {
    if (S_ISDIR(estado.st_mode)) {
      AErro = Preencher(Tr("%1 é uma pasta"), {mostrado});
      return false;
    }
    if (!S_ISREG(estado.st_mode)) {
      AErro = Preencher(Tr("%1 não é um ficheiro normal"), {mostrado});
      return false;
    }
  } else if (erro == ENAMETOOLONG) {
    AErro = MotivoNomeLongo(caminho);
    return false;
  } else if (erro != ENOENT) {
    AErro = Preencher(Tr("não se pode usar %1 (%2)"), {mostrado, RazaoErro(erro)});
    return false;
  }

  ADestino.Caminho = caminho;
  ADestino.Pasta = PastaDe(caminho);
  ADestino.Nome = NomeDe(caminho);
  ADestino.Existe = erro == 0;
  if (ADestino.Nome.empty()) {
    AErro = Tr("o nome do ficheiro está vazio");
    return false;
  }

  struct stat pasta {};
  if (::stat(ADestino.Pasta.c_str(), &pasta) != 0) {
    const int e = errno;
    AErro = e == ENOENT ? Preencher(Tr("a pasta %1 não existe"), {Citado(ADestino.Pasta)})
                        : Preencher(Tr("não se pode usar a pasta %1 (%2)"),
                                    {Citado(ADestino.Pasta), RazaoErro(e)});
    return false;
  }
  if (!S_ISDIR(pasta.st_mode)) {
    AErro = Preencher(Tr("%1 não é uma pasta"), {Citado(ADestino.Pasta)});
    return false;
  }
  // Checked even for files that do not exist yet, since lstat only fails with ENAMETOOLONG for
  // some over-long names.
  if (ADestino.Nome.size() > static_cast<size_t>(LimiteDoNome(ADestino.Pasta)) ||
      caminho.size() >= PATH_MAX) {
    AErro = MotivoNomeLongo(caminho);
    return false;
  }
  return true;
}

bool PastaAceitaFicheiros(const std::string& APasta, std::string& AErro) {
  std::string modelo = APasta == "/" ? "/" : APasta + "/";
  modelo += ".sudoku-XXXXXX";
  int erro = 0;
  {
    // Created and removed with the interruptions held back: never left behind.
    TInterrupcoesRetidas retidos;
    // O_CLOEXEC keeps the probe descriptor out of any child process.
    const int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    if (fd < 0) {
      erro = errno;
    } else {
      ::close(fd);
      ::unlink(modelo.c_str());
    }
  }
  if (erro == 0) return true;
  AErro = MotivoPasta(erro, APasta);
  return false;
}

bool GravarSubstituindo(const std::string& ACaminho, const std::function<void(int)>& AEscrever,
                        std::string& AErro) {
  TDestinoGravacao destino;
  if (!ResolverDestino(ACaminho, destino, AErro)) return false;
  struct stat anterior {};
  // A stat that fails at this point is treated like a new file: new-file mode and no owner copy.
  const bool existe = destino.Existe && ::stat(destino.Caminho.c_str(), &anterior) == 0;

  // The temporary file lives in the target's own folder, so the final rename stays within one file
  // system.
  std::string modelo = ModeloTemporario(destino);
  int fd = -1;
  int erroCriacao = 0;
  {
    TInterrupcoesRetidas retidos;
    fd = ::mkostemp(modelo.data(), O_CLOEXEC);
    erroCriacao = errno;
    // Created and registered inside the same retained scope, so the registration happens
    // immediately after the file appears.
    if (fd >= 0) PdfRegistarTemporario(modelo.c_str());
  }
  if (fd < 0) {
    AErro = MotivoPasta(erroCriacao, destino.Pasta);
    return false;
  }

  auto falhar = [&](const std::string& AMotivo) {
    // fd is -1 after the close below, so a failure after that point only removes and forgets the
    // temporary file.
    if (fd >= 0) ::close(fd);
    ::unlink(modelo.c_str());
    PdfEsquecerTemporario();
    AErro = AMotivo;
    return false;
  };
  try {
    if (existe) {
      // The replaced file keeps its owner and group where the process may set them (as root);
      // elsewhere the new file is the user's own, as any file they write, so a refusal is no
      // error.
      if (anterior.st_uid != ::geteuid() || anterior.st_gid != ::getegid()) {
        [[maybe_unused]] const int recusado = ::fchown(fd, anterior.st_uid, anterior.st_gid);
      }
    }
    // After fchown, which clears the set-id bits.
    const mode_t modo = existe ? (anterior.st_mode & 07777) : ModoNovoFicheiro();
    if (::fchmod(fd, modo) != 0) return falhar(RazaoErro(errno));
    AEscrever(fd);
    // Data reaches the disk before the rename makes it visible under the target's name.
    if (::fsync(fd) != 0) return falhar(RazaoErro(errno));
    const int rc = ::close(fd);
    fd = -1;
    if (rc != 0) return falhar(RazaoErro(errno));
    // rename replaces the target in one step, so readers see either the old file or the complete
    // new one.
    if (::rename(modelo.c_str(), destino.Caminho.c_str()) != 0) {
      const int e = errno;
      return falhar(Preencher(existe ? Tr("não se pode substituir o ficheiro %1 (%2)")
                                     : Tr("não se pode criar o ficheiro %1 (%2)"),
                              {Citado(destino.Caminho), RazaoErro(e)}));
    }
  } catch (const std::system_error& e) {
    // Exceptions thrown by AEscrever are turned into messages; a system_error carries an
    // errno-style code.
    return falhar(RazaoErro(e.code().value()));
  } catch (const std::bad_alloc&) {
    return falhar(RazaoErro(ENOMEM));
  } catch (const std::exception& e) {
    return falhar(Preencher(Tr("erro interno ao gravar: %1"), {e.what()}));
  } catch (...) {
    return falhar(Tr("erro desconhecido ao gravar"));
  }
  // Reached only after a successful rename, when the temporary name no longer exists.
  PdfEsquecerTemporario();
  return true;
}
