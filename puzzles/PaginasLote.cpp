/*
 * Decides how many puzzles a page may hold for each kind and paper, and words the refusal when a
 * requested count does not fit. PorPaginaEfetivo turns 0 into the kind's default. ErroPorPagina
 * checks that effective count against PorPaginaPossiveis and returns an empty string when it is
 * allowed. Otherwise it builds a sentence in the current language that lists every allowed count.
 */
#include "puzzles/PaginasLote.h"

#include <algorithm>

#include "platform/Idioma.h"
#include "puzzles/CodigosLote.h"

int32_t PorPaginaPadrao(TSudokuTipo tipo) { return tipo == stNormal ? 2 : 1; }

int32_t PorPaginaEfetivo(TSudokuTipo tipo, int32_t porPagina) {
  return porPagina == 0 ? PorPaginaPadrao(tipo) : porPagina;
}

const std::vector<int32_t>& PorPaginaAceites() {
  // A function-local static, built on the first call and shared by reference from then on;
  // PorPaginaPossiveis returns it whole for 9 x 9 on the larger papers.
  static const std::vector<int32_t> aceites = {1, 2, 4, 6};
  return aceites;
}

std::vector<int32_t> PorPaginaPossiveis(TSudokuTipo tipo, TPapel papel) {
  // Below these sizes a grid's digits are too small to write into.
  const bool pequeno = papel == TPapel::A5 || papel == TPapel::Pol6x9;
  // For example, stNormal on A4 gives {1, 2, 4, 6} and on A5 gives {1, 2}; stHexa gives {1, 2} on
  // A4 and {1} on A5.
  if (tipo == stNormal) return pequeno ? std::vector<int32_t>{1, 2} : PorPaginaAceites();
  return pequeno ? std::vector<int32_t>{1} : std::vector<int32_t>{1, 2};
}

std::string ErroPorPagina(TSudokuTipo tipo, TPapel papel, int32_t porPagina) {
  const std::vector<int32_t> possiveis = PorPaginaPossiveis(tipo, papel);
  // The effective count is checked, so 0 passes whenever the kind's default is allowed: 0 for
  // stNormal on A5 becomes 2, which {1, 2} holds.
  if (std::find(possiveis.begin(), possiveis.end(), PorPaginaEfetivo(tipo, porPagina)) !=
      possiveis.end())
    return "";
  std::string lista;
  // Joins the counts with commas and links the last one through the translated "%1 ou %2", so {1,
  // 2, 4, 6} gives "1, 2, 4 ou 6". A single count stays bare, as "1".
  for (size_t i = 0; i < possiveis.size(); ++i) {
    const std::string n = std::to_string(possiveis[i]);
    if (i == 0)
      lista = n;
    else if (i + 1 < possiveis.size())
      lista += ", " + n;
    else
      lista = Preencher(Tr("%1 ou %2"), {lista, n});
  }
  // Tradutores: %1 the paper, %2 the kind's code, %3 the counts it allows ("1 ou 2"), %4 the
  // count asked for; the plural follows how many counts %3 lists.
  return Preencher(TrN("em papel %1, o tipo %2 admite %3 puzzle por página, não %4.",
                       "em papel %1, o tipo %2 admite %3 puzzles por página, não %4.",
                       static_cast<unsigned long>(possiveis.size())),
                   {Tr(CodigoDoPapel(papel).Rotulo.c_str()), CodigoDoTipo(tipo).Nome, lista,
                    std::to_string(porPagina)});
}
