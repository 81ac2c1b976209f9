#include "engine/SudokuGeradorLote.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

struct TSudokuGeradorLote::TPuzzleEmCurso {
  TPedidoPuzzle Pedido;
  TSudokuRandom Random{0};  // the puzzle's own source, as Gerar reseeds it
  int64_t Inicio = 0;
  int32_t Sorteadas = 0;                 // attempts started
  bool Aberto = true;                    // more attempts may start
  bool ASortear = false;                 // a worker is drawing the next attempt
  std::deque<TSudokuTentativa> Prontas;  // drawn, waiting for a worker, in attempt order
  std::vector<int32_t> EmAvaliacao;      // numbers of the attempts being rated
  int32_t Vencedora = std::numeric_limits<int32_t>::max();  // first success so far
  TSudokuPuzzle Puzzle;
  bool PorFuncao = false;  // made whole by fGerarPuzzle: no attempts of its own
  bool Feito = false;
  bool Terminado = false;
};

struct TSudokuGeradorLote::TTrabalho {
  enum TTipo { tSortear, tAvaliar, tInteiro } Tipo = tSortear;
  size_t Indice = 0;
  TPedidoPuzzle Pedido;        // copied under the lock: the window moves while the work is done
  TSudokuTentativa Tentativa;  // drawn (tSortear) or rated (tAvaliar)
  TSudokuRandom Random{0};     // tSortear: the puzzle's source, given back once drawn
  TSudokuPuzzle Puzzle;
  bool Conseguiu = false;
};

TSudokuGeradorLote::TSudokuGeradorLote(TSudokuTipo ATipo, int32_t ATarefas)
    : fRelogio(TSudokuGerador::AgoraMs) {
  const int32_t tarefas = std::clamp(ATarefas, 1, MaxTarefas);
  fEmCurso.resize(tarefas);
  fAbandonar = std::make_unique<std::atomic<bool>[]>(tarefas);
  for (int32_t i = 0; i < tarefas; ++i) {
    fGeradores.push_back(std::make_unique<TSudokuGerador>(ATipo));
    fGeradores.back()->SetAbandono(&fAbandonar[i]);
  }
}

TSudokuGeradorLote::~TSudokuGeradorLote() { Parar(); }

void TSudokuGeradorLote::SetLimites(int32_t AMaxTentativas, int64_t AMaxTempoMs) {
  fMaxTentativas = AMaxTentativas;
  fMaxTempoMs = AMaxTempoMs;
}

void TSudokuGeradorLote::SetRelogio(std::function<int64_t()> ARelogio) {
  fRelogio = std::move(ARelogio);
}

void TSudokuGeradorLote::SetGerarPuzzle(TGerarPuzzle AGerar) { fGerarPuzzle = std::move(AGerar); }

void TSudokuGeradorLote::Iniciar(std::vector<TPedidoPuzzle> APedidos) {
  const size_t quantidade = APedidos.size();
  Iniciar(
      quantidade, [pedidos = std::move(APedidos)](size_t i) { return pedidos[i]; }, quantidade);
}

void TSudokuGeradorLote::Iniciar(size_t AQuantidade, std::function<TPedidoPuzzle(size_t)> APedido,
                                 size_t AJanela) {
  fPedido = std::move(APedido);
  fQuantidade = AQuantidade;
  fJanela = std::max<size_t>(AJanela, 1);
  fPuzzles.resize(std::min(fJanela, std::max<size_t>(AQuantidade, 1)));
  fJanela = fPuzzles.size();
  for (size_t i = 0; i < fGeradores.size(); ++i)
    fTrabalhadores.emplace_back([this, i] { Trabalhar(i); });
}

