#pragma once
// Logical solver: solves by deduction only, grouped in four levels, and reports the
// hardest level it needed. Used to keep generated puzzles within a level and to rate them.

#include <cstdint>
#include <string>
#include <vector>

#include "SudokuModelo.h"

struct TSudokuMedida {
    bool Resolvido = false;
    int32_t NivelMax = 0;      // highest level of any successful step; 0 if none
    int32_t Usos[5] = {};      // successful steps per level, index 1..4
};

// "Fácil", "Médio", "Difícil", "Muito Difícil" for 1..4, "?" otherwise (UTF-8).
std::string NomeNivel(int32_t ANivel);

class TSudokuSolver {
public:
    static constexpr int32_t MaxCelulas = 369;   // the largest kind (Samurai)

    // Keeps references to the model, which must outlive the solver.
    explicit TSudokuSolver(const TSudokuModelo& AModelo);
    TSudokuSolver(const TSudokuSolver&) = delete;
    TSudokuSolver& operator=(const TSudokuSolver&) = delete;

    // APistas: NumCelulas bytes, 0 empty, 1..N a clue. Uses the techniques of levels
    // 1..ANivelMax. Clues out of range or in conflict give an unsolved result.
    TSudokuMedida Resolver(const uint8_t* APistas, int32_t ANivelMax);
    // As above; a vector shorter than NumCelulas gives an unsolved result.
    TSudokuMedida Resolver(const std::vector<uint8_t>& APistas, int32_t ANivelMax);

    // Value of a cell as the last Resolver left it (0 empty, also for a bad cell number).
    int32_t Valor(int32_t ACelula) const;

private:
    bool Preparar(const uint8_t* APistas);
    bool TemContradicao() const;
    void Colocar(int32_t ACelula, int32_t AValor);
    int32_t Passo(int32_t ANivelMax);
    bool AplicarSimples();
    bool AplicarInterseccao();
    bool AplicarSubconjunto(int32_t AK);
    bool AplicarPeixe(int32_t AK);
    bool AplicarAsaXY();

    const TSudokuModelo& FModelo;
    const std::vector<std::vector<int32_t>>& FCasas;
    const std::vector<std::vector<int32_t>>& FCasasDe;
    const std::vector<std::vector<int32_t>>& FPares;
    const std::vector<std::vector<int32_t>>& FLinhasGrelha;
    const std::vector<std::vector<int32_t>>& FColunasGrelha;
    int32_t FN;
    int32_t FNumCelulas;
    uint32_t FTodos;
    uint8_t FVal[MaxCelulas];
    uint32_t FCand[MaxCelulas];
    int32_t FFalta = 0;
};
