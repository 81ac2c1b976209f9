// Running part of a test as an ordinary user. Permissions (a folder without write access, a
// file of another user in a shared folder) do not bind root, and the tests often run as root:
// such cases run in a child that drops to "nobody" first, never skip.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testes {

// The unprivileged user and group the children drop to.
constexpr unsigned kNinguem = 65534;

// Runs AFilho in a forked child (as "nobody" when ASemPrivilegios and the test runs as root) and
// returns its result as the exit status: 97 when dropping failed, 98 for an exception, 200 +
// the signal number when the child was killed.
int EmProcessoFilho(const std::function<int()>& AFilho, bool ASemPrivilegios = false);

// The command line prefixed so that it runs as "nobody" when the test runs as root.
std::vector<std::string> ComandoSemPrivilegios(std::vector<std::string> AArgumentos);

}  // namespace testes