bool TSudokuGeradorLote::Esperar(size_t AIndice, int64_t AEsperaMs) {
  std::unique_lock<std::mutex> trinco(fMutex);
  if (AIndice < fRetirados) throw std::logic_error("puzzle já retirado do lote");
  // A puzzle not yet started is not in the window.
  const auto terminado = [&] { return AIndice < fProximo && NaJanela(AIndice).Terminado; };
  fAcabou.wait_for(trinco, std::chrono::milliseconds(AEsperaMs),
                   [&] { return fErro || terminado(); });
  if (fErro) std::rethrow_exception(fErro);
  return terminado();
}

bool TSudokuGeradorLote::Resultado(size_t AIndice, TSudokuPuzzle& APuzzle) {
  std::lock_guard<std::mutex> trinco(fMutex);
  if (AIndice < fRetirados) throw std::logic_error("puzzle já retirado do lote");
  if (AIndice >= fProximo) {
    APuzzle = TSudokuPuzzle{};
    return false;
  }
  APuzzle = NaJanela(AIndice).Puzzle;
  return NaJanela(AIndice).Feito;
}

bool TSudokuGeradorLote::Retirar(size_t AIndice, TSudokuPuzzle& APuzzle) {
  bool feito = false;
  {
    std::lock_guard<std::mutex> trinco(fMutex);
    if (AIndice != fRetirados || AIndice >= fProximo || !NaJanela(AIndice).Terminado)
      throw std::logic_error("só se retira o primeiro puzzle do lote, e acabado");
    TPuzzleEmCurso& p = NaJanela(AIndice);
    APuzzle = std::move(p.Puzzle);
    feito = p.Feito;
    p = TPuzzleEmCurso{};
    ++fRetirados;
  }
  fHaTrabalho.notify_all();
  return feito;
}

void TSudokuGeradorLote::Parar() {
  {
    std::lock_guard<std::mutex> trinco(fMutex);
    fParar = true;
    for (size_t i = 0; i < fGeradores.size(); ++i) fAbandonar[i] = true;
  }
  fHaTrabalho.notify_all();
  fAcabou.notify_all();
  for (auto& t : fTrabalhadores)
    if (t.joinable()) t.join();
}

TSudokuGeradorLote::TPuzzleEmCurso& TSudokuGeradorLote::NaJanela(size_t AIndice) {
  return fPuzzles[AIndice % fJanela];
}

void TSudokuGeradorLote::Trabalhar(size_t ATrabalhador) {
  TTrabalho trabalho;
  TEmCurso& emCurso = fEmCurso[ATrabalhador];
  std::unique_lock<std::mutex> trinco(fMutex);
  try {
    while (Escolher(trabalho, trinco)) {
      emCurso = {trabalho.Indice, trabalho.Tentativa.Numero, true};
      fAbandonar[ATrabalhador] = false;
      trinco.unlock();
      Fazer(*fGeradores[ATrabalhador], trabalho);
      trinco.lock();
      emCurso.Ativo = false;
      // An attempt given up after its puzzle's winner may come back once the puzzle has left.
      if (trabalho.Indice >= fRetirados) Registar(trabalho);
      fHaTrabalho.notify_all();
    }
  } catch (...) {
    // The first error stops the batch; Esperar raises it on the caller's thread.
    if (!trinco.owns_lock()) trinco.lock();
    if (!fErro) fErro = std::current_exception();
    fParar = true;
    fHaTrabalho.notify_all();
    fAcabou.notify_all();
  }
}

// The work itself, without the lock: it reads only the work item, taken under the lock.
void TSudokuGeradorLote::Fazer(TSudokuGerador& AGerador, TTrabalho& ATrabalho) {
  const TPedidoPuzzle& pedido = ATrabalho.Pedido;
  switch (ATrabalho.Tipo) {
    case TTrabalho::tSortear:
      ATrabalho.Conseguiu = AGerador.SortearTentativa(ATrabalho.Random, ATrabalho.Tentativa);
      break;
    case TTrabalho::tAvaliar:
      ATrabalho.Puzzle = TSudokuPuzzle{};
      ATrabalho.Conseguiu =
          AGerador.AvaliarTentativa(ATrabalho.Tentativa, pedido.Nivel, ATrabalho.Puzzle);
      break;
    case TTrabalho::tInteiro:
      ATrabalho.Puzzle = TSudokuPuzzle{};
      ATrabalho.Conseguiu = fGerarPuzzle(AGerador, pedido.Nivel, pedido.Semente, ATrabalho.Puzzle);
      break;
  }
}

