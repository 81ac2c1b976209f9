#include "puzzles/PaginasLote.h"

#include <algorithm>

#include "puzzles/CodigosLote.h"

int32_t PorPaginaPadrao(TSudokuTipo tipo) { return tipo == stNormal ? 2 : 1; }

int32_t PorPaginaEfetivo(TSudokuTipo tipo, int32_t porPagina) {
  return porPagina == 0 ? PorPaginaPadrao(tipo) : porPagina;
}

const std::vector<int32_t>& PorPaginaAceites() {
  static const std::vector<int32_t> aceites = {1, 2, 4, 6};
  return aceites;
}

std::vector<int32_t> PorPaginaPossiveis(TSudokuTipo tipo, TPapel papel) {
  // Below these sizes a grid's digits are too small to write into.
  const bool pequeno = papel == TPapel::A5 || papel == TPapel::Pol6x9;
  if (tipo == stNormal) return pequeno ? std::vector<int32_t>{1, 2} : PorPaginaAceites();
  return pequeno ? std::vector<int32_t>{1} : std::vector<int32_t>{1, 2};
}

std::string ErroPorPagina(TSudokuTipo tipo, TPapel papel, int32_t porPagina) {
  const std::vector<int32_t> possiveis = PorPaginaPossiveis(tipo, papel);
  if (std::find(possiveis.begin(), possiveis.end(), PorPaginaEfetivo(tipo, porPagina)) !=
      possiveis.end())
    return "";
  std::string lista;
  for (size_t i = 0; i < possiveis.size(); ++i)
    lista += (i == 0                      ? ""
              : i + 1 == possiveis.size() ? " ou "
                                          : ", ") +
             std::to_string(possiveis[i]);
  return "em papel " + CodigoDoPapel(papel).Rotulo + ", o tipo " + CodigoDoTipo(tipo).Nome +
         " admite " + lista + (possiveis.size() == 1 ? " puzzle" : " puzzles") +
         " por página, não " + std::to_string(porPagina) + ".";
}
