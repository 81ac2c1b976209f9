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
#include "platform/NomeLegivel.h"

namespace {

TSudokuTipo TipoDoIndice(int indice) {
  switch (indice) {
    case 1: return stHexa;
    case 2: return stSamurai;
    default: return stNormal;  // 0, or no item selected
  }
}

// Folder part with its trailing separator; empty when the name has none.
std::string PastaDe(const std::string& caminho) {
  const auto barra = caminho.find_last_of('/');
  return barra == std::string::npos ? std::string() : caminho.substr(0, barra + 1);
}

// "1 puzzle", "2 puzzles", as the cover counts them.
std::string TextoPuzzles(int32_t n) {
  return std::to_string(n) + (n == 1 ? " puzzle" : " puzzles");
}

// " (1 falhou)", " (3 falharam)"; nothing when every puzzle was made.
std::string TextoFalhas(int32_t n) {
  if (n == 0) return std::string();
  return " (" + std::to_string(n) + (n == 1 ? " falhou)" : " falharam)");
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
    janela.MostrarEstado("Não foi possível gravar o PDF: " + resultado.Erro);
    resultado.Fim = flFalhaGravacao;
    return false;
  }
  if (DestinoOcupado(caminho) && !janela.PerguntarSubstituir(PerguntaSubstituir(caminho))) {
    resultado.Fim = flRecusado;
    return false;
  }
  return true;
}

void EscreverLivroLote(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                       const std::string& caminho, const TSudokuModelo& modelo,
                       const std::vector<TSudokuPuzzle>& puzzles, const std::string& textoNivel,
                       int32_t falhados, TResultadoLote& resultado) {
  janela.MostrarEstado("A escrever o PDF...");
  const std::string titulo = Aparar(janela.Titulo());
  bool gravado = false;
  try {
    gravar(caminho, modelo, puzzles, titulo, textoNivel);
    gravado = true;
  } catch (const std::exception& e) {
    resultado.Erro = e.what();
  } catch (...) {
    resultado.Erro = "erro desconhecido";
  }
  if (!gravado) {
    janela.MostrarEstado("Não foi possível gravar o PDF: " + resultado.Erro);
    resultado.Fim = flFalhaGravacao;
    return;
  }

  // Characters that print as boxes are told once, with the outcome that stays on screen.
  const std::string aviso = AvisoCaracteresSemFonte(titulo);
  janela.MostrarEstado("Lote exportado: " + TextoPuzzles(static_cast<int32_t>(puzzles.size())) +
                       TextoFalhas(falhados) + " em " + NomeLegivel(NomeSemPasta(caminho)) +
                       (aviso.empty() ? "" : "; " + aviso));
  resultado.Fim = flExportado;
}

void ExportarLote(IOperacoesJanela& janela, const TEscritorLivro& gravar) {
  ExportarLote(janela, gravar, TOpcoesExportacao{});
}

TResultadoLote ExportarLote(IOperacoesJanela& janela, const TEscritorLivro& gravar,
                            const TOpcoesExportacao& opcoes) {
  TResultadoLote resultado;

  const TSudokuTipo tipo = TipoDoIndice(janela.IndiceTipo());
  const int32_t escolhaNivel = janela.IndiceNivel();
  const bool progressivo = escolhaNivel == kIndiceProgressivo;

  int32_t quantidade = janela.Quantidade();
  const int32_t minimo = progressivo ? kMinimoProgressivo : 1;
  if (quantidade < minimo) quantidade = minimo;

  std::string caminho;
  if (!opcoes.SemLivro) {
    const std::string anterior = janela.NomeFicheiroDialogo();
    if (!anterior.empty()) janela.DefinirPastaInicialDialogo(PastaDe(anterior));
    janela.DefinirNomeFicheiroDialogo(NomeFicheiroPadrao(escolhaNivel, tipo, quantidade));
    if (!janela.ExecutarDialogo()) return resultado;  // flCancelado
    // The dialog adds ".pdf" only to a name without any dot: every other name gets it here, and
    // the dialog keeps the final name. A folder keeps its name, to be refused below.
    const std::string escolhido = janela.NomeFicheiroDialogo();
    caminho = NomeDePasta(escolhido) ? escolhido : ComExtensaoPdf(escolhido);
    if (caminho != escolhido) janela.DefinirNomeFicheiroDialogo(caminho);
    resultado.Caminho = caminho;

    // A target that cannot be written fails the run now, not after the whole batch.
    if (!PrepararDestino(janela, caminho, resultado)) return resultado;
  }

  std::vector<TSudokuPuzzle> puzzles;
  int32_t gerados = 0;
  int32_t falhados = 0;

  janela.DefinirMaximoProgresso(quantidade);
  janela.MostrarProgresso(0);

  const uint64_t base = opcoes.Semente ? *opcoes.Semente : TSudokuRandom::SementeAleatoria();
  std::vector<TPedidoPuzzle> pedidos;
  for (int32_t k = 1; k <= quantidade; ++k) {
    const int32_t nivel = progressivo ? NivelProgressivo(k - 1, quantidade) : escolhaNivel + 1;
    // Wraps around at 2^64 on purpose: any base seed is valid.
    pedidos.push_back({nivel, base + static_cast<uint64_t>(k)});
  }

  // The workers never touch the window: this thread shows the status of the puzzle it waits
  // for, in batch order, and handles the window's events while it waits. Declared before the
  // busy state so that its workers are stopped after the window is restored, also on an error.
  TSudokuGeradorLote lote(tipo, TarefasAUsar(opcoes.Tarefas));
  if (opcoes.Gerar) lote.SetGerarPuzzle(opcoes.Gerar);
  {
    TEstadoOcupado ocupado(janela);
    lote.Iniciar(pedidos);

    for (int32_t k = 1; k <= quantidade; ++k) {
      janela.MostrarEstado("A gerar puzzle " + std::to_string(k) + " de " +
                           std::to_string(quantidade) + " (" + NomeTipo(tipo) + " / " +
                           NomeNivel(pedidos[k - 1].Nivel) + ")...");
      if (!EsperarPuzzle(lote, static_cast<size_t>(k - 1), janela)) {
        lote.Parar();  // the attempts under way end; nothing is written
        janela.MostrarEstado("Exportação cancelada.");
        resultado.Gerados = gerados;
        resultado.Falhados = falhados;
        resultado.Fim = flInterrompido;
        return resultado;
      }
      TSudokuPuzzle puzzle;
      if (lote.Resultado(static_cast<size_t>(k - 1), puzzle)) {
        puzzles.push_back(std::move(puzzle));
        ++gerados;
      } else {
        ++falhados;
      }
      janela.MostrarProgresso(k);
    }
    lote.Parar();

    resultado.Gerados = gerados;
    resultado.Falhados = falhados;
    if (opcoes.AoGerar) opcoes.AoGerar(puzzles);

    if (gerados == 0) {
      janela.MostrarEstado("Não foi possível gerar nenhum puzzle. PDF não criado.");
      resultado.Fim = flNenhumPuzzle;
      return resultado;
    }

    const std::string falhas = TextoFalhas(falhados);
    if (opcoes.SemLivro) {
      janela.MostrarEstado("Lote gerado: " + TextoPuzzles(gerados) + falhas);
      resultado.Fim = flGerado;
      return resultado;
    }

    const std::string textoNivel =
        progressivo ? std::string("Progressivo") : NomeNivel(escolhaNivel + 1);
    EscreverLivroLote(janela, gravar, caminho, lote.Modelo(), puzzles, textoNivel, falhados,
                      resultado);
  }
  return resultado;
}
