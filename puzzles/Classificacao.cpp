#include "puzzles/Classificacao.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iostream>
#include <memory>
#include <thread>

#include "platform/Idioma.h"
#include "platform/NomeLegivel.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/LeituraPuzzles.h"
#include "puzzles/TextoExplicacao.h"
#include "puzzles/TextoLote.h"

std::string DescricaoClassificacao(const TClassificacao& classificacao) {
  switch (classificacao.Veredicto) {
    case vdNivel: return NomeNivelPuzzle(classificacao.Nivel);
    case vdSemSolucao: return Tr("sem solução");
    case vdVariasSolucoes: return Tr("mais de uma solução");
  }
  return "?";
}

std::string TextoPontos(int32_t pontos) {
  return std::to_string(pontos / 10) + "." + std::to_string(pontos % 10);
}

TClassificacao TClassificador::Classificar(const std::vector<uint8_t>& pistas) {
  TClassificacao r;
  fExplicacao = &fSemExplicacao;
  // The explainer counts the solutions first and explains only a unique puzzle.
  const TExplicacao& explicacao = fExplicador.Explicar(pistas);
  const int32_t solucoes = fExplicador.Solucoes();
  if (solucoes != 1) {
    r.Veredicto = solucoes == 0 ? vdSemSolucao : vdVariasSolucoes;
    return r;
  }
  r.Solucao = fExplicador.Solucao();
  r.Veredicto = vdNivel;
  fExplicacao = &explicacao;
  r.Pontos = explicacao.Pontos;
  if (!explicacao.Passos.empty()) r.MaisDificil = explicacao.MaisDificil;
  // Levels 1-4 stay the solver's, as the generator rates its puzzles; beyond them the explainer
  // tells the techniques apart from forcing chains. The explainer reaches level 5 only where the
  // solver's own techniques are stuck, so the solver is asked only below that.
  if (explicacao.Nivel >= 5) {
    r.Nivel = explicacao.Nivel;
    return r;
  }
  const TSudokuMedida medida = fSolver.Resolver(pistas, 4);
  if (medida.Resolvido) {
    // A full grid needs no step at all: the easiest there is.
    r.Nivel = std::max(medida.NivelMax, 1);
  } else {
    r.Nivel = explicacao.Nivel;
  }
  return r;
}

TClassificadores::TClassificadores(const TSudokuModelo& modelo, int32_t tarefas) {
  for (int32_t t = 0; t < std::max(tarefas, 1); ++t)
    fClassificadores.push_back(std::make_unique<TClassificador>(modelo));
}

void TClassificadores::Classificar(std::vector<TPuzzleDado>& puzzles, size_t quantos) {
  Classificar(puzzles, quantos, nullptr);
}

void TClassificadores::Classificar(
    std::vector<TPuzzleDado>& puzzles, size_t quantos,
    const std::function<void(const TClassificador&, size_t)>& depois) {
  std::atomic<size_t> proximo{0};
  auto trabalhar = [&](TClassificador& classificador) {
    for (size_t i = proximo++; i < quantos; i = proximo++) {
      if (puzzles[i].Leitura != llPuzzle) continue;
      puzzles[i].Resultado = classificador.Classificar(puzzles[i].Pistas);
      if (depois) depois(classificador, i);
    }
  };
  const size_t ajudantes = std::min(fClassificadores.size(), std::max<size_t>(quantos, 1)) - 1;
  std::vector<std::thread> threads;
  for (size_t t = 1; t <= ajudantes; ++t)
    threads.emplace_back(trabalhar, std::ref(*fClassificadores[t]));
  trabalhar(*fClassificadores[0]);
  for (auto& t : threads) t.join();
}

