#include "platform/RazaoErro.h"

#include <cerrno>

std::string RazaoErro(int AErro) {
  switch (AErro) {
    case ENOSPC: return "o disco está cheio";
    case EDQUOT: return "a quota de disco do utilizador esgotou-se";
    case EFBIG: return "o ficheiro excede o tamanho máximo permitido";
    case EACCES:
    case EPERM: return "permissão negada";
    case EROFS: return "o sistema de ficheiros só permite leitura";
    case ENOENT: return "o ficheiro ou a pasta não existe";
    case ENOTDIR: return "uma parte do caminho não é uma pasta";
    case EISDIR: return "é uma pasta";
    case ENAMETOOLONG: return "o nome é demasiado longo";
    case ELOOP: return "as ligações simbólicas do caminho formam um ciclo";
    case EINVAL: return "o sistema de ficheiros não aceita este nome";
    case EEXIST: return "o ficheiro já existe";
    case EBUSY:
    case ETXTBSY: return "o ficheiro está em uso";
    case EMFILE:
    case ENFILE: return "há demasiados ficheiros abertos";
    case ENOMEM: return "memória insuficiente";
    case EIO: return "erro de entrada/saída no dispositivo";
    case EPIPE: return "a saída foi fechada";
    case EINTR: return "a operação foi interrompida";
    default: return "erro do sistema n.º " + std::to_string(AErro);
  }
}
