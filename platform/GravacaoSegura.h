// Writing a file so that nothing the user had is ever lost: the new content goes to a temporary
// file beside the target and is renamed over it only when it is complete. A symbolic link is
// followed (the link stays a link), anything but a regular file is refused, and the replaced
// file keeps its mode and, where the process may set them, its owner and group.
#pragma once

#include <functional>
#include <string>

// Where a write to a path lands, once its symbolic links are followed.
struct TDestinoGravacao {
  std::string Caminho;  // the file written: the path itself, or what its links name
  std::string Pasta;    // its folder ("." for a bare name)
  std::string Nome;     // its name within that folder
  bool Existe = false;  // a regular file is there already
};

// Follows ACaminho's links (a dangling one names the file to create) and checks that the result
// can be a file in an existing folder, with a name that folder accepts. False with a Portuguese
// reason in AErro (a folder, a device or a pipe, a loop of links, a missing folder, a name too
// long); nothing on disk is touched.
bool ResolverDestino(const std::string& ACaminho, TDestinoGravacao& ADestino, std::string& AErro);

// Creates and removes a file with an unpredictable name in APasta, to learn before any long work
// whether the folder takes new files. False with the reason in AErro.
bool PastaAceitaFicheiros(const std::string& APasta, std::string& AErro);

// Writes ACaminho through a temporary file: AEscrever gets the temporary's descriptor and
// writes everything (throwing std::system_error on a failed write). Only a complete, synced
// file replaces the target; on any failure the temporary is removed, an existing file is left
// as it was, and false comes back with the reason in AErro. While it runs, the temporary is
// registered for removal by the SIGINT/SIGTERM/SIGHUP handlers (PdfFicheiroTemporario.h).
bool GravarSubstituindo(const std::string& ACaminho, const std::function<void(int)>& AEscrever,
                        std::string& AErro);
