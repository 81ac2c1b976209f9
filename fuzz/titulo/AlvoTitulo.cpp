// A batch title, as typed, through the real booklet writer: one easy puzzle, the title trimmed
// as the batch run does, the whole booklet written to a file.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "booklet/LivroPdf.h"
#include "booklet/Paginas.h"
#include "engine/SudokuGerador.h"
#include "fuzz/Exigir.h"

namespace {

struct TLivro {
  TSudokuGerador Gerador{stNormal};
  std::vector<TSudokuPuzzle> Puzzles{1};
  std::string Caminho;

  TLivro() {
    Exigir(Gerador.Gerar(1, 1, Puzzles[0]), "o puzzle fácil da semente 1 não foi gerado");
    std::string modelo = (std::filesystem::temp_directory_path() / "sudoku-fuzz-XXXXXX").string();
    Exigir(mkdtemp(modelo.data()) != nullptr, "não foi possível criar a pasta temporária");
    Caminho = modelo + "/caderno.pdf";
  }
  ~TLivro() {
    std::error_code erro;
    std::filesystem::remove_all(std::filesystem::path(Caminho).parent_path(), erro);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  static TLivro livro;
  const std::string titulo(reinterpret_cast<const char*>(AData), ASize);
  GravarLivroPdf(livro.Caminho, livro.Gerador.Modelo(), livro.Puzzles, Aparar(titulo), "Fácil");
  std::ifstream ficheiro(livro.Caminho, std::ios::binary);
  const std::string pdf((std::istreambuf_iterator<char>(ficheiro)),
                        std::istreambuf_iterator<char>());
  Exigir(pdf.starts_with("%PDF-1.3\n") && pdf.ends_with("%%EOF\n"),
         "o caderno não é um PDF inteiro");
  return 0;
}
