#include "puzzles/TextoExplicacao.h"

#include "engine/NotacaoPassos.h"
#include "puzzles/Classificacao.h"
#include "puzzles/TextoLote.h"

std::string TextoExplicacao(const TSudokuModelo& modelo, int64_t linha,
                            const std::vector<uint8_t>& pistas, int32_t nivel,
                            const TExplicacao& explicacao) {
  const bool comPassos = nivel != 0 && explicacao.Resolvido;
  // The clues as --classificar's first column writes them, so both outputs join on them.
  std::string texto = "#\t" + std::to_string(linha) + "\t" + CelulasTexto(pistas) + "\t" +
                      std::to_string(nivel) + "\t" +
                      TextoPontos(comPassos ? explicacao.Pontos : 0) + "\n";
  if (comPassos) {
    for (size_t i = 0; i < explicacao.Passos.size(); ++i) {
      const TPasso& passo = explicacao.Passos[i];
      texto += std::to_string(i + 1);
      texto += '\t';
      texto += TextoPontos(passo.Pontos);
      texto += '\t';
      texto += InfoTecnica(passo.Tecnica).Nome;
      texto += '\t';
      texto += FormatarEfeitos(modelo, explicacao, passo);
      texto += '\t';
      texto += FormatarRazao(modelo, explicacao, passo);
      texto += '\n';
    }
  }
  texto += '\n';
  return texto;
}
