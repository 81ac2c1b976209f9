/*
 * Keeps three fixed tables (sudoku kind, level choice, paper) whose entries pair the program's
 * value with its printed name, translatable label, file-name code and accepted input codes.
 * Lookups go both ways. Reading a code lowercases the input and scans the accepted lists.
 * Converting between a value and a window item uses the entry's position in its table. Unknown
 * values and indices fall back to the first entry.
 */
#include "puzzles/CodigosLote.h"

#include <algorithm>

#include "platform/Idioma.h"

namespace {

// Lower case of ASCII and of the Latin-1 capitals in UTF-8 (Á É Í Ó Ú Â Ê Ô Ã Õ Ç ...).
std::string Minusculas(std::string_view texto) {
  std::string r(texto);
  for (size_t i = 0; i < r.size(); ++i) {
    const auto c = static_cast<unsigned char>(r[i]);
    if (c >= 'A' && c <= 'Z') {
      r[i] = static_cast<char>(c - 'A' + 'a');
    } else if (c == 0xC3 && i + 1 < r.size()) {
      const auto d = static_cast<unsigned char>(r[i + 1]);
      if (d >= 0x80 && d <= 0x9E && d != 0x97) r[i + 1] = static_cast<char>(d + 0x20);
      ++i;
    }
  }
  return r;
}

template <typename TCodigo>
const TCodigo* Procurar(const std::vector<TCodigo>& tabela, std::string_view codigo) {
  // The accepted codes are stored in lower case, so lowering the input alone makes the match
  // case-blind. The first entry holding the code wins.
  const std::string procurado = Minusculas(codigo);
  for (const auto& c : tabela)
    if (std::find(c.Aceites.begin(), c.Aceites.end(), procurado) != c.Aceites.end()) return &c;
  return nullptr;
}

}  // namespace

// A function-local static is built on the first call. Positions matter, since ItemDoTipo and
// TipoDoItem read them as item indices.
const std::vector<TCodigoTipo>& CodigosTipo() {
  // The status lines name the kinds "9 x 9" and "16 x 16": those read back too.
  static const std::vector<TCodigoTipo> tabela = {
      {stNormal, "normal", TrDepois("Normal (9x9)"), "9x9", {"normal", "9x9", "9 x 9"}},
      {stHexa, "hexa", TrDepois("Hexa (16x16)"), "16x16", {"hexa", "16x16", "16 x 16"}},
      {stSamurai, "samurai", "Samurai", "Samurai", {"samurai"}},
  };
  return tabela;
}

// Digit codes follow the level numbers: Extremo takes "5", and Progressivo has none.
const std::vector<TCodigoNivel>& CodigosNivel() {
  // The English codes are read back too, for those who read the help in English.
  static const std::vector<TCodigoNivel> tabela = {
      {TEscolhaNivel::Facil,
       "facil",
       TrDepois("Fácil"),
       "F",
       {"1", "f", "fácil", "facil", "easy"},
       "easy"},
      {TEscolhaNivel::Medio,
       "medio",
       TrDepois("Médio"),
       "M",
       {"2", "m", "médio", "medio", "medium"},
       "medium"},
      {TEscolhaNivel::Dificil,
       "dificil",
       TrDepois("Difícil"),
       "D",
       {"3", "d", "difícil", "dificil", "hard"},
       "hard"},
      {TEscolhaNivel::MuitoDificil,
       "muito-dificil",
       TrDepois("Muito Difícil"),
       "MD",
       {"4", "md", "muito-difícil", "muito-dificil", "muito difícil", "muito dificil", "very-hard",
        "very hard"},
       "very-hard"},
      {TEscolhaNivel::Progressivo,
       "progressivo",
       TrDepois("Progressivo"),
       "P",
       {"p", "progressivo", "progressive"},
       "progressive"},
      // After Progressivo, so that the window's earlier items keep their places.
      {TEscolhaNivel::Extremo,
       "extremo",
       TrDepois("Extremo"),
       "EX",
       {"5", "x", "ex", "extremo", "extreme"},
       "extreme"},
  };
  return tabela;
}