namespace {

// What a worker writes for one rated entry, while its classifier still holds the explanation.
using TFormatar = std::function<std::string(const TClassificador&, const TPuzzleDado&)>;

// Reads entrada, rates each puzzle and writes formatar's text in input order; unreadable lines
// are reported on erros and skipped, and aviso (if not empty) is written on erros after a
// puzzle's text. False when some line could not be read.
bool PercorrerPuzzles(const TSudokuModelo& modelo, std::istream& entrada, std::ostream& saida,
                      std::ostream& erros, int32_t tarefas, const TFormatar& formatar,
                      const std::function<std::string(const TPuzzleDado&)>& aviso) {
  // Blocks keep the memory small for long lists and the output in input order.
  constexpr size_t kBloco = 2048;
  TClassificadores classificadores(modelo, tarefas);
  TLeitorPuzzles leitor(modelo, entrada);
  // Grown as lines come: a short list touches no memory for a full block.
  std::vector<TPuzzleDado> bloco;
  std::vector<std::string> textos;
  bool todasLidas = true;
  for (;;) {
    size_t tamanho = 0;
    while (tamanho < kBloco) {
      if (tamanho == bloco.size()) bloco.emplace_back();
      TPuzzleDado& e = bloco[tamanho];
      if (!leitor.Proxima(e.Leitura, e.Pistas, e.Razao)) break;
      e.Linha = leitor.Linha();
      ++tamanho;
    }
    if (tamanho == 0) break;
    textos.resize(bloco.size());
    classificadores.Classificar(bloco, tamanho, [&](const TClassificador& c, size_t i) {
      textos[i] = formatar(c, bloco[i]);
    });
    // A message on erros follows what saida holds so far: flushed first.
    for (size_t i = 0; i < tamanho; ++i) {
      const TPuzzleDado& e = bloco[i];
      if (e.Leitura == llErro) {
        saida << std::flush;
        erros << "sudoku-lote: " << Preencher(Tr("linha %1: "), {std::to_string(e.Linha)})
              << NomeLegivel(e.Razao) << '\n';
        todasLidas = false;
        continue;
      }
      saida << textos[i];
      textos[i].clear();
      const std::string mensagem = aviso ? aviso(e) : std::string();
      if (!mensagem.empty()) {
        saida << std::flush;
        erros << "sudoku-lote: " << Preencher(Tr("linha %1: "), {std::to_string(e.Linha)})
              << mensagem << '\n';
      }
    }
    saida << std::flush;
    if (tamanho < kBloco) break;
  }
  return todasLidas;
}

}  // namespace

bool ClassificarPuzzles(const TSudokuModelo& modelo, std::istream& entrada, std::ostream& saida,
                        std::ostream& erros, int32_t tarefas) {
  const auto linha = [](const TClassificador&, const TPuzzleDado& e) {
    std::string texto = CelulasTexto(e.Pistas);
    texto += '\t';
    texto += std::to_string(e.Resultado.Nivel);
    texto += '\t';
    texto += DescricaoClassificacao(e.Resultado);
    texto += '\t';
    texto += TextoPontos(e.Resultado.Pontos);
    texto += '\t';
    texto += e.Resultado.MaisDificil ? NomeTecnica(*e.Resultado.MaisDificil) : "-";
    texto += '\t';
    texto += std::to_string(e.Linha);
    texto += '\n';
    return texto;
  };
  return PercorrerPuzzles(modelo, entrada, saida, erros, tarefas, linha, nullptr);
}

bool ExplicarPuzzles(const TSudokuModelo& modelo, std::istream& entrada, std::ostream& saida,
                     std::ostream& erros, int32_t tarefas) {
  const auto explicar = [](const TClassificador& c, const TPuzzleDado& e) {
    return TextoExplicacao(c.Modelo(), e.Linha, e.Pistas, e.Resultado.Nivel, c.Explicacao());
  };
  const auto aviso = [](const TPuzzleDado& e) -> std::string {
    if (e.Resultado.Veredicto == vdSemSolucao)
      return Tr("o puzzle não tem solução; nada a explicar.");
    if (e.Resultado.Veredicto == vdVariasSolucoes)
      return Tr("o puzzle tem mais de uma solução; nada a explicar.");
    return "";
  };
  return PercorrerPuzzles(modelo, entrada, saida, erros, tarefas, explicar, aviso);
}

namespace {

using TPercorrer = bool (*)(const TSudokuModelo&, std::istream&, std::ostream&, std::ostream&,
                            int32_t);

// falhaEscrita: the sentence of a failed write to standard output.
int Comando(const std::string& caminho, TSudokuTipo tipo, int32_t tarefas, TPercorrer percorrer,
            const char* falhaEscrita) {
  const TSudokuModelo modelo(tipo);
  std::ifstream ficheiro;
  std::string erro;
  std::istream* entrada = AbrirListaPuzzles(caminho, ficheiro, erro);
  if (entrada == nullptr) {
    std::cerr << "sudoku-lote: " << NomeLegivel(erro) << '\n';
    return 1;
  }
  const bool todasLidas = percorrer(modelo, *entrada, std::cout, std::cerr, tarefas);
  if (entrada->bad()) {
    std::cerr << "sudoku-lote: "
              << Preencher(Tr("a leitura de %1 falhou a meio."),
                           {"\"" + NomeLegivel(caminho) + "\""})
              << '\n';
    return 1;
  }
  if (!std::cout) {
    std::cerr << "sudoku-lote: " << falhaEscrita << '\n';
    return 1;
  }
  return todasLidas ? 0 : 1;
}

}  // namespace

int ComandoClassificar(const std::string& caminho, TSudokuTipo tipo, int32_t tarefas) {
  return Comando(caminho, tipo, tarefas, ClassificarPuzzles,
                 Tr("não foi possível escrever a classificação na saída padrão."));
}

int ComandoExplicar(const std::string& caminho, TSudokuTipo tipo, int32_t tarefas) {
  return Comando(caminho, tipo, tarefas, ExplicarPuzzles,
                 Tr("não foi possível escrever a explicação na saída padrão."));
}
