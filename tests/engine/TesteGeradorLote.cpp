#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/SudokuGeradorLote.h"
#include "tests/engine/PuzzlesCongelados.h"

namespace {

// Runs a whole batch and returns its puzzles in batch order, with whether each was made.
struct TLoteFeito {
  std::vector<TSudokuPuzzle> Puzzles;
  std::vector<bool> Feitos;
};

TLoteFeito GerarLote(TSudokuGeradorLote& ALote, const std::vector<TPedidoPuzzle>& APedidos) {
  ALote.Iniciar(APedidos);
  TLoteFeito r;
  for (size_t k = 0; k < APedidos.size(); ++k) {
    while (!ALote.Esperar(k, 1000)) {
    }
    TSudokuPuzzle p;
    r.Feitos.push_back(ALote.Resultado(k, p));
    r.Puzzles.push_back(p);
  }
  return r;
}

// Everything but the time taken.
void EsperarIguais(const TSudokuPuzzle& A, const TSudokuPuzzle& B) {
  EXPECT_EQ(A.Tipo, B.Tipo);
  EXPECT_EQ(A.Nivel, B.Nivel);
  EXPECT_EQ(A.Semente, B.Semente);
  EXPECT_EQ(A.Tentativas, B.Tentativas);
  EXPECT_EQ(A.NumPistas, B.NumPistas);
  EXPECT_EQ(A.Pistas, B.Pistas);
  EXPECT_EQ(A.Solucao, B.Solucao);
}

const int32_t kTarefas[] = {1, 2, 3};

TEST(GeradorLote, PuzzlesCongeladosComVariasTarefas) {
  for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai}) {
    std::vector<TPedidoPuzzle> pedidos;
    std::vector<TCasoGerar> casos;
    for (const TCasoGerar& c : kCongelados)
      if (c.Tipo == tipo) {
        pedidos.push_back({c.Nivel, c.Semente});
        casos.push_back(c);
      }
    for (int32_t tarefas : {2, 3}) {
      TSudokuGeradorLote lote(tipo, tarefas);
      const TLoteFeito feito = GerarLote(lote, pedidos);
      for (size_t i = 0; i < casos.size(); ++i) {
        SCOPED_TRACE(NomeTipo(tipo) + " nível " + std::to_string(casos[i].Nivel) + " semente " +
                     std::to_string(casos[i].Semente) + ", " + std::to_string(tarefas) +
                     " tarefas");
        const TSudokuPuzzle& p = feito.Puzzles[i];
        ASSERT_TRUE(feito.Feitos[i]);
        EXPECT_EQ(p.Nivel, casos[i].Nivel);
        EXPECT_EQ(p.Semente, casos[i].Semente);
        EXPECT_EQ(p.Tentativas, casos[i].Tentativas);
        EXPECT_EQ(p.NumPistas, casos[i].NumPistas);
        EXPECT_EQ(Impressao(p), casos[i].Impressao);
      }
    }
  }
}

// Every kind and level, several seeds each, against one generator calling Gerar in turn.
TEST(GeradorLote, MesmosPuzzlesQueGerarParaQualquerNumeroDeTarefas) {
  for (TSudokuTipo tipo : {stNormal, stHexa, stSamurai}) {
    std::vector<TPedidoPuzzle> pedidos;
    const uint64_t sementes = tipo == stNormal ? 3 : 1;
    for (int32_t nivel = 1; nivel <= 4; ++nivel)
      for (uint64_t s = 0; s < sementes; ++s) pedidos.push_back({nivel, 900 + 10 * s + nivel});
    TSudokuGerador sozinho(tipo);
    std::vector<TSudokuPuzzle> esperados;
    for (const auto& pedido : pedidos) {
      esperados.emplace_back();
      ASSERT_TRUE(sozinho.Gerar(pedido.Nivel, pedido.Semente, esperados.back()));
    }
    for (int32_t tarefas : kTarefas) {
      SCOPED_TRACE(NomeTipo(tipo) + ", " + std::to_string(tarefas) + " tarefas");
      TSudokuGeradorLote lote(tipo, tarefas);
      EXPECT_EQ(lote.Tarefas(), tarefas);
      const TLoteFeito feito = GerarLote(lote, pedidos);
      for (size_t i = 0; i < pedidos.size(); ++i) {
        SCOPED_TRACE("puzzle " + std::to_string(i));
        EXPECT_TRUE(feito.Feitos[i]);
        EsperarIguais(feito.Puzzles[i], esperados[i]);
      }
    }
  }
}

