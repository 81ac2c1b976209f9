#include "app/exportacao/ExportarLote.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <thread>

#include "app/exportacao/Destino.h"
#include "booklet/CaracteresSemFonte.h"
#include "booklet/Paginas.h"
#include "engine/SudokuRandom.h"
#include "engine/SudokuSolver.h"
#include "platform/Idioma.h"
#include "platform/NomeLegivel.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/ContagemLote.h"
#include "puzzles/PaginasLote.h"

namespace {

// Folder part with its trailing separator; empty when the name has none.
std::string PastaDe(const std::string& caminho) {
  const auto barra = caminho.find_last_of('/');
  return barra == std::string::npos ? std::string() : caminho.substr(0, barra + 1);
}

std::string TextoNaoGravado(const std::string& erro) {
  return Preencher(Tr("Não foi possível gravar o PDF: %1"), {erro});
}

// Restores the idle window however generation and writing end, exceptions included.
class TEstadoOcupado {
 public:
  explicit TEstadoOcupado(IOperacoesJanela& janela) : fJanela(janela) {
    fJanela.DefinirGerando(true);
    fJanela.AtivarControlos(false);
    fJanela.CursorOcupado(true);
  }
  ~TEstadoOcupado() {
    fJanela.CursorOcupado(false);
    fJanela.AtivarControlos(true);
    fJanela.DefinirGerando(false);
  }
  TEstadoOcupado(const TEstadoOcupado&) = delete;
  TEstadoOcupado& operator=(const TEstadoOcupado&) = delete;

 private:
  IOperacoesJanela& fJanela;
};

// The window handles its events at least this often while the workers generate.
constexpr int64_t kIntervaloEventosMs = 20;

// Waits for the puzzle at indice, letting the window handle its events meanwhile and after it;
// false once the user has asked to stop the run.
bool EsperarPuzzle(TSudokuGeradorLote& lote, size_t indice, IOperacoesJanela& janela) {
  for (;;) {
    const bool pronto = lote.Esperar(indice, kIntervaloEventosMs);
    janela.ProcessarEventos();
    if (janela.CancelamentoPedido()) return false;
    if (pronto) return true;
  }
}

// Offers the default name in the save dialog, in the folder of the previous booklet, and checks
// the chosen target. False when the run ends here: dialog cancelled (Fim stays flCancelado), or
// a target that cannot be written or is not to be replaced, failed now rather than after the
// whole batch.
bool EscolherDestino(IOperacoesJanela& janela, const TEscolhaLote& escolha,
                     TResultadoLote& resultado) {
  const std::string anterior = janela.NomeFicheiroDialogo();
  if (!anterior.empty()) janela.DefinirPastaInicialDialogo(PastaDe(anterior));
  janela.DefinirNomeFicheiroDialogo(
      NomeFicheiroPadrao(escolha.Nivel, escolha.Tipo, escolha.Quantidade));
  if (!janela.ExecutarDialogo()) return false;
  // The dialog adds ".pdf" only to a name without any dot: every other name gets it here, and
  // the dialog keeps the final name. A folder keeps its name, to be refused below.
  const std::string escolhido = janela.NomeFicheiroDialogo();
  const std::string caminho = NomeDePasta(escolhido) ? escolhido : ComExtensaoPdf(escolhido);
  if (caminho != escolhido) janela.DefinirNomeFicheiroDialogo(caminho);
  resultado.Caminho = caminho;
  return PrepararDestino(janela, caminho, resultado);
}

// One request per puzzle: its level and its seed (base + k for the k-th, 1-based).
std::vector<TPedidoPuzzle> PedidosDoLote(const TEscolhaLote& escolha, uint64_t base) {
  std::vector<TPedidoPuzzle> pedidos;
  for (int32_t k = 1; k <= escolha.Quantidade; ++k) {
    // Wraps around at 2^64 on purpose: any base seed is valid.
    pedidos.push_back(
        {NivelDoPuzzle(escolha.Nivel, k - 1, escolha.Quantidade), base + static_cast<uint64_t>(k)});
  }
  return pedidos;
}

// Collects the puzzles in batch order, showing the status of the one waited for. False when
// the user stopped the run (Fim flInterrompido, the counts so far in resultado).
bool ReceberPuzzles(IOperacoesJanela& janela, TSudokuGeradorLote& lote,
                    const std::vector<TPedidoPuzzle>& pedidos, TSudokuTipo tipo,
                    std::vector<TSudokuPuzzle>& puzzles, TResultadoLote& resultado) {
  const auto quantidade = static_cast<int32_t>(pedidos.size());
  for (int32_t k = 1; k <= quantidade; ++k) {
    janela.MostrarEstado(Preencher(Tr("A gerar puzzle %1 de %2 (%3 / %4)..."),
                                   {std::to_string(k), std::to_string(quantidade), NomeTipo(tipo),
                                    NomeNivelPuzzle(pedidos[k - 1].Nivel)}));
    if (!EsperarPuzzle(lote, static_cast<size_t>(k - 1), janela)) {
      lote.Parar();  // the attempts under way end; nothing is written
      janela.MostrarEstado(Tr("Exportação cancelada."));
      resultado.Fim = flInterrompido;
      return false;
    }
    TSudokuPuzzle puzzle;
    if (lote.Resultado(static_cast<size_t>(k - 1), puzzle)) {
      puzzles.push_back(std::move(puzzle));
      ++resultado.Gerados;
    } else {
      ++resultado.Falhados;
    }
    janela.MostrarProgresso(k);
  }
  lote.Parar();
  return true;
}

}  // namespace