const std::vector<TCodigoPapel>& CodigosPapel() {
  // Sizes in PostScript points, portrait.
  static const std::vector<TCodigoPapel> tabela = {
      {TPapel::A4, "a4", "A4", 595, 842, {"a4"}},
      {TPapel::A5, "a5", "A5", 420, 595, {"a5"}},
      {TPapel::Carta,
       "carta",
       TrDepois("Carta (US Letter)"),
       612,
       792,
       {"carta", "letter", "us-letter"}},
      {TPapel::Pol6x9, "6x9", TrDepois("6 x 9 pol."), 432, 648, {"6x9", "6 x 9"}},
  };
  return tabela;
}

std::string NomeNivelPuzzle(int32_t nivel) {
  // The solver's own names, in the reader's language.
  static const char* const nomes[] = {TrDepois("Fácil"),   TrDepois("Médio"),
                                      TrDepois("Difícil"), TrDepois("Muito Difícil"),
                                      TrDepois("Extremo"), TrDepois("Diabólico")};
  // Any level outside 1..6 gives ""; otherwise nivel - 1 indexes the names (6 -> "Diabólico"),
  // translated at call time.
  if (nivel < 1 || nivel > 6) return "";
  return Tr(nomes[nivel - 1]);
}

const TCodigoTipo& CodigoDoTipo(TSudokuTipo tipo) {
  // ItemDoTipo gives 0 for a kind missing from the table, so this never indexes past the end.
  return CodigosTipo()[static_cast<size_t>(ItemDoTipo(tipo))];
}

const TCodigoNivel& CodigoDoNivel(TEscolhaNivel escolha) {
  return CodigosNivel()[static_cast<size_t>(ItemDoNivel(escolha))];
}

const TCodigoPapel& CodigoDoPapel(TPapel papel) {
  for (const auto& c : CodigosPapel())
    if (c.Papel == papel) return c;
  // A paper missing from the table gets the first entry, A4.
  return CodigosPapel().front();
}

std::optional<TSudokuTipo> LerCodigoTipo(std::string_view codigo) {
  const TCodigoTipo* c = Procurar(CodigosTipo(), codigo);
  return c ? std::optional(c->Tipo) : std::nullopt;
}

std::optional<TEscolhaNivel> LerCodigoNivel(std::string_view codigo) {
  const TCodigoNivel* c = Procurar(CodigosNivel(), codigo);
  return c ? std::optional(c->Escolha) : std::nullopt;
}

std::optional<TPapel> LerCodigoPapel(std::string_view codigo) {
  const TCodigoPapel* c = Procurar(CodigosPapel(), codigo);
  return c ? std::optional(c->Papel) : std::nullopt;
}

TSudokuTipo TipoDoItem(int indice) {
  const auto& tabela = CodigosTipo();
  // An index off the list, such as -1 with nothing selected, gives the first kind, stNormal.
  if (indice < 0 || static_cast<size_t>(indice) >= tabela.size()) return tabela.front().Tipo;
  return tabela[static_cast<size_t>(indice)].Tipo;
}

TEscolhaNivel NivelDoItem(int indice) {
  const auto& tabela = CodigosNivel();
  if (indice < 0 || static_cast<size_t>(indice) >= tabela.size()) return tabela.front().Escolha;
  return tabela[static_cast<size_t>(indice)].Escolha;
}

int ItemDoTipo(TSudokuTipo tipo) {
  const auto& tabela = CodigosTipo();
  for (size_t i = 0; i < tabela.size(); ++i)
    if (tabela[i].Tipo == tipo) return static_cast<int>(i);
  // Returning 0 for a kind not found makes it read as the first item.
  return 0;
}

int ItemDoNivel(TEscolhaNivel escolha) {
  const auto& tabela = CodigosNivel();
  for (size_t i = 0; i < tabela.size(); ++i)
    if (tabela[i].Escolha == escolha) return static_cast<int>(i);
  return 0;
}