// A level that can never be reached fails after the attempt limit, as Gerar does, and the
// puzzles around it are made as if it were not there.
TEST(GeradorLote, PuzzleImpossivelFalhaComoEmGerar) {
  const std::vector<TPedidoPuzzle> pedidos = {{2, 31}, {7, 32}, {3, 33}, {0, 34}, {1, 35}};
  TSudokuGerador sozinho(stNormal);
  sozinho.SetLimites(25, TSudokuGerador::MaxTempoMs);
  std::vector<TSudokuPuzzle> esperados(pedidos.size());
  std::vector<bool> feitos;
  for (size_t i = 0; i < pedidos.size(); ++i)
    feitos.push_back(sozinho.Gerar(pedidos[i].Nivel, pedidos[i].Semente, esperados[i]));
  ASSERT_EQ(feitos, (std::vector<bool>{true, false, true, false, true}));
  EXPECT_EQ(esperados[1].Tentativas, 25);

  for (int32_t tarefas : kTarefas) {
    SCOPED_TRACE(std::to_string(tarefas) + " tarefas");
    TSudokuGeradorLote lote(stNormal, tarefas);
    lote.SetLimites(25, TSudokuGerador::MaxTempoMs);
    const TLoteFeito feito = GerarLote(lote, pedidos);
    EXPECT_EQ(feito.Feitos, feitos);
    for (size_t i = 0; i < pedidos.size(); ++i) EsperarIguais(feito.Puzzles[i], esperados[i]);
    EXPECT_TRUE(feito.Puzzles[1].Pistas.empty());
    EXPECT_EQ(feito.Puzzles[3].Nivel, 0);
  }
}

TEST(GeradorLote, LimiteDeTempoSoAntesDeCadaTentativa) {
  for (int32_t tarefas : kTarefas) {
    SCOPED_TRACE(std::to_string(tarefas) + " tarefas");
    // 25 s per reading: read at the start, before attempts 2, 3 and 4 (75 s: refused), at the end.
    TSudokuGeradorLote lote(stNormal, tarefas);
    std::atomic<int64_t> agora{1000};
    lote.SetRelogio([&] { return agora.fetch_add(25000); });
    const TLoteFeito feito = GerarLote(lote, {{5, 1}});
    EXPECT_FALSE(feito.Feitos[0]);
    EXPECT_EQ(feito.Puzzles[0].Tentativas, 3);
    EXPECT_EQ(feito.Puzzles[0].TempoMs, 100000);

    // The first attempt runs even when the clock is already past the limit.
    TSudokuGeradorLote outro(stNormal, tarefas);
    std::atomic<int64_t> t{0};
    outro.SetRelogio([&] { return t.fetch_add(70000); });
    const TLoteFeito primeiro = GerarLote(outro, {{1, 1}});
    EXPECT_TRUE(primeiro.Feitos[0]);
    EXPECT_EQ(primeiro.Puzzles[0].Tentativas, 1);
  }
}

// Parar ends the batch between attempts: a batch that would run for minutes ends at once.
TEST(GeradorLote, PararAcabaEntreTentativas) {
  for (int32_t tarefas : kTarefas) {
    TSudokuGeradorLote lote(stSamurai, tarefas);
    lote.Iniciar(std::vector<TPedidoPuzzle>(50, TPedidoPuzzle{7, 7}));
    EXPECT_FALSE(lote.Esperar(0, 30));
    lote.Parar();
    EXPECT_FALSE(lote.Esperar(0, 0));
    EXPECT_FALSE(lote.Esperar(49, 0));
  }
}

// A puzzle made by the function is its alone: idle workers draw no attempts of their own for it,
// even while the function takes its time.
TEST(GeradorLote, FuncaoDePuzzleFazOPuzzleInteiro) {
  for (int32_t tarefas : kTarefas) {
    TSudokuGeradorLote lote(stNormal, tarefas);
    std::atomic<int32_t> chamadas{0};
    lote.SetGerarPuzzle([&](TSudokuGerador& g, int32_t nivel, uint64_t semente, TSudokuPuzzle& p) {
      ++chamadas;
      EXPECT_EQ(g.Modelo().Tipo(), stNormal);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      p.Semente = semente;
      p.Nivel = nivel;
      return semente % 2 == 0;
    });
    const TLoteFeito feito = GerarLote(lote, {{1, 10}, {1, 11}, {1, 12}, {1, 13}});
    EXPECT_EQ(chamadas.load(), 4);
    EXPECT_EQ(feito.Feitos, (std::vector<bool>{true, false, true, false}));
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(feito.Puzzles[i].Semente, 10 + i);
      EXPECT_TRUE(feito.Puzzles[i].Pistas.empty());
    }
  }
}

