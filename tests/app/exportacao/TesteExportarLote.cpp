/*
 * Tests the batch export run and the rules it relies on: progressive level blocks, default file
 * names, the PDF extension, the folder checks, and the whole sequence of window calls a run makes.
 * Each run goes through TJanelaGravadora, which records the window calls in order. TGeracaoGravada
 * records each requested puzzle by seed and TEscritorGravado records the booklet it is asked to
 * write. The tests compare those records with the expected calls, levels, seeds and puzzles. Some
 * tests use the real generator to check determinism across worker counts, and the destination
 * tests build real files, folders and symbolic links in a temporary folder.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/exportacao/Destino.h"
#include "app/exportacao/ExportarLote.h"
#include "engine/SudokuSolver.h"
#include "tests/app/exportacao/JanelaGravadora.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"
#include "tests/support/SemPrivilegios.h"

namespace {

// Stands in for the generator: records what each puzzle is asked for and fails on request. The
// run calls it on its workers, several at a time and in any order, so it keeps what it saw by
// seed and gives it back in batch order (seeds base + 1, base + 2, ..., wrapping at 2^64).
struct TGeracaoGravada {
  // Failure is checked after the seed is recorded, so a failed seed still appears in Sementes and
  // Niveis.
  std::set<uint64_t> Falhar;  // seeds that make no puzzle

  TGerarPuzzle Funcao() {
    // The lambda captures this, so the TGeracaoGravada must outlive every run that calls the
    // function.
    return [this](TSudokuGerador& gerador, int32_t nivel, uint64_t semente, TSudokuPuzzle& puzzle) {
      {
        // Workers call this concurrently and the lock guards fPedidos. Falhar is set by the test
        // before the run and only read here.
        std::lock_guard<std::mutex> trinco(fMutex);
        fPedidos[semente] = nivel;
      }
      // Tipo and Semente are filled even when the seed fails, so a failed puzzle still carries its
      // kind and seed.
      puzzle.Tipo = gerador.Modelo().Tipo();
      puzzle.Semente = semente;
      if (Falhar.count(semente)) return false;
      puzzle.Nivel = nivel;
      return true;
    };
  }

  std::vector<int32_t> Niveis() const {
    std::vector<int32_t> niveis;
    // Levels come back in batch order because Sementes lists the seeds from the base onward.
    for (uint64_t s : Sementes()) niveis.push_back(fPedidos.at(s));
    return niveis;
  }

  std::vector<uint64_t> Sementes() const {
    std::lock_guard<std::mutex> trinco(fMutex);
    std::vector<uint64_t> sementes;
    // The batch starts at the one seed whose predecessor was not asked for.
    for (const auto& [s, nivel] : fPedidos)
      if (!fPedidos.count(s - 1)) sementes.push_back(s);
    if (sementes.size() != 1) return sementes;  // not one run of seeds: the test will say so
    // Walks upward from the start while each next seed was asked for, wrapping through 0 as
    // uint64_t arithmetic does.
    for (uint64_t s = sementes[0] + 1; fPedidos.count(s) && s != sementes[0]; ++s)
      sementes.push_back(s);
    return sementes;
  }

 private:
  mutable std::mutex fMutex;
  std::map<uint64_t, int32_t> fPedidos;
};

// Records each booklet it is asked to write; throws when told to.
struct TEscritorGravado {
  // The number of writer calls; the tests expect 0 or 1.
  int Chamadas = 0;
  std::string Caminho;
  TSudokuTipo Tipo = stNormal;
  int32_t NumCelulas = 0;
  std::vector<TSudokuPuzzle> Puzzles;
  std::string Titulo;
  std::string TextoNivel;
  TFormatoLivro Formato;
  std::string Erro;  // non-empty: throw std::runtime_error with it

  // Every argument is copied before the throw, so a test can inspect what reached a writer that
  // fails.
  TEscritorLivro Funcao() {
    return [this](const std::string& caminho, const TSudokuModelo& modelo,
                  const std::vector<TSudokuPuzzle>& puzzles, const std::string& titulo,
                  const std::string& textoNivel, const TFormatoLivro& formato) {
      ++Chamadas;
      Formato = formato;
      Caminho = caminho;
      Tipo = modelo.Tipo();
      NumCelulas = modelo.NumCelulas();
      Puzzles = puzzles;
      Titulo = titulo;
      TextoNivel = textoNivel;
      if (!Erro.empty()) throw std::runtime_error(Erro);
    };
  }
};

std::vector<int32_t> NiveisDosPuzzles(const std::vector<TSudokuPuzzle>& puzzles) {
  std::vector<int32_t> niveis;
  for (const auto& p : puzzles) niveis.push_back(p.Nivel);
  return niveis;
}

std::vector<std::string> Ultimas(const std::vector<std::string>& chamadas, size_t n) {
  // Takes at most n entries, so a shorter record is returned whole instead of reading before
  // begin().
  return std::vector<std::string>(chamadas.end() - static_cast<long>(std::min(n, chamadas.size())),
                                  chamadas.end());
}

// The tail the tests expect of every run that entered the busy state: the cursor and controls come
// back and generating is switched off, in this order.
const std::vector<std::string> kFimOcupado = {"CursorOcupado(0)", "AtivarControlos(1)",
                                              "DefinirGerando(0)"};

void EscreverFicheiro(const std::string& caminho, const std::string& conteudo) {
  FILE* f = fopen(caminho.c_str(), "wb");
  // In a void helper an ASSERT returns from the helper only; the calling test goes on.
  ASSERT_NE(f, nullptr);
  fwrite(conteudo.data(), 1, conteudo.size(), f);
  fclose(f);
}

}  // namespace

// Counts the puzzles per level and checks that the level never drops from one position to the
// next. For example, 99 = 4 * 24 + 3, so the first three levels get 25 and the last gets 24.
TEST(NivelProgressivo, BlocosPorQuantidade) {
  struct Caso {
    int32_t quantidade;
    std::vector<int> blocos;  // puzzles of levels 1, 2, 3, 4
  };
  const std::vector<Caso> casos = {
      {4, {1, 1, 1, 1}},  {5, {2, 1, 1, 1}},      {6, {2, 2, 1, 1}},      {7, {2, 2, 2, 1}},
      {10, {3, 3, 2, 2}}, {40, {10, 10, 10, 10}}, {99, {25, 25, 25, 24}}, {100, {25, 25, 25, 25}},
  };
  for (const auto& caso : casos) {
    std::vector<int> blocos(4, 0);
    // Starting at 1 lets the first position be any level from 1 upward.
    int32_t anterior = 1;
    for (int32_t p = 0; p < caso.quantidade; ++p) {
      const int32_t nivel = NivelProgressivo(p, caso.quantidade);
      ASSERT_GE(nivel, anterior) << "quantidade " << caso.quantidade << ", posição " << p;
      ASSERT_LE(nivel, 4);
      ++blocos[nivel - 1];
      anterior = nivel;
    }
    EXPECT_EQ(blocos, caso.blocos) << "quantidade " << caso.quantidade;
  }
}

TEST(NivelProgressivo, SequenciasDosExemplos) {
  auto sequencia = [](int32_t quantidade) {
    std::vector<int32_t> niveis;
    for (int32_t p = 0; p < quantidade; ++p) niveis.push_back(NivelProgressivo(p, quantidade));
    return niveis;
  };
  EXPECT_EQ(sequencia(4), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(sequencia(5), (std::vector<int32_t>{1, 1, 2, 3, 4}));
  EXPECT_EQ(sequencia(10), (std::vector<int32_t>{1, 1, 1, 2, 2, 2, 3, 3, 4, 4}));
  // Positions past the blocks fall to the last level.
  EXPECT_EQ(NivelProgressivo(3, 3), 4);
  EXPECT_EQ(NivelProgressivo(500, 40), 4);
}

// Each level choice and kind maps to its code in the name; the quantity is written as given.
TEST(NomeFicheiroPadrao, CodigosDeNivelETipo) {
  using enum TEscolhaNivel;
  struct Caso {
    TEscolhaNivel nivel;
    TSudokuTipo tipo;
    int32_t quantidade;
    const char* esperado;
  };
  const Caso casos[] = {
      {Progressivo, stNormal, 40, "Sudoku_P_9x9_40"},
      {MuitoDificil, stHexa, 12, "Sudoku_MD_16x16_12"},
      {Facil, stSamurai, 1, "Sudoku_F_Samurai_1"},
      {Medio, stNormal, 7, "Sudoku_M_9x9_7"},
      {Dificil, stHexa, 100, "Sudoku_D_16x16_100"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(NomeFicheiroPadrao(c.nivel, c.tipo, c.quantidade), c.esperado);
  }
}

// A full run with a chosen path. The expected list is the exact window sequence: the dialog first,
// then the progress maximum and the busy state, one status and one progress step per puzzle, the
// writing status and the result, and finally the busy state undone in reverse.
TEST(ExportarLote, SequenciaCompletaDeUmLoteProgressivo) {
  testes::PastaTemporaria pasta;
  TJanelaGravadora janela;
  janela.CaminhoEscolhido = pasta.Ficheiro("livro.pdf");
  // The surrounding spaces, tab and newline are expected to be trimmed from the title the writer
  // receives.
  janela.Escolha.Titulo = "  Férias de verão \t\n";
  TGeracaoGravada geracao;
  TEscritorGravado escritor;
  TOpcoesExportacao opcoes;
  // Base 1000 makes the seeds 1001 to 1004, puzzle k taking base + k.
  janela.Escolha.Semente = 1000;
  opcoes.Gerar = geracao.Funcao();

  const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

  const std::vector<std::string> esperadas = {
      "EscolhaLote",
      "DefinirNomeFicheiroDialogo(Sudoku_P_9x9_4)",
      "ExecutarDialogo",
      "DefinirMaximoProgresso(4)",
      "MostrarProgresso(0)",
      "DefinirGerando(1)",
      "AtivarControlos(0)",
      "CursorOcupado(1)",
      "MostrarEstado(A gerar puzzle 1 de 4 (9 x 9 / Fácil)...)",
      "MostrarProgresso(1)",
      "MostrarEstado(A gerar puzzle 2 de 4 (9 x 9 / Médio)...)",
      "MostrarProgresso(2)",
      "MostrarEstado(A gerar puzzle 3 de 4 (9 x 9 / Difícil)...)",
      "MostrarProgresso(3)",
      "MostrarEstado(A gerar puzzle 4 de 4 (9 x 9 / Muito Difícil)...)",
      "MostrarProgresso(4)",
      "MostrarEstado(A escrever o PDF...)",
      "MostrarEstado(Lote exportado: 4 puzzles em livro.pdf)",
      "CursorOcupado(0)",
      "AtivarControlos(1)",
      "DefinirGerando(0)",
  };
  // The status texts name only the chosen file, not its folder.
  EXPECT_EQ(janela.Chamadas, esperadas);
  EXPECT_EQ(geracao.Niveis(), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(geracao.Sementes(), (std::vector<uint64_t>{1001, 1002, 1003, 1004}));

  ASSERT_EQ(escritor.Chamadas, 1);
  EXPECT_EQ(escritor.Caminho, pasta.Ficheiro("livro.pdf"));
  EXPECT_EQ(escritor.Tipo, stNormal);
  EXPECT_EQ(escritor.NumCelulas, 81);
  EXPECT_EQ(NiveisDosPuzzles(escritor.Puzzles), (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(escritor.Titulo, "Férias de verão");
  EXPECT_EQ(escritor.TextoNivel, "Progressivo");

  // flExportado with four made and none failed is the success result.
  EXPECT_EQ(r.Fim, flExportado);
  EXPECT_EQ(r.Gerados, 4);
  EXPECT_EQ(r.Falhados, 0);
}

// Each single-level choice maps to one generator level (Fácil 1 up to Muito Difícil 4), a label in
// the status and a label for the booklet.
TEST(ExportarLote, TipoNivelETextosDoLivro) {
  using enum TEscolhaNivel;
  struct Caso {
    TEscolhaNivel escolhaNivel;
    TSudokuTipo tipo;
    int32_t nivelPedido;
    const char* estado;  // the first status text
    const char* textoNivel;
    const char* nomeOferecido;
  };
  const Caso casos[] = {
      {Facil, stNormal, 1, "A gerar puzzle 1 de 1 (9 x 9 / Fácil)...", "Fácil", "Sudoku_F_9x9_1"},
      {Dificil, stHexa, 3, "A gerar puzzle 1 de 1 (16 x 16 / Difícil)...", "Difícil",
       "Sudoku_D_16x16_1"},
      {Medio, stSamurai, 2, "A gerar puzzle 1 de 1 (Samurai / Médio)...", "Médio",
       "Sudoku_M_Samurai_1"},
      {MuitoDificil, stNormal, 4, "A gerar puzzle 1 de 1 (9 x 9 / Muito Difícil)...",
       "Muito Difícil", "Sudoku_MD_9x9_1"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nomeOferecido);
    testes::PastaTemporaria pasta;
    TJanelaGravadora janela;
    janela.Escolha.Tipo = c.tipo;
    janela.Escolha.Nivel = c.escolhaNivel;
    janela.Escolha.Quantidade = 1;
    TGeracaoGravada geracao;
    TEscritorGravado escritor;
    TOpcoesExportacao opcoes;
    // Seed 0 is given, so the only puzzle uses seed 1.
    janela.Escolha.Semente = 0;
    opcoes.Gerar = geracao.Funcao();

    ExportarLote(janela, escritor.Funcao(), opcoes);

    ASSERT_GE(janela.Chamadas.size(), 2u);
    EXPECT_EQ(janela.Chamadas[1],
              std::string("DefinirNomeFicheiroDialogo(") + c.nomeOferecido + ")");
    ASSERT_FALSE(janela.Estados().empty());
    EXPECT_EQ(janela.Estados().front(), c.estado);
    EXPECT_EQ(geracao.Niveis(), (std::vector<int32_t>{c.nivelPedido}));
    EXPECT_EQ(escritor.Tipo, c.tipo);
    EXPECT_EQ(escritor.TextoNivel, c.textoNivel);
    // The dialog (here: accepting the offered name) decides the path, with its extension.
    EXPECT_EQ(escritor.Caminho, std::string(c.nomeOferecido) + ".pdf");
  }
}

// Quantities below the minimum are raised: a progressive batch to kMinimoProgressivo (4), other
// levels to 1. A quantity of 150, though above kMaximoCaderno, is kept as given.
TEST(ExportarLote, QuantidadeLevadaAoMinimoSemLimiteSuperior) {
  using enum TEscolhaNivel;
  struct Caso {
    TEscolhaNivel nivel;
    int dada;
    int feita;
    const char* nome;
  };
  const Caso casos[] = {
      {Progressivo, 2, 4, "Sudoku_P_9x9_4"}, {Progressivo, -3, 4, "Sudoku_P_9x9_4"},
      {Facil, 0, 1, "Sudoku_F_9x9_1"},       {Medio, -7, 1, "Sudoku_M_9x9_1"},
      {Dificil, 1, 1, "Sudoku_D_9x9_1"},     {Facil, 150, 150, "Sudoku_F_9x9_150"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TJanelaGravadora janela;
    janela.Escolha.Nivel = c.nivel;
    janela.Escolha.Quantidade = c.dada;
    janela.CancelarDialogo = false;
    TGeracaoGravada geracao;
    TEscritorGravado escritor;
    TOpcoesExportacao opcoes;
    janela.Escolha.Semente = 5;
    opcoes.Gerar = geracao.Funcao();

    const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

    ASSERT_GE(janela.Chamadas.size(), 2u);
    EXPECT_EQ(janela.Chamadas[1], std::string("DefinirNomeFicheiroDialogo(") + c.nome + ")");
    // The number of seeds asked for, the count reported and the puzzles written must all equal the
    // corrected quantity.
    EXPECT_EQ(static_cast<int>(geracao.Niveis().size()), c.feita);
    EXPECT_EQ(r.Gerados, c.feita);
    EXPECT_EQ(static_cast<int>(escritor.Puzzles.size()), c.feita);
  }
}

// The starting folder is everything up to and including the last '/' of the name kept from the
// previous dialog. A bare name gives an empty folder, and only an empty previous name skips the
// call.
TEST(ExportarLote, PastaInicialVemDoNomeAnteriorDoDialogo) {
  struct Caso {
    std::string anterior;
    bool definePasta;
    std::string pasta;
  };
  const Caso casos[] = {
      {"", false, ""},  // first run: the platform chooses
      {"/home/ana/cadernos/lote.pdf", true, "/home/ana/cadernos/"},
      {"Sudoku_P_9x9_40", true, ""},  // an earlier cancelled run left the bare default name
      {"/lote.pdf", true, "/"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.anterior);
    TJanelaGravadora janela;
    janela.NomeDialogo = c.anterior;
    janela.CancelarDialogo = true;
    TEscritorGravado escritor;

    // Called without options; the cancelled dialog stops the run before any generation.
    ExportarLote(janela, escritor.Funcao());

    std::vector<std::string> esperadas{"EscolhaLote"};
    if (c.definePasta) esperadas.push_back("DefinirPastaInicialDialogo(" + c.pasta + ")");
    esperadas.push_back("DefinirNomeFicheiroDialogo(Sudoku_P_9x9_4)");
    esperadas.push_back("ExecutarDialogo");
    EXPECT_EQ(janela.Chamadas, esperadas);
    // Cancelling leaves the offered name, the source of the next run's folder.
    EXPECT_EQ(janela.NomeDialogo, "Sudoku_P_9x9_4");
  }
}

// Cancelling the dialog ends the run with flCancelado before any progress, busy state, generation
// or writing.
TEST(ExportarLote, CancelarODialogoNaoMudaNada) {
  TJanelaGravadora janela;
  janela.CancelarDialogo = true;
  TGeracaoGravada geracao;
  TEscritorGravado escritor;
  TOpcoesExportacao opcoes;
  opcoes.Gerar = geracao.Funcao();

  const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

  EXPECT_EQ(janela.Chamadas,
            (std::vector<std::string>{"EscolhaLote", "DefinirNomeFicheiroDialogo(Sudoku_P_9x9_4)",
                                      "ExecutarDialogo"}));
  EXPECT_TRUE(geracao.Niveis().empty());
  EXPECT_EQ(escritor.Chamadas, 0);
  EXPECT_EQ(r.Fim, flCancelado);
}

// Runs once answering no and once answering yes. The question quotes only the file name, and the
// file keeps its old content either way because the recording writer writes nothing.
TEST(ExportarLote, FicheiroExistenteSoESubstituidoComSim) {
  for (const bool resposta : {false, true}) {
    SCOPED_TRACE(resposta ? "Sim" : "Não");
    testes::PastaTemporaria pasta;
    const std::string caminho = pasta.Ficheiro("caderno antigo.pdf");
    EscreverFicheiro(caminho, "conteúdo anterior");
    TJanelaGravadora janela;
    janela.CaminhoEscolhido = caminho;
    janela.RespostaSubstituir = resposta;
    TGeracaoGravada geracao;
    TEscritorGravado escritor;
    TOpcoesExportacao opcoes;
    opcoes.Gerar = geracao.Funcao();

    const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

    ASSERT_GE(janela.Chamadas.size(), 4u);
    // The fourth call comes after EscolhaLote, the offered name and the dialog, before any
    // progress.
    EXPECT_EQ(janela.Chamadas[3],
              "PerguntarSubstituir(O ficheiro \"caderno antigo.pdf\" já existe. Substituir?)");
    if (resposta) {
      EXPECT_EQ(r.Fim, flExportado);
      EXPECT_EQ(escritor.Chamadas, 1);
    } else {
      EXPECT_EQ(janela.Chamadas.size(), 4u) << "a refusal shows nothing and changes nothing";
      EXPECT_TRUE(geracao.Niveis().empty());
      EXPECT_EQ(escritor.Chamadas, 0);
      EXPECT_EQ(r.Fim, flRecusado);
    }
    EXPECT_EQ(testes::LerFicheiro(caminho), "conteúdo anterior");  // the fake writer writes nothing
  }
}

TEST(ExportarLote, FicheiroNovoNaoLevaPergunta) {
  testes::PastaTemporaria pasta;
  TJanelaGravadora janela;
  janela.CaminhoEscolhido = pasta.Ficheiro("novo.pdf");
  TGeracaoGravada geracao;
  TEscritorGravado escritor;
  TOpcoesExportacao opcoes;
  opcoes.Gerar = geracao.Funcao();

  ExportarLote(janela, escritor.Funcao(), opcoes);

  for (const auto& c : janela.Chamadas)
    EXPECT_EQ(c.rfind("PerguntarSubstituir", 0), std::string::npos) << c;
  EXPECT_EQ(escritor.Chamadas, 1);
}

// Every seed fails: base 500 with three puzzles asks for seeds 501 to 503, and each is listed in
// Falhar.
TEST(ExportarLote, NenhumPuzzleFeitoNaoEscreveNada) {
  testes::PastaTemporaria pasta;
  const std::string caminho = pasta.Ficheiro("lote.pdf");
  EscreverFicheiro(caminho, "não tocar");
  TJanelaGravadora janela;
  janela.CaminhoEscolhido = caminho;
  janela.RespostaSubstituir = true;  // even after agreeing to replace it
  janela.Escolha.Nivel = TEscolhaNivel::Medio;
  janela.Escolha.Quantidade = 3;
  TGeracaoGravada geracao;
  geracao.Falhar = {501, 502, 503};
  TEscritorGravado escritor;
  TOpcoesExportacao opcoes;
  janela.Escolha.Semente = 500;
  opcoes.Gerar = geracao.Funcao();

  const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

  EXPECT_EQ(escritor.Chamadas, 0);
  EXPECT_EQ(testes::LerFicheiro(caminho), "não tocar");
  EXPECT_EQ(janela.Estados().back(), "Não foi possível gerar nenhum puzzle. PDF não criado.");
  // Progress still reaches 3, then the failure status is shown and the busy state is undone.
  EXPECT_EQ(Ultimas(janela.Chamadas, 5),
            (std::vector<std::string>{
                "MostrarProgresso(3)",
                "MostrarEstado(Não foi possível gerar nenhum puzzle. PDF não criado.)",
                "CursorOcupado(0)", "AtivarControlos(1)", "DefinirGerando(0)"}));
  // flNenhumPuzzle is reported with all three counted as failed.
  EXPECT_EQ(r.Fim, flNenhumPuzzle);
  EXPECT_EQ(r.Falhados, 3);
}

// Base 70 and five progressive puzzles give seeds 71 to 75 at levels 1, 1, 2, 3, 4. Failing 72 and
// 74 drops one level-1 puzzle and the level-3 one, leaving 1, 2, 4.
TEST(ExportarLote, PuzzlesFalhadosDeixamOsSeguintesNosSeusNiveis) {
  testes::PastaTemporaria pasta;
  TJanelaGravadora janela;
  // A nested target, so the status can be checked to show just lote.pdf.
  std::filesystem::create_directories(pasta.Caminho() / "sub/pasta");
  janela.CaminhoEscolhido = pasta.Ficheiro("sub/pasta/lote.pdf");
  janela.Escolha.Quantidade = 5;
  TGeracaoGravada geracao;
  geracao.Falhar = {72, 74};  // the second and fourth puzzles
  TEscritorGravado escritor;
  TOpcoesExportacao opcoes;
  janela.Escolha.Semente = 70;
  opcoes.Gerar = geracao.Funcao();

  const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

  EXPECT_EQ(geracao.Niveis(), (std::vector<int32_t>{1, 1, 2, 3, 4}));
  EXPECT_EQ(NiveisDosPuzzles(escritor.Puzzles), (std::vector<int32_t>{1, 2, 4}));
  ASSERT_EQ(escritor.Puzzles.size(), 3u);
  // The second written puzzle keeps seed 73: later seeds are not shifted to fill the gap.
  EXPECT_EQ(escritor.Puzzles[1].Semente, 73u);
  // Progress advances for every puzzle, made or not; the status names the file only.
  EXPECT_EQ(
      Ultimas(janela.Chamadas, 4),
      (std::vector<std::string>{"MostrarEstado(Lote exportado: 3 puzzles (2 falharam) em lote.pdf)",
                                "CursorOcupado(0)", "AtivarControlos(1)", "DefinirGerando(0)"}));
  int progressos = 0;
  for (const auto& c : janela.Chamadas) progressos += c.rfind("MostrarProgresso(", 0) == 0;
  EXPECT_EQ(progressos, 6);  // 0, then 1..5
  EXPECT_EQ(r.Gerados, 3);
  EXPECT_EQ(r.Falhados, 2);
}

// The status shows the writer's exception message after the fixed prefix, and r.Erro returns the
// same message.
TEST(ExportarLote, FalhaDoEscritorApareceNoEstado) {
  struct Caso {
    std::string erro;
    std::string estado;
  };
  const Caso casos[] = {
      {"o disco está cheio", "Não foi possível gravar o PDF: o disco está cheio"},
      {"não foi possível escrever na pasta /x",
       "Não foi possível gravar o PDF: não foi possível escrever na pasta /x"},
  };
  for (const auto& c : casos) {
    TJanelaGravadora janela;
    TEscritorGravado escritor;
    escritor.Erro = c.erro;
    TGeracaoGravada geracao;
    TOpcoesExportacao opcoes;
    opcoes.Gerar = geracao.Funcao();

    const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

    EXPECT_EQ(janela.Estados().back(), c.estado);
    EXPECT_EQ(Ultimas(janela.Chamadas, 3), kFimOcupado);
    EXPECT_EQ(r.Fim, flFalhaGravacao);
    EXPECT_EQ(r.Erro, c.erro);
  }
}

// A writer that throws a std::runtime_error with an empty message, or throws something that is not
// a std::exception, still ends in flFalhaGravacao with the failure prefix rather than a success
// status.
TEST(ExportarLote, EscritorQueFalhaSemMensagemNaoPassaPorSucesso) {
  const std::vector<TEscritorLivro> escritores = {
      [](auto&, auto&, auto&, auto&, auto&, auto&) { throw std::runtime_error(""); },
      [](auto&, auto&, auto&, auto&, auto&, auto&) { throw 42; },
  };
  for (const auto& escritor : escritores) {
    TJanelaGravadora janela;
    TGeracaoGravada geracao;
    TOpcoesExportacao opcoes;
    opcoes.Gerar = geracao.Funcao();

    const TResultadoLote r = ExportarLote(janela, escritor, opcoes);

    EXPECT_EQ(r.Fim, flFalhaGravacao);
    EXPECT_EQ(janela.Estados().back().rfind("Não foi possível gravar o PDF: ", 0), 0u)
        << janela.Estados().back();
    EXPECT_EQ(Ultimas(janela.Chamadas, 3), kFimOcupado);
  }
}

// An exception from generation is expected to escape ExportarLote, and the window is still given
// back before it does.
TEST(ExportarLote, ErroAGerarRestauraAJanelaEPropaga) {
  TJanelaGravadora janela;
  TEscritorGravado escritor;
  TOpcoesExportacao opcoes;
  // Throws on every puzzle, so nothing ever reaches the writer.
  opcoes.Gerar = [](TSudokuGerador&, int32_t, uint64_t, TSudokuPuzzle&) -> bool {
    throw std::logic_error("avaria");
  };

  EXPECT_THROW(ExportarLote(janela, escritor.Funcao(), opcoes), std::logic_error);

  EXPECT_EQ(Ultimas(janela.Chamadas, 3), kFimOcupado);
  EXPECT_EQ(escritor.Chamadas, 0);
}

// With base max - 1, the seeds are base + 1 to base + 4 modulo 2^64: max, 0, 1, 2.
TEST(ExportarLote, SementesSaoBaseMaisKComVoltaAos64Bits) {
  TJanelaGravadora janela;
  janela.Escolha.Nivel = TEscolhaNivel::Facil;
  janela.Escolha.Quantidade = 4;
  TGeracaoGravada geracao;
  TEscritorGravado escritor;
  TOpcoesExportacao opcoes;
  janela.Escolha.Semente = std::numeric_limits<uint64_t>::max() - 1;
  opcoes.Gerar = geracao.Funcao();

  ExportarLote(janela, escritor.Funcao(), opcoes);

  EXPECT_EQ(geracao.Sementes(),
            (std::vector<uint64_t>{std::numeric_limits<uint64_t>::max(), 0, 1, 2}));
}

// Without a given seed each run draws its own base. Both runs must still use four consecutive
// seeds, and their bases must differ.
TEST(ExportarLote, SemSementeDadaCadaLoteTiraUmaBaseNova) {
  std::vector<std::vector<uint64_t>> lotes;
  for (int i = 0; i < 2; ++i) {
    TJanelaGravadora janela;
    TGeracaoGravada geracao;
    TEscritorGravado escritor;
    TOpcoesExportacao opcoes;
    opcoes.Gerar = geracao.Funcao();
    ExportarLote(janela, escritor.Funcao(), opcoes);
    ASSERT_EQ(geracao.Sementes().size(), 4u);
    for (size_t k = 1; k < 4; ++k) EXPECT_EQ(geracao.Sementes()[k], geracao.Sementes()[0] + k);
    lotes.push_back(geracao.Sementes());
  }
  EXPECT_NE(lotes[0][0], lotes[1][0]);
}

// Uses the real generator, since opcoes.Gerar is left unset. Each clue must match the solution,
// the solver must solve the puzzle with NivelMax 1, and a second generator given the same seed
// must rebuild the same clues and attempt count.
TEST(ExportarLote, GeradorVerdadeiroDaPuzzlesDeterministicos) {
  TJanelaGravadora janela;
  janela.Escolha.Nivel = TEscolhaNivel::Facil;  // Fácil: quick to make
  janela.Escolha.Quantidade = 2;
  TEscritorGravado escritor;
  TOpcoesExportacao opcoes;
  janela.Escolha.Semente = 424242;

  const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

  ASSERT_EQ(r.Fim, flExportado);
  ASSERT_EQ(escritor.Puzzles.size(), 2u);
  TSudokuGerador outro(stNormal);
  TSudokuSolver solver(outro.Modelo());
  for (size_t i = 0; i < 2; ++i) {
    const TSudokuPuzzle& p = escritor.Puzzles[i];
    // Puzzle i uses base + i + 1, so 424243 and 424244.
    EXPECT_EQ(p.Semente, 424242u + i + 1);
    EXPECT_EQ(p.Nivel, 1);
    ASSERT_EQ(p.Pistas.size(), 81u);
    ASSERT_EQ(p.Solucao.size(), 81u);
    for (size_t c = 0; c < 81; ++c) {
      if (p.Pistas[c] != 0) {
        EXPECT_EQ(p.Pistas[c], p.Solucao[c]) << "célula " << c;
      }
    }
    const TSudokuMedida medida = solver.Resolver(p.Pistas, 4);
    EXPECT_TRUE(medida.Resolvido);
    EXPECT_EQ(medida.NivelMax, 1);
    TSudokuPuzzle igual;
    // Level 1 is what the Fácil choice asks for.
    ASSERT_TRUE(outro.Gerar(1, p.Semente, igual));
    EXPECT_EQ(igual.Pistas, p.Pistas);
    EXPECT_EQ(igual.Tentativas, p.Tentativas);
  }
  // The window handled its events after each puzzle at least, and only on this thread.
  EXPECT_GE(janela.EventosProcessados, 2);
  EXPECT_FALSE(janela.OutraThread);
}

// With SemLivro, the puzzles go to AoGerar and no dialog opens. Base 9 makes seed 12 the third
// puzzle, at level 2, so of the levels 1, 1, 2, 3, 4 the 2 is missing.
TEST(ExportarLote, SoGerarNaoAbreDialogoNemEscreve) {
  TJanelaGravadora janela;
  janela.Escolha.Quantidade = 5;
  TGeracaoGravada geracao;
  geracao.Falhar = {12};  // the third puzzle
  TEscritorGravado escritor;
  std::vector<TSudokuPuzzle> recebidos;
  TOpcoesExportacao opcoes;
  opcoes.SemLivro = true;
  janela.Escolha.Semente = 9;
  opcoes.Gerar = geracao.Funcao();
  opcoes.AoGerar = [&](const std::vector<TSudokuPuzzle>& puzzles) { recebidos = puzzles; };

  const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

  EXPECT_EQ(r.Fim, flGerado);
  EXPECT_EQ(escritor.Chamadas, 0);
  // Any recorded call naming a dialog operation fails the test.
  for (const auto& c : janela.Chamadas) {
    EXPECT_EQ(c.find("Dialogo"), std::string::npos) << c;
  }
  EXPECT_EQ(janela.Estados().back(), "Lote gerado: 4 puzzles (1 falhou)");
  EXPECT_EQ(Ultimas(janela.Chamadas, 3), kFimOcupado);
  ASSERT_EQ(recebidos.size(), 4u);
  // The third received puzzle is seed 13; the failed seed 12 leaves a gap rather than being
  // replaced.
  EXPECT_EQ(recebidos[2].Semente, 13u);
  EXPECT_EQ(NiveisDosPuzzles(recebidos), (std::vector<int32_t>{1, 1, 3, 4}));
}

namespace {

// Every field of the puzzles but the time each took.
void EsperarMesmosPuzzles(const std::vector<TSudokuPuzzle>& a,
                          const std::vector<TSudokuPuzzle>& b) {
  // Fields are compared one by one so that the time each puzzle took is left out.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE("puzzle " + std::to_string(i + 1));
    EXPECT_EQ(a[i].Tipo, b[i].Tipo);
    EXPECT_EQ(a[i].Nivel, b[i].Nivel);
    EXPECT_EQ(a[i].Semente, b[i].Semente);
    EXPECT_EQ(a[i].Tentativas, b[i].Tentativas);
    EXPECT_EQ(a[i].NumPistas, b[i].NumPistas);
    EXPECT_EQ(a[i].Pistas, b[i].Pistas);
    EXPECT_EQ(a[i].Solucao, b[i].Solucao);
  }
}

}  // namespace

// The same batch with one, two and three workers: the same puzzles, and the window sees the
// same calls in the same order, all of them on the run's own thread.
TEST(ExportarLote, MesmoLoteEMesmaJanelaComQualquerNumeroDeTarefas) {
  // For each kind, base 2024 gives seeds 2025 to 2029. The one-worker run is the reference for
  // both the puzzles and the window calls.
  for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai}) {
    std::vector<TSudokuPuzzle> primeiros;
    std::vector<std::string> chamadas;
    for (int32_t tarefas : {1, 2, 3}) {
      SCOPED_TRACE("tipo " + NomeTipo(tipo) + ", " + std::to_string(tarefas) + " tarefas");
      TJanelaGravadora janela;
      janela.Escolha.Tipo = tipo;
      janela.Escolha.Quantidade = 5;  // progressive: levels 1, 1, 2, 3, 4
      TEscritorGravado escritor;
      TOpcoesExportacao opcoes;
      janela.Escolha.Semente = 2024;
      opcoes.Tarefas = tarefas;

      const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

      ASSERT_EQ(r.Fim, flExportado);
      EXPECT_FALSE(janela.OutraThread);
      EXPECT_EQ(NiveisDosPuzzles(escritor.Puzzles), (std::vector<int32_t>{1, 1, 2, 3, 4}));
      if (tarefas == 1) {
        primeiros = escritor.Puzzles;
        chamadas = janela.Chamadas;
      } else {
        EsperarMesmosPuzzles(escritor.Puzzles, primeiros);
        // Identical call lists mean progress and status reach the window in batch order, however
        // the workers finish.
        EXPECT_EQ(janela.Chamadas, chamadas);
      }
    }
  }
}

// A puzzle the real generator cannot make (a level that does not exist, with a short attempt
// limit) fails and the rest of the batch is made around it, whatever the number of workers.
TEST(ExportarLote, PuzzleImpossivelComVariasTarefas) {
  std::vector<TSudokuPuzzle> primeiros;
  for (int32_t tarefas : {1, 2, 3}) {
    SCOPED_TRACE(std::to_string(tarefas) + " tarefas");
    TJanelaGravadora janela;
    janela.Escolha.Nivel = TEscolhaNivel::Facil;  // Fácil: made within the short limit
    janela.Escolha.Quantidade = 4;
    janela.CaminhoEscolhido = "lote.pdf";
    TEscritorGravado escritor;
    TOpcoesExportacao opcoes;
    janela.Escolha.Semente = 0;
    opcoes.Tarefas = tarefas;
    // Atomic because a worker thread writes it while the test thread reads it afterwards.
    std::atomic<int32_t> tentativasImpossivel{0};
    opcoes.Gerar = [&](TSudokuGerador& g, int32_t nivel, uint64_t semente, TSudokuPuzzle& p) {
      // A cap of 25 attempts. The second puzzle (seed 2) is asked for level 7, which cannot be
      // made, and its attempt count shows the cap was used in full.
      g.SetLimites(25, TSudokuGerador::MaxTempoMs);
      const bool feito = g.Gerar(semente == 2 ? 7 : nivel, semente, p);
      if (semente == 2) tentativasImpossivel = p.Tentativas;
      return feito;
    };

    const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

    EXPECT_EQ(r.Fim, flExportado);
    EXPECT_EQ(r.Gerados, 3);
    EXPECT_EQ(r.Falhados, 1);
    EXPECT_EQ(tentativasImpossivel.load(), 25);
    EXPECT_EQ(janela.Estados().back(), "Lote exportado: 3 puzzles (1 falhou) em lote.pdf");
    ASSERT_EQ(escritor.Puzzles.size(), 3u);
    // Base 0 gives seeds 1 to 4; with seed 2 gone, the second written puzzle is seed 3.
    EXPECT_EQ(escritor.Puzzles[1].Semente, 3u);
    if (tarefas == 1)
      primeiros = escritor.Puzzles;
    else
      EsperarMesmosPuzzles(escritor.Puzzles, primeiros);
  }
}

// Cancelling: the run stops as soon as the attempts under way end, writes nothing (an existing
// file stays as it was), says so, and gives the window back.
TEST(ExportarLote, CancelamentoParaSemEscreverNada) {
  // Cancels after 1 event and after 4 events. The 100 very hard Hexa puzzles on 2 workers keep the
  // run going when the cancel arrives.
  for (int eventos : {1, 4}) {
    SCOPED_TRACE("cancelado após " + std::to_string(eventos) + " eventos");
    testes::PastaTemporaria pasta;
    const std::string caminho = pasta.Ficheiro("lote.pdf");
    EscreverFicheiro(caminho, "caderno antigo");
    TJanelaGravadora janela;
    janela.Escolha.Tipo = stHexa;  // Hexa
    janela.Escolha.Nivel =
        TEscolhaNivel::MuitoDificil;  // Muito Difícil: seconds per handful of puzzles
    janela.Escolha.Quantidade = 100;
    janela.CaminhoEscolhido = caminho;
    janela.RespostaSubstituir = true;
    janela.CancelarAposEventos = eventos;
    TEscritorGravado escritor;
    bool recebeu = false;
    TOpcoesExportacao opcoes;
    janela.Escolha.Semente = 77;
    opcoes.Tarefas = 2;
    opcoes.AoGerar = [&recebeu](const std::vector<TSudokuPuzzle>&) { recebeu = true; };

    const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

    EXPECT_EQ(r.Fim, flInterrompido);
    EXPECT_LT(r.Gerados + r.Falhados, 100);
    // Exactly that many events are handled: the tests expect the run to stop processing events
    // once it sees the cancel.
    EXPECT_EQ(janela.EventosProcessados, eventos);
    EXPECT_EQ(escritor.Chamadas, 0);
    EXPECT_FALSE(recebeu);
    // The existing file is untouched even though replacing it was accepted.
    EXPECT_EQ(testes::LerFicheiro(caminho), "caderno antigo");
    EXPECT_EQ(Ultimas(janela.Chamadas, 4),
              (std::vector<std::string>{"MostrarEstado(Exportação cancelada.)", "CursorOcupado(0)",
                                        "AtivarControlos(1)", "DefinirGerando(0)"}));
    EXPECT_FALSE(janela.OutraThread);
  }
}

namespace {

// One run through the recording window, with the recorded generator and writer.
struct TExecucao {
  TJanelaGravadora Janela;
  TGeracaoGravada Geracao;
  TEscritorGravado Escritor;
  TOpcoesExportacao Opcoes;

  // Plugs in the recording generator just before the run, so a test can fill Geracao.Falhar first.
  TResultadoLote Exportar() {
    Opcoes.Gerar = Geracao.Funcao();
    return ExportarLote(Janela, Escritor.Funcao(), Opcoes);
  }
};

}  // namespace

// A ".pdf" ending in any letter case is kept as it is. A dot elsewhere, ".pdfx" or a bare "pdf"
// still gets the extension.
TEST(Destino, ExtensaoPdfEmTodoONomeQueNaoAcabaEmPdf) {
  const std::pair<std::string, std::string> casos[] = {
      {"caderno", "caderno.pdf"},
      {"Sudoku vol. 2", "Sudoku vol. 2.pdf"},
      {"caderno.final", "caderno.final.pdf"},
      {"/home/ana/v1.2/lote", "/home/ana/v1.2/lote.pdf"},
      {"lote.pdfx", "lote.pdfx.pdf"},
      {"pdf", "pdf.pdf"},
      {"Livro.PDF", "Livro.PDF"},
      {"livro.Pdf", "livro.Pdf"},
      {"livro.pdf", "livro.pdf"},
  };
  for (const auto& [nome, final] : casos) EXPECT_EQ(ComExtensaoPdf(nome), final) << nome;
}

// A trailing slash, the dot names and existing folders count as folders, including an existing
// folder named caderno.pdf. Plain names, a path to an absent file, and ".pdf" or "..pdf" do not.
TEST(Destino, NomesDePasta) {
  testes::PastaTemporaria pasta;
  std::filesystem::create_directory(pasta.Caminho() / "caderno.pdf");
  for (const std::string nome : {"pasta/", ".", "..", "/", "a/.", "a/..", "/tmp/"})
    EXPECT_TRUE(NomeDePasta(nome)) << nome;
  EXPECT_TRUE(NomeDePasta(pasta.Caminho().string()));
  EXPECT_TRUE(NomeDePasta(pasta.Ficheiro("caderno.pdf")));
  for (const std::string nome : {"caderno", "a/caderno.pdf", ".pdf", "..pdf"})
    EXPECT_FALSE(NomeDePasta(nome)) << nome;
}

// The dialog adds ".pdf" only to names without a dot; the run gives it to every other name,
// keeps the final name in the dialog, and asks about that name.
TEST(ExportarLote, NomeFinalLevaPdfEEOQueSePergunta) {
  struct Caso {
    std::string Escolhido;
    std::string Final;
    bool Existe;
    std::string Mostrado;  // the name as the status and the question show it
  };
  const Caso casos[] = {
      {"Sudoku vol. 2", "Sudoku vol. 2.pdf", false, "Sudoku vol. 2.pdf"},
      {"caderno.final", "caderno.final.pdf", true, "caderno.final.pdf"},
      {"Livro.PDF", "Livro.PDF", true, "Livro.PDF"},
      {"fim\rde\x1bnome", "fim\rde\x1bnome.pdf", true, "fim\\rde\\enome.pdf"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Mostrado);
    testes::PastaTemporaria pasta;
    if (c.Existe) EscreverFicheiro(pasta.Ficheiro(c.Final), "antigo");
    TExecucao e;
    e.Janela.Escolha.Nivel = TEscolhaNivel::Facil;
    e.Janela.Escolha.Quantidade = 1;
    e.Janela.CaminhoEscolhido = pasta.Ficheiro(c.Escolhido);
    e.Janela.RespostaSubstituir = true;

    const TResultadoLote r = e.Exportar();

    ASSERT_EQ(r.Fim, flExportado);
    EXPECT_EQ(e.Escritor.Caminho, pasta.Ficheiro(c.Final));
    EXPECT_EQ(r.Caminho, pasta.Ficheiro(c.Final));
    EXPECT_EQ(e.Janela.NomeDialogo, pasta.Ficheiro(c.Final)) << "the next dialog starts from it";
    std::vector<std::string> esperadas = {
        "EscolhaLote", "DefinirNomeFicheiroDialogo(Sudoku_F_9x9_1)", "ExecutarDialogo"};
    // The dialog is told the final name only when it differs from the one chosen.
    if (c.Final != c.Escolhido)
      esperadas.push_back("DefinirNomeFicheiroDialogo(" + pasta.Ficheiro(c.Final) + ")");
    if (c.Existe)
      esperadas.push_back("PerguntarSubstituir(O ficheiro \"" + c.Mostrado +
                          "\" já existe. Substituir?)");
    esperadas.push_back("DefinirMaximoProgresso(1)");
    // Compares only the opening calls, up to the progress maximum.
    EXPECT_EQ(std::vector<std::string>(
                  e.Janela.Chamadas.begin(),
                  e.Janela.Chamadas.begin() +
                      static_cast<long>(std::min(esperadas.size(), e.Janela.Chamadas.size()))),
              esperadas);
    EXPECT_EQ(e.Janela.Estados().back(), "Lote exportado: 1 puzzle em " + c.Mostrado);
  }
}

// A target that cannot be written ends the run right after the dialog, with the failure status,
// before any puzzle is generated and without the busy state.
TEST(ExportarLote, DestinoImpossivelFalhaAntesDeGerar) {
  testes::PastaTemporaria pasta;
  EscreverFicheiro(pasta.Ficheiro("notas.txt"), "não é uma pasta");
  std::filesystem::create_directory(pasta.Caminho() / "pasta");
  // A link that points to itself, so resolving it loops.
  std::filesystem::create_symlink("ciclo.pdf", pasta.Ficheiro("ciclo.pdf"));
  struct Caso {
    std::string Escolhido;
    std::string Motivo;
  };
  const std::vector<Caso> casos = {
      {pasta.Ficheiro("Verão 2024/lote.pdf"),
       "a pasta \"" + pasta.Ficheiro("Verão 2024") + "\" não existe"},
      {pasta.Ficheiro("notas.txt/lote.pdf"), "uma parte do caminho não é uma pasta"},
      {pasta.Ficheiro("pasta"), "\"" + pasta.Ficheiro("pasta") + "\" é uma pasta"},
      {pasta.Ficheiro("ciclo.pdf"), "ligação simbólica em ciclo"},
      {pasta.Ficheiro(std::string(253, 'a')), "é demasiado longo"},  // 257 bytes with ".pdf"
      {"/proc/lote.pdf", "a pasta \"/proc\" não aceita ficheiros novos"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Motivo);
    TExecucao e;
    e.Janela.CaminhoEscolhido = c.Escolhido;

    const TResultadoLote r = e.Exportar();

    EXPECT_EQ(r.Fim, flFalhaGravacao);
    EXPECT_NE(r.Erro.find(c.Motivo), std::string::npos) << r.Erro;
    ASSERT_FALSE(e.Janela.Chamadas.empty());
    EXPECT_EQ(e.Janela.Chamadas.back(),
              "MostrarEstado(Não foi possível gravar o PDF: " + r.Erro + ")");
    // No busy state and no question: each failing destination is refused before either happens.
    for (const auto& chamada : e.Janela.Chamadas) {
      EXPECT_EQ(chamada.find("Gerando"), std::string::npos) << chamada;
      EXPECT_EQ(chamada.find("Perguntar"), std::string::npos) << chamada;
    }
    EXPECT_TRUE(e.Geracao.Niveis().empty());
    EXPECT_EQ(e.Escritor.Chamadas, 0);
  }
  // The failed checks leave the link and the empty folder as they were.
  EXPECT_TRUE(std::filesystem::is_symlink(pasta.Ficheiro("ciclo.pdf")));
  EXPECT_TRUE(std::filesystem::is_empty(pasta.Caminho() / "pasta"));
}

// A folder without write permission, as an ordinary user (root writes anywhere): the probe
// leaves nothing behind and the old file stays.
TEST(ExportarLote, PastaSemEscritaFalhaAntesDeGerar) {
  testes::PastaTemporaria pasta;
  ASSERT_EQ(chmod(pasta.Caminho().c_str(), 0755), 0);
  const std::filesystem::path fechada = pasta.Caminho() / "fechada";
  std::filesystem::create_directory(fechada);
  EscreverFicheiro((fechada / "lote.pdf").string(), "antigo");
  ASSERT_EQ(chmod(fechada.c_str(), 0555), 0);
  // The run happens in a child process whose exit status carries the outcome: 0 passed, 1 a wrong
  // end or status, 2 something generated or written.
  const int estado = testes::EmProcessoFilho(
      [&] {
        TExecucao e;
        e.Janela.CaminhoEscolhido = (fechada / "lote.pdf").string();
        e.Janela.RespostaSubstituir = true;
        const TResultadoLote r = e.Exportar();
        const std::string esperado =
            "Não foi possível gravar o PDF: não se pode escrever na pasta \"" + fechada.string() +
            "\" (permissão negada)";
        if (r.Fim != flFalhaGravacao || e.Janela.Estados() != std::vector<std::string>{esperado})
          return 1;
        return e.Geracao.Niveis().empty() && e.Escritor.Chamadas == 0 ? 0 : 2;
      },
      true);
  // Write permission is restored so the folder can be read and later removed.
  chmod(fechada.c_str(), 0755);
  EXPECT_EQ(estado, 0);
  EXPECT_EQ(testes::LerFicheiro((fechada / "lote.pdf").string()), "antigo");
  // Only the old file remains, so the probe left nothing behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fechada),
                          std::filesystem::directory_iterator()),
            1);
}

// A symbolic link at the target, even one that leads nowhere, is replaced only after a yes.
TEST(ExportarLote, LigacaoPendenteLevaAPergunta) {
  // A link whose target does not exist still counts as an existing file, so the question is asked.
  // Answering no gives flRecusado and leaves the link in place.
  testes::PastaTemporaria pasta;
  std::filesystem::create_symlink("nao-existe.pdf", pasta.Ficheiro("pendente.pdf"));
  TExecucao e;
  e.Janela.CaminhoEscolhido = pasta.Ficheiro("pendente.pdf");
  e.Janela.RespostaSubstituir = false;

  const TResultadoLote r = e.Exportar();

  EXPECT_EQ(r.Fim, flRecusado);
  EXPECT_EQ(e.Janela.Chamadas.back(),
            "PerguntarSubstituir(O ficheiro \"pendente.pdf\" já existe. Substituir?)");
  EXPECT_TRUE(e.Geracao.Niveis().empty());
  EXPECT_TRUE(std::filesystem::is_symlink(pasta.Ficheiro("pendente.pdf")));
}

// The k-th puzzle's seed is 100 + k. The status says "puzzle" and "falhou" for one, and the plural
// forms otherwise.
TEST(ExportarLote, UmPuzzleEUmaFalhaNoSingular) {
  struct Caso {
    int Quantidade;
    std::set<int> Falhar;
    bool SemLivro;
    std::string Estado;
  };
  const Caso casos[] = {
      {1, {}, false, "Lote exportado: 1 puzzle em lote.pdf"},
      {2, {1}, false, "Lote exportado: 1 puzzle (1 falhou) em lote.pdf"},
      {3, {2}, false, "Lote exportado: 2 puzzles (1 falhou) em lote.pdf"},
      {3, {1, 3}, false, "Lote exportado: 1 puzzle (2 falharam) em lote.pdf"},
      {1, {}, true, "Lote gerado: 1 puzzle"},
      {2, {2}, true, "Lote gerado: 1 puzzle (1 falhou)"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Estado);
    testes::PastaTemporaria pasta;
    TExecucao e;
    e.Janela.Escolha.Nivel = TEscolhaNivel::Facil;
    e.Janela.Escolha.Quantidade = c.Quantidade;
    e.Janela.CaminhoEscolhido = pasta.Ficheiro("lote.pdf");
    e.Janela.Escolha.Semente = 100;
    for (int k : c.Falhar) e.Geracao.Falhar.insert(100 + k);  // the k-th puzzle's seed
    e.Opcoes.SemLivro = c.SemLivro;

    e.Exportar();

    EXPECT_EQ(e.Janela.Estados().back(), c.Estado);
  }
}

// The paper, the puzzles a page and the base seed reach the writer; a seed drawn at random is
// the one the puzzles were made from, and is handed back for the front end to report.
TEST(ExportarLote, PapelPorPaginaESementeChegamAoEscritor) {
  for (const bool dada : {true, false}) {
    SCOPED_TRACE(dada ? "semente dada" : "semente sorteada");
    testes::PastaTemporaria pasta;
    TJanelaGravadora janela;
    janela.CaminhoEscolhido = pasta.Ficheiro("livro.pdf");
    janela.Escolha.Nivel = TEscolhaNivel::Facil;
    janela.Escolha.Quantidade = 2;
    janela.Escolha.Papel = TPapel::Carta;
    // 4 a page fits 9 x 9 on Carta, which is not one of the small papers.
    janela.Escolha.PorPagina = 4;
    if (dada) janela.Escolha.Semente = 1000;
    TGeracaoGravada geracao;
    TEscritorGravado escritor;
    TOpcoesExportacao opcoes;
    opcoes.Gerar = geracao.Funcao();

    const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

    ASSERT_EQ(r.Fim, flExportado);
    ASSERT_EQ(escritor.Chamadas, 1);
    EXPECT_EQ(escritor.Formato.Papel, TPapel::Carta);
    EXPECT_EQ(escritor.Formato.PorPagina, 4);
    ASSERT_TRUE(escritor.Formato.Semente.has_value());
    // The seed handed to the writer is the base the puzzle seeds count from, both when given and
    // when drawn.
    const uint64_t base = *escritor.Formato.Semente;
    EXPECT_EQ(geracao.Sementes(), (std::vector<uint64_t>{base + 1, base + 2}));
    if (dada) {
      EXPECT_EQ(base, 1000u);
      EXPECT_FALSE(r.SementeSorteada.has_value());
    } else {
      EXPECT_EQ(r.SementeSorteada, std::optional<uint64_t>(base));
    }
  }
}

// A count the paper cannot hold is known from the choice: the run ends before the dialog and
// before any puzzle is made, saying what fits.
TEST(ExportarLote, PorPaginaQueNaoCabeFalhaAntesDoDialogo) {
  // Hexa on A5 allows only 1 a page, so asking for 2 is refused before the dialog. The window sees
  // only EscolhaLote and the failure status.
  TJanelaGravadora janela;
  janela.Escolha.Tipo = stHexa;
  janela.Escolha.Nivel = TEscolhaNivel::Facil;
  janela.Escolha.Quantidade = 1;
  janela.Escolha.Papel = TPapel::A5;
  janela.Escolha.PorPagina = 2;
  TGeracaoGravada geracao;
  TEscritorGravado escritor;
  TOpcoesExportacao opcoes;
  opcoes.Gerar = geracao.Funcao();

  const TResultadoLote r = ExportarLote(janela, escritor.Funcao(), opcoes);

  EXPECT_EQ(r.Fim, flFalhaGravacao);
  EXPECT_EQ(r.Erro, "em papel A5, o tipo hexa admite 1 puzzle por página, não 2.");
  EXPECT_EQ(janela.Chamadas,
            (std::vector<std::string>{
                "EscolhaLote",
                "MostrarEstado(Não foi possível gravar o PDF: em papel A5, o tipo hexa admite 1 "
                "puzzle por página, não 2.)"}));
  EXPECT_TRUE(geracao.Sementes().empty());
  EXPECT_EQ(escritor.Chamadas, 0);
}
