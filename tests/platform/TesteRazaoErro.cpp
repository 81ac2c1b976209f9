// The one table of system errors: every error a file write meets is explained in words.
#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

#include "platform/RazaoErro.h"

namespace {

TEST(RazaoErro, ErrosDeGravacaoTemRazaoPropria) {
  const int erros[] = {ENOSPC,       EDQUOT, EFBIG,  EACCES, EROFS, ENOENT, ENOTDIR, EISDIR,
                       ENAMETOOLONG, ELOOP,  EINVAL, EIO,    EPIPE, EMFILE, ENOMEM};
  std::set<std::string> razoes;
  for (int e : erros) {
    const std::string razao = RazaoErro(e);
    EXPECT_EQ(razao.find("n.º"), std::string::npos) << e << ": " << razao;
    razoes.insert(razao);
  }
  EXPECT_EQ(razoes.size(), std::size(erros)) << "two errors share a reason";
  // A full disk and a spent quota are different things to the user.
  EXPECT_EQ(RazaoErro(ENOSPC), "o disco está cheio");
  EXPECT_NE(RazaoErro(EDQUOT), RazaoErro(ENOSPC));
  // An error without its own reason still says which it was.
  EXPECT_EQ(RazaoErro(EXFULL), "erro do sistema n.º " + std::to_string(EXFULL));
}

}  // namespace
