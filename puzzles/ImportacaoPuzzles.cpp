/*
 * Turns a list of given puzzles into booklet puzzles: the reader hands out each puzzle or bad
 * line, the classifiers rate them all in one call, and each entry then becomes either an error
 * sentence or a rated puzzle. LerPuzzlesDados opens the list, runs this and turns the outcome into
 * an exit status. The other functions derive the cover's level line, a default file name and a
 * text-form line from the imported puzzles.
 */
#include "puzzles/ImportacaoPuzzles.h"

#include <fstream>

#include "platform/Idioma.h"
#include "puzzles/Classificacao.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/LeituraPuzzles.h"
#include "puzzles/RegrasLote.h"
#include "puzzles/TextoLote.h"

TImportacao ImportarPuzzles(const TSudokuModelo& modelo, std::istream& entrada, int32_t tarefas) {
  TImportacao importacao;
  TLeitorPuzzles leitor(modelo, entrada);
  std::vector<TPuzzleDado> dados;
  TPuzzleDado dado;
  // Every entry the reader hands out counts, bad line or puzzle; the check comes before the push,
  // so the 101st entry returns at once, without rating anything.
  while (leitor.Proxima(dado.Leitura, dado.Pistas, dado.Razao)) {
    if (static_cast<int32_t>(dados.size()) == kMaximoPuzzlesDados) {
      importacao.Demasiados = true;
      return importacao;
    }
    // Linha numbers the entry just returned, which for a grid is its first line.
    dado.Linha = leitor.Linha();
    dados.push_back(dado);
  }
  // Rates all entries together, filling each one's Resultado; a bad line's result is not looked at
  // below.
  TClassificadores(modelo, tarefas).Classificar(dados, dados.size());

  for (const TPuzzleDado& d : dados) {
    const std::string linha = Preencher(Tr("linha %1: "), {std::to_string(d.Linha)});
    const TClassificacao& r = d.Resultado;
    if (d.Leitura == llErro) {
      importacao.Erros.push_back(linha + d.Razao);
    } else if (r.Veredicto == vdSemSolucao) {
      importacao.Erros.push_back(linha + Tr("o puzzle não tem solução."));
    } else if (r.Veredicto == vdVariasSolucoes) {
      importacao.Erros.push_back(linha + Tr("o puzzle tem mais de uma solução."));
    } else {
      TSudokuPuzzle p;
      p.Tipo = modelo.Tipo();
      p.Nivel = r.Nivel;
      p.Pistas = d.Pistas;
      p.Solucao = r.Solucao;
      for (uint8_t v : p.Pistas) p.NumPistas += v != 0;
      importacao.Puzzles.push_back(std::move(p));
    }
  }
  return importacao;
}

namespace {

std::string NomeLista(const std::string& caminho) {
  return caminho == "-" ? Tr("a entrada padrão") : "\"" + caminho + "\"";
}

}  // namespace

int LerPuzzlesDados(const std::string& caminho, TSudokuTipo tipo, int32_t tarefas,
                    std::vector<TSudokuPuzzle>& puzzles, std::vector<std::string>& erros) {
  const TSudokuModelo modelo(tipo);
  std::ifstream ficheiro;
  std::string erro;
  // entrada may point into ficheiro, so ficheiro must stay alive while entrada is read.
  std::istream* entrada = AbrirListaPuzzles(caminho, ficheiro, erro);
  if (entrada == nullptr) {
    erros.push_back(erro);
    return 1;
  }
  TImportacao importacao = ImportarPuzzles(modelo, *entrada, tarefas);
  if (importacao.Demasiados) {
    erros.push_back(Preencher(Tr("um caderno leva no máximo %1 puzzles, e %2 tem mais."),
                              {std::to_string(kMaximoPuzzlesDados), NomeLista(caminho)}));
    return 2;
  }
  // A normal end of input sets only failbit and eofbit, so this catches only a read that failed
  // partway.
  if (entrada->bad()) {
    erros.push_back(Preencher(Tr("a leitura de %1 falhou a meio."), {NomeLista(caminho)}));
    return 1;
  }
  if (!importacao.Erros.empty()) {
    // Replaces whatever erros held with the bad lines, in input order.
    erros = std::move(importacao.Erros);
    erros.push_back(Tr("nenhum ficheiro foi escrito."));
    return 1;
  }
  if (importacao.Puzzles.empty()) {
    erros.push_back(Preencher(Tr("%1 não tem nenhum puzzle."), {NomeLista(caminho)}));
    return 2;
  }
  // puzzles is written only on success.
  puzzles = std::move(importacao.Puzzles);
  return 0;
}

namespace {

// The level every puzzle has (1-6), or 0 when they differ.
int32_t NivelDeTodos(const std::vector<TSudokuPuzzle>& puzzles) {
  if (puzzles.empty()) return 0;
  for (const auto& p : puzzles)
    if (p.Nivel != puzzles[0].Nivel) return 0;
  return puzzles[0].Nivel;
}

}  // namespace

std::string NivelComum(const std::vector<TSudokuPuzzle>& puzzles) {
  const int32_t nivel = NivelDeTodos(puzzles);
  return NomeNivelPuzzle(nivel);
}

std::string NomeFicheiroDado(TSudokuTipo tipo, const std::vector<TSudokuPuzzle>& puzzles) {
  const auto quantidade = static_cast<int32_t>(puzzles.size());
  const int32_t nivel = NivelDeTodos(puzzles);
  // The level choice's value is the level itself up to Extremo, the generated batches' codes;
  // Diabólico (6) is no level a batch is generated at, and has none.
  if (nivel >= 1 && nivel <= static_cast<int32_t>(TEscolhaNivel::Extremo))
    return NomeFicheiroPadrao(static_cast<TEscolhaNivel>(nivel), tipo, quantidade);
  // Example: 30 puzzles of mixed levels give "Sudoku_", the kind's file code, "_" and "30".
  return "Sudoku_" + CodigoDoTipo(tipo).CodigoFicheiro + "_" + std::to_string(quantidade);
}

std::string LinhaTextoDada(int numero, const TSudokuPuzzle& puzzle) {
  return std::to_string(numero) + "\t" + std::to_string(puzzle.Nivel) + "\t-\t" +
         CelulasTexto(puzzle.Pistas) + "\t" + CelulasTexto(puzzle.Solucao) + "\n";
}
