// The reader of given puzzles: every form a list can hold, what cannot be read and the line
// numbers that say where, and lines too long to keep.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SudokuModelo.h"
#include "platform/Idioma.h"
#include "puzzles/LeituraPuzzles.h"
#include "puzzles/TextoLote.h"

namespace {

// What the reader handed out for one puzzle or error.
struct TLido {
  // The reader's line number right after the call that produced this entry.
  int64_t Linha;
  TLeituraLinha Leitura;
  std::string Pistas;  // the clues as the one-line form writes them (puzzles only)
  std::string Razao;   // the reason (errors only)
};

// Calls Proxima until it returns false. The buffers are reused between calls, so the clues are
// kept only for puzzles and the reason only for errors, and the other field is left empty.
std::vector<TLido> LerTudo(TSudokuTipo tipo, const std::string& texto) {
  const TSudokuModelo modelo(tipo);
  std::istringstream entrada(texto);
  TLeitorPuzzles leitor(modelo, entrada);
  std::vector<TLido> lidos;
  TLeituraLinha leitura;
  std::vector<uint8_t> pistas;
  std::string razao;
  while (leitor.Proxima(leitura, pistas, razao)) {
    // Numbers only grow: each puzzle or error has a line of its own.
    if (!lidos.empty()) {
      // The check is strictly greater, so two results never come from the same line.
      EXPECT_GT(leitor.Linha(), lidos.back().Linha);
    }
    if (leitura == llPuzzle) {
      // A puzzle always has one value per cell of the kind, e.g. 81 for 9 × 9.
      EXPECT_EQ(pistas.size(), static_cast<size_t>(modelo.NumCelulas()));
    }
    lidos.push_back({leitor.Linha(), leitura, leitura == llPuzzle ? CelulasTexto(pistas) : "",
                     leitura == llErro ? razao : ""});
  }
  return lidos;
}

// The rows of a one-line puzzle, n cells each, every row ended by "\n".
std::string Linhas(const std::string& puzzle, size_t n) {
  // A last row shorter than n is written as it is.
  std::string texto;
  for (size_t i = 0; i < puzzle.size(); i += n) texto += puzzle.substr(i, n) + "\n";
  return texto;
}

// The cells of a one-line puzzle joined by separador, with "0" for empty cells and Hexa values
// from 10 up written as numbers.
std::string Separadas(const std::string& puzzle, const std::string& separador) {
  // Example: "C" becomes "12" and "." becomes "0". The separator goes only between cells, never at
  // the ends.
  std::string texto;
  for (char c : puzzle) {
    if (!texto.empty()) texto += separador;
    if (c == '.')
      texto += '0';
    else if (c >= 'A' && c <= 'G')
      texto += std::to_string(c - 'A' + 10);
    else
      texto += c;
  }
  return texto;
}

// qqwing's puzzles, and one of ours of each larger kind (all with clues that do not repeat).
const std::string kQq1 =
    ".1......2.69.4.15.5......7......14..9.2.6.5.86..8...9...5.........9.....89.....24";
// kQq2Solucao also serves as the second column for kUnica in a CSV case, and kUnica is still read,
// so the reader does not check that column against the puzzle.
const std::string kQq2 =
    ".6..73.....2.16.393..9..5.1.2....9..49..3..1.....4....65.......2.469.1...1.....4.";
const std::string kQq2Solucao =
    "961573428542816739378924561723168954496735812185249376657481293234697185819352647";
const std::string kUnica =
    "89.16.....5..4...73.72..69.72...89......9......87...63.69..43.24...2..5.....39.76";
const std::string kHexa =
    ".....9.C......7...G..5B.C3..629A79..3A12..6E5.D........D2.954B.F.D6..3CBA9E....5...5..21.F..B."
    ".....2...5GD16.EF..GC...E..B7.D36..286.19..7...FB..A3.CBD6E...G......F..8.B6..A...1....43A82G."
    ".5E.4.2CB6.79........E.71C..64AG..59961G..54.E2..A...F......3.B.....";
const std::string kSamurai =
    "..4....356..9.3.8.3.7.85..4.263........4..72.9.87..........43...7.6.1.....1..9.7.4...9..13.8.."
    "......9...1..85.38..62.2175.4.8....1..7.....38...5..4.......5......61......8.......1..5...39.."
    "...4..6....8.5.7416.12..49.59..4...5........4.24..5...9.9.2..3.....5.1.9...36..........76.1."
    "45..6........342.6..79.2.3.2.3.4..635....7....52......416.8...7...5...6...7.294......49..";

// One input text and the puzzles it must yield, each at the line where it starts.
struct TCasoForma {
  const char* Nome;
  TSudokuTipo Tipo;
  std::string Texto;
  std::vector<std::pair<int64_t, std::string>> Puzzles;  // line and clues, in order
};

TEST(LeituraPuzzles, CadaFormaDaOsMesmosPuzzles) {
  const std::vector<TCasoForma> casos = {
      {"uma linha, com colunas a mais",
       stNormal,
       kQq1 + "\n" + kUnica + "\t7  coluna extra\n" + kQq2 + ",\n",
       {{1, kQq1}, {2, kUnica}, {3, kQq2}}},
      {"zeros, fins de linha do Windows, marca de ordem e comentários",
       stNormal,
       "\xEF\xBB\xBF# lista\r\n\r\n" + Separadas(kQq1, "") + "\r\n   # fim\r\n",
       {{3, kQq1}}},
      {"forma do lote",
       stNormal,
       "1\t2\t-\t" + kQq2 + "\t" + kQq2Solucao + "\n7 1 99 " + kQq1,
       {{1, kQq2}, {2, kQq1}}},
      {"csv do qqwing",
       stNormal,
       "Puzzle,\n" + kQq1 + ",\n" + kQq2 + ",\n",
       {{2, kQq1}, {3, kQq2}}},
      {"csv do qqwing com a solução e as estatísticas",
       stNormal,
       "Puzzle,Solution,Givens,Singles,Hidden Singles,Naked Pairs,Hidden Pairs,Pointing "
       "Pairs/Triples,Box/Line Intersections,Guesses,Backtracks,Difficulty\n" +
           kQq2 + "," + kQq2Solucao + ",28,39,13,2,1,1,1,1,0,Expert,\n" + "PUZZLE , Solution\n" +
           kUnica + "," + kQq2Solucao + "\n",
       {{2, kQq2}, {4, kUnica}}},
      {"células separadas",
       stNormal,
       Separadas(kQq1, ",") + "\n" + Separadas(kQq2, " ") + "\n" + Separadas(kUnica, "; ") + "\n" +
           Separadas(kQq1, "\t") + "\n",
       {{1, kQq1}, {2, kQq2}, {3, kUnica}, {4, kQq1}}},
      {"grelhas compactas do qqwing, com linhas em branco entre elas",
       stNormal,
       Linhas(kQq1, 9) + "\n" + Linhas(kQq2, 9) + "\n\n" + Linhas(kUnica, 9),
       {{1, kQq1}, {11, kQq2}, {22, kUnica}}},
      {"grelha legível do qqwing",
       stNormal,
       "\n"
       " . 1 . | . . . | . . 2\n"
       " . 6 9 | . 4 . | 1 5 .\n"
       " 5 . . | . . . | . 7 .\n"
       "-------|-------|-------\n"
       " . . . | . . 1 | 4 . .\n"
       " 9 . 2 | . 6 . | 5 . 8\n"
       " 6 . . | 8 . . | . 9 .\n"
       "-------|-------|-------\n"
       " . . 5 | . . . | . . .\n"
       " . . . | 9 . . | . . .\n"
       " 8 9 . | . . . | . 2 4\n"
       "\n",
       {{2, kQq1}}},
      {"grelha de livro, com molduras e linhas em branco entre as filas",
       stNormal,
       "+-------+-------+-------+\n"
       "| 0 1 0 | 0 0 0 | 0 0 2 |\n"
       "\n"
       "| 0 6 9 | 0 4 0 | 1 5 0 |\n"
       "| 5 0 0 | 0 0 0 | 0 7 0 |\n"
       "+=======+=======+=======+\n"
       "|000|001|400|\n"
       "|902|060|508|\n"
       "|600|800|090|\n"
       "+ - - - + - - - + - - - +\n"
       "  ..5 ... ...\n"
       "  ... 9.. ...\n"
       "  89. ... .24\n"
       "+-------+-------+-------+\n",
       {{2, kQq1}}},
      {"Hexa numa linha, em minúsculas",
       stHexa,
       "# hexa\n" +
           [] {
             // Letters given in lower case must read the same as upper case.
             std::string s = kHexa;
             for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
             return s;
           }() +
           "\n",
       {{2, kHexa}}},
      {"Hexa com células separadas, de 10 a 16 em números",
       stHexa,
       Separadas(kHexa, " ") + "\n" + Separadas(kHexa, ",") + "\n",
       {{1, kHexa}, {2, kHexa}}},
      {"grelha Hexa compacta", stHexa, Linhas(kHexa, 16), {{1, kHexa}}},
      {"grelha Hexa com números e caixas",
       stHexa,
       [] {
         std::string texto;
         for (size_t linha = 0; linha < 16; ++linha) {
           if (linha % 4 == 0) texto += "----------+-----------+-----------+----------\n";
           for (size_t coluna = 0; coluna < 16; ++coluna) {
             // " |" goes between boxes, not before the first column.
             if (coluna % 4 == 0 && coluna > 0) texto += " |";
             // Separadas on one cell writes "0" for an empty cell and 10–16 for letters.
             texto += " " + Separadas(kHexa.substr(linha * 16 + coluna, 1), "");
           }
           texto += "\n";
         }
         return texto;
       }(),
       {{2, kHexa}}},
      {"Samurai numa linha e com células separadas",
       stSamurai,
       kSamurai + "\n\n" + Separadas(kSamurai, ","),
       {{1, kSamurai}, {3, kSamurai}}},
  };
  // An ASSERT failure returns from the whole test, so the cases after it are not run.
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    const auto lidos = LerTudo(caso.Tipo, caso.Texto);
    ASSERT_EQ(lidos.size(), caso.Puzzles.size());
    for (size_t i = 0; i < lidos.size(); ++i) {
      // On failure the reason shows what the reader made of the text.
      EXPECT_EQ(lidos[i].Leitura, llPuzzle) << lidos[i].Razao;
      EXPECT_EQ(lidos[i].Linha, caso.Puzzles[i].first);
      EXPECT_EQ(lidos[i].Pistas, caso.Puzzles[i].second);
    }
  }
}

