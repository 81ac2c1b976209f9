#include "app/lote/OpcoesLote.h"

#include <charconv>
#include <cstdint>
#include <set>

#include "app/exportacao/Destino.h"

namespace {

bool LerTipo(const std::string& valor, int& indice) {
  if (valor == "normal")
    indice = 0;
  else if (valor == "hexa")
    indice = 1;
  else if (valor == "samurai")
    indice = 2;
  else
    return false;
  return true;
}

bool LerNivel(const std::string& valor, int& indice) {
  if (valor == "facil" || valor == "fácil")
    indice = 0;
  else if (valor == "medio" || valor == "médio")
    indice = 1;
  else if (valor == "dificil" || valor == "difícil")
    indice = 2;
  else if (valor == "muito-dificil" || valor == "muito-difícil")
    indice = 3;
  else if (valor == "progressivo")
    indice = kIndiceProgressivo;
  else
    return false;
  return true;
}

// Given puzzles bring their own kind of batch: rating writes no booklet, and a booklet of given
// puzzles takes its count and levels from them.
bool CombinacaoValida(const std::set<std::string>& dadas, std::string& erro) {
  const char* modo = dadas.count("--classificar") ? "--classificar"
                     : dadas.count("--de-texto")  ? "--de-texto"
                                                  : nullptr;
  if (modo == nullptr) return true;
  const std::set<std::string> aceites =
      modo == std::string("--classificar")
          ? std::set<std::string>{"--classificar", "--tipo", "--tarefas"}
          : std::set<std::string>{"--de-texto", "--tipo",       "--tarefas", "--titulo",
                                  "--saida",    "--substituir", "--texto"};
  for (const auto& nome : dadas) {
    if (aceites.count(nome)) continue;
    erro = "a opção " + nome + " não se usa com " + modo;
    if (nome == "--classificar" || nome == "--de-texto")
      erro += ".";
    else if (modo == std::string("--classificar"))
      erro += " (só se escreve a classificação, na saída padrão).";
    else
      erro += " (os puzzles vêm do ficheiro, não são gerados).";
    return false;
  }
  return true;
}

// A whole decimal number, possibly negative; one too large for 64 bits is still a number and
// comes back as the nearest 64-bit value, for the range check to refuse.
bool LerInteiro(const std::string& valor, int64_t& n) {
  const auto [fim, ec] = std::from_chars(valor.data(), valor.data() + valor.size(), n);
  if (valor.empty() || fim != valor.data() + valor.size() || ec == std::errc::invalid_argument)
    return false;
  if (ec == std::errc::result_out_of_range) n = valor[0] == '-' ? INT64_MIN : INT64_MAX;
  return true;
}

}  // namespace

