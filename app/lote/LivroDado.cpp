#include "LivroDado.h"

#include <exception>

#include "Destino.h"
#include "ImportacaoPuzzles.h"
#include "NomeLegivel.h"
#include "Paginas.h"

std::string CaminhoLivroDado(const std::optional<std::string>& saida, TSudokuTipo tipo,
                             const std::vector<TSudokuPuzzle>& puzzles) {
  const std::string nome = saida ? *saida : NomeFicheiroDado(tipo, puzzles);
  return NomeDePasta(nome) ? nome : ComExtensaoPdf(nome);
}

TResultadoLote GravarLivroDado(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                               const std::string& caminho,
                               const std::vector<TSudokuPuzzle>& puzzles) {
  TResultadoLote resultado;
  resultado.Caminho = caminho;
  resultado.Gerados = static_cast<int32_t>(puzzles.size());
  if (!VerificarDestino(caminho, resultado.Erro)) {
    janela.MostrarEstado("Não foi possível gravar o PDF: " + resultado.Erro);
    resultado.Fim = flFalhaGravacao;
    return resultado;
  }
  if (DestinoOcupado(caminho) && !janela.PerguntarSubstituir(PerguntaSubstituir(caminho))) {
    resultado.Fim = flRecusado;
    return resultado;
  }
  janela.MostrarEstado("A escrever o PDF...");
  bool gravado = false;
  try {
    const TSudokuModelo modelo(puzzles.front().Tipo);
    gravar(caminho, modelo, puzzles, Aparar(janela.Titulo()), NivelComum(puzzles));
    gravado = true;
  } catch (const std::exception& e) {
    resultado.Erro = e.what();
  } catch (...) {
    resultado.Erro = "erro desconhecido";
  }
  if (!gravado) {
    janela.MostrarEstado("Não foi possível gravar o PDF: " + resultado.Erro);
    resultado.Fim = flFalhaGravacao;
    return resultado;
  }
  const auto n = puzzles.size();
  janela.MostrarEstado("Lote exportado: " + std::to_string(n) + (n == 1 ? " puzzle" : " puzzles") +
                       " em " + NomeLegivel(NomeSemPasta(caminho)));
  resultado.Fim = flExportado;
  return resultado;
}
