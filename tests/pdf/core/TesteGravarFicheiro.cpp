// SaveToFile: a failed save leaves an existing file untouched and no temporary file behind.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "FerramentasPdf.h"
#include "PastaTemporaria.h"
#include "PdfCanvas.h"
#include "PdfDocument.h"
#include "PdfFicheiroTemporario.h"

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

// Runs AFilho in a forked child and returns its exit status (the child never returns).
template <class F>
int EmProcessoFilho(F AFilho) {
  pid_t pid = fork();
  if (pid == 0) {
    int estado = 99;
    try {
      estado = AFilho();
    } catch (...) {
      estado = 98;
    }
    _exit(estado);
  }
  int estado = 0;
  waitpid(pid, &estado, 0);
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : 200 + WTERMSIG(estado);
}

TEST(GravarFicheiro, CaminhosQueNaoSePodemCriarDaoFalsoSemExcecao) {
  testes::PastaTemporaria pasta;
  EscreverFicheiro(pasta.Ficheiro("ficheiro"), "x");
  struct Caso {
    std::string Caminho;
    std::string Motivo;
  };
  const Caso casos[] = {
      {pasta.Ficheiro("nao/existe.pdf"), "não existe"},
      {pasta.Caminho().string(), "é uma pasta"},
      {pasta.Ficheiro("ficheiro") + "/dentro.pdf", "não é uma pasta"},
      {"", "vazio"},
  };
  for (const Caso& c : casos) {
    TPdfDocument doc;
    doc.AddPage();
    bool ok = true;
    EXPECT_NO_THROW(ok = doc.SaveToFile(c.Caminho)) << c.Caminho;
    EXPECT_FALSE(ok) << c.Caminho;
    EXPECT_NE(doc.UltimoErroGravacao().find(c.Motivo), std::string::npos)
        << c.Caminho << ": " << doc.UltimoErroGravacao();
  }
  EXPECT_EQ(Entradas(pasta.Caminho()), std::vector<std::string>{"ficheiro"});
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
  fs::path fechada = pasta.Caminho() / "fechada";
  fs::create_directory(fechada);
  std::string alvo = (fechada / "livro.pdf").string();
  EscreverFicheiro(alvo, kConteudoAntigo);
  chmod(fechada.c_str(), 0555);
  int estado = EmProcessoFilho([&] {
    // root ignores directory permissions: run the save as "nobody".
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 97;
    TPdfDocument doc;
    doc.AddPage();
    bool ok = doc.SaveToFile(alvo);
    if (ok) return 1;
    return doc.UltimoErroGravacao().find("não foi possível escrever na pasta") != std::string::npos
               ? 0
               : 2;
  });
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