bool LerOpcoes(const std::vector<std::string>& argumentos, TOpcoesLote& opcoes, std::string& erro) {
  std::set<std::string> dadas;
  std::optional<int64_t> quantidade;
  std::string quantidadeDada;

  for (size_t i = 0; i < argumentos.size(); ++i) {
    std::string nome = argumentos[i];
    std::optional<std::string> valorJunto;
    if (nome.rfind("--", 0) == 0) {
      const auto igual = nome.find('=');
      if (igual != std::string::npos) {
        valorJunto = nome.substr(igual + 1);
        nome = nome.substr(0, igual);
      }
    }
    // Short forms.
    if (nome == "-t")
      nome = "--tipo";
    else if (nome == "-n")
      nome = "--nivel";
    else if (nome == "-q")
      nome = "--quantidade";
    else if (nome == "-s")
      nome = "--semente";
    else if (nome == "-o")
      nome = "--saida";
    else if (nome == "-h")
      nome = "--ajuda";

    if (nome == "--ajuda" || nome == "--substituir") {
      if (valorJunto) {
        erro = "a opção " + nome + " não leva valor.";
        return false;
      }
      if (nome == "--ajuda") {
        opcoes.Ajuda = true;
        return true;
      }
    } else if (nome != "--tipo" && nome != "--nivel" && nome != "--quantidade" &&
               nome != "--titulo" && nome != "--semente" && nome != "--saida" &&
               nome != "--texto" && nome != "--tarefas" && nome != "--classificar" &&
               nome != "--de-texto") {
      if (!nome.empty() && nome[0] == '-' && nome != "-") {
        erro = "opção desconhecida: " + argumentos[i] + ".";
      } else {
        erro = "argumento inesperado: \"" + argumentos[i] + "\" (as opções começam por --).";
      }
      return false;
    }
    if (!dadas.insert(nome).second) {
      erro = "a opção " + nome + " foi dada mais de uma vez.";
      return false;
    }
    if (nome == "--substituir") {
      opcoes.Substituir = true;
      continue;
    }

    std::string valor;
    if (valorJunto) {
      valor = *valorJunto;
    } else if (i + 1 < argumentos.size()) {
      valor = argumentos[++i];
    } else {
      erro = "falta o valor da opção " + nome + ".";
      return false;
    }

    if (nome == "--tipo") {
      if (!LerTipo(valor, opcoes.IndiceTipo)) {
        erro = "tipo desconhecido: \"" + valor + "\" (normal, hexa ou samurai).";
        return false;
      }
    } else if (nome == "--nivel") {
      if (!LerNivel(valor, opcoes.IndiceNivel)) {
        erro = "nível desconhecido: \"" + valor +
               "\" (facil, medio, dificil, muito-dificil ou progressivo).";
        return false;
      }
    } else if (nome == "--quantidade") {
      int64_t n = 0;
      if (!LerInteiro(valor, n)) {
        erro = "a quantidade tem de ser um número inteiro, não \"" + valor + "\".";
        return false;
      }
      quantidade = n;  // checked against the level below
      quantidadeDada = valor;
    } else if (nome == "--titulo") {
      opcoes.Titulo = valor;
    } else if (nome == "--semente") {
      uint64_t s = 0;
      const auto [fim, ec] = std::from_chars(valor.data(), valor.data() + valor.size(), s);
      if (ec == std::errc::result_out_of_range) {
        erro = "a semente tem de estar entre 0 e 18446744073709551615, não " + valor + ".";
        return false;
      }
      if (valor.empty() || fim != valor.data() + valor.size() || ec != std::errc()) {
        erro = "a semente tem de ser um número inteiro sem sinal, não \"" + valor + "\".";
        return false;
      }
      opcoes.Semente = s;
    } else if (nome == "--saida") {
      if (valor.empty()) {
        erro = "a opção --saida precisa de um nome de ficheiro.";
        return false;
      }
      // Before ".pdf" is appended: "pasta/" or "." would otherwise become a hidden file in it.
      if (NomeDePasta(valor)) {
        erro =
            "a opção --saida precisa de um nome de ficheiro, não de uma pasta (\"" + valor + "\").";
        return false;
      }
      opcoes.Saida = ComExtensaoPdf(valor);
    } else if (nome == "--tarefas") {
      int64_t n = 0;
      if (!LerInteiro(valor, n)) {
        erro = "o número de tarefas tem de ser um número inteiro, não \"" + valor + "\".";
        return false;
      }
      if (n < 1 || n > TSudokuGeradorLote::MaxTarefas) {
        erro = "o número de tarefas tem de estar entre 1 e " +
               std::to_string(TSudokuGeradorLote::MaxTarefas) + ", não " + valor + ".";
        return false;
      }
      opcoes.Tarefas = static_cast<int32_t>(n);
    } else if (nome == "--texto") {
      if (valor.empty()) {
        erro = "a opção --texto precisa de um nome de ficheiro (ou - para a saída padrão).";
        return false;
      }
      if (valor != "-" && NomeDePasta(valor)) {
        erro =
            "a opção --texto precisa de um nome de ficheiro, não de uma pasta (\"" + valor + "\").";
        return false;
      }
      opcoes.Texto = valor;
    } else if (nome == "--classificar" || nome == "--de-texto") {
      if (valor.empty()) {
        erro = "a opção " + nome + " precisa de um nome de ficheiro (ou - para a entrada padrão).";
        return false;
      }
      (nome == "--classificar" ? opcoes.Classificar : opcoes.DeTexto) = valor;
    }
  }
  if (!CombinacaoValida(dadas, erro)) return false;

  if (quantidade) {
    const int64_t minimo = opcoes.IndiceNivel == kIndiceProgressivo ? kMinimoProgressivo : 1;
    if (*quantidade < minimo || *quantidade > 100) {
      erro = "a quantidade tem de estar entre " + std::to_string(minimo) + " e 100" +
             (opcoes.IndiceNivel == kIndiceProgressivo ? " num lote progressivo" : "") + ", não " +
             quantidadeDada + ".";
      return false;
    }
    opcoes.Quantidade = static_cast<int32_t>(*quantidade);
  }
  return true;
}

