// Rating given puzzles: uniqueness from the exact solution counter, levels 1-4 from the
// logical solver, levels 5-6 and the score from the explainer.
#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/SudokuExplicador.h"
#include "engine/SudokuModelo.h"
#include "engine/SudokuSolver.h"
#include "puzzles/LeituraPuzzles.h"

enum TVeredicto {
  vdNivel,           // one solution, reached by deduction: Nivel is 1-6
  vdSemSolucao,      // no solution
  vdVariasSolucoes,  // more than one solution
};

struct TClassificacao {
  TVeredicto Veredicto = vdSemSolucao;
  int32_t Nivel = 0;                    // 1-6 for vdNivel, 0 otherwise
  int32_t Pontos = 0;                   // the hardest step's score in tenths; 0 without steps
  std::optional<TTecnica> MaisDificil;  // the hardest step's technique; none without steps
  std::vector<uint8_t> Solucao;         // the one solution (vdNivel)
};

// "Fácil" .. "Diabólico", "sem solução", "mais de uma solução".
std::string DescricaoClassificacao(const TClassificacao& classificacao);

// "7.2": a score in tenths as it is printed.
std::string TextoPontos(int32_t pontos);

// One per thread: the solver and the explainer (with its counter) keep their working state in
// the object.
class TClassificador {
 public:
  explicit TClassificador(const TSudokuModelo& modelo) : fSolver(modelo), fExplicador(modelo) {}
  TClassificacao Classificar(const std::vector<uint8_t>& pistas);
  // The explanation behind the last Classificar (unsolved when it had no unique solution).
  const TExplicacao& Explicacao() const { return *fExplicacao; }
  const TSudokuModelo& Modelo() const { return fExplicador.Modelo(); }

 private:
  TSudokuSolver fSolver;
  TSudokuExplicador fExplicador;
  const TExplicacao* fExplicacao = &fSemExplicacao;
  TExplicacao fSemExplicacao;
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
  // As above, and then depois(classificador, i) on the same worker for each entry rated, while
  // its explanation is still there.
  void Classificar(std::vector<TPuzzleDado>& puzzles, size_t quantos,
                   const std::function<void(const TClassificador&, size_t)>& depois);

 private:
  std::vector<std::unique_ptr<TClassificador>> fClassificadores;
};

// --classificar: reads puzzles from entrada and writes one line per puzzle to saida, six
// fields separated by tabs: the clues ("." empty), the level (0 unless vdNivel), the
// description, the score ("7.2"), the hardest technique's name and the puzzle's line number in
// the input (a grid's first line). Without a unique solution the score is "0.0" and the
// technique "-"; a full grid (no step) also has "-". Lines that cannot be read are reported on
// erros with their number and skipped. Uses up to tarefas threads; the output is the same for any
// number. False when some line could not be read.
bool ClassificarPuzzles(const TSudokuModelo& modelo, std::istream& entrada, std::ostream& saida,
                        std::ostream& erros, int32_t tarefas);

// The --classificar command: rates the puzzles of caminho ("-" standard input) and writes the
// lines on standard output. 0 when every line was read and the output written, 1 otherwise
// (the reasons go to standard error).
int ComandoClassificar(const std::string& caminho, TSudokuTipo tipo, int32_t tarefas);

// --explicar: as ClassificarPuzzles, but per puzzle the text of TextoExplicacao (a header line,
// the steps, a blank line). A puzzle without a unique solution gets the header with level 0 and
// no steps, and "linha N: ..." on erros; it does not make the result false.
bool ExplicarPuzzles(const TSudokuModelo& modelo, std::istream& entrada, std::ostream& saida,
                     std::ostream& erros, int32_t tarefas);

// The --explicar command, with ComandoClassificar's statuses.
int ComandoExplicar(const std::string& caminho, TSudokuTipo tipo, int32_t tarefas);