int32_t TarefasAUsar(int32_t APedidas) {
  if (APedidas > 0) return APedidas;
  int n = 0;
  cpu_set_t conjunto;
  CPU_ZERO(&conjunto);
  if (sched_getaffinity(0, sizeof conjunto, &conjunto) == 0) n = CPU_COUNT(&conjunto);
  if (n <= 0) n = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(n, 1, TSudokuGeradorLote::MaxTarefas);
}

bool PrepararDestino(IOperacoesJanela& janela, const std::string& caminho,
                     TResultadoLote& resultado) {
  if (!VerificarDestino(caminho, resultado.Erro)) {
    janela.MostrarEstado(TextoNaoGravado(resultado.Erro));
    resultado.Fim = flFalhaGravacao;
    return false;
  }
  if (DestinoOcupado(caminho) &&
      !janela.PerguntarSubstituir(PerguntaSubstituir(janela.NomeMostrado(caminho)))) {
    resultado.Fim = flRecusado;
    return false;
  }
  return true;
}

void EscreverLivroLote(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                       const std::string& caminho, const TSudokuModelo& modelo,
                       const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                       const std::string& textoNivel, int32_t falhados, TResultadoLote& resultado,
                       const TFormatoLivro& formato) {
  janela.MostrarEstado(Tr("A escrever o PDF..."));
  const std::string aparado = Aparar(titulo);
  bool gravado = false;
  try {
    gravar(caminho, modelo, puzzles, aparado, textoNivel, formato);
    gravado = true;
  } catch (const std::exception& e) {
    resultado.Erro = e.what();
  } catch (...) {
    resultado.Erro = Tr("erro desconhecido");
  }
  if (!gravado) {
    janela.MostrarEstado(TextoNaoGravado(resultado.Erro));
    resultado.Fim = flFalhaGravacao;
    return;
  }

  // Characters that print as boxes are told once, with the outcome that stays on screen.
  const std::string aviso = AvisoCaracteresSemFonte(aparado);
  janela.MostrarEstado(
      Preencher(Tr("Lote exportado: %1%2 em %3"),
                {ContagemPuzzles(static_cast<int32_t>(puzzles.size())), ContagemFalhas(falhados),
                 NomeLegivel(janela.NomeMostrado(caminho))}) +
      (aviso.empty() ? "" : "; " + aviso));
  resultado.Fim = flExportado;
}

void ExportarLote(IOperacoesJanela& janela, const TEscritorLivro& gravar) {
  ExportarLote(janela, gravar, TOpcoesExportacao{});
}

TResultadoLote ExportarLote(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                            const TOpcoesExportacao& opcoes) {
  return ExportarEscolha(janela, gravar, janela.EscolhaLote(), opcoes);
}

TResultadoLote ExportarEscolha(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                               const TEscolhaLote& dada, const TOpcoesExportacao& opcoes) {
  TResultadoLote resultado;
  TEscolhaLote escolha = dada;
  escolha.Quantidade = std::max(escolha.Quantidade, QuantidadeMinima(escolha.Nivel));

  if (!opcoes.SemLivro) {
    // Known from the choice alone: no dialog, no generation for a booklet that cannot be made.
    resultado.Erro = ErroPorPagina(escolha.Tipo, escolha.Papel, escolha.PorPagina);
    if (!resultado.Erro.empty()) {
      janela.MostrarEstado(TextoNaoGravado(resultado.Erro));
      resultado.Fim = flFalhaGravacao;
      return resultado;
    }
  }
  if (!opcoes.SemLivro && !EscolherDestino(janela, escolha, resultado)) return resultado;

  janela.DefinirMaximoProgresso(escolha.Quantidade);
  janela.MostrarProgresso(0);
  const uint64_t base = escolha.Semente ? *escolha.Semente : TSudokuRandom::SementeAleatoria();
  if (!escolha.Semente) resultado.SementeSorteada = base;
  const std::vector<TPedidoPuzzle> pedidos = PedidosDoLote(escolha, base);

  // The workers never touch the window: this thread shows the status of the puzzle it waits
  // for, in batch order, and handles the window's events while it waits. Declared before the
  // busy state so that its workers are stopped after the window is restored, also on an error.
  TSudokuGeradorLote lote(escolha.Tipo, TarefasAUsar(opcoes.Tarefas));
  if (opcoes.Gerar) lote.SetGerarPuzzle(opcoes.Gerar);
  TEstadoOcupado ocupado(janela);
  lote.Iniciar(pedidos);
  std::vector<TSudokuPuzzle> puzzles;
  if (!ReceberPuzzles(janela, lote, pedidos, escolha.Tipo, puzzles, resultado)) return resultado;
  if (opcoes.AoGerar) opcoes.AoGerar(puzzles);

  if (resultado.Gerados == 0) {
    janela.MostrarEstado(Tr("Não foi possível gerar nenhum puzzle. PDF não criado."));
    resultado.Fim = flNenhumPuzzle;
  } else if (opcoes.SemLivro) {
    janela.MostrarEstado(Preencher(Tr("Lote gerado: %1%2"), {ContagemPuzzles(resultado.Gerados),
                                                             ContagemFalhas(resultado.Falhados)}));
    resultado.Fim = flGerado;
  } else {
    EscreverLivroLote(janela, gravar, resultado.Caminho, lote.Modelo(), puzzles, escolha.Titulo,
                      CodigoDoNivel(escolha.Nivel).Rotulo, resultado.Falhados, resultado,
                      {escolha.Papel, escolha.PorPagina, base, escolha.Pistas});
  }
  return resultado;
}