// Waits for work; false once the batch is over or stopped.
bool TSudokuGeradorLote::Escolher(TTrabalho& ATrabalho, std::unique_lock<std::mutex>& ATrinco) {
  for (;;) {
    if (fParar || fPrimeiroAberto == fQuantidade) return false;
    if (ProximoTrabalho(ATrabalho)) return true;
    fHaTrabalho.wait(ATrinco);
  }
}

bool TSudokuGeradorLote::ProximoTrabalho(TTrabalho& ATrabalho) {
  // Once every puzzle has started, idle workers try further attempts of those under way, and
  // drawing comes first: the draws of a puzzle follow one another, and rating can wait. At
  // most two attempts per worker are in flight for one puzzle. A full window is the same case.
  if (!PodeComecar()) {
    for (size_t i = fPrimeiroAberto; i < fProximo; ++i) {
      TPuzzleEmCurso& p = NaJanela(i);
      if (p.Terminado || p.Prontas.size() + p.EmAvaliacao.size() >= 2 * fGeradores.size() ||
          !PodeSortear(i))
        continue;
      Sortear(i, ATrabalho);
      return true;
    }
  }
  // A drawn attempt to rate, earliest puzzle first.
  for (size_t i = fPrimeiroAberto; i < fProximo; ++i) {
    TPuzzleEmCurso& p = NaJanela(i);
    if (p.Terminado || p.Prontas.empty()) continue;
    ATrabalho.Tipo = TTrabalho::tAvaliar;
    ATrabalho.Indice = i;
    ATrabalho.Pedido = p.Pedido;
    ATrabalho.Tentativa = std::move(p.Prontas.front());
    p.Prontas.pop_front();
    p.EmAvaliacao.push_back(ATrabalho.Tentativa.Numero);
    return true;
  }
  // The next attempt of a puzzle with nothing in flight: the path of Gerar itself.
  for (size_t i = fPrimeiroAberto; i < fProximo; ++i) {
    TPuzzleEmCurso& p = NaJanela(i);
    if (p.Terminado || !p.Prontas.empty() || !p.EmAvaliacao.empty() || !PodeSortear(i)) continue;
    Sortear(i, ATrabalho);
    return true;
  }
  // The next puzzle of the batch.
  while (PodeComecar()) {
    const size_t i = fProximo++;
    TPuzzleEmCurso& p = NaJanela(i);
    p = TPuzzleEmCurso{};
    p.Pedido = fPedido(i);
    p.Random = TSudokuRandom(p.Pedido.Semente);
    p.Inicio = fRelogio();
    if (fGerarPuzzle) {
      p.PorFuncao = true;
      p.Aberto = false;
      ATrabalho.Tipo = TTrabalho::tInteiro;
      ATrabalho.Indice = i;
      ATrabalho.Pedido = p.Pedido;
      ATrabalho.Tentativa.Numero = 0;
      return true;
    }
    if (PodeSortear(i)) {
      Sortear(i, ATrabalho);
      return true;
    }
  }
  return false;
}

// Whether the puzzle's next attempt may start now; closes the puzzle's attempts when a limit
// says no. The clock is read only here, once per attempt after the first, as Gerar reads it.
bool TSudokuGeradorLote::PodeSortear(size_t AIndice) {
  TPuzzleEmCurso& p = NaJanela(AIndice);
  if (!p.Aberto || p.ASortear) return false;
  const int32_t numero = p.Sorteadas + 1;
  if (numero > fMaxTentativas || (numero > 1 && fRelogio() - p.Inicio >= fMaxTempoMs)) {
    p.Aberto = false;
    VerSeAcabou(AIndice);
    return false;
  }
  return true;
}

