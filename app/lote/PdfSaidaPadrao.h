// --saida -: the booklet is written, as any other, to a file in a private temporary folder,
// and its bytes then go to standard output. The folder and the file go when this is destroyed.
#pragma once

#include <string>

class TPdfSaidaPadrao {
 public:
  TPdfSaidaPadrao() = default;
  ~TPdfSaidaPadrao();
  TPdfSaidaPadrao(const TPdfSaidaPadrao&) = delete;
  TPdfSaidaPadrao& operator=(const TPdfSaidaPadrao&) = delete;

  // Makes the folder; false with the Portuguese reason in erro.
  bool Criar(std::string& erro);
  // The file the booklet is written to, and its folder.
  const std::string& Caminho() const { return fCaminho; }
  const std::string& Pasta() const { return fPasta; }
  // Copies the written file to standard output; throws std::runtime_error with the reason.
  void Copiar() const;

 private:
  std::string fPasta;
  std::string fCaminho;
};
