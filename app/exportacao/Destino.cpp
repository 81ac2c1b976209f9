/*
 * Helpers for the path a batch PDF is written to: the last path part, whether a path names a
 * folder, the ".pdf" ending, whether something already occupies the path, and the replace
 * question. VerificarDestino runs ResolverDestino and PastaAceitaFicheiros first, then adds one
 * ownership rule for folders with the sticky bit.
 */
#include "app/exportacao/Destino.h"

#include <sys/stat.h>
#include <unistd.h>

#include "platform/GravacaoSegura.h"
#include "platform/Idioma.h"
#include "platform/NomeLegivel.h"

std::string NomeSemPasta(const std::string& caminho) {
  const auto barra = caminho.find_last_of('/');
  return barra == std::string::npos ? caminho : caminho.substr(barra + 1);
}

bool NomeDePasta(const std::string& caminho) {
  const std::string nome = NomeSemPasta(caminho);
  // A trailing "/" leaves an empty last part ("a/b/" gives ""), so that path counts as a folder
  // without asking the file system.
  if (nome.empty() || nome == "." || nome == "..") return true;
  struct stat estado {};
  return ::stat(caminho.c_str(), &estado) == 0 && S_ISDIR(estado.st_mode);
}

std::string ComExtensaoPdf(const std::string& nome) {
  if (nome.size() >= 4) {
    std::string fim = nome.substr(nome.size() - 4);
    // Only ASCII letters are lowered, so "X.PDF" is kept as it is; "a.pd" keeps its four
    // characters and becomes "a.pd.pdf".
    for (auto& c : fim) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (fim == ".pdf") return nome;
  }
  return nome + ".pdf";
}

bool DestinoOcupado(const std::string& caminho) {
  struct stat estado {};
  // lstat does not follow the link, so a link that leads nowhere still counts as occupied.
  return ::lstat(caminho.c_str(), &estado) == 0;
}

std::string PerguntaSubstituir(const std::string& nome) {
  return Preencher(Tr("O ficheiro \"%1\" já existe. Substituir?"), {NomeLegivel(nome)});
}

bool VerificarDestino(const std::string& caminho, std::string& erro) {
  TDestinoGravacao destino;
  if (!ResolverDestino(caminho, destino, erro)) return false;
  if (!PastaAceitaFicheiros(destino.Pasta, erro)) return false;
  // An effective user id of 0 skips this check, since that user may replace any file.
  if (destino.Existe && ::geteuid() != 0) {
    // In a shared folder with the sticky bit (/tmp) only the owner of a file, or of the folder,
    // may replace it; the folder itself takes new files all the same.
    struct stat pasta {
    }, ficheiro{};
    // Refused only when all three hold: the sticky bit is set, another user owns the file, and
    // another user owns the folder.
    if (::stat(destino.Pasta.c_str(), &pasta) == 0 && (pasta.st_mode & S_ISVTX) &&
        ::stat(destino.Caminho.c_str(), &ficheiro) == 0 && ficheiro.st_uid != ::geteuid() &&
        pasta.st_uid != ::geteuid()) {
      erro = Preencher(Tr("não se pode substituir o ficheiro \"%1\" (pertence a outro "
                          "utilizador, numa pasta partilhada)"),
                       {NomeLegivel(destino.Caminho)});
      return false;
    }
  }
  return true;
}
