// sudoku-lote --explicar as a user runs it: each explanation read back and replayed from the
// clues must reach the one solution without ever contradicting it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/SudokuContador.h"
#include "engine/SudokuGerador.h"
#include "engine/TecnicasExplicacao.h"
#include "tests/app/lote/ExecutarLote.h"
#include "tests/support/PastaTemporaria.h"

namespace {

using namespace lote;

class Explicar : public ::testing::Test {
 protected:
  testes::PastaTemporaria fPasta;
};

// Maps a symbol string to cell values: '.' is 0, a digit its own value, a letter from 'A' counts
// up from 10, so "1A." gives {1, 10, 0}.
std::vector<uint8_t> Valores(const std::string& simbolos) {
  std::vector<uint8_t> v;
  for (char c : simbolos)
    v.push_back(c == '.'   ? 0
                : c <= '9' ? static_cast<uint8_t>(c - '0')
                           : static_cast<uint8_t>(c - 'A' + 10));
  return v;
}

// Tenths from "7.2".
int32_t Decimas(const std::string& pontos) {
  // Exactly one digit must follow the point: "7.2" gives 7 * 10 + 2 = 72, while "72" or "7.25"
  // fails the expectation and returns -1.
  const size_t ponto = pontos.find('.');
  EXPECT_TRUE(ponto != std::string::npos && ponto + 2 == pontos.size()) << pontos;
  if (ponto == std::string::npos || ponto + 2 != pontos.size()) return -1;
  return std::stoi(pontos.substr(0, ponto)) * 10 + (pontos.back() - '0');
}

// Linear search of the technique table by name; a name with no entry gives nullptr, which Repetir
// asserts against.
const TInfoTecnica* TecnicaDe(const std::string& nome) {
  for (int32_t t = 0; t < static_cast<int32_t>(TTecnica::Quantas); ++t)
    if (nome == TabelaTecnicas()[t].Nome) return &TabelaTecnicas()[t];
  return nullptr;
}

// One puzzle of --explicar output, each line kept as its five tab-separated fields in output
// order.
struct TPuzzleExplicado {
  std::vector<std::string> Cabecalho;            // "#", line, clues, level, score
  std::vector<std::vector<std::string>> Passos;  // number, score, technique, effects, reason
};

// The output cut into puzzles: a header, its steps, a blank line.
std::vector<TPuzzleExplicado> LerExplicacoes(const std::string& saida) {
  std::vector<TPuzzleExplicado> puzzles;
  // True between puzzles (at the start and after a blank line), false while a header's steps are
  // being read.
  bool fechado = true;
  size_t inicio = 0;
  while (inicio < saida.size()) {
    const size_t fim = saida.find('\n', inicio);
    EXPECT_NE(fim, std::string::npos) << "a última linha não termina";
    // A last line without its newline records a failure and ends the reading; anything after it is
    // dropped.
    if (fim == std::string::npos) break;
    const std::string linha = saida.substr(inicio, fim - inicio);
    inicio = fim + 1;
    if (linha.empty()) {
      EXPECT_FALSE(fechado) << "linha em branco fora de um puzzle";
      fechado = true;
      continue;
    }
    const auto campos = Partes(linha, '\t');
    // A header is only expected where fechado holds; a step line is only expected after a header,
    // and one that comes before any header is checked but not kept.
    if (campos[0] == "#") {
      EXPECT_TRUE(fechado) << "falta a linha em branco antes de " << linha;
      EXPECT_EQ(campos.size(), 5u) << linha;
      puzzles.push_back({campos, {}});
      fechado = false;
    } else {
      EXPECT_FALSE(fechado || puzzles.empty()) << linha;
      EXPECT_EQ(campos.size(), 5u) << linha;
      if (!puzzles.empty()) puzzles.back().Passos.push_back(campos);
    }
  }
  // The output must close its last puzzle with a blank line too.
  EXPECT_TRUE(fechado) << "falta a linha em branco no fim";
  return puzzles;
}

// Replays the steps from the clues: every effect agrees with the solution and the grid ends
// full. Also the fields: steps numbered from 1, scores of known techniques, singles one
// placement each, the header's score the hardest step's.
void Repetir(const TSudokuModelo& modelo, const std::string& pistas,
             const TPuzzleExplicado& explicado) {
  const std::vector<uint8_t> inicio = Valores(pistas);
  TSudokuContador contador(modelo);
  // The clues must count exactly one solution before that solution is read back from the counter
  // as the reference for every effect.
  ASSERT_EQ(contador.Contar(inicio, 2), 1);
  const std::vector<uint8_t> solucao = contador.Solucao();
  std::vector<uint8_t> grelha = inicio;
  // Bit v of a cell is set once a step removes candidate v there; values go up to N, 16 for Hexa,
  // so they fit in 32 bits.
  std::vector<uint32_t> fora(grelha.size(), 0);  // candidates eliminated, bit v
  int32_t maisDificil = 0;
  for (size_t k = 0; k < explicado.Passos.size(); ++k) {
    const auto& passo = explicado.Passos[k];
    SCOPED_TRACE("passo " + passo[0]);
    ASSERT_EQ(passo[0], std::to_string(k + 1));
    const TInfoTecnica* tecnica = TecnicaDe(passo[2]);
    ASSERT_NE(tecnica, nullptr) << passo[2];
    const int32_t pontos = Decimas(passo[1]);
    // A step's score, in tenths, is never below its technique's base score; the highest one is
    // compared with the header's score at the end.
    EXPECT_GE(pontos, tecnica->Pontos);
    maisDificil = std::max(maisDificil, pontos);
    EXPECT_FALSE(passo[4].empty());
    const auto efeitos = Partes(passo[3], ' ');
    ASSERT_FALSE(efeitos.empty());
    // Single techniques must make exactly one effect, and that effect must be a placement.
    const bool single = tecnica->Id == TTecnica::SingleEscondidoCaixa ||
                        tecnica->Id == TTecnica::SingleEscondidoLinha ||
                        tecnica->Id == TTecnica::SingleNu;
    if (single) {
      EXPECT_EQ(efeitos.size(), 1u) << passo[3];
    }
    for (const std::string& efeito : efeitos) {
      int linha = 0, coluna = 0, usados = 0;
      // "r3c7=5" gives row 3, column 7 and usados 4, so resto is "=5"; "r3c7<>5" leaves "<>5". %n
      // is not counted in sscanf's return, hence 2.
      ASSERT_EQ(std::sscanf(efeito.c_str(), "r%dc%d%n", &linha, &coluna, &usados), 2) << efeito;
      const std::string resto = efeito.substr(static_cast<size_t>(usados));
      const bool coloca = resto.size() == 2 && resto[0] == '=';
      ASSERT_TRUE(coloca || (resto.size() == 3 && resto.substr(0, 2) == "<>")) << efeito;
      if (single) {
        EXPECT_TRUE(coloca) << efeito;
      }
      ASSERT_TRUE(linha >= 1 && linha <= modelo.Lado() && coluna >= 1 && coluna <= modelo.Lado())
          << efeito;
      // The index must also be non-negative before it is used on grelha.
      const int32_t celula = modelo.IndiceDe(linha - 1, coluna - 1);
      ASSERT_GE(celula, 0) << efeito;
      // The value is the effect's last character, read like a clue symbol, so Hexa's letters give
      // values above 9.
      const uint8_t valor = Valores(std::string(1, resto.back()))[0];
      ASSERT_TRUE(valor >= 1 && valor <= modelo.N()) << efeito;
      // Placements and eliminations alike must only touch cells still empty in the replay.
      EXPECT_EQ(grelha[celula], 0) << efeito << ": a célula já tem valor";
      if (coloca) {
        // A placement must be the solution's value and must not have been eliminated earlier; an
        // elimination must never remove the solution's value.
        ASSERT_EQ(valor, solucao[celula]) << efeito << " contradiz a solução";
        EXPECT_EQ(fora[celula] >> valor & 1u, 0u) << efeito << ": o valor já tinha sido tirado";
        grelha[celula] = valor;
      } else {
        ASSERT_NE(valor, solucao[celula]) << efeito << " tira o valor da solução";
        fora[celula] |= 1u << valor;
      }
    }
  }
  // The grid equals the solution only if the placements alone fill every empty cell.
  EXPECT_EQ(grelha, solucao) << "os passos não resolvem o puzzle";
  EXPECT_EQ(Decimas(explicado.Cabecalho[4]), maisDificil);
}

std::string Pistas(const TSudokuPuzzle& p) { return Simbolos(p.Pistas); }

// A 9 x 9 puzzle of each level 1-4 plus the hard ones (levels 5 and 6, and the classics), a
// Hexa and a Samurai puzzle: each explanation replays to the solution, and its header agrees
// with --classificar on the same file.
TEST_F(Explicar, PassosResolvemOPuzzleEConcordamComAClassificacao) {
  struct Caso {
    TSudokuTipo Tipo;
    const char* Nome;
    std::vector<std::string> Pistas;
  };
  // The 9 x 9 case starts with the three fixed puzzles; generated and classic puzzles are appended
  // after them.
  std::vector<Caso> casos = {{stNormal, "normal", {kUnica, kExtremo, kTentativa}},
                             {stHexa, "hexa", {}},
                             {stSamurai, "samurai", {}}};
  TSudokuGerador normal(stNormal), hexa(stHexa), samurai(stSamurai);
  for (int32_t nivel = 2; nivel <= 4; ++nivel) {
    TSudokuPuzzle p;
    // Levels 2 to 4 with seeds 72 to 74.
    ASSERT_TRUE(normal.Gerar(nivel, 70 + static_cast<uint64_t>(nivel), p));
    casos[0].Pistas.push_back(Pistas(p));
  }
  {
    std::ifstream classicos(std::string(SUDOKU_DADOS_ENGINE) + "/classicos.txt");
    std::string linha;
    while (std::getline(classicos, linha))
      if (!linha.empty() && linha[0] != '#') casos[0].Pistas.push_back(linha.substr(0, 81));
  }
  for (int32_t nivel : {2, 4}) {
    TSudokuPuzzle p;
    // The same puzzle object is filled twice per level, Hexa and then Samurai, both with seed 5.
    ASSERT_TRUE(hexa.Gerar(nivel, 5, p));
    casos[1].Pistas.push_back(Pistas(p));
    ASSERT_TRUE(samurai.Gerar(nivel, 5, p));
    casos[2].Pistas.push_back(Pistas(p));
  }
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Nome);
    const TSudokuModelo modelo(c.Tipo);
    // The comment line puts puzzle i on file line i + 2, which the header's line field is checked
    // against below.
    std::string conteudo = "# uma lista\n";
    for (const auto& p : c.Pistas) conteudo += p + "\n";
    const std::string lista = fPasta.Ficheiro(std::string(c.Nome) + ".txt");
    Escrever(lista, conteudo);
    const auto r = Lote({"--tipo", c.Nome, "--explicar", lista});
    ASSERT_EQ(r.Estado, 0) << r.Erros;
    EXPECT_EQ(r.Erros, "");
    const auto classificacao = Lote({"--tipo", c.Nome, "--classificar", lista});
    ASSERT_EQ(classificacao.Estado, 0) << classificacao.Erros;
    const auto linhas = Partes(classificacao.Saida, '\n');
    const auto explicados = LerExplicacoes(r.Saida);
    ASSERT_EQ(explicados.size(), c.Pistas.size());
    for (size_t i = 0; i < explicados.size(); ++i) {
      SCOPED_TRACE(c.Pistas[i]);
      const auto& cab = explicados[i].Cabecalho;
      const auto rating = Partes(linhas[i], '\t');
      EXPECT_EQ(cab[1], std::to_string(i + 2));
      // Clues, level and score in the header must match fields 0, 1 and 3 of the classification
      // line for the same puzzle.
      EXPECT_EQ(cab[2], rating[0]);
      EXPECT_EQ(cab[3], rating[1]);
      EXPECT_EQ(cab[4], rating[3]);
      // Every puzzle here has one solution, so none may get level 0.
      EXPECT_NE(cab[3], "0");
      Repetir(modelo, c.Pistas[i], explicados[i]);
    }
  }
}

