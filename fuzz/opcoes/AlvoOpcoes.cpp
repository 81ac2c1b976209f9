// The arguments of sudoku-lote, separated by NUL bytes as the system hands them over, read by
// the options parser; whatever it accepts must lie within the documented ranges.
#include <cstdint>
#include <string>
#include <vector>

#include "app/lote/OpcoesLote.h"
#include "fuzz/Exigir.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  std::vector<std::string> argumentos;
  if (ASize > 0) argumentos.emplace_back();
  for (size_t i = 0; i < ASize; ++i) {
    if (AData[i] == 0)
      argumentos.emplace_back();
    else
      argumentos.back().push_back(char(AData[i]));
  }
  TOpcoesLote opcoes;
  std::string erro;
  if (!LerOpcoes(argumentos, opcoes, erro)) {
    Exigir(!erro.empty(), "um erro de uso sem mensagem");
    return 0;
  }
  if (opcoes.Ajuda) return 0;
  Exigir(opcoes.IndiceTipo >= 0 && opcoes.IndiceTipo <= 2, "tipo fora da lista");
  Exigir(opcoes.IndiceNivel >= 0 && opcoes.IndiceNivel <= kIndiceProgressivo,
         "nível fora da lista");
  Exigir(opcoes.Quantidade >= (opcoes.IndiceNivel == kIndiceProgressivo ? 4 : 1) &&
             opcoes.Quantidade <= 100,
         "quantidade fora dos limites");
  return 0;
}
