// SaveToFile: the document is written to a temporary file beside the target and renamed over
// it only when the whole save succeeded, so a failed save never destroys the file it replaces.
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <system_error>

#include "PdfDocument.h"
#include "PdfFicheiroTemporario.h"

namespace {

std::string PastaDe(const std::string& ACaminho) {
  size_t barra = ACaminho.find_last_of('/');
  if (barra == std::string::npos) return ".";
  if (barra == 0) return "/";
  return ACaminho.substr(0, barra);
}

std::string MotivoErrno(int AErro, const std::string& ACaminho, const std::string& APasta) {
  switch (AErro) {
    case ENOSPC:
    case EDQUOT: return "o disco está cheio";
    case EFBIG: return "o ficheiro excede o tamanho máximo permitido";
    case EACCES:
    case EPERM: return "não foi possível escrever na pasta " + APasta + " (permissão negada)";
    case EROFS: return "não foi possível escrever na pasta " + APasta + " (só de leitura)";
    case ENOENT: return "a pasta " + APasta + " não existe";
    case ENOTDIR: return "o caminho " + ACaminho + " não é válido (" + APasta + " não é uma pasta)";
    case EISDIR: return ACaminho + " é uma pasta";
    case ENAMETOOLONG: return "o nome " + ACaminho + " é demasiado longo";
    case EIO: return "erro de entrada/saída ao gravar " + ACaminho;
    default: return "não foi possível gravar " + ACaminho + " (" + std::strerror(AErro) + ")";
  }
}

mode_t ModoNovoFicheiro() {
  mode_t mascara = ::umask(0);
  ::umask(mascara);
  return 0666 & ~mascara;
}

}  // namespace

bool TPdfDocument::SaveToFile(const std::string& aFileName) {
  fUltimoErroGravacao.clear();
  const std::string pasta = PastaDe(aFileName);
  struct stat existente {};
  bool existe = ::stat(aFileName.c_str(), &existente) == 0;
  if (existe && S_ISDIR(existente.st_mode)) {
    fUltimoErroGravacao = MotivoErrno(EISDIR, aFileName, pasta);
    return false;
  }
  if (aFileName.empty() || aFileName.back() == '/') {
    fUltimoErroGravacao = "o nome do ficheiro está vazio";
    return false;
  }
  // A hidden name beside the target; mkostemp makes it unique and unpredictable.
  size_t barra = aFileName.find_last_of('/');
  size_t inicioNome = barra == std::string::npos ? 0 : barra + 1;
  std::string modelo(aFileName, 0, inicioNome);
  modelo += '.';
  modelo.append(aFileName, inicioNome, std::string::npos);
  modelo += ".XXXXXX";
  // An interruption between creating the file and registering it would leave it behind:
  // hold the interrupting signals back until the cleanup knows the name.
  sigset_t interrupcoes, anteriores;
  sigemptyset(&interrupcoes);
  for (int sinal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&interrupcoes, sinal);
  ::pthread_sigmask(SIG_BLOCK, &interrupcoes, &anteriores);
  int fd = ::mkostemp(modelo.data(), O_CLOEXEC);
  int erroCriacao = errno;
  if (fd >= 0) PdfRegistarTemporario(modelo.c_str());
  ::pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
  if (fd < 0) {
    fUltimoErroGravacao = MotivoErrno(erroCriacao, aFileName, pasta);
    return false;
  }
  auto falhar = [&](const std::string& AMotivo) {
    if (fd >= 0) ::close(fd);
    ::unlink(modelo.c_str());
    PdfEsquecerTemporario();
    fSaveToStreamWriter.reset();  // a save cut short must not block the next one
    fUltimoErroGravacao = AMotivo;
    return false;
  };
  try {
    mode_t modo =
        existe && S_ISREG(existente.st_mode) ? (existente.st_mode & 07777) : ModoNovoFicheiro();
    if (::fchmod(fd, modo) != 0) return falhar(MotivoErrno(errno, aFileName, pasta));
    TFileStream fluxo(fd);
    SaveToStream(fluxo, 0);
    if (::fsync(fd) != 0) return falhar(MotivoErrno(errno, aFileName, pasta));
    int rc = ::close(fd);
    fd = -1;
    if (rc != 0) return falhar(MotivoErrno(errno, aFileName, pasta));
    if (::rename(modelo.c_str(), aFileName.c_str()) != 0)
      return falhar(MotivoErrno(errno, aFileName, pasta));
  } catch (const std::system_error& e) {
    return falhar(MotivoErrno(e.code().value(), aFileName, pasta));
  } catch (const std::bad_alloc&) {
    return falhar("memória insuficiente para gravar " + aFileName);
  } catch (const std::exception& e) {
    return falhar(std::string("erro interno ao gravar o PDF: ") + e.what());
  } catch (...) {
    return falhar("erro desconhecido ao gravar o PDF");
  }
  PdfEsquecerTemporario();
  return true;
}
