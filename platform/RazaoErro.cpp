/*
 * Maps an errno value to a short reason clause for messages, returning the string from Tr for each
 * known code. Codes that users would read the same way share one clause. Any other code still
 * yields a clause that carries its number.
 */
#include "platform/RazaoErro.h"

#include <cerrno>

#include "platform/Idioma.h"

std::string RazaoErro(int AErro) {
  switch (AErro) {
    case ENOSPC: return Tr("o disco está cheio");
    case EDQUOT: return Tr("a quota de disco do utilizador esgotou-se");
    case EFBIG: return Tr("o ficheiro excede o tamanho máximo permitido");
    // EACCES and EPERM fall through to one clause, so the user never has to tell the two apart.
    case EACCES:
    case EPERM: return Tr("permissão negada");
    case EROFS: return Tr("o sistema de ficheiros só permite leitura");
    case ENOENT: return Tr("o ficheiro ou a pasta não existe");
    case ENOTDIR: return Tr("uma parte do caminho não é uma pasta");
    case EISDIR: return Tr("é uma pasta");
    case ENAMETOOLONG: return Tr("o nome é demasiado longo");
    case ELOOP: return Tr("as ligações simbólicas do caminho formam um ciclo");
    case EINVAL: return Tr("o sistema de ficheiros não aceita este nome");
    case EEXIST: return Tr("o ficheiro já existe");
    case EBUSY:
    case ETXTBSY: return Tr("o ficheiro está em uso");
    case EMFILE:
    case ENFILE: return Tr("há demasiados ficheiros abertos");
    case ENOMEM: return Tr("memória insuficiente");
    case EIO: return Tr("erro de entrada/saída no dispositivo");
    case EPIPE: return Tr("a saída foi fechada");
    case EINTR: return Tr("a operação foi interrompida");
    // An unlisted code passes its decimal text to Preencher along with the "%1" pattern. For
    // example, 9999 is given as "9999", so the call never returns an empty reason.
    default: return Preencher(Tr("erro do sistema n.º %1"), {std::to_string(AErro)});
  }
}
