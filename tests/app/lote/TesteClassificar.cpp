// sudoku-lote --classificar as a user runs it: given puzzle lists in, one rating per puzzle out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/SudokuExplicador.h"
#include "engine/SudokuGerador.h"
#include "engine/SudokuSolver.h"
#include "puzzles/Classificacao.h"
#include "tests/app/lote/ExecutarLote.h"
#include "tests/support/FerramentasPdf.h"
#include "tests/support/PastaTemporaria.h"

namespace {

using namespace lote;

// The score and hardest technique columns of a unique puzzle, as the explainer gives them.
std::string PontosETecnica(const std::string& pistas, TSudokuTipo tipo = stNormal) {
  const TSudokuModelo modelo(tipo);
  TSudokuExplicador explicador(modelo);
  std::vector<uint8_t> p;
  for (char c : pistas)
    p.push_back(c == '.'   ? 0
                : c <= '9' ? static_cast<uint8_t>(c - '0')
                           : static_cast<uint8_t>(c - 'A' + 10));
  const TExplicacao& e = explicador.Explicar(p);
  return TextoPontos(e.Pontos) + "\t" + InfoTecnica(e.MaisDificil).Nome;
}

class Classificar : public ::testing::Test {
 protected:
  testes::PastaTemporaria fPasta;
};

// Every kind of line a list can hold, in one file: what is rated comes out in input order,
// what cannot be read is reported with its line number, and the status says so.
TEST_F(Classificar, CadaLinhaLidaEClassificadaOuAssinalada) {
  struct Caso {
    std::string Linha;
    std::string Saida;  // the output line; empty when the line gives none
    std::string Erro;   // the message on standard error; empty when none
  };
  const std::vector<Caso> casos = {
      {"# lista de teste", "", ""},
      {"", "", ""},
      {"   \t ", "", ""},
      {kUnica, kUnica + "\t1\tFácil\t" + PontosETecnica(kUnica) + "\t4", ""},
      {"  " + kDuas + "\t7  coluna extra ", kDuas + "\t0\tmais de uma solução\t0.0\t-\t5", ""},
      {kNenhuma + "\r", kNenhuma + "\t0\tsem solução\t0.0\t-\t6", ""},
      {kTentativa, kTentativa + "\t6\tDiabólico\t" + PontosETecnica(kTentativa) + "\t7", ""},
      {std::string(81, '0'), std::string(81, '.') + "\t0\tmais de uma solução\t0.0\t-\t8", ""},
      // Our own text form: its clues field, also with "-" as the seed.
      {"3\t4\t-\t" + kUnica + "\t" + std::string(81, '1'),
       kUnica + "\t1\tFácil\t" + PontosETecnica(kUnica) + "\t9", ""},
      {kUnica.substr(1), "", "linha 10: o puzzle tem 80 células em vez de 81 (tipo 9 x 9)."},
      {kUnica + "5", "", "linha 11: o puzzle tem 82 células em vez de 81"},
      {"89A" + kUnica.substr(3), "", "linha 12: símbolo \"A\" inválido na posição 3"},
      {"89é" + kUnica.substr(3), "", "linha 13: símbolo \"é\" inválido na posição 3"},
      // A stray byte, or a control character, shows escaped rather than raw.
      {"89\x01" + kUnica.substr(3), "", "linha 14: símbolo \"\\x01\" inválido na posição 3"},
      {"88" + kUnica.substr(2), "",
       "linha 15: a pista 8 aparece duas vezes na mesma linha (linha 1, coluna 1 e linha 1, "
       "coluna 2)."},
      {"# o fim", "", ""},
  };
  std::string conteudo = "\xEF\xBB\xBF";  // an editor's byte order mark before line 1
  std::vector<std::string> saidas, erros;
  for (const auto& c : casos) {
    conteudo += c.Linha + "\n";
    if (!c.Saida.empty()) saidas.push_back(c.Saida);
    if (!c.Erro.empty()) erros.push_back(c.Erro);
  }
  const std::string lista = fPasta.Ficheiro("lista.txt");
  Escrever(lista, conteudo);

  const auto r = Lote({"--classificar", lista});
  EXPECT_EQ(r.Estado, 1);
  EXPECT_EQ(Partes(r.Saida, '\n'), saidas);
  const auto mensagens = Partes(r.Erros, '\n');
  ASSERT_EQ(mensagens.size(), erros.size()) << r.Erros;
  for (size_t i = 0; i < erros.size(); ++i)
    EXPECT_NE(mensagens[i].find("sudoku-lote: " + erros[i]), std::string::npos) << mensagens[i];

  // Without the bad lines every line is read: status 0 and nothing on standard error.
  std::string legiveis;
  for (const auto& c : casos)
    if (c.Erro.empty()) legiveis += c.Linha + "\n";
  Escrever(lista, legiveis);
  const auto limpo = Lote({"--classificar", lista});
  EXPECT_EQ(limpo.Estado, 0) << limpo.Erros;
  EXPECT_EQ(limpo.Erros, "");
  EXPECT_EQ(Partes(limpo.Saida, '\n'), saidas);
}

// The generator's puzzles of every kind and level come back with the generator's level, in the
// forms other programs write them ("0" for empty, lower-case Hexa letters) and in ours.
TEST_F(Classificar, PuzzlesDoGeradorTemONivelDoGerador) {
  const std::pair<TSudokuTipo, const char*> tipos[] = {
      {stNormal, "normal"}, {stHexa, "hexa"}, {stSamurai, "samurai"}};
  for (const auto& [tipo, nome] : tipos) {
    SCOPED_TRACE(nome);
    TSudokuGerador gerador(tipo);
    std::string conteudo;
    std::vector<std::string> esperadas;
    for (int32_t nivel = 1; nivel <= 4; ++nivel) {
      TSudokuPuzzle p;
      ASSERT_TRUE(gerador.Gerar(nivel, 500 + static_cast<uint64_t>(nivel), p));
      const std::string pistas = Simbolos(p.Pistas, '.', false);
      if (nivel % 2 == 1)
        conteudo += Simbolos(p.Pistas, '0', true) + "\n";
      else
        conteudo += std::to_string(nivel) + "\t" + std::to_string(nivel) + "\t" +
                    std::to_string(p.Semente) + "\t" + pistas + "\t" +
                    Simbolos(p.Solucao, '.', false) + "\n";
      esperadas.push_back(pistas + "\t" + std::to_string(nivel) + "\t" + NomeNivel(nivel) + "\t" +
                          PontosETecnica(pistas, tipo) + "\t" + std::to_string(nivel));
    }
    const std::string lista = fPasta.Ficheiro(std::string(nome) + ".txt");
    Escrever(lista, conteudo);
    const auto r = Lote({"--tipo", nome, "--classificar", lista});
    EXPECT_EQ(r.Estado, 0) << r.Erros;
    EXPECT_EQ(r.Erros, "");
    EXPECT_EQ(Partes(r.Saida, '\n'), esperadas);
  }
}

// The six columns for each verdict, checked against the technique table rather than the
// explainer: the score is written with a dot and one decimal and is at least the named
// technique's base score; the technique's level never exceeds the puzzle's; a level-6 puzzle's
// hardest step is a forcing chain; without a unique solution "0.0" and "-".
TEST_F(Classificar, SeisColunasParaCadaVeredicto) {
  struct Caso {
    std::string Pistas;
    int32_t Nivel;
    std::string Descricao;
  };
  std::vector<Caso> casos;
  TSudokuGerador gerador(stNormal);
  for (int32_t nivel = 1; nivel <= 4; ++nivel) {
    TSudokuPuzzle p;
    ASSERT_TRUE(gerador.Gerar(nivel, 40 + static_cast<uint64_t>(nivel), p));
    casos.push_back({Simbolos(p.Pistas), nivel, NomeNivel(nivel)});
  }
  casos.push_back({kExtremo, 5, "Extremo"});
  casos.push_back({kTentativa, 6, "Diabólico"});
  casos.push_back({kNenhuma, 0, "sem solução"});
  casos.push_back({kDuas, 0, "mais de uma solução"});
  std::string conteudo;
  for (const auto& c : casos) conteudo += "# comentário\n" + c.Pistas + "\n";
  Escrever(fPasta.Ficheiro("lista.txt"), conteudo);
  const auto r = Lote({"--classificar", fPasta.Ficheiro("lista.txt")});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  const auto linhas = Partes(r.Saida, '\n');
  ASSERT_EQ(linhas.size(), casos.size());
  for (size_t i = 0; i < casos.size(); ++i) {
    const Caso& c = casos[i];
    SCOPED_TRACE(c.Descricao);
    const auto campos = Partes(linhas[i], '\t');
    ASSERT_EQ(campos.size(), 6u) << linhas[i];
    EXPECT_EQ(campos[0], c.Pistas);
    EXPECT_EQ(campos[1], std::to_string(c.Nivel));
    EXPECT_EQ(campos[2], c.Descricao);
    EXPECT_EQ(campos[5], std::to_string(2 * i + 2));
    if (c.Nivel == 0) {
      EXPECT_EQ(campos[3], "0.0");
      EXPECT_EQ(campos[4], "-");
      continue;
    }
    const std::string& pontos = campos[3];
    ASSERT_GE(pontos.size(), 3u);
    ASSERT_EQ(pontos[pontos.size() - 2], '.') << pontos;
    const int32_t decimas =
        std::stoi(pontos.substr(0, pontos.size() - 2)) * 10 + (pontos.back() - '0');
    const TInfoTecnica* tecnica = nullptr;
    for (int32_t t = 0; t < static_cast<int32_t>(TTecnica::Quantas); ++t)
      if (campos[4] == TabelaTecnicas()[t].Nome) tecnica = &TabelaTecnicas()[t];
    ASSERT_NE(tecnica, nullptr) << campos[4];
    EXPECT_GE(decimas, tecnica->Pontos);
    EXPECT_LE(tecnica->Nivel, c.Nivel);
    if (c.Nivel == 6) {
      EXPECT_EQ(tecnica->Nivel, 6) << campos[4];
    }
  }
}

// Workers share the lines out; what comes out, and in what order, never depends on how many.
TEST_F(Classificar, MesmaSaidaComQualquerNumeroDeTarefas) {
  // The forcing-chain puzzle takes the explainer far longer than the rest (minutes under the
  // thread sanitizer when it fills a quarter of the list): one in ten rounds is enough to mix it
  // with the others on every worker.
  std::string lista;
  for (int i = 0; i < 60; ++i) {
    lista += kUnica + "\n" + kDuas + "\n" + kNenhuma.substr(i % 2) + "\n";
    if (i % 10 == 0) lista += kTentativa + "\n";
  }
  Escrever(fPasta.Ficheiro("lista.txt"), lista);
  const auto uma = Lote({"--tarefas", "1", "--classificar", fPasta.Ficheiro("lista.txt")});
  EXPECT_EQ(uma.Estado, 1);
  EXPECT_EQ(Partes(uma.Saida, '\n').size(), 156u);
  for (const char* tarefas : {"2", "7"}) {
    const auto varias = Lote({"--tarefas", tarefas, "--classificar", fPasta.Ficheiro("lista.txt")});
    EXPECT_EQ(varias.Estado, uma.Estado) << tarefas;
    EXPECT_EQ(varias.Saida, uma.Saida) << tarefas;
    EXPECT_EQ(varias.Erros, uma.Erros) << tarefas;
  }
}

// Each form people keep puzzles in (qqwing's own output where it is qqwing's form) rates the
// same puzzles, in the same order, as the one-line file of them; only the line numbers differ.
TEST_F(Classificar, CadaFormaClassificaComoAUmaLinha) {
  struct Caso {
    const char* Tipo;
    const char* Ficheiro;
    const char* UmaLinha;  // the same puzzles, one a line
    size_t Puzzles;
  };
  const std::vector<Caso> casos = {
      {"normal", "qqwing.csv", "qqwing-uma-linha.txt", 8},
      {"normal", "qqwing-com-estatisticas.csv", "qqwing-uma-linha.txt", 8},
      {"normal", "qqwing-compacta.txt", "qqwing-uma-linha.txt", 8},
      {"normal", "qqwing-legivel.txt", "qqwing-uma-linha.txt", 8},
      {"normal", "separadas.txt", "qqwing-uma-linha.txt", 8},
      {"hexa", "hexa-grelha.txt", "hexa-uma-linha.txt", 4},
      {"hexa", "hexa-separadas.txt", "hexa-uma-linha.txt", 4},
  };
  const std::string dados = SUDOKU_DADOS_LOTE;
  for (const auto& c : casos) {
    SCOPED_TRACE(c.Ficheiro);
    const auto esperada = Lote({"--tipo", c.Tipo, "--classificar", dados + "/" + c.UmaLinha});
    ASSERT_EQ(esperada.Estado, 0) << esperada.Erros;
    ASSERT_EQ(Partes(esperada.Saida, '\n').size(), c.Puzzles);
    const auto r = Lote({"--tipo", c.Tipo, "--classificar", dados + "/" + c.Ficheiro});
    EXPECT_EQ(r.Estado, 0) << r.Erros;
    EXPECT_EQ(r.Erros, "");
    // Line numbers differ between the forms (a grid is many lines); the rest does not.
    auto semLinha = [](const std::string& saida) {
      std::vector<std::string> linhas;
      for (const auto& l : Partes(saida, '\n')) linhas.push_back(l.substr(0, l.rfind('\t')));
      return linhas;
    };
    EXPECT_EQ(semLinha(r.Saida), semLinha(esperada.Saida));
  }
}

// A line too long to be a puzzle is refused by its number without being kept, and the next
// line is still read.
TEST_F(Classificar, LinhaLongaRecusadaEASeguinteLida) {
  const std::string lista = fPasta.Ficheiro("longa.txt");
  Escrever(lista, std::string(64 * 1024 + 10, '1') + "\n" + kUnica + "\n");
  const auto r = Lote({"--classificar", lista});
  EXPECT_EQ(r.Estado, 1);
  EXPECT_EQ(r.Saida, kUnica + "\t1\tFácil\t" + PontosETecnica(kUnica) + "\t2\n");
  EXPECT_EQ(r.Erros,
            "sudoku-lote: linha 1: a linha tem mais de 64 KiB (nenhum puzzle é tão longo) e não "
            "foi lida.\n");
}

TEST_F(Classificar, SimbolosForaDoTipo) {
  // Letters belong to Hexa only, and stop at G there.
  const std::string hexa = std::string(255, '.') + "h";
  Escrever(fPasta.Ficheiro("hexa.txt"), hexa + "\n");
  const auto r = Lote({"--tipo", "hexa", "--classificar", fPasta.Ficheiro("hexa.txt")});
  EXPECT_EQ(r.Estado, 1);
  EXPECT_EQ(r.Saida, "");
  EXPECT_NE(r.Erros.find("linha 1: símbolo \"h\" inválido na posição 256 (o tipo 16 x 16 usa "
                         "1 a 9 e A a G"),
            std::string::npos)
      << r.Erros;
}

TEST_F(Classificar, EntradaPadrao) {
  Escrever(fPasta.Ficheiro("lista.txt"), kUnica + "\n" + kDuas + "\n");
  const auto r =
      testes::Executar({"/bin/sh", "-c", std::string("exec \"$0\" --classificar - < \"$1\""),
                        SUDOKU_LOTE, fPasta.Ficheiro("lista.txt")});
  EXPECT_EQ(r.Estado, 0) << r.Erros;
  EXPECT_EQ(r.Saida, kUnica + "\t1\tFácil\t" + PontosETecnica(kUnica) + "\t1\n" + kDuas +
                         "\t0\tmais de uma solução\t0.0\t-\t2\n");
}

TEST_F(Classificar, ErrosDeUtilizacaoEFicheirosQueNaoSeLeem) {
  struct Caso {
    std::vector<std::string> Argumentos;
    int Estado;
    std::string Mensagem;
  };
  const std::string lista = fPasta.Ficheiro("lista.txt");
  Escrever(lista, kUnica + "\n");
  const std::vector<Caso> casos = {
      {{"--classificar", lista, "--nivel", "facil"}, 2, "a opção --nivel não se usa com"},
      {{"--quantidade", "4", "--classificar", lista}, 2, "a opção --quantidade não se usa com"},
      {{"--classificar", lista, "--semente", "3"}, 2, "a opção --semente não se usa com"},
      {{"--classificar", lista, "--saida", "x.pdf"}, 2, "a opção --saida não se usa com"},
      {{"--classificar", lista, "--texto", "-"}, 2, "a opção --texto não se usa com"},
      {{"--classificar", ""}, 2, "precisa de um nome de ficheiro"},
      {{"--classificar", fPasta.Ficheiro("nao-existe.txt")}, 1, "o ficheiro ou a pasta não existe"},
      {{"--classificar", fPasta.Caminho().string()}, 1, "é uma pasta"},
  };
  for (const auto& c : casos) {
    const auto r = Lote(c.Argumentos);
    EXPECT_EQ(r.Estado, c.Estado) << c.Mensagem;
    EXPECT_EQ(r.Saida, "") << c.Mensagem;
    EXPECT_NE(r.Erros.find(c.Mensagem), std::string::npos) << r.Erros;
  }
}

// Generated "Extremo" puzzles are what --classificar calls level 5, the same with one worker
// and with two, and the status line and the captions name the level.
TEST_F(Classificar, PuzzlesGeradosExtremoSaoNivel5) {
  std::string textos[2];
  for (int32_t tarefas : {1, 2}) {
    SCOPED_TRACE(tarefas);
    const std::string texto = fPasta.Ficheiro("extremo" + std::to_string(tarefas) + ".txt");
    const std::string pdf = fPasta.Ficheiro("extremo" + std::to_string(tarefas) + ".pdf");
    const auto r = Lote({"--nivel", "extremo", "--quantidade", "4", "--semente", "21", "--tarefas",
                         std::to_string(tarefas), "--texto", texto, "--saida", pdf});
    ASSERT_EQ(r.Estado, 0) << r.Erros;
    EXPECT_NE(r.Erros.find("9 x 9 / Extremo"), std::string::npos) << r.Erros;
    textos[tarefas - 1] = testes::LerFicheiro(texto);
    if (tarefas == 1) {
      EXPECT_NE(testes::TextoPdf(pdf, 4, true).find("9 x 9 / Extremo"), std::string::npos);
    }
  }
  EXPECT_EQ(textos[0], textos[1]);
  std::string lista;
  for (const auto& linha : Partes(textos[0], '\n')) {
    const auto campos = Partes(linha, '\t');
    ASSERT_EQ(campos.size(), 5u) << linha;
    EXPECT_EQ(campos[1], "5") << linha;
    lista += campos[3] + "\n";
  }
  Escrever(fPasta.Ficheiro("lista.txt"), lista);
  const auto r = Lote({"--classificar", fPasta.Ficheiro("lista.txt"), "--tarefas", "2"});
  ASSERT_EQ(r.Estado, 0) << r.Erros;
  const auto linhas = Partes(r.Saida, '\n');
  ASSERT_EQ(linhas.size(), 4u) << r.Saida;
  for (const auto& linha : linhas) {
    const auto campos = Partes(linha, '\t');
    ASSERT_EQ(campos.size(), 6u) << linha;
    EXPECT_EQ(campos[1], "5") << linha;
    EXPECT_EQ(campos[2], "Extremo") << linha;
  }
}

}  // namespace
