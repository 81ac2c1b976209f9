/*
 * Creates a unique folder under the system temporary directory on construction and deletes it
 * recursively on destruction.
 */
#include "tests/support/PastaTemporaria.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace testes {

PastaTemporaria::PastaTemporaria() {
  std::string modelo = (std::filesystem::temp_directory_path() / "sudoku-teste-XXXXXX").string();
  // mkdtemp rewrites the XXXXXX in modelo's buffer, which then names the new folder.
  if (mkdtemp(modelo.data()) == nullptr) throw std::runtime_error("mkdtemp falhou");
  fCaminho = modelo;
}

PastaTemporaria::~PastaTemporaria() {
  // This overload reports errors through the code instead of throwing, so the destructor cannot
  // throw.
  std::error_code ignorado;
  std::filesystem::remove_all(fCaminho, ignorado);
}

}  // namespace testes
