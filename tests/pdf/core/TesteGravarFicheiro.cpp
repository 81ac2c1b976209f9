// SaveToFile: a failed save leaves an existing file untouched and no temporary file behind.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "pdf/core/PdfCanvas.h"
#include "pdf/core/PdfDocument.h"
#include "platform/PdfFicheiroTemporario.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/SemPrivilegios.h"

namespace fs = std::filesystem;

namespace {

const std::string kConteudoAntigo = "conteúdo que o utilizador quer manter\n";

void EscreverFicheiro(const std::string& ACaminho, const std::string& AConteudo) {
  std::ofstream f(ACaminho, std::ios::binary);
  f << AConteudo;
}

// A document of some 100 kB once compressed (random-looking numbers do not compress well).
std::unique_ptr<TPdfDocument> DocumentoGrande() {
  auto doc = std::make_unique<TPdfDocument>();
  doc->AddPage();
  uint32_t x = 12345;
  for (int i = 0; i < 30000; ++i) {
    x = x * 1103515245u + 12345u;
    doc->Canvas()->MoveTo((x >> 8) % 100000 / 100.0, (x >> 4) % 77777 / 100.0);
  }
  return doc;
}

std::vector<std::string> Entradas(const fs::path& APasta) {
  std::vector<std::string> nomes;
  for (const auto& e : fs::directory_iterator(APasta))
    nomes.push_back(e.path().filename().string());
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

using testes::EmProcessoFilho;

TEST(GravarFicheiro, CaminhosQueNaoSePodemCriarDaoFalsoSemExcecao) {
  testes::PastaTemporaria pasta;
  EscreverFicheiro(pasta.Ficheiro("ficheiro"), "x");
  struct Caso {
    std::string Caminho;
    std::string Motivo;
  };
  ASSERT_EQ(mkfifo(pasta.Ficheiro("tubo").c_str(), 0644), 0);
  fs::create_symlink("ciclo", pasta.Ficheiro("ciclo"));
  fs::create_symlink("vaivem-b", pasta.Ficheiro("vaivem-a"));
  fs::create_symlink("vaivem-a", pasta.Ficheiro("vaivem-b"));
  fs::create_symlink("nao/existe.pdf", pasta.Ficheiro("pendente-sem-pasta"));
  const std::string nomeLongo(256, 'a');
  const std::vector<Caso> casos = {
      {pasta.Ficheiro("nao/existe.pdf"), "a pasta \"" + pasta.Ficheiro("nao") + "\" não existe"},
      {pasta.Caminho().string(), "é uma pasta"},
      {pasta.Ficheiro("nao/"), "vazio"},
      {pasta.Ficheiro("ficheiro") + "/dentro.pdf", "não é uma pasta"},
      {"", "vazio"},
      // /proc exists and takes no new files (not even from root): not "não existe".
      {"/proc/sudoku-teste.pdf", "a pasta \"/proc\" não aceita ficheiros novos"},
      // A pipe or a device is never swapped for a plain file.
      {pasta.Ficheiro("tubo"), "não é um ficheiro normal"},
      {pasta.Ficheiro("ciclo"), "ligação simbólica em ciclo"},
      {pasta.Ficheiro("vaivem-a"), "ligação simbólica em ciclo"},
      // A dangling link is followed: its missing folder is the one named.
      {pasta.Ficheiro("pendente-sem-pasta"),
       "a pasta \"" + pasta.Ficheiro("nao") + "\" não existe"},
      // 256 bytes: more than the folder takes, refused before anything is created.
      {pasta.Ficheiro(nomeLongo), "é demasiado longo (a pasta aceita até 255 bytes)"},
      // A control character in a name shows escaped, never raw on the terminal.
      {pasta.Ficheiro("nao\x1b[2J\r/x.pdf"), "nao\\e[2J\\r\" não existe"},
  };
  for (const Caso& c : casos) {
    TPdfDocument doc;
    doc.AddPage();
    bool ok = true;
    EXPECT_NO_THROW(ok = doc.SaveToFile(c.Caminho)) << c.Caminho;
    EXPECT_FALSE(ok) << c.Caminho;
    EXPECT_NE(doc.UltimoErroGravacao().find(c.Motivo), std::string::npos)
        << c.Caminho << ": " << doc.UltimoErroGravacao();
    EXPECT_EQ(doc.UltimoErroGravacao().find('\x1b'), std::string::npos);
  }
  EXPECT_TRUE(fs::is_fifo(pasta.Ficheiro("tubo")));
  EXPECT_TRUE(fs::is_symlink(pasta.Ficheiro("ciclo")));
  EXPECT_EQ(Entradas(pasta.Caminho()),
            (std::vector<std::string>{"ciclo", "ficheiro", "pendente-sem-pasta", "tubo", "vaivem-a",
                                      "vaivem-b"}));
}

TEST(GravarFicheiro, DocumentoSemPaginasFalhaSemEstragarOFicheiro) {
  testes::PastaTemporaria pasta;
  std::string alvo = pasta.Ficheiro("livro.pdf");
  EscreverFicheiro(alvo, kConteudoAntigo);
  TPdfDocument doc;
  EXPECT_FALSE(doc.SaveToFile(alvo));
  EXPECT_NE(doc.UltimoErroGravacao().find("GetPage"), std::string::npos)
      << doc.UltimoErroGravacao();
  EXPECT_EQ(testes::LerFicheiro(alvo), kConteudoAntigo);
  EXPECT_EQ(Entradas(pasta.Caminho()), std::vector<std::string>{"livro.pdf"});
}

TEST(GravarFicheiro, LimiteDeTamanhoDeixaOFicheiroAntigoIntacto) {
  testes::PastaTemporaria pasta;
  std::string alvo = pasta.Ficheiro("livro.pdf");
  EscreverFicheiro(alvo, kConteudoAntigo);
  std::string erroArquivo = pasta.Ficheiro("erro.txt");
  int estado = EmProcessoFilho([&] {
    auto doc = DocumentoGrande();
    signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of killing the process
    struct rlimit limite {
      20000, 20000
    };
    if (setrlimit(RLIMIT_FSIZE, &limite) != 0) return 97;
    bool ok = doc->SaveToFile(alvo);
    struct rlimit livre {
      RLIM_INFINITY, RLIM_INFINITY
    };
    setrlimit(RLIMIT_FSIZE, &livre);
    EscreverFicheiro(erroArquivo, doc->UltimoErroGravacao());
    return ok ? 1 : 0;
  });
  ASSERT_EQ(estado, 0) << "the save did not fail under the size limit";
  EXPECT_NE(testes::LerFicheiro(erroArquivo).find("tamanho máximo"), std::string::npos)
      << testes::LerFicheiro(erroArquivo);
  EXPECT_EQ(testes::LerFicheiro(alvo), kConteudoAntigo);
  EXPECT_EQ(Entradas(pasta.Caminho()), (std::vector<std::string>{"erro.txt", "livro.pdf"}));
}

TEST(GravarFicheiro, PastaSemPermissaoDeEscrita) {
  testes::PastaTemporaria pasta;
  chmod(pasta.Caminho().c_str(), 0755);  // the folder inside is the only barrier
  fs::path fechada = pasta.Caminho() / "fechada";
  fs::create_directory(fechada);
  std::string alvo = (fechada / "livro.pdf").string();
  EscreverFicheiro(alvo, kConteudoAntigo);
  chmod(fechada.c_str(), 0555);
  const std::string esperado =
      "não se pode escrever na pasta \"" + fechada.string() + "\" (permissão negada)";
  // root ignores directory permissions: the save runs as "nobody".
  int estado = EmProcessoFilho(
      [&] {
        TPdfDocument doc;
        doc.AddPage();
        bool ok = doc.SaveToFile(alvo);
        if (ok) return 1;
        return doc.UltimoErroGravacao() == esperado ? 0 : 2;
      },
      true);
  chmod(fechada.c_str(), 0755);
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(testes::LerFicheiro(alvo), kConteudoAntigo);
  EXPECT_EQ(Entradas(fechada), std::vector<std::string>{"livro.pdf"});
}

TEST(GravarFicheiro, SubstituiComSucessoMantendoOModo) {
  testes::PastaTemporaria pasta;
  std::string alvo = pasta.Ficheiro("livro.pdf");
  EscreverFicheiro(alvo, kConteudoAntigo);
  chmod(alvo.c_str(), 0640);
  auto doc = DocumentoGrande();
  ASSERT_TRUE(doc->SaveToFile(alvo)) << doc->UltimoErroGravacao();
  struct stat st {};
  ASSERT_EQ(stat(alvo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Entradas(pasta.Caminho()), std::vector<std::string>{"livro.pdf"});
  EXPECT_TRUE(doc->UltimoErroGravacao().empty());
  ESPERAR_PDF_VALIDO(alvo);

  // A new file gets 0666 less the umask, not mkstemp's 0600.
  mode_t antiga = umask(022);
  std::string novo = pasta.Ficheiro("novo.pdf");
  TPdfDocument doc2;
  doc2.AddPage();
  ASSERT_TRUE(doc2.SaveToFile(novo));
  umask(antiga);
  ASSERT_EQ(stat(novo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
  ESPERAR_PDF_VALIDO(novo);
}

// A symbolic link stays a link: the file it names is written, also when that file is not there
// yet (a dangling link), through any number of links and from any folder.
TEST(GravarFicheiro, LigacoesSimbolicasLevamAoFicheiroQueNomeiam) {
  struct Caso {
    std::string Descricao;
    std::vector<std::pair<std::string, std::string>> Ligacoes;  // link -> what it names
    std::string Existente;  // a file there before the save, "" for none
    std::string Gravado;    // the file that must hold the PDF
  };
  const std::vector<Caso> casos = {
      {"para um ficheiro", {{"ligacao.pdf", "alvo.pdf"}}, "alvo.pdf", "alvo.pdf"},
      {"pendente", {{"ligacao.pdf", "novo.pdf"}}, "", "novo.pdf"},
      {"pendente, de outra pasta", {{"sub/ligacao.pdf", "../novo.pdf"}}, "", "novo.pdf"},
      {"relativa à sua pasta", {{"sub/ligacao.pdf", "novo.pdf"}}, "", "sub/novo.pdf"},
      {"em cadeia",
       {{"ligacao.pdf", "meio.pdf"}, {"meio.pdf", "sub/alvo.pdf"}},
       "sub/alvo.pdf",
       "sub/alvo.pdf"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Descricao);
    testes::PastaTemporaria pasta;
    fs::create_directory(pasta.Caminho() / "sub");
    for (const auto& [ligacao, alvo] : c.Ligacoes)
      fs::create_symlink(alvo, pasta.Ficheiro(ligacao));
    if (!c.Existente.empty()) EscreverFicheiro(pasta.Ficheiro(c.Existente), kConteudoAntigo);
    TPdfDocument doc;
    doc.AddPage();
    ASSERT_TRUE(doc.SaveToFile(pasta.Ficheiro(c.Ligacoes.front().first)))
        << doc.UltimoErroGravacao();
    for (const auto& l : c.Ligacoes) EXPECT_TRUE(fs::is_symlink(pasta.Ficheiro(l.first)));
    ESPERAR_PDF_VALIDO(pasta.Ficheiro(c.Gravado));
    // Nothing else appeared: "sub", the links and the file written; no temporary left.
    const auto entradas = std::distance(fs::recursive_directory_iterator(pasta.Caminho()),
                                        fs::recursive_directory_iterator());
    EXPECT_EQ(entradas, static_cast<long>(2 + c.Ligacoes.size()));
  }
}

// Any name the folder accepts saves (the temporary's name is cut to fit), also one of accented
// letters; the limit is in bytes.
TEST(GravarFicheiro, NomesNoLimiteDaPasta) {
  testes::PastaTemporaria pasta;
  const long limite = pathconf(pasta.Caminho().c_str(), _PC_NAME_MAX);
  ASSERT_GT(limite, 8);
  std::string acentuado;
  while (acentuado.size() + 2 <= static_cast<size_t>(limite)) acentuado += "é";
  for (const std::string& nome : {std::string(static_cast<size_t>(limite), 'a'), acentuado}) {
    SCOPED_TRACE(nome.size());
    const std::string alvo = pasta.Ficheiro(nome);
    EscreverFicheiro(alvo, kConteudoAntigo);
    TPdfDocument doc;
    doc.AddPage();
    ASSERT_TRUE(doc.SaveToFile(alvo)) << doc.UltimoErroGravacao();
    ESPERAR_PDF_VALIDO(alvo);
    EXPECT_EQ(Entradas(pasta.Caminho()), std::vector<std::string>{nome});
    fs::remove(alvo);
  }
}

// As root, the replaced file of another user stays theirs: same owner, group and mode.
TEST(GravarFicheiro, SubstituirOFicheiroDeOutroUtilizadorMantemODono) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  testes::PastaTemporaria pasta;
  const std::string alvo = pasta.Ficheiro("dele.pdf");
  EscreverFicheiro(alvo, kConteudoAntigo);
  ASSERT_EQ(chown(alvo.c_str(), testes::kNinguem, testes::kNinguem), 0);
  ASSERT_EQ(chmod(alvo.c_str(), 0600), 0);
  TPdfDocument doc;
  doc.AddPage();
  ASSERT_TRUE(doc.SaveToFile(alvo)) << doc.UltimoErroGravacao();
  struct stat st {};
  ASSERT_EQ(stat(alvo.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, testes::kNinguem);
  EXPECT_EQ(st.st_gid, testes::kNinguem);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  ESPERAR_PDF_VALIDO(alvo);
}

// In a shared folder with the sticky bit (as /tmp) a user may create files but not replace
// another user's: the message says so, rather than blaming the folder.
TEST(GravarFicheiro, FicheiroDeOutroNumaPastaPartilhada) {
  if (geteuid() != 0) GTEST_SKIP() << "needs a file of another user, which only root can make";
  testes::PastaTemporaria pasta;
  ASSERT_EQ(chmod(pasta.Caminho().c_str(), 01777), 0);
  const std::string alvo = pasta.Ficheiro("de-root.pdf");
  EscreverFicheiro(alvo, kConteudoAntigo);
  chmod(alvo.c_str(), 0666);  // even writable by all, it cannot be replaced by nobody
  const std::string mensagem = pasta.Ficheiro("mensagem.txt");
  const int estado = EmProcessoFilho(
      [&] {
        TPdfDocument doc;
        doc.AddPage();
        if (doc.SaveToFile(alvo)) return 1;
        std::ofstream(mensagem) << doc.UltimoErroGravacao();
        return 0;
      },
      true);
  ASSERT_EQ(estado, 0) << "the save replaced another user's file";
  EXPECT_EQ(testes::LerFicheiro(mensagem),
            "não se pode substituir o ficheiro \"" + alvo + "\" (permissão negada)");
  EXPECT_EQ(testes::LerFicheiro(alvo), kConteudoAntigo);
  EXPECT_EQ(Entradas(pasta.Caminho()), (std::vector<std::string>{"de-root.pdf", "mensagem.txt"}));
}

TEST(GravarFicheiro, RemoverTemporarioPendenteApagaSoOQueFoiRegistado) {
  testes::PastaTemporaria pasta;
  std::string temporario = pasta.Ficheiro(".livro.pdf.AbC123");
  EscreverFicheiro(temporario, "meio escrito");
  PdfRegistarTemporario(temporario.c_str());
  PdfRemoverTemporarioPendente();
  EXPECT_FALSE(fs::exists(temporario));
  // Once removed (or forgotten), nothing else is touched.
  EscreverFicheiro(temporario, "outro");
  PdfRemoverTemporarioPendente();
  EXPECT_TRUE(fs::exists(temporario));
  PdfRegistarTemporario(temporario.c_str());
  PdfEsquecerTemporario();
  PdfRemoverTemporarioPendente();
  EXPECT_TRUE(fs::exists(temporario));
}

}  // namespace
