/*
 * Makes the booklet of already given puzzles. CaminhoLivroDado picks the target path.
 * GravarLivroDado fills a TResultadoLote with that path and the puzzle count, lets PrepararDestino
 * check the target or stop there, and hands the rest to EscreverLivroLote, which records the
 * outcome in the same result.
 */
#include "app/lote/LivroDado.h"

#include "app/exportacao/Destino.h"
#include "puzzles/ImportacaoPuzzles.h"

std::string CaminhoLivroDado(const std::optional<std::string>& saida, TSudokuTipo tipo,
                             const std::vector<TSudokuPuzzle>& puzzles) {
  const std::string nome = saida ? *saida : NomeFicheiroDado(tipo, puzzles);
  // A folder's name is returned unchanged, so that the destination check refuses it rather than
  // writing "pasta.pdf".
  return NomeDePasta(nome) ? nome : ComExtensaoPdf(nome);
}

TResultadoLote GravarLivroDado(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                               const std::string& caminho, const std::string& titulo,
                               const std::vector<TSudokuPuzzle>& puzzles,
                               const TFormatoLivro& formato) {
  TResultadoLote resultado;
  resultado.Caminho = caminho;
  resultado.Gerados = static_cast<int32_t>(puzzles.size());
  if (!PrepararDestino(janela, caminho, resultado)) return resultado;
  // puzzles must not be empty: the kind of the whole booklet is taken from its first puzzle.
  EscreverLivroLote(janela, gravar, caminho, TSudokuModelo(puzzles.front().Tipo), puzzles, titulo,
                    NivelComum(puzzles), 0, resultado, formato);
  return resultado;
}