std::string TextoAjuda() {
  return "Uso: sudoku-lote [opções]\n"
         "Gera um lote de puzzles Sudoku e escreve o caderno em PDF (e/ou os puzzles em texto).\n"
         "\n"
         "Opções:\n"
         "  -t, --tipo normal|hexa|samurai   tipo de puzzle (por omissão: normal)\n"
         "  -n, --nivel NÍVEL                facil, medio, dificil, muito-dificil ou progressivo\n"
         "                                   (por omissão: progressivo)\n"
         "  -q, --quantidade N               número de puzzles: 1 a 100, 4 a 100 no progressivo\n"
         "                                   (por omissão: 40)\n"
         "      --titulo TEXTO               título do lote, na capa do caderno\n"
         "  -s, --semente N                  semente base do lote (0 a 18446744073709551615);\n"
         "                                   o puzzle k usa a semente base + k\n"
         "                                   (por omissão: uma semente nova)\n"
         "  -o, --saida FICHEIRO.pdf         caderno a escrever (\".pdf\" é acrescentado se "
         "faltar);\n"
         "                                   por omissão Sudoku_<nível>_<tipo>_<quantidade>.pdf\n"
         "                                   na pasta atual\n"
         "      --substituir                 substitui um ficheiro que já exista; sem esta opção\n"
         "                                   pergunta-se num terminal e recusa-se nos outros "
         "casos\n"
         "      --texto FICHEIRO             escreve os puzzles em texto (- para a saída padrão);\n"
         "                                   sem --saida, não se escreve o PDF\n"
         "      --tarefas N                  gera ou classifica os puzzles em N tarefas "
         "paralelas,\n"
         "                                   de 1 a 64; o resultado é o mesmo para qualquer N\n"
         "                                   (por omissão: uma por processador disponível)\n"
         "      --classificar FICHEIRO       classifica os puzzles dados, um por linha (- para a\n"
         "                                   entrada padrão), e escreve por puzzle: pistas, nível\n"
         "                                   (0 fora dos quatro níveis) e descrição\n"
         "      --de-texto FICHEIRO          faz o caderno dos puzzles dados (1 a 100, um por\n"
         "                                   linha; - para a entrada padrão), pela ordem dada;\n"
         "                                   não se usa com --nivel, --quantidade nem --semente\n"
         "  -h, --ajuda                      mostra esta ajuda\n"
         "\n"
         "Texto: uma linha por puzzle, campos separados por tabulação: número no caderno,\n"
         "nível (1-4), semente, pistas e solução (uma letra por célula: \".\" vazia, 1-9, A-G).\n"
         "Com --de-texto a semente é - e o nível é 0 num puzzle além dos quatro níveis.\n"
         "\n"
         "Puzzles dados: uma linha por puzzle, com uma letra por célula (\".\" ou 0 vazia, 1-9,\n"
         "A-G no Hexa) pela ordem das células, ou uma linha do texto acima; linhas vazias e\n"
         "linhas começadas por # são ignoradas.\n"
         "\n"
         "Estado de saída: 0 sucesso; 1 nenhum ficheiro escrito ou nenhum puzzle gerado, ou\n"
         "um puzzle dado que não se lê ou não tem uma só solução; 2 erro de utilização.\n";
}
