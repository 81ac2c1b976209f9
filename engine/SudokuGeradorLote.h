#pragma once
// A batch of puzzles made on several workers, each with its own generator, with exactly the
// puzzles that one generator makes calling Gerar for each in turn.
//
// Work is split at attempt level. The random part of a puzzle's attempts (full solution and
// removal order, TSudokuGerador::SortearTentativa) is drawn from that puzzle's own source in
// attempt order, one draw at a time; the removal and rating of drawn attempts, which draw
// nothing, run on any worker. The first success in attempt order wins and its number is the
// puzzle's Tentativas, so the outcome is the same for every worker count. While puzzles remain
// to be started, workers take, in this order: a drawn attempt to rate; the next attempt of a
// puzzle with nothing in flight; the next puzzle. Once all have started, so that no worker
// idles at the end of a batch or on a single hard puzzle, they draw further attempts of the
// puzzles under way first. Attempts after a puzzle's first success are given up at once.
//
// The limits keep their meaning per puzzle: no attempt starts once MaxTentativas have
// started or MaxTempoMs have passed since the puzzle's first attempt; a started attempt ends.
//
// A batch of any length keeps only a window of puzzles: one starts only while fewer than the
// window's size lie between the first not yet taken out (Retirar) and it, so that memory stays
// bounded however many puzzles are asked for. While the window is full, idle workers help the
// puzzles under way, as at the end of a batch.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/SudokuGerador.h"

struct TPedidoPuzzle {
  int32_t Nivel = 1;
  uint64_t Semente = 0;
};

// Makes one whole puzzle on a worker's generator, in place of the attempt-level work.
using TGerarPuzzle = std::function<bool(TSudokuGerador& AGerador, int32_t ANivel, uint64_t ASemente,
                                        TSudokuPuzzle& APuzzle)>;

class TSudokuGeradorLote {
 public:
  static constexpr int32_t MaxTarefas = 64;

  // ATarefas workers (brought into 1..MaxTarefas), each with a generator of the kind.
  TSudokuGeradorLote(TSudokuTipo ATipo, int32_t ATarefas);
  // Stops as Parar does.
  ~TSudokuGeradorLote();
  TSudokuGeradorLote(const TSudokuGeradorLote&) = delete;
  TSudokuGeradorLote& operator=(const TSudokuGeradorLote&) = delete;

  // Before Iniciar. As TSudokuGerador's; the clock is read from the workers, so it must be
  // safe to call from several threads.
  void SetLimites(int32_t AMaxTentativas, int64_t AMaxTempoMs);
  void SetRelogio(std::function<int64_t()> ARelogio);
  // Before Iniciar: each puzzle is made by this function instead (a test hook).
  void SetGerarPuzzle(TGerarPuzzle AGerar);

  const TSudokuModelo& Modelo() const { return fGeradores.front()->Modelo(); }
  int32_t Tarefas() const { return static_cast<int32_t>(fGeradores.size()); }

  // Starts the workers on the batch; once per object.
  void Iniciar(std::vector<TPedidoPuzzle> APedidos);
  // Starts the workers on AQuantidade puzzles, puzzle i (0-based) asked for by APedido(i),
  // keeping at most AJanela (at least 1) puzzles in the window; once per object. APedido is
  // called on the workers, one call at a time.
  void Iniciar(size_t AQuantidade, std::function<TPedidoPuzzle(size_t)> APedido, size_t AJanela);

  // Waits up to AEsperaMs for puzzle AIndice (0-based) to end, made or failed; true once it
  // has. An error raised on a worker stops the batch and is raised here.
  bool Esperar(size_t AIndice, int64_t AEsperaMs);
  // The ended puzzle AIndice as Gerar fills it; true when it was made.
  bool Resultado(size_t AIndice, TSudokuPuzzle& APuzzle);
  // As Resultado, and the puzzle leaves the window, making room for another; AIndice must be
  // the first puzzle not yet taken out, and ended (Esperar). Throws std::logic_error otherwise.
  bool Retirar(size_t AIndice, TSudokuPuzzle& APuzzle);

  // No attempt starts any more; returns once every worker has finished what it was doing.
  void Parar();

 private:
  struct TPuzzleEmCurso;
  struct TTrabalho;

  // The worker's loop and its work; everything below them runs with fMutex held.
  void Trabalhar(size_t ATrabalhador);
  void Fazer(TSudokuGerador& AGerador, TTrabalho& ATrabalho);
  bool Escolher(TTrabalho& ATrabalho, std::unique_lock<std::mutex>& ATrinco);
  bool ProximoTrabalho(TTrabalho& ATrabalho);
  TPuzzleEmCurso& NaJanela(size_t AIndice);
  bool PodeComecar() const { return fProximo < fQuantidade && fProximo - fRetirados < fJanela; }
  bool PodeSortear(size_t AIndice);
  void Sortear(size_t AIndice, TTrabalho& ATrabalho);
  void Registar(TTrabalho& ATrabalho);
  void VerSeAcabou(size_t AIndice);
  void Abandonar(size_t AIndice, int32_t AAcimaDe);

  std::vector<std::unique_ptr<TSudokuGerador>> fGeradores;
  // Per worker: what it is doing (puzzle and attempt number), and the flag that tells its
  // generator to give that up once it can no longer matter (a first success came before it,
  // or Parar).
  struct TEmCurso {
    size_t Indice = 0;
    int32_t Numero = 0;
    bool Ativo = false;
  };
  std::vector<TEmCurso> fEmCurso;
  std::unique_ptr<std::atomic<bool>[]> fAbandonar;
  std::vector<std::thread> fTrabalhadores;
  int32_t fMaxTentativas = TSudokuGerador::MaxTentativas;
  int64_t fMaxTempoMs = TSudokuGerador::MaxTempoMs;
  std::function<int64_t()> fRelogio;
  TGerarPuzzle fGerarPuzzle;

  std::mutex fMutex;
  std::condition_variable fHaTrabalho;  // workers wait here
  std::condition_variable fAcabou;      // Esperar waits here
  std::function<TPedidoPuzzle(size_t)> fPedido;
  size_t fQuantidade = 0;
  size_t fJanela = 0;
  // The window, a ring of fJanela places: the puzzles from fRetirados (the first not taken
  // out) to fProximo, puzzle i at i % fJanela.
  std::vector<TPuzzleEmCurso> fPuzzles;
  size_t fRetirados = 0;
  size_t fProximo = 0;         // next puzzle of the batch not yet started
  size_t fPrimeiroAberto = 0;  // no puzzle before it is still under way
  bool fParar = false;
  std::exception_ptr fErro;
};