struct TCasoErro {
  const char* Nome;
  TSudokuTipo Tipo;
  std::string Texto;
  // In order: the line and, for an error, the start of its reason; an empty reason for a
  // puzzle.
  std::vector<std::pair<int64_t, std::string>> Lidos;
};

// Overwrites por.size() characters at posicao, so one character replaced by one keeps the length.
// Indices here are 0-based while the reader's positions are 1-based, e.g. index 2 gives "posição
// 3".
std::string Trocar(std::string texto, size_t posicao, const std::string& por) {
  return texto.replace(posicao, por.size(), por);
}

TEST(LeituraPuzzles, ErrosPeloNumeroDaLinha) {
  // This is one byte over kMaximoLinha; a case below shows a line of exactly kMaximoLinha bytes is
  // still read, as 65536 cells.
  const std::string longa(kMaximoLinha + 1, '1');
  // Separadas(kQq1, ",") puts cell k at index 2(k − 1), so index 4 is cell 3. Index 19 of a 9-wide
  // grid is row 3, column 2, and Trocar at 72 puts a 9 in row 9, column 1. A line that is not a
  // row ends a grid, so a tenth row starts a new grid of 1 row, and for Samurai a 9-cell line is
  // read as a one-line puzzle.
  const std::vector<TCasoErro> casos = {
      {"símbolo inválido numa linha",
       stNormal,
       "\n" + Trocar(kQq1, 2, "x") + "\n",
       {{2,
         "símbolo \"x\" inválido na posição 3 (o tipo 9 x 9 usa 1 a 9, com \".\" ou 0 nas "
         "células vazias)."}}},
      {"símbolo inválido entre células separadas",
       stNormal,
       Separadas(kQq1, ",").replace(4, 1, "12"),
       {{1, "símbolo \"12\" inválido na posição 3 (o tipo 9 x 9 usa 1 a 9, com"}}},
      {"Hexa só vai até 16",
       stHexa,
       Separadas(kHexa, " ").replace(0, 1, "17"),
       {{1,
         "símbolo \"17\" inválido na posição 1 (o tipo 16 x 16 usa 1 a 9 e A a G, ou 10 a "
         "16, com"}}},
      {"células a menos e a mais",
       stNormal,
       kQq1.substr(1) + "\n" + kQq1 + "5\n" + Separadas(kQq1, " ").substr(2) + "\n,;,\n",
       {{1, "o puzzle tem 80 células em vez de 81 (tipo 9 x 9)."},
        {2, "o puzzle tem 82 células em vez de 81 (tipo 9 x 9)."},
        {3, "o puzzle tem 80 células em vez de 81 (tipo 9 x 9)."},
        {4, "o puzzle tem 0 células em vez de 81 (tipo 9 x 9)."}}},
      {"pista repetida numa linha e numa grelha",
       stNormal,
       "1" + kQq1.substr(1) + "\n" + Linhas(Trocar(kQq1, 72, "9"), 9),
       {{1,
         "a pista 1 aparece duas vezes na mesma linha (linha 1, coluna 1 e linha 1, "
         "coluna 2)."},
        {2,
         "a pista 9 aparece duas vezes na mesma coluna (linha 5, coluna 1 e linha 9, "
         "coluna 1)."}}},
      {"símbolo inválido numa grelha, pela sua primeira linha",
       stNormal,
       "# grelha\n" + Linhas(Trocar(kQq1, 19, "?"), 9),
       {{2, "símbolo \"?\" inválido na linha 3, coluna 2 da grelha"}}},
      {"grelha cortada pelo fim",
       stNormal,
       "\n" + Linhas(kQq1.substr(0, 36), 9) + "\n",
       {{2, "a grelha tem 4 linhas em vez de 9 (tipo 9 x 9)."}}},
      {"grelha cortada por uma linha que não é fila",
       stNormal,
       Linhas(kQq1.substr(0, 18), 9) + "\n" + kUnica + "\n" + kQq1.substr(0, 9) + "\n# x\n" +
           Trocar(kUnica, 0, "x") + "\n",
       {{1, "a grelha tem 2 linhas em vez de 9 (tipo 9 x 9)."},
        {4, ""},
        {5, "a grelha tem 1 linha em vez de 9 (tipo 9 x 9)."},
        {7, "símbolo \"x\" inválido na posição 1"}}},
      {"dez filas: uma grelha e outra cortada",
       stNormal,
       Linhas(kQq1, 9) + "123456789\n",
       {{1, ""}, {10, "a grelha tem 1 linha em vez de 9"}}},
      {"Samurai não tem grelhas",
       stSamurai,
       "123456789\n" + kSamurai + "\n",
       {{1, "o puzzle tem 9 células em vez de 369 (tipo Samurai)."}, {2, ""}}},
      {"linha longa, e a seguinte lida",
       stNormal,
       longa + "\n" + kQq1 + "\n",
       {{1, "a linha tem mais de 64 KiB"}, {2, ""}}},
      {"uma linha de 64 KiB ainda se lê",
       stNormal,
       longa.substr(1) + "\n",
       {{1, "o puzzle tem 65536 células em vez de 81"}}},
      {"linha longa a cortar uma grelha, e longa sem fim de linha",
       stNormal,
       Linhas(kQq1.substr(0, 27), 9) + longa + longa + "\n" + kQq2 + "\n" + longa + longa,
       {{1, "a grelha tem 3 linhas em vez de 9"},
        {4, "a linha tem mais de 64 KiB (nenhum puzzle é tão longo) e não foi lida."},
        {5, ""},
        {6, "a linha tem mais de 64 KiB"}}},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.Nome);
    const auto lidos = LerTudo(caso.Tipo, caso.Texto);
    ASSERT_EQ(lidos.size(), caso.Lidos.size());
    for (size_t i = 0; i < lidos.size(); ++i) {
      EXPECT_EQ(lidos[i].Linha, caso.Lidos[i].first);
      const std::string& razao = caso.Lidos[i].second;
      EXPECT_EQ(lidos[i].Leitura, razao.empty() ? llPuzzle : llErro);
      // Only the start of the reason is compared; a shorter reason yields a shorter substring,
      // which then fails.
      EXPECT_EQ(lidos[i].Razao.substr(0, razao.size()), razao);
    }
  }
}

