/*
 * Runs test code in a forked child or prefixes a command line so that, when the test runs as root,
 * it runs as kNinguem.
 */
#include "tests/support/SemPrivilegios.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testes {

int EmProcessoFilho(const std::function<int()>& AFilho, bool ASemPrivilegios) {
  const pid_t pid = fork();
  if (pid == 0) {
    int estado = 99;
    // Groups are cleared and the group is set before setuid, because once the user is dropped the
    // process can no longer change its groups.
    if (ASemPrivilegios && geteuid() == 0 &&
        (setgroups(0, nullptr) != 0 || setgid(kNinguem) != 0 || setuid(kNinguem) != 0)) {
      _exit(97);
    }
    try {
      estado = AFilho();
    } catch (...) {
      estado = 98;
    }
    _exit(estado);
  }
  int estado = 0;
  // Returns -1 when fork or waitpid fails; a child killed by SIGKILL (9) gives 209.
  if (pid < 0 || waitpid(pid, &estado, 0) != pid) return -1;
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 200 + WTERMSIG(estado);
}

std::vector<std::string> ComandoSemPrivilegios(std::vector<std::string> AArgumentos) {
  if (geteuid() == 0) {
    const std::string id = std::to_string(kNinguem);
    AArgumentos.insert(AArgumentos.begin(),
                       {"setpriv", "--reuid=" + id, "--regid=" + id, "--clear-groups", "--"});
  }
  return AArgumentos;
}

}  // namespace testes