// Puzzles without a unique solution get their header with level 0 and no steps, and a message
// by line number; an unreadable line only the message, and the status 1; the output is the
// same with one or two workers.
TEST_F(Explicar, SemSolucaoUnicaELinhasIlegiveis) {
  const std::string lista = fPasta.Ficheiro("lista.txt");
  Escrever(lista, kDuas + "\n" + kNenhuma + "\n" + kUnica.substr(1) + "\n" + kUnica + "\n");
  const auto r = Lote({"--tarefas", "1", "--explicar", lista});
  EXPECT_EQ(r.Estado, 1);
  EXPECT_EQ(r.Erros,
            "sudoku-lote: linha 1: o puzzle tem mais de uma solução; nada a explicar.\n"
            "sudoku-lote: linha 2: o puzzle não tem solução; nada a explicar.\n"
            "sudoku-lote: linha 3: o puzzle tem 80 células em vez de 81 (tipo 9 x 9).\n");
  const auto explicados = LerExplicacoes(r.Saida);
  ASSERT_EQ(explicados.size(), 3u);
  EXPECT_EQ(explicados[0].Cabecalho, (std::vector<std::string>{"#", "1", kDuas, "0", "0.0"}));
  EXPECT_TRUE(explicados[0].Passos.empty());
  EXPECT_EQ(explicados[1].Cabecalho, (std::vector<std::string>{"#", "2", kNenhuma, "0", "0.0"}));
  EXPECT_TRUE(explicados[1].Passos.empty());
  EXPECT_EQ(explicados[2].Cabecalho[1], "4");
  EXPECT_EQ(explicados[2].Cabecalho[3], "1");
  // The one solvable puzzle must still replay to its solution after the failing lines.
  Repetir(TSudokuModelo(stNormal), kUnica, explicados[2]);

  // Two workers must give the same status, output and messages, in the same order, as one.
  const auto duas = Lote({"--tarefas", "2", "--explicar", lista});
  EXPECT_EQ(duas.Estado, r.Estado);
  EXPECT_EQ(duas.Saida, r.Saida);
  EXPECT_EQ(duas.Erros, r.Erros);
}

