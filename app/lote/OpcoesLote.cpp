#include "app/lote/OpcoesLote.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>

#include "app/exportacao/Destino.h"
#include "engine/SudokuGeradorLote.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/PaginasLote.h"
#include "puzzles/RegrasLote.h"

namespace {

// What the readers fill: the options, and the quantity, which is checked against the level
// only once every option has been read.
struct TLeitura {
  TOpcoesLote& Opcoes;
  std::optional<int64_t> Quantidade;
  std::string QuantidadeDada;
  std::optional<int64_t> Inicio;  // --inicio and --total, checked with the quantity
  std::string InicioDado;
  std::optional<int64_t> Total;
  std::string TotalDado;
};

// Reads an option's value (nullptr for an option without one); false with erro set.
using TLer = bool (*)(const std::string& valor, TLeitura& leitura, std::string& erro);

struct TOpcao {
  const char* Nome;       // "--tipo"
  char Curta;             // 't'; 0 when there is none
  const char* Sinonimo;   // another long name, e.g. "--help"; nullptr when none
  const char* Argumento;  // "TIPO"; nullptr for an option without a value
  std::string (*Ajuda)();
  TLer Ler;
};

// "a, b ou c".
std::string Enumerar(const std::vector<std::string>& itens) {
  std::string texto;
  for (size_t i = 0; i < itens.size(); ++i)
    texto += (i == 0 ? "" : i + 1 == itens.size() ? " ou " : ", ") + itens[i];
  return texto;
}

std::vector<std::string> NomesTipo() {
  std::vector<std::string> nomes;
  for (const auto& c : CodigosTipo()) nomes.push_back(c.Nome);
  return nomes;
}

std::vector<std::string> NomesNivel() {
  std::vector<std::string> nomes;
  for (const auto& c : CodigosNivel()) nomes.push_back(c.Nome);
  return nomes;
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

bool LerTipo(const std::string& valor, TLeitura& l, std::string& erro) {
  const auto tipo = LerCodigoTipo(valor);
  if (!tipo) {
    erro = "tipo desconhecido: \"" + valor + "\" (" + Enumerar(NomesTipo()) + ").";
    return false;
  }
  l.Opcoes.Escolha.Tipo = *tipo;
  return true;
}

bool LerNivel(const std::string& valor, TLeitura& l, std::string& erro) {
  const auto nivel = LerCodigoNivel(valor);
  if (!nivel) {
    erro = "nível desconhecido: \"" + valor + "\" (" + Enumerar(NomesNivel()) + ").";
    return false;
  }
  l.Opcoes.Escolha.Nivel = *nivel;
  return true;
}

bool LerQuantidade(const std::string& valor, TLeitura& l, std::string& erro) {
  int64_t n = 0;
  if (!LerInteiro(valor, n)) {
    erro = "a quantidade tem de ser um número inteiro, não \"" + valor + "\".";
    return false;
  }
  l.Quantidade = n;  // checked against the level once all options are read
  l.QuantidadeDada = valor;
  return true;
}

bool LerInicio(const std::string& valor, TLeitura& l, std::string& erro) {
  int64_t n = 0;
  if (!LerInteiro(valor, n)) {
    erro = "o início tem de ser um número inteiro, não \"" + valor + "\".";
    return false;
  }
  l.Inicio = n;
  l.InicioDado = valor;
  return true;
}

bool LerTotal(const std::string& valor, TLeitura& l, std::string& erro) {
  int64_t n = 0;
  if (!LerInteiro(valor, n)) {
    erro = "o total tem de ser um número inteiro, não \"" + valor + "\".";
    return false;
  }
  l.Total = n;
  l.TotalDado = valor;
  return true;
}

bool LerTitulo(const std::string& valor, TLeitura& l, std::string&) {
  l.Opcoes.Escolha.Titulo = valor;
  return true;
}

bool LerSemente(const std::string& valor, TLeitura& l, std::string& erro) {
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
  l.Opcoes.Escolha.Semente = s;
  return true;
}

bool LerSaida(const std::string& valor, TLeitura& l, std::string& erro) {
  if (valor.empty()) {
    erro = "a opção --saida precisa de um nome de ficheiro.";
    return false;
  }
  if (valor == "-") {
    l.Opcoes.Saida = valor;
    return true;
  }
  // Before ".pdf" is appended: "pasta/" or "." would otherwise become a hidden file in it.
  if (NomeDePasta(valor)) {
    erro = "a opção --saida precisa de um nome de ficheiro, não de uma pasta (\"" + valor + "\").";
    return false;
  }
  l.Opcoes.Saida = ComExtensaoPdf(valor);
  return true;
}

bool LerSubstituir(const std::string&, TLeitura& l, std::string&) {
  l.Opcoes.Substituir = true;
  return true;
}

bool LerTexto(const std::string& valor, TLeitura& l, std::string& erro) {
  if (valor.empty()) {
    erro = "a opção --texto precisa de um nome de ficheiro (ou - para a saída padrão).";
    return false;
  }
  if (valor != "-" && NomeDePasta(valor)) {
    erro = "a opção --texto precisa de um nome de ficheiro, não de uma pasta (\"" + valor + "\").";
    return false;
  }
  l.Opcoes.Texto = valor;
  return true;
}

bool LerTarefas(const std::string& valor, TLeitura& l, std::string& erro) {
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
  l.Opcoes.Tarefas = static_cast<int32_t>(n);
  return true;
}

bool LerFicheiroDado(const char* nome, const std::string& valor, std::optional<std::string>& campo,
                     std::string& erro) {
  if (valor.empty()) {
    erro = std::string("a opção ") + nome +
           " precisa de um nome de ficheiro (ou - para a entrada padrão).";
    return false;
  }
  campo = valor;
  return true;
}

bool LerClassificar(const std::string& valor, TLeitura& l, std::string& erro) {
  return LerFicheiroDado("--classificar", valor, l.Opcoes.Classificar, erro);
}

bool LerExplicar(const std::string& valor, TLeitura& l, std::string& erro) {
  return LerFicheiroDado("--explicar", valor, l.Opcoes.Explicar, erro);
}

bool LerDeTexto(const std::string& valor, TLeitura& l, std::string& erro) {
  return LerFicheiroDado("--de-texto", valor, l.Opcoes.DeTexto, erro);
}

std::vector<std::string> NomesPapel() {
  std::vector<std::string> nomes;
  for (const auto& c : CodigosPapel()) nomes.push_back(c.Nome);
  return nomes;
}

bool LerPapel(const std::string& valor, TLeitura& l, std::string& erro) {
  const auto papel = LerCodigoPapel(valor);
  if (!papel) {
    erro = "papel desconhecido: \"" + valor + "\" (" + Enumerar(NomesPapel()) + ").";
    return false;
  }
  l.Opcoes.Escolha.Papel = *papel;
  return true;
}

std::vector<std::string> TextosPorPagina() {
  std::vector<std::string> textos;
  for (int32_t n : PorPaginaAceites()) textos.push_back(std::to_string(n));
  return textos;
}

// The count alone; whether the kind and the paper allow it is checked once all are read.
bool LerPorPagina(const std::string& valor, TLeitura& l, std::string& erro) {
  int64_t n = 0;
  const auto& aceites = PorPaginaAceites();
  if (!LerInteiro(valor, n) || std::find(aceites.begin(), aceites.end(), n) == aceites.end()) {
    erro = "o número de puzzles por página tem de ser " + Enumerar(TextosPorPagina()) + ", não \"" +
           valor + "\".";
    return false;
  }
  l.Opcoes.Escolha.PorPagina = static_cast<int32_t>(n);
  return true;
}

bool LerPistas(const std::string&, TLeitura& l, std::string&) {
  l.Opcoes.Escolha.Pistas = true;
  return true;
}

bool LerSilencioso(const std::string&, TLeitura& l, std::string&) {
  l.Opcoes.Silencioso = true;
  return true;
}

bool LerAjuda(const std::string&, TLeitura& l, std::string&) {
  l.Opcoes.Ajuda = true;
  return true;
}

bool LerVersao(const std::string&, TLeitura& l, std::string&) {
  l.Opcoes.Versao = true;
  return true;
}

std::string AjudaTipo() {
  std::vector<std::string> itens;
  for (const auto& c : CodigosTipo()) {
    std::string codigo = c.CodigoFicheiro;
    for (auto& ch : codigo) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    itens.push_back(codigo == c.Nome ? c.Nome : c.Nome + " (" + codigo + ")");
  }
  return "tipo de puzzle: " + Enumerar(itens) + " (por omissão: " + CodigosTipo().front().Nome +
         ")";
}

std::string AjudaNivel() {
  std::vector<std::string> itens;
  for (const auto& c : CodigosNivel()) {
    const std::string numero = c.Escolha == TEscolhaNivel::Progressivo
                                   ? ""
                                   : std::to_string(static_cast<int32_t>(c.Escolha)) + ", ";
    itens.push_back(c.Nome + " (" + numero + c.CodigoFicheiro + ")");
  }
  return Enumerar(itens) + "; com ou sem acentos, em maiúsculas ou minúsculas (por omissão: " +
         CodigoDoNivel(TEscolhaLote{}.Nivel).Nome + ")";
}

// Long lines are wrapped at spaces to this width.
constexpr size_t kLarguraAjuda = 79;
// Where the option's help text starts.
constexpr size_t kColunaAjuda = 35;

const std::vector<TOpcao>& Opcoes() {
  static const std::vector<TOpcao> tabela = {
      {"--tipo", 't', nullptr, "TIPO", AjudaTipo, LerTipo},
      {"--nivel", 'n', nullptr, "NÍVEL", AjudaNivel, LerNivel},
      {"--quantidade", 'q', nullptr, "N",
       [] {
         return "número de puzzles: 1 a " + std::to_string(kMaximoCaderno) + ", 4 a " +
                std::to_string(kMaximoCaderno) + " no progressivo; só em texto (--texto sem " +
                "--saida), até " + std::to_string(kMaximoTexto) +
                " (por omissão: " + std::to_string(TEscolhaLote{}.Quantidade) + ")";
       },
       LerQuantidade},
      {"--titulo", 0, nullptr, "TEXTO",
       [] { return std::string("título do lote, na capa do caderno"); }, LerTitulo},
      {"--semente", 's', nullptr, "N",
       [] {
         return std::string(
             "semente base do lote (0 a 18446744073709551615); o puzzle k usa a semente base + k "
             "(por omissão: uma semente nova)");
       },
       LerSemente},
      {"--saida", 'o', nullptr, "FICHEIRO.pdf",
       [] {
         return std::string(
             "caderno a escrever (\".pdf\" é acrescentado se faltar; - para a saída padrão, que "
             "não pode ser um terminal); por omissão Sudoku_<nível>_<tipo>_<quantidade>.pdf na "
             "pasta atual");
       },
       LerSaida},
      {"--substituir", 0, nullptr, nullptr,
       [] {
         return std::string(
             "substitui um ficheiro que já exista; sem esta opção pergunta-se num terminal e "
             "recusa-se nos outros casos");
       },
       LerSubstituir},
      {"--texto", 0, nullptr, "FICHEIRO",
       [] {
         return std::string(
             "escreve os puzzles em texto (- para a saída padrão); sem --saida, não se escreve o "
             "PDF");
       },
       LerTexto},
      {"--inicio", 0, nullptr, "K",
       [] {
         return std::string(
             "só em texto, com --semente: gera a parte de um lote maior que começa no seu puzzle "
             "K+1 (K a partir de 0), com as sementes, os números e os níveis que esses puzzles "
             "têm no lote inteiro; partes seguidas, juntas, dão o lote inteiro (por omissão: 0)");
       },
       LerInicio},
      {"--total", 0, nullptr, "N",
       [] {
         return std::string(
             "só em texto, com --semente: a quantidade do lote inteiro de que esta parte faz "
             "parte; obrigatório com --inicio num lote progressivo, cuja divisão pelos níveis "
             "depende dela; sem --quantidade, a parte vai até ao fim do lote");
       },
       LerTotal},
      {"--tarefas", 0, nullptr, "N",
       [] {
         return "gera ou classifica os puzzles em N tarefas paralelas, de 1 a " +
                std::to_string(TSudokuGeradorLote::MaxTarefas) +
                "; o resultado é o mesmo para qualquer N (por omissão: uma por processador "
                "disponível)";
       },
       LerTarefas},
      {"--classificar", 0, nullptr, "FICHEIRO",
       [] {
         return std::string(
             "classifica os puzzles dados, um por linha (- para a entrada padrão), e escreve por "
             "puzzle: pistas, nível (1 a 6; 0 sem solução única), descrição, pontuação, técnica "
             "mais difícil e número da linha");
       },
       LerClassificar},
      {"--explicar", 0, nullptr, "FICHEIRO",
       [] {
         return std::string(
             "explica passo a passo os puzzles dados, um por linha (- para a entrada padrão): por "
             "puzzle, uma linha \"#\" com a linha, as pistas, o nível e a pontuação, e uma linha "
             "por passo com a pontuação, a técnica, os efeitos (r4c7=5, r4c7<>5) e a razão");
       },
       LerExplicar},
      {"--de-texto", 0, nullptr, "FICHEIRO",
       [] {
         return std::string(
             "faz o caderno dos puzzles dados (1 a 100, um por linha; - para a entrada padrão), "
             "pela ordem dada; não se usa com --nivel, --quantidade nem --semente");
       },
       LerDeTexto},
      {"--papel", 0, nullptr, "PAPEL",
       [] {
         return "papel do caderno: " + Enumerar(NomesPapel()) +
                " (6 x 9 polegadas); por omissão: " + CodigoDoPapel(TEscolhaLote{}.Papel).Nome;
       },
       LerPapel},
      {"--por-pagina", 0, nullptr, "N",
       [] {
         return std::string(
             "puzzles por página: 1, 2, 4 ou 6 no normal, 1 ou 2 no hexa e no samurai; em a5 e "
             "6x9, no máximo 2 no normal e 1 nos outros (por omissão: 2 no normal, 1 nos "
             "outros)");
       },
       LerPorPagina},
      {"--pistas", 0, nullptr, nullptr,
       [] {
         return std::string(
             "acaba o caderno com uma secção \"Pistas\": para cada puzzle, os passos que vão além "
             "dos singles, na notação de --explicar");
       },
       LerPistas},
      {"--silencioso", 0, nullptr, nullptr,
       [] {
         return std::string(
             "não mostra o progresso nem o estado; os erros continuam a ser escritos");
       },
       LerSilencioso},
      {"--ajuda", 'h', "--help", nullptr, [] { return std::string("mostra esta ajuda"); },
       LerAjuda},
      {"--versao", 'V', "--version", nullptr,
       [] { return std::string("mostra a versão e a licença"); }, LerVersao},
  };
  return tabela;
}

// The option named nome (long name, synonym or short form); nullptr when there is none.
const TOpcao* ProcurarOpcao(const std::string& nome) {
  for (const auto& o : Opcoes()) {
    if (nome == o.Nome || (o.Sinonimo && nome == o.Sinonimo) ||
        (o.Curta != 0 && nome.size() == 2 && nome[0] == '-' && nome[1] == o.Curta))
      return &o;
  }
  return nullptr;
}

// Given puzzles bring their own kind of batch: rating writes no booklet, and a booklet of given
// puzzles takes its count and levels from them.
bool CombinacaoValida(const std::set<std::string>& dadas, std::string& erro) {
  const char* modo = dadas.count("--classificar") ? "--classificar"
                     : dadas.count("--explicar")  ? "--explicar"
                     : dadas.count("--de-texto")  ? "--de-texto"
                                                  : nullptr;
  if (modo == nullptr) return true;
  const bool soTexto = modo != std::string("--de-texto");
  const std::set<std::string> aceites =
      soTexto ? std::set<std::string>{modo, "--tipo", "--tarefas", "--silencioso"}
              : std::set<std::string>{"--de-texto", "--tipo",       "--tarefas",    "--titulo",
                                      "--saida",    "--texto",      "--substituir", "--silencioso",
                                      "--papel",    "--por-pagina", "--pistas"};
  for (const auto& nome : dadas) {
    if (aceites.count(nome)) continue;
    erro = "a opção " + nome + " não se usa com " + modo;
    if (nome == "--classificar" || nome == "--explicar" || nome == "--de-texto")
      erro += ".";
    else if (modo == std::string("--classificar"))
      erro += " (só se escreve a classificação, na saída padrão).";
    else if (modo == std::string("--explicar"))
      erro += " (só se escreve a explicação, na saída padrão).";
    else
      erro += " (os puzzles vêm do ficheiro, não são gerados).";
    return false;
  }
  return true;
}

// Only one of the outputs may go to standard output.
bool SaidaPadraoUnica(const TOpcoesLote& opcoes, std::string& erro) {
  if (!opcoes.PdfNaSaidaPadrao() || !opcoes.Texto || *opcoes.Texto != "-") return true;
  erro = "--saida - e --texto - não podem escrever ambos na saída padrão.";
  return false;
}

// " num lote progressivo" for the messages of a range that depends on it.
std::string NoProgressivo(const TEscolhaLote& escolha) {
  return escolha.Nivel == TEscolhaNivel::Progressivo ? " num lote progressivo" : "";
}

// The quantity against the level choice and the outputs, now that all are known. Only the
// text form takes more than a booklet; the part of a longer run (--total) may be shorter than
// the run's minimum.
bool QuantidadeValida(TLeitura& l, std::string& erro) {
  if (!l.Quantidade) return true;
  TEscolhaLote& escolha = l.Opcoes.Escolha;
  const bool soTexto = l.Opcoes.SoTexto();
  const int64_t minimo = l.Total ? 1 : QuantidadeMinima(escolha.Nivel);
  const int64_t maximo = soTexto ? kMaximoTexto : kMaximoCaderno;
  if (*l.Quantidade < minimo || *l.Quantidade > maximo) {
    erro = "a quantidade tem de estar entre " + std::to_string(minimo) + " e " +
           std::to_string(maximo) + (l.Total ? "" : NoProgressivo(escolha)) + ", não " +
           l.QuantidadeDada;
    erro += !soTexto && *l.Quantidade > maximo ? " (mais de " + std::to_string(kMaximoCaderno) +
                                                     " puzzles só em texto: --texto sem --saida)."
                                               : ".";
    return false;
  }
  escolha.Quantidade = static_cast<int32_t>(*l.Quantidade);
  return true;
}

// The puzzles a page against the kind and the paper, now that all three are known.
bool PorPaginaValida(const TOpcoesLote& opcoes, std::string& erro) {
  const TEscolhaLote& e = opcoes.Escolha;
  erro = ErroPorPagina(e.Tipo, e.Papel, e.PorPagina);
  return erro.empty();
}

// --inicio and --total: a part of a longer text run, that joined to the parts before and after
// it gives exactly the run made at once. Each part must use the run's base seed, and a
// progressive part the run's whole quantity, which its levels depend on.
bool ParteValida(TLeitura& l, std::string& erro) {
  if (!l.Inicio && !l.Total) return true;
  TOpcoesLote& opcoes = l.Opcoes;
  TEscolhaLote& escolha = opcoes.Escolha;
  const char* nome = l.Inicio ? "--inicio" : "--total";
  if (!opcoes.SoTexto()) {
    erro = std::string("a opção ") + nome + " só se usa com --texto e sem --saida (o caderno " +
           "leva no máximo " + std::to_string(kMaximoCaderno) + " puzzles e faz-se de uma vez).";
    return false;
  }
  if (!escolha.Semente) {
    erro = std::string("a opção ") + nome + " precisa de --semente: sem ela, cada parte " +
           "sortearia a sua semente base e as partes não formariam um só lote.";
    return false;
  }
  const int64_t inicio = l.Inicio.value_or(0);
  if (inicio < 0 || inicio >= kMaximoTexto) {
    erro = "o início tem de estar entre 0 e " + std::to_string(kMaximoTexto - 1) + ", não " +
           l.InicioDado + ".";
    return false;
  }
  if (l.Total) {
    const int64_t minimo = QuantidadeMinima(escolha.Nivel);
    if (*l.Total < minimo || *l.Total > kMaximoTexto) {
      erro = "o total tem de estar entre " + std::to_string(minimo) + " e " +
             std::to_string(kMaximoTexto) + NoProgressivo(escolha) + ", não " + l.TotalDado + ".";
      return false;
    }
    if (inicio >= *l.Total) {
      erro = "o início tem de ser menor do que o total (" + l.TotalDado + "), não " + l.InicioDado +
             ".";
      return false;
    }
    // Without --quantidade the part runs to the end of the run.
    if (!l.Quantidade) escolha.Quantidade = static_cast<int32_t>(*l.Total - inicio);
    if (inicio + escolha.Quantidade > *l.Total) {
      erro = "a parte vai além do total: início " + std::to_string(inicio) + " mais " +
             std::to_string(escolha.Quantidade) + " puzzles passa de " + l.TotalDado + ".";
      return false;
    }
    opcoes.Total = static_cast<int32_t>(*l.Total);
  } else if (escolha.Nivel == TEscolhaNivel::Progressivo) {
    erro =
        "num lote progressivo, --inicio precisa de --total: a divisão pelos níveis depende "
        "da quantidade do lote inteiro.";
    return false;
  } else if (inicio + escolha.Quantidade > kMaximoTexto) {
    erro = "a parte vai além do maior lote: início " + std::to_string(inicio) + " mais " +
           std::to_string(escolha.Quantidade) + " puzzles passa de " +
           std::to_string(kMaximoTexto) + ".";
    return false;
  }
  opcoes.Inicio = static_cast<int32_t>(inicio);
  return true;
}

// The message for an argument that names no option.
std::string Desconhecido(const std::string& argumento) {
  if (!argumento.empty() && argumento[0] == '-' && argumento != "-")
    return "opção desconhecida: " + argumento + ".";
  return "argumento inesperado: \"" + argumento + "\" (as opções começam por --).";
}

// Code points, for the accented argument names and texts.
size_t Largura(const std::string& texto) {
  size_t n = 0;
  for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
  return n;
}

// The words of a help text, where a line may break. An option's name stays with the word
// before it: a continuation line that began with "--" would read as another option's line.
std::vector<std::string> Palavras(const std::string& texto) {
  std::vector<std::string> palavras;
  for (size_t i = 0; i < texto.size();) {
    const size_t fim = std::min(texto.find(' ', i), texto.size());
    const std::string palavra = texto.substr(i, fim - i);
    if (!palavras.empty() && palavra.rfind('-', 0) == 0)
      palavras.back() += " " + palavra;
    else
      palavras.push_back(palavra);
    i = fim + 1;
  }
  return palavras;
}

// An option's lines in the help: its names and argument, then its text wrapped at the width
// in a column of its own; a synonym follows on a line of its own.
std::string LinhaAjuda(const TOpcao& o) {
  std::string linha = std::string("  ") + (o.Curta ? std::string("-") + o.Curta + ", " : "    ") +
                      o.Nome + (o.Argumento ? std::string(" ") + o.Argumento : "");
  std::string texto;
  const std::string margem(kColunaAjuda, ' ');
  if (Largura(linha) + 1 > kColunaAjuda) {
    texto += linha + "\n";
    linha = margem;
  }
  linha += std::string(kColunaAjuda - Largura(linha), ' ');
  bool vazia = true;
  for (const auto& palavra : Palavras(o.Ajuda())) {
    if (!vazia && Largura(linha) + 1 + Largura(palavra) > kLarguraAjuda) {
      texto += linha + "\n";
      linha = margem;
      vazia = true;
    }
    linha += (vazia ? "" : " ") + palavra;
    vazia = false;
  }
  texto += linha + "\n";
  if (o.Sinonimo) {
    const std::string sinonimo = std::string("      ") + o.Sinonimo;
    texto += sinonimo + std::string(kColunaAjuda - sinonimo.size(), ' ') + "o mesmo que " + o.Nome +
             "\n";
  }
  return texto;
}

}  // namespace

bool LerOpcoes(const std::vector<std::string>& argumentos, TOpcoesLote& opcoes, std::string& erro) {
  TLeitura leitura{opcoes, std::nullopt, {}, std::nullopt, {}, std::nullopt, {}};
  std::set<std::string> dadas;
  for (size_t i = 0; i < argumentos.size(); ++i) {
    std::string nome = argumentos[i];
    std::optional<std::string> valorJunto;
    const auto igual = nome.find('=');
    if (nome.rfind("--", 0) == 0 && igual != std::string::npos) {
      valorJunto = nome.substr(igual + 1);
      nome = nome.substr(0, igual);
    }
    const TOpcao* opcao = ProcurarOpcao(nome);
    if (opcao == nullptr) {
      erro = Desconhecido(argumentos[i]);
      return false;
    }
    if (!opcao->Argumento && valorJunto) {
      erro = std::string("a opção ") + opcao->Nome + " não leva valor.";
      return false;
    }
    if (!dadas.insert(opcao->Nome).second) {
      erro = std::string("a opção ") + opcao->Nome + " foi dada mais de uma vez.";
      return false;
    }
    std::string valor;
    if (valorJunto) {
      valor = *valorJunto;
    } else if (opcao->Argumento) {
      if (i + 1 >= argumentos.size()) {
        erro = std::string("falta o valor da opção ") + opcao->Nome + ".";
        return false;
      }
      valor = argumentos[++i];
    }
    if (!opcao->Ler(valor, leitura, erro)) return false;
    // The rest is not read: "--ajuda" answers even after a wrong option's value.
    if (opcoes.Ajuda || opcoes.Versao) return true;
  }
  return CombinacaoValida(dadas, erro) && SaidaPadraoUnica(opcoes, erro) &&
         QuantidadeValida(leitura, erro) && ParteValida(leitura, erro) &&
         PorPaginaValida(opcoes, erro);
}

std::string TextoAjuda() {
  std::string texto =
      "Uso: sudoku-lote [opções]\n"
      "Gera um lote de puzzles Sudoku e escreve o caderno em PDF (e/ou os puzzles em texto).\n"
      "\n"
      "Opções:\n";
  for (const auto& o : Opcoes()) texto += LinhaAjuda(o);
  texto +=
      "\n"
      "Texto: uma linha por puzzle, campos separados por tabulação: número no caderno,\n"
      "nível (1-4), semente, pistas e solução (uma letra por célula: \".\" vazia, 1-9, A-G).\n"
      "Com --de-texto a semente é - e o nível é 0 num puzzle além dos quatro níveis.\n"
      "Só em texto, os puzzles são escritos à medida que ficam prontos, pela ordem do lote.\n"
      "\n"
      "Progressivo: quatro blocos seguidos, Fácil, Médio, Difícil e Muito Difícil, de\n"
      "quantidade/4 puzzles cada; sobrando puzzles, os primeiros níveis levam mais um\n"
      "cada. A regra é a mesma para qualquer quantidade: 10 dá 3, 3, 2 e 2; 1001 dá\n"
      "251, 250, 250 e 250. Numa parte (--inicio), os níveis são os do lote inteiro (--total).\n"
      "\n"
      "Puzzles dados: uma linha por puzzle, com uma letra por célula (\".\" ou 0 vazia, 1-9,\n"
      "A-G no Hexa) pela ordem das células, ou uma linha do texto acima; linhas vazias e\n"
      "linhas começadas por # são ignoradas.\n"
      "\n"
      "Estado de saída: 0 sucesso; 1 nenhum ficheiro escrito ou nenhum puzzle gerado, ou\n"
      "um puzzle dado que não se lê ou não tem uma só solução; 2 erro de utilização.\n";
  return texto;
}
