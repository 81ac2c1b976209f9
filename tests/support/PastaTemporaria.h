// A fresh folder per test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

namespace testes {

class PastaTemporaria {
 public:
  PastaTemporaria();
  ~PastaTemporaria();
  PastaTemporaria(const PastaTemporaria&) = delete;
  PastaTemporaria& operator=(const PastaTemporaria&) = delete;

  const std::filesystem::path& Caminho() const { return fCaminho; }
  std::string Ficheiro(const std::string& nome) const { return (fCaminho / nome).string(); }

 private:
  std::filesystem::path fCaminho;
};

}  // namespace testes
