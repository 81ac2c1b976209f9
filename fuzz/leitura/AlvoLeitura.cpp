// Bytes as a list of given puzzles, read for every kind, with the usual line bound and with a
// small one (so that short inputs also reach the skipping of long lines). Every puzzle handed
// out has NumCelulas values within the kind and no clue repeated in a house; every error has
// a reason; line numbers only grow and never pass the lines the input has.
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SudokuModelo.h"
#include "fuzz/Exigir.h"
#include "puzzles/LeituraPuzzles.h"

namespace {

bool SemRepeticao(const TSudokuModelo& modelo, const std::vector<uint8_t>& pistas) {
  for (const auto& casa : modelo.Casas()) {
    uint32_t vistos = 0;
    for (int32_t c : casa) {
      if (pistas[c] == 0) continue;
      if (vistos & (1u << pistas[c])) return false;
      vistos |= 1u << pistas[c];
    }
  }
  return true;
}

void Ler(const TSudokuModelo& modelo, const std::string& texto, size_t maximoLinha) {
  const int64_t linhas = std::count(texto.begin(), texto.end(), '\n') + 1;
  std::istringstream entrada(texto);
  TLeitorPuzzles leitor(modelo, entrada, maximoLinha);
  TLeituraLinha leitura;
  std::vector<uint8_t> pistas;
  std::string razao;
  int64_t anterior = 0;
  while (leitor.Proxima(leitura, pistas, razao)) {
    Exigir(leitor.Linha() > anterior, "os números de linha não crescem");
    Exigir(leitor.Linha() <= linhas, "número de linha além do fim da entrada");
    anterior = leitor.Linha();
    if (leitura == llPuzzle) {
      Exigir(pistas.size() == static_cast<size_t>(modelo.NumCelulas()),
             "o puzzle não tem NumCelulas valores");
      Exigir(std::all_of(pistas.begin(), pistas.end(), [&](uint8_t v) { return v <= modelo.N(); }),
             "valor fora do tipo");
      Exigir(SemRepeticao(modelo, pistas), "puzzle lido com uma pista repetida");
    } else {
      Exigir(leitura == llErro, "o leitor entregou uma linha a ignorar");
      Exigir(!razao.empty(), "erro sem razão");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  static const TSudokuModelo modelos[] = {TSudokuModelo(stNormal), TSudokuModelo(stHexa),
                                          TSudokuModelo(stSamurai)};
  const std::string texto(reinterpret_cast<const char*>(AData), ASize);
  for (const auto& modelo : modelos) {
    Ler(modelo, texto, kMaximoLinha);
    Ler(modelo, texto, 100);
  }
  return 0;
}