// In English the reasons are whole English sentences, the values where the catalog puts them,
// singular and plural as the count asks.
TEST(LeituraPuzzles, ErrosEmIngles) {
  // The language is global, so it is switched back before any assertion; a failing ASSERT
  // therefore cannot leave English on for later tests.
  UsarIdioma(TIdioma::Ingles);
  const auto lidos = LerTudo(stNormal, "1" + kQq1.substr(1) + "\n" + Trocar(kQq1, 2, "x") + "\n" +
                                           Linhas(kQq1.substr(0, 18), 9) + kUnica + "\n" +
                                           kQq1.substr(0, 9) + "\n# x\n");
  UsarIdioma(TIdioma::Portugues);
  ASSERT_EQ(lidos.size(), 5u);
  EXPECT_EQ(lidos[0].Razao,
            "the clue 1 appears twice in the same row (row 1, column 1 and row 1, column 2).");
  EXPECT_EQ(lidos[1].Razao,
            "invalid symbol \"x\" at position 3 (the 9 x 9 kind uses 1 to 9, with \".\" or 0 in "
            "empty cells).");
  EXPECT_EQ(lidos[2].Razao, "the grid has 2 rows instead of 9 (kind 9 x 9).");
  EXPECT_EQ(lidos[3].Leitura, llPuzzle);
  // "1 row" is singular, against "2 rows" above.
  EXPECT_EQ(lidos[4].Razao, "the grid has 1 row instead of 9 (kind 9 x 9).");
}

