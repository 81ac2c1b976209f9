#pragma once
// What a kind's own clue removal check (TSudokuEscavacao9, TSudokuEscavacao16,
// TSudokuEscavacaoSamurai) tells about a removal before the logical solver is asked.

enum TVeredictoRemocao {
  vrSingles,       // singles alone fill both cells: the solver completes the puzzle
  vrOutraSolucao,  // the puzzle has a second solution: the solver cannot complete it
  vrSoOSolver,     // not settled here (one solution, or a search that found none): ask the solver
};