TEST_F(Explicar, ErrosDeUtilizacao) {
  struct Caso {
    std::vector<std::string> Argumentos;
    int Estado;
    std::string Mensagem;
  };
  const std::string lista = fPasta.Ficheiro("lista.txt");
  Escrever(lista, kUnica + "\n");
  // Clashing or empty options are usage errors with status 2; a missing file is status 1.
  const std::vector<Caso> casos = {
      {{"--explicar", lista, "--nivel", "facil"}, 2, "a opção --nivel não se usa com --explicar"},
      {{"--explicar", lista, "--saida", "x.pdf"}, 2, "a opção --saida não se usa com --explicar"},
      {{"--explicar", lista, "--classificar", lista}, 2, "não se usa com --classificar."},
      {{"--explicar", lista, "--de-texto", lista},
       2,
       "a opção --de-texto não se usa com --explicar."},
      {{"--explicar", ""}, 2, "precisa de um nome de ficheiro"},
      {{"--explicar", fPasta.Ficheiro("nao-existe.txt")}, 1, "o ficheiro ou a pasta não existe"},
  };
  for (const auto& c : casos) {
    const auto r = Lote(c.Argumentos);
    EXPECT_EQ(r.Estado, c.Estado) << c.Mensagem;
    // No case may write anything to standard output.
    EXPECT_EQ(r.Saida, "") << c.Mensagem;
    EXPECT_NE(r.Erros.find(c.Mensagem), std::string::npos) << r.Erros;
  }
}

}  // namespace