// Lines cross the reader's chunks, and long lines span several: every line is read whole and
// counted once.
TEST(LeituraPuzzles, LinhasAtravessamOsBlocosDeLeitura) {
  // 3000 puzzles alternate kQq1 and kUnica, and every third ends in "\r\n". After i = 500, 1500
  // and 2500 a line of 3 × kMaximoLinha dots is added, long enough to span several chunks.
  std::string texto;
  std::vector<std::pair<int64_t, std::string>> esperados;
  int64_t linha = 0;
  for (int i = 0; i < 3000; ++i) {
    const std::string& p = i % 2 == 0 ? kQq1 : kUnica;
    texto += p + (i % 3 == 0 ? "\r\n" : "\n");
    // Each puzzle is one line, so the expected number is a running count.
    esperados.push_back({++linha, p});
    if (i % 1000 == 500) {
      texto += std::string(3 * kMaximoLinha, '.') + "\n";
      // The long line is expected as an error with no clues.
      esperados.push_back({++linha, ""});
    }
  }
  const auto lidos = LerTudo(stNormal, texto);
  ASSERT_EQ(lidos.size(), esperados.size());
  for (size_t i = 0; i < lidos.size(); ++i) {
    EXPECT_EQ(lidos[i].Linha, esperados[i].first);
    EXPECT_EQ(lidos[i].Pistas, esperados[i].second);
    // An empty expected clue string marks the long lines.
    EXPECT_EQ(lidos[i].Leitura, esperados[i].second.empty() ? llErro : llPuzzle);
  }
}

}  // namespace