void TSudokuGeradorLote::Sortear(size_t AIndice, TTrabalho& ATrabalho) {
  TPuzzleEmCurso& p = NaJanela(AIndice);
  p.ASortear = true;
  ATrabalho.Tipo = TTrabalho::tSortear;
  ATrabalho.Indice = AIndice;
  ATrabalho.Pedido = p.Pedido;
  ATrabalho.Tentativa.Numero = ++p.Sorteadas;
  ATrabalho.Random = p.Random;
}

void TSudokuGeradorLote::Registar(TTrabalho& ATrabalho) {
  TPuzzleEmCurso& p = NaJanela(ATrabalho.Indice);
  const int32_t numero = ATrabalho.Tentativa.Numero;
  switch (ATrabalho.Tipo) {
    case TTrabalho::tSortear:
      p.Random = ATrabalho.Random;
      p.ASortear = false;
      // An attempt whose search gave up has failed; one after the winner is not needed.
      if (ATrabalho.Conseguiu && !p.Terminado && numero < p.Vencedora)
        p.Prontas.push_back(std::move(ATrabalho.Tentativa));
      break;
    case TTrabalho::tAvaliar:
      p.EmAvaliacao.erase(std::find(p.EmAvaliacao.begin(), p.EmAvaliacao.end(), numero));
      if (ATrabalho.Conseguiu && !p.Terminado && numero < p.Vencedora) {
        p.Vencedora = numero;
        p.Puzzle = std::move(ATrabalho.Puzzle);
        p.Aberto = false;
        while (!p.Prontas.empty() && p.Prontas.back().Numero > numero) p.Prontas.pop_back();
        Abandonar(ATrabalho.Indice, numero);
      }
      break;
    case TTrabalho::tInteiro:
      p.Puzzle = std::move(ATrabalho.Puzzle);
      p.Feito = ATrabalho.Conseguiu;
      p.Terminado = true;
      break;
  }
  VerSeAcabou(ATrabalho.Indice);
}

// A puzzle ends when its first success has no earlier attempt still in flight, or when no
// attempt may start and none is in flight.
void TSudokuGeradorLote::VerSeAcabou(size_t AIndice) {
  TPuzzleEmCurso& p = NaJanela(AIndice);
  if (!p.Terminado && !p.PorFuncao) {
    const int32_t v = p.Vencedora;
    const bool antes =
        std::any_of(p.EmAvaliacao.begin(), p.EmAvaliacao.end(), [v](int32_t n) { return n < v; }) ||
        (!p.Prontas.empty() && p.Prontas.front().Numero < v);
    const bool ganhou = v != std::numeric_limits<int32_t>::max();
    if (ganhou ? antes : (p.Aberto || p.ASortear || !p.Prontas.empty() || !p.EmAvaliacao.empty()))
      return;
    const TSudokuTipo tipo = Modelo().Tipo();
    if (ganhou) {
      p.Feito = true;
    } else {
      p.Puzzle = TSudokuPuzzle{};
    }
    p.Puzzle.Tipo = tipo;
    p.Puzzle.Semente = p.Pedido.Semente;
    p.Puzzle.Tentativas = ganhou ? v : p.Sorteadas;
    p.Puzzle.TempoMs = fRelogio() - p.Inicio;
    p.Prontas.clear();
    p.Terminado = true;
  }
  while (fPrimeiroAberto < fProximo && NaJanela(fPrimeiroAberto).Terminado) ++fPrimeiroAberto;
  if (p.Terminado) fAcabou.notify_all();
}

void TSudokuGeradorLote::Abandonar(size_t AIndice, int32_t AAcimaDe) {
  for (size_t i = 0; i < fEmCurso.size(); ++i) {
    const TEmCurso& t = fEmCurso[i];
    if (t.Ativo && t.Indice == AIndice && t.Numero > AAcimaDe) fAbandonar[i] = true;
  }
}
