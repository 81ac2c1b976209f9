// Helpers of the tests that run the real sudoku-lote: the run itself, a scratch current folder,
// and the given puzzles that the tests of --classificar and --de-texto share.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

namespace lote {

inline testes::ResultadoComando Lote(std::vector<std::string> argumentos) {
  argumentos.insert(argumentos.begin(), SUDOKU_LOTE);
  return testes::Executar(argumentos);
}

// Starts sudoku-lote without waiting for it: its standard output on fdSaida (nowhere when -1),
// its standard error nowhere. -1 when it could not be started.
inline pid_t Lancar(std::vector<std::string> argumentos, int fdSaida = -1) {
  argumentos.insert(argumentos.begin(), SUDOKU_LOTE);
  std::vector<char*> argv;
  for (auto& a : argumentos) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  if (fdSaida >= 0)
    posix_spawn_file_actions_adddup2(&acoes, fdSaida, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&acoes, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&acoes, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&acoes);
  return pid;
}

// The pieces of texto between separators (lines for '\n', fields for '\t').
inline std::vector<std::string> Partes(const std::string& texto, char separador) {
  std::vector<std::string> partes;
  std::istringstream entrada(texto);
  for (std::string parte; std::getline(entrada, parte, separador);) partes.push_back(parte);
  return partes;
}

inline void Escrever(const std::string& caminho, const std::string& conteudo) {
  std::ofstream(caminho, std::ios::binary) << conteudo;
}

// Cells as the one-line form writes them: vazia for an empty cell, 1-9, then A-G (a-g).
inline std::string Simbolos(const std::vector<uint8_t>& valores, char vazia = '.',
                            bool minusculas = false) {
  std::string texto;
  for (uint8_t v : valores)
    texto.push_back(v == 0   ? vazia
                    : v <= 9 ? char('0' + v)
                             : char((minusculas ? 'a' : 'A') + v - 10));
  return texto;
}

// A generated 9 x 9 puzzle (level 1), and variants of it checked with a brute-force count.
inline const std::string kUnica =
    "89.16.....5..4...73.72..69.72...89......9......87...63.69..43.24...2..5.....39.76";
inline const std::string kDuas =
    "89.16.....5..4....3.72..69.72...89......9......87...63.69..43.24...2..5.....39.76";
inline const std::string kNenhuma =  // one wrong value that no clue of its houses rules out
    "89216.....5..4...73.72..69.72...89......9......87...63.69..43.24...2..5.....39.76";
// One solution, beyond the four levels: the explainer needs forcing chains ("Diabólico").
inline const std::string kTentativa =
    "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";
inline const std::string kSolucaoTentativa =
    "812753649943682175675491283154237896369845721287169534521974368438526917796318452";

// One solution, beyond the four levels without forcing chains ("Extremo"; qqwing, expert).
inline const std::string kExtremo =
    "583.........2..7.........84.6.37...29....8...7.5..9..3..2..39....9.6..........2.8";

// Each test runs in a fresh current folder, where sudoku-lote writes its default names.
class NaPastaTemporaria : public ::testing::Test {
 protected:
  void SetUp() override {
    fAnterior = std::filesystem::current_path();
    std::filesystem::current_path(fPasta.Caminho());
  }
  void TearDown() override { std::filesystem::current_path(fAnterior); }

  testes::PastaTemporaria fPasta;
  std::filesystem::path fAnterior;
};

}  // namespace lote
