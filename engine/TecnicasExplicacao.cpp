/*
 * Holds each technique's level, base score and two names in one constant table that is indexed by
 * the enum's value, so a lookup is a single array access with no search. Two compile-time checks
 * keep that indexing sound: the table has exactly one row per enumerator before Quantas, and row i
 * carries the enumerator whose value is i. A new technique needs its row inserted at the same
 * position as its enumerator, or the build stops.
 */
#include "engine/TecnicasExplicacao.h"

#include <cstddef>

namespace {

using enum TTecnica;

// Each row holds the id, the level, the base score in tenths, the Portuguese name and the
// community name. Scores do not have to rise with row order: AsaX scores 32 but comes after
// ParEscondido at 34, because rows follow the enum and not the score.
constexpr TInfoTecnica kTabela[] = {
    {SingleEscondidoCaixa, 1, 12, "Single escondido na caixa", "Hidden Single (box)"},
    {SingleEscondidoLinha, 1, 15, "Single escondido na linha", "Hidden Single (line)"},
    {SingleNu, 1, 23, "Single nu", "Naked Single"},
    {BloqueioApontado, 2, 26, "Bloqueio apontado", "Pointing"},
    {BloqueioReclamado, 2, 28, "Bloqueio reclamado", "Claiming"},
    {ParNu, 2, 30, "Par nu", "Naked Pair"},
    {ParEscondido, 2, 34, "Par escondido", "Hidden Pair"},
    {AsaX, 3, 32, "Asa X", "X-Wing"},
    {TrioNu, 3, 36, "Trio nu", "Naked Triple"},
    {TrioEscondido, 3, 40, "Trio escondido", "Hidden Triple"},
    {QuartetoNu, 3, 50, "Quarteto nu", "Naked Quad"},
    {QuartetoEscondido, 3, 54, "Quarteto escondido", "Hidden Quad"},
    {PeixeEspada, 4, 38, "Peixe-espada", "Swordfish"},
    {AsaXY, 4, 42, "Asa XY", "XY-Wing"},
    {ArranhaCeus, 5, 40, "Arranha-céus", "Skyscraper"},
    {Papagaio, 5, 41, "Papagaio de dois fios", "Two-String Kite"},
    {RetanguloVazio, 5, 42, "Retângulo vazio", "Empty Rectangle"},
    {AsaXYZ, 5, 44, "Asa XYZ", "XYZ-Wing"},
    {AsaW, 5, 44, "Asa W", "W-Wing"},
    {AsaXComBarbatana, 5, 44, "Asa X com barbatana", "Finned/Sashimi X-Wing"},
    {RetanguloUnico1, 5, 45, "Retângulo único (tipo 1)", "Unique Rectangle Type 1"},
    {RetanguloUnico2, 5, 46, "Retângulo único (tipo 2)", "Unique Rectangle Type 2"},
    {RetanguloUnico3, 5, 46, "Retângulo único (tipo 3)", "Unique Rectangle Type 3"},
    {RetanguloUnico4, 5, 46, "Retângulo único (tipo 4)", "Unique Rectangle Type 4"},
    {AlforrecaPeixe, 5, 52, "Alforreca", "Jellyfish"},
    {PeixeEspadaComBarbatana, 5, 54, "Peixe-espada com barbatana", "Finned/Sashimi Swordfish"},
    {AlsXZ, 5, 55, "Conjuntos quase bloqueados (XZ)", "ALS-XZ"},
    {BugMaisUm, 5, 56, "BUG+1", "Bivalue Universal Grave + 1"},
    {ColoracaoSimples, 5, 58, "Coloração simples", "Simple Colouring"},
    {AlsAsaXY, 5, 62, "Asa XY de conjuntos quase bloqueados", "ALS-XY-Wing"},
    {ParesRemotos, 5, 65, "Pares remotos", "Remote Pairs"},
    {CadeiaX, 5, 65, "Cadeia X", "X-Chain"},
    {CadeiaXY, 5, 66, "Cadeia XY", "XY-Chain"},
    {CadeiaAlternada, 5, 70, "Cadeia de inferência alternada (com grupos)",
     "Alternating Inference Chain (grouped)"},
    {CadeiaForcagemContradicao, 6, 75, "Cadeia de forçagem (contradição)",
     "Contradiction Forcing Chain"},
    {CadeiaForcagemCelula, 6, 80, "Cadeia de forçagem (célula)", "Cell Forcing Chain"},
    {CadeiaForcagemCasa, 6, 82, "Cadeia de forçagem (casa)", "Unit Forcing Chain"},
    {CadeiaDinamica, 6, 90, "Cadeia de forçagem dinâmica", "Dynamic Forcing Chain"},
    {CadeiaAninhada, 6, 95, "Cadeia de forçagem aninhada", "Nested Forcing Chain"},
};
// Quantas is the count of real enumerators, so a missing or extra row fails here rather than at
// run time.
static_assert(sizeof(kTabela) / sizeof(kTabela[0]) == static_cast<size_t>(Quantas));

// Runs at compile time and walks every row, comparing its Id (as size_t) with its index. The first
// mismatch gives false, for example two rows swapped or a row placed one slot off.
constexpr bool PorOrdem() {
  for (size_t i = 0; i < sizeof(kTabela) / sizeof(kTabela[0]); ++i)
    if (static_cast<size_t>(kTabela[i].Id) != i) return false;
  return true;
}
static_assert(PorOrdem(), "the table follows the order of TTecnica");

}  // namespace

// There is no bounds check, so ATecnica must be a real technique below Quantas. The static asserts
// above are what make the plain cast a correct index.
const TInfoTecnica& InfoTecnica(TTecnica ATecnica) {
  return kTabela[static_cast<size_t>(ATecnica)];
}

// Points at the first of Quantas rows. Callers bound their walk by Quantas, since the array
// carries no end marker.
const TInfoTecnica* TabelaTecnicas() { return kTabela; }
