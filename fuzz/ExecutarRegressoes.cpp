// Feeds every kept input of a fuzz target (its seeds and the inputs that once failed) to the
// target's entry point, so that the normal build runs them as a test without clang's fuzzing
// runtime. Arguments: files or folders; exit status 0 when every input went through.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize);

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> entradas;
  for (int i = 1; i < argc; ++i) {
    std::error_code erro;
    if (fs::is_directory(argv[i], erro)) {
      for (const auto& e : fs::directory_iterator(argv[i]))
        if (e.is_regular_file()) entradas.push_back(e.path());
    } else if (fs::is_regular_file(argv[i], erro)) {
      entradas.push_back(argv[i]);
    } else {
      std::fprintf(stderr, "%s não existe\n", argv[i]);
      return 2;
    }
  }
  // A folder that lost its files would make this test pass on nothing.
  if (entradas.empty()) {
    std::fprintf(stderr, "nenhuma entrada para o alvo\n");
    return 2;
  }
  std::sort(entradas.begin(), entradas.end());
  for (const fs::path& caminho : entradas) {
    std::ifstream ficheiro(caminho, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(ficheiro)),
                                     std::istreambuf_iterator<char>());
    if (!ficheiro.good() && !ficheiro.eof()) {
      std::fprintf(stderr, "não foi possível ler %s\n", caminho.c_str());
      return 2;
    }
    // The name first, so that a crash shows which input caused it.
    std::printf("%s\n", caminho.c_str());
    std::fflush(stdout);
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::printf("%zu entradas sem falhas\n", entradas.size());
  return 0;
}
