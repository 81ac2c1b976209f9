// Rating given puzzles: uniqueness from the exact solution counter, the level from the
// logical solver.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/SudokuContador.h"
#include "engine/SudokuModelo.h"
#include "engine/SudokuSolver.h"
#include "puzzles/LeituraPuzzles.h"

enum TVeredicto {
  vdNivel,           // one solution, reached by deduction: Nivel is 1-4
  vdSemSolucao,      // no solution
  vdVariasSolucoes,  // more than one solution
  vdTentativaErro,   // one solution, beyond the four levels of deduction
};

struct TClassificacao {
  TVeredicto Veredicto = vdSemSolucao;
  int32_t Nivel = 0;             // 1-4 for vdNivel, 0 otherwise
  std::vector<uint8_t> Solucao;  // the one solution (vdNivel, vdTentativaErro)
};

// "Fácil" .. "Muito Difícil", "sem solução", "mais de uma solução", "precisa de tentativa e erro".
std::string DescricaoClassificacao(const TClassificacao& classificacao);

// One per thread: the counter and the solver keep their working state in the object.
class TClassificador {
 public:
  explicit TClassificador(const TSudokuModelo& modelo) : fContador(modelo), fSolver(modelo) {}
  TClassificacao Classificar(const std::vector<uint8_t>& pistas);

 private:
  TSudokuContador fContador;
  TSudokuSolver fSolver;
};

// A line of a list of given puzzles, and its rating once rated.
struct TPuzzleDado {
  int64_t Linha = 0;
  TLeituraLinha Leitura = llPuzzle;
  std::vector<uint8_t> Pistas;
  std::string Razao;  // why the line cannot be read (llErro)
  TClassificacao Resultado;
};

// One classifier per worker thread.
class TClassificadores {
 public:
  TClassificadores(const TSudokuModelo& modelo, int32_t tarefas);
  // Rates every readable entry of puzzles[0 .. quantos), each worker taking the next one.
  void Classificar(std::vector<TPuzzleDado>& puzzles, size_t quantos);

 private:
  std::vector<std::unique_ptr<TClassificador>> fClassificadores;
};

// --classificar: reads puzzles from entrada and writes one line per puzzle to saida: the clues
// ("." empty), a tab, the level (0 unless vdNivel), a tab, the description. Lines that cannot
// be read are reported on erros with their number and skipped. Uses up to tarefas threads; the
// output is the same for any number. False when some line could not be read.
bool ClassificarPuzzles(const TSudokuModelo& modelo, std::istream& entrada, std::ostream& saida,
                        std::ostream& erros, int32_t tarefas);

// The --classificar command: rates the puzzles of caminho ("-" standard input) and writes the
// lines on standard output. 0 when every line was read and the output written, 1 otherwise
// (the reasons go to standard error).
int ComandoClassificar(const std::string& caminho, TSudokuTipo tipo, int32_t tarefas);