TEST(GeradorLote, ErroNumTrabalhadorChegaAQuemEspera) {
  for (int32_t tarefas : kTarefas) {
    TSudokuGeradorLote lote(stNormal, tarefas);
    lote.SetGerarPuzzle([](TSudokuGerador&, int32_t, uint64_t semente, TSudokuPuzzle&) -> bool {
      if (semente == 3) throw std::runtime_error("avaria");
      return true;
    });
    lote.Iniciar({{1, 1}, {1, 2}, {1, 3}, {1, 4}});
    EXPECT_THROW(
        {
          for (size_t k = 0; k < 4; ++k)
            while (!lote.Esperar(k, 1000)) {
            }
        },
        std::runtime_error);
  }
}

// A long batch keeps only its window: no puzzle starts while the window's size of earlier ones
// have not been taken out, however far ahead idle workers could go; the results come out in
// batch order, and only the first puzzle still in the window can be taken.
TEST(GeradorLote, JanelaLimitaOsPuzzlesGuardados) {
  constexpr size_t kJanela = 3;
  constexpr size_t kQuantidade = 40;
  for (int32_t tarefas : kTarefas) {
    SCOPED_TRACE(tarefas);
    TSudokuGeradorLote lote(stNormal, tarefas);
    // Counted before each Retirar, so it is never behind the batch's own count.
    std::atomic<size_t> tirados{0};
    std::atomic<size_t> foraDaJanela{0};
    std::atomic<size_t> chamadas{0};
    lote.SetGerarPuzzle([&](TSudokuGerador&, int32_t nivel, uint64_t semente, TSudokuPuzzle& p) {
      ++chamadas;
      if (semente - 100 >= tirados.load() + kJanela) ++foraDaJanela;
      p.Semente = semente;
      p.Nivel = nivel;
      return semente % 5 != 0;
    });
    lote.Iniciar(
        kQuantidade,
        [](size_t i) {
          return TPedidoPuzzle{static_cast<int32_t>(i % 4 + 1), 100 + i};
        },
        kJanela);
    // Time for unbounded workers to run ahead before anything is taken out.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    TSudokuPuzzle p;
    EXPECT_THROW(lote.Retirar(1, p), std::logic_error);
    for (size_t k = 0; k < kQuantidade; ++k) {
      while (!lote.Esperar(k, 1000)) {
      }
      ++tirados;
      EXPECT_EQ(lote.Retirar(k, p), (100 + k) % 5 != 0) << k;
      EXPECT_EQ(p.Semente, 100 + k);
      EXPECT_EQ(p.Nivel, static_cast<int32_t>(k % 4 + 1));
    }
    EXPECT_THROW(lote.Esperar(0, 0), std::logic_error);
    EXPECT_EQ(foraDaJanela.load(), 0u);
    EXPECT_EQ(chamadas.load(), kQuantidade);
  }
}

// A window smaller than the workers changes nothing in the puzzles: the same as one worker
// making the whole batch at once, failed attempts and levels included.
TEST(GeradorLote, JanelaPequenaDaOsMesmosPuzzles) {
  std::vector<TPedidoPuzzle> pedidos;
  for (int32_t i = 0; i < 12; ++i) pedidos.push_back({i % 4 + 1, 500 + static_cast<uint64_t>(i)});
  TSudokuGeradorLote inteiro(stNormal, 1);
  const TLoteFeito esperado = GerarLote(inteiro, pedidos);
  for (size_t janela : {size_t{1}, size_t{2}}) {
    SCOPED_TRACE(janela);
    TSudokuGeradorLote lote(stNormal, 3);
    lote.Iniciar(
        pedidos.size(), [&pedidos](size_t i) { return pedidos[i]; }, janela);
    for (size_t k = 0; k < pedidos.size(); ++k) {
      while (!lote.Esperar(k, 1000)) {
      }
      TSudokuPuzzle p;
      EXPECT_EQ(lote.Retirar(k, p), static_cast<bool>(esperado.Feitos[k]));
      EsperarIguais(p, esperado.Puzzles[k]);
    }
  }
}

TEST(GeradorLote, TarefasFicamEntreUmE64) {
  EXPECT_EQ(TSudokuGeradorLote(stNormal, 0).Tarefas(), 1);
  EXPECT_EQ(TSudokuGeradorLote(stNormal, 65).Tarefas(), 64);
  // A batch without puzzles ends at once.
  TSudokuGeradorLote vazio(stNormal, 2);
  vazio.Iniciar({});
  vazio.Parar();
}

}  // namespace
