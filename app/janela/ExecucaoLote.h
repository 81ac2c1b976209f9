// The batch run that the window's "Exportar Lote" starts, given the window it reports to. Its
// result tells the window whether there is a booklet to open; tests put runs of their own here,
// and a run that returns nothing counts as one that wrote no booklet.
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "app/exportacao/ExportarLote.h"
#include "app/exportacao/OperacoesJanela.h"

class TExecucaoLote {
 public:
  TExecucaoLote() = default;
  template <std::invocable<IOperacoesJanela&> F>
  TExecucaoLote(F executar) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, IOperacoesJanela&>>)
      fExecutar = [executar = std::move(executar)](IOperacoesJanela& janela) mutable {
        executar(janela);
        return TResultadoLote{};
      };
    else
      fExecutar = std::move(executar);
  }

  TResultadoLote operator()(IOperacoesJanela& janela) const { return fExecutar(janela); }

 private:
  std::function<TResultadoLote(IOperacoesJanela& janela)> fExecutar;
};
