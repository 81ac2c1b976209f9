#include "app/lote/FabricaTexto.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/SudokuGeradorLote.h"
#include "engine/SudokuRandom.h"
#include "platform/Idioma.h"
#include "platform/InterrupcoesRetidas.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/ContagemLote.h"
#include "puzzles/TextoLote.h"

namespace {

// A status line on a terminal is redrawn at most this often: a long run makes thousands of
// puzzles a second.
constexpr auto kIntervaloEstado = std::chrono::milliseconds(100);

}  // namespace

TResultadoLote FabricarTexto(const TOpcoesLote& opcoes, IOperacoesJanela& janela,
                             TSaidaLinhas& saida) {
  const TEscolhaLote& escolha = opcoes.Escolha;
  const int32_t quantidade = escolha.Quantidade;
  const int32_t inicio = opcoes.Inicio;
  const int32_t total = opcoes.Total.value_or(inicio + quantidade);
  const uint64_t base = escolha.Semente ? *escolha.Semente : TSudokuRandom::SementeAleatoria();
  // The puzzle at position p of the whole run (0-based): its level there, and the seed
  // base + p + 1, wrapping around at 2^64 on purpose as any base seed is valid.
  const auto pedido = [&escolha, inicio, total, base](size_t i) {
    const int32_t posicao = inicio + static_cast<int32_t>(i);
    return TPedidoPuzzle{NivelDoPuzzle(escolha.Nivel, posicao, total),
                         base + static_cast<uint64_t>(posicao) + 1};
  };

  janela.DefinirMaximoProgresso(quantidade);
  janela.MostrarProgresso(0);
  const int32_t tarefas = TarefasAUsar(opcoes.Tarefas);
  TSudokuGeradorLote lote(escolha.Tipo, tarefas);
  {
    // The workers never take an interruption: it reaches this thread between two writes.
    TInterrupcoesRetidas retidas;
    lote.Iniciar(static_cast<size_t>(quantidade), pedido,
                 static_cast<size_t>(kJanelaPorTarefa) * static_cast<size_t>(tarefas));
  }
  janela.DefinirGerando(true);
  TResultadoLote resultado;
  if (!escolha.Semente) resultado.SementeSorteada = base;
  auto mostrado = std::chrono::steady_clock::now();
  for (int32_t k = 1; k <= quantidade; ++k) {
    const auto agora = std::chrono::steady_clock::now();
    if (k == 1 || k == quantidade || agora - mostrado >= kIntervaloEstado) {
      janela.MostrarProgresso(k - 1);
      janela.MostrarEstado(
          Preencher(Tr("A gerar puzzle %1 de %2 (%3 / %4)..."),
                    {std::to_string(k), std::to_string(quantidade), NomeTipo(escolha.Tipo),
                     NomeNivelPuzzle(pedido(static_cast<size_t>(k - 1)).Nivel)}));
      mostrado = agora;
    }
    const auto indice = static_cast<size_t>(k - 1);
    // What is made is seen now, not when the buffer fills, once the next puzzle keeps us.
    if (!lote.Esperar(indice, 0)) {
      saida.Despejar();
      while (!lote.Esperar(indice, 1000)) {
      }
    }
    TSudokuPuzzle puzzle;
    if (lote.Retirar(indice, puzzle)) {
      ++resultado.Gerados;
      saida.Escrever(LinhaTexto(inicio + resultado.Gerados, puzzle));
    } else {
      ++resultado.Falhados;
    }
  }
  lote.Parar();
  saida.Despejar();
  janela.MostrarProgresso(quantidade);
  if (resultado.Gerados == 0) {
    janela.MostrarEstado(Tr("Não foi possível gerar nenhum puzzle. PDF não criado."));
    resultado.Fim = flNenhumPuzzle;
  } else {
    janela.MostrarEstado(Preencher(Tr("Lote gerado: %1%2"), {ContagemPuzzles(resultado.Gerados),
                                                             ContagemFalhas(resultado.Falhados)}));
    resultado.Fim = flGerado;
  }
  janela.DefinirGerando(false);
  return resultado;
}
