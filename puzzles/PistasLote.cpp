/*
 * Turns a puzzle's explanation into the hint lines a booklet prints. It asks the explainer to
 * explain the clues, leaves out the single steps, and formats each remaining step with its
 * technique name and effects.
 */
#include "puzzles/PistasLote.h"

#include "engine/NotacaoPassos.h"
#include "platform/Idioma.h"

namespace {

// The three single techniques, the only steps left out of the hints.
bool Single(TTecnica tecnica) {
  return tecnica == TTecnica::SingleEscondidoCaixa || tecnica == TTecnica::SingleEscondidoLinha ||
         tecnica == TTecnica::SingleNu;
}

// The technique as the reader knows it: the community's English name in English.
const char* NomeTecnica(TTecnica tecnica) {
  const TInfoTecnica& info = InfoTecnica(tecnica);
  return IdiomaAtual() == TIdioma::Ingles ? info.Ingles : info.Nome;
}

}  // namespace

std::vector<std::string> PistasDoPuzzle(TSudokuExplicador& explicador,
                                        const TSudokuPuzzle& puzzle) {
  const TExplicacao& explicacao = explicador.Explicar(puzzle.Pistas);
  std::vector<std::string> linhas;
  // An explanation that did not solve the puzzle gives no hints at all.
  if (!explicacao.Resolvido) return linhas;
  const TSudokuModelo& modelo = explicador.Modelo();
  for (size_t i = 0; i < explicacao.Passos.size(); ++i) {
    const TPasso& passo = explicacao.Passos[i];
    if (Single(passo.Tecnica)) continue;
    // i + 1 numbers each line by its place among all the steps, so skipped singles leave gaps: if
    // the first eleven steps are singles, the first hint is "12.".
    linhas.push_back(std::to_string(i + 1) + ". " + NomeTecnica(passo.Tecnica) + ": " +
                     FormatarEfeitos(modelo, explicacao, passo));
  }
  return linhas;
}
