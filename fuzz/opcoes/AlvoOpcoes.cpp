// The arguments of sudoku-lote, separated by NUL bytes as the system hands them over, read by
// the options parser; whatever it accepts must lie within the documented ranges, and the
// language found ahead of the parser must be the one it reads.
#include <cstdint>
#include <string>
#include <vector>

#include "app/lote/OpcoesLote.h"
#include "fuzz/Exigir.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/RegrasLote.h"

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
  if (opcoes.Ajuda || opcoes.Versao) return 0;
  // The language taken before the options are read is the one the parser then reads.
  Exigir(IdiomaDosArgumentos(argumentos) == opcoes.Idioma, "idioma lido de outra forma");
  const TEscolhaLote& escolha = opcoes.Escolha;
  // Each accepted kind and level is one of the table's, which names it back.
  Exigir(LerCodigoTipo(CodigoDoTipo(escolha.Tipo).Nome) == escolha.Tipo, "tipo fora da lista");
  Exigir(LerCodigoNivel(CodigoDoNivel(escolha.Nivel).Nome) == escolha.Nivel, "nível fora da lista");
  // Only a text run takes more than a booklet, and only a part of a longer run (--total) may be
  // shorter than the level's minimum; a part lies inside its run.
  const int64_t minimo = opcoes.Total ? 1 : QuantidadeMinima(escolha.Nivel);
  const int64_t maximo = opcoes.SoTexto() ? kMaximoTexto : kMaximoCaderno;
  Exigir(escolha.Quantidade >= minimo && escolha.Quantidade <= maximo,
         "quantidade fora dos limites");
  Exigir(opcoes.Inicio >= 0 && int64_t(opcoes.Inicio) + escolha.Quantidade <=
                                   opcoes.Total.value_or(int32_t(kMaximoTexto)),
         "parte fora do lote");
  Exigir(!opcoes.Total || opcoes.SoTexto(), "parte de um caderno");
  Exigir(!(opcoes.PdfNaSaidaPadrao() && opcoes.Texto == "-"), "duas saídas na saída padrão");
  return 0;
}
