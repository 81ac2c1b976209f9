/*
 * Reads the batch program's command line into TOpcoesLote, with a single table driving reading,
 * language detection and help. Each row of Opcoes() holds an option's names, its argument label, a
 * function giving its help text, and a reader. LerOpcoes walks the arguments: it splits
 * "--nome=valor", finds the row, refuses repeats, takes the value joined or from the next
 * argument, and calls the reader, which fills TLeitura. It then runs the checks that need several
 * options at once, in a fixed order. IdiomaDosArgumentos walks the arguments the same way ahead of
 * that, and TextoAjuda lays out the same rows as wrapped help.
 */
#include "app/lote/OpcoesLote.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>
#include <utility>

#include "app/exportacao/Destino.h"
#include "engine/SudokuGeradorLote.h"
#include "platform/Idioma.h"
#include "puzzles/CodigosLote.h"
#include "puzzles/PaginasLote.h"
#include "puzzles/RegrasLote.h"

namespace {

// What the readers fill: the options, and the quantity, which is checked against the level
// only once every option has been read.
struct TLeitura {
  // A reference to the caller's options: the readers write straight into them, so a failed read
  // can leave earlier options already set.
  TOpcoesLote& Opcoes;
  // Kept at 64 bits and outside Escolha: QuantidadeValida narrows it to int32 only after the range
  // check, once the level and the outputs are known.
  std::optional<int64_t> Quantidade;
  // The text as typed, quoted by the messages in place of the number, which LerInteiro may have
  // clamped to INT64_MAX or INT64_MIN.
  std::string QuantidadeDada;
  std::optional<int64_t> Inicio;  // --inicio and --total, checked with the quantity
  std::string InicioDado;
  std::optional<int64_t> Total;
  std::string TotalDado;
};

// Reads an option's value (nullptr for an option without one); false with erro set.
using TLer = bool (*)(const std::string& valor, TLeitura& leitura, std::string& erro);

// One row of the option table; LerOpcoes, IdiomaDosArgumentos, ProcurarOpcao and LinhaAjuda all
// read these rows.
struct TOpcao {
  const char* Nome;       // "--tipo"
  char Curta;             // 't'; 0 when there is none
  const char* Sinonimo;   // another long name, e.g. "--help"; nullptr when none
  const char* Argumento;  // "TIPO"; nullptr for an option without a value
  // A function rather than a string: it runs Tr each time the help is built, not once when the
  // static table is made.
  std::string (*Ajuda)();
  // Options without an argument are still read through this, with an empty value.
  TLer Ler;
};

// "a, b ou c".
std::string Enumerar(const std::vector<std::string>& itens) {
  std::string texto;
  // Trace for {"a", "b", "c"}: "a", then "a, b", then the last item goes through "%1 ou %2",
  // giving "a, b ou c". One item stays alone; an empty list gives "".
  for (size_t i = 0; i < itens.size(); ++i) {
    if (i == 0)
      texto = itens[i];
    else if (i + 1 < itens.size())
      texto += ", " + itens[i];
    else
      // Tradutores: the last item of a list joined to the others; %1 may be "a, b".
      texto = Preencher(Tr("%1 ou %2"), {texto, itens[i]});
  }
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

std::vector<std::string> NomesNivelIngles() {
  std::vector<std::string> nomes;
  // The English name of each level, listed as a group of its own in the unknown-level message and
  // in the help.
  for (const auto& c : CodigosNivel()) nomes.push_back(c.Ingles);
  return nomes;
}

// A whole decimal number, possibly negative; one too large for 64 bits is still a number and
// comes back as the nearest 64-bit value, for the range check to refuse.
bool LerInteiro(const std::string& valor, int64_t& n) {
  const auto [fim, ec] = std::from_chars(valor.data(), valor.data() + valor.size(), n);
  // The whole text must be used, and from_chars skips no spaces and takes no sign but '-'. So
  // "12x", " 12" and "+12" fail, while "99999999999999999999" passes with result_out_of_range.
  if (valor.empty() || fim != valor.data() + valor.size() || ec == std::errc::invalid_argument)
    return false;
  // On overflow from_chars leaves n as it was, so the sign picks the clamp:
  // "-99999999999999999999" becomes INT64_MIN.
  if (ec == std::errc::result_out_of_range) n = valor[0] == '-' ? INT64_MIN : INT64_MAX;
  return true;
}

bool LerTipo(const std::string& valor, TLeitura& l, std::string& erro) {
  const auto tipo = LerCodigoTipo(valor);
  if (!tipo) {
    erro = Preencher(Tr("tipo desconhecido: \"%1\" (%2)."), {valor, Enumerar(NomesTipo())});
    return false;
  }
  // Only stored here; PorPaginaValida checks it against the paper and the count per page after
  // every option is read.
  l.Opcoes.Escolha.Tipo = *tipo;
  return true;
}

bool LerNivel(const std::string& valor, TLeitura& l, std::string& erro) {
  const auto nivel = LerCodigoNivel(valor);
  if (!nivel) {
    // Tradutores: %2 lists the level codes, %3 the English ones, also accepted.
    erro = Preencher(Tr("nível desconhecido: \"%1\" (%2)."),
                     {valor, Enumerar(NomesNivel()), Enumerar(NomesNivelIngles())});
    return false;
  }
  // The level is checked against the quantity only after all options are read, so "--quantidade 3
  // --nivel X" and the reverse order behave alike.
  l.Opcoes.Escolha.Nivel = *nivel;
  return true;
}

bool LerQuantidade(const std::string& valor, TLeitura& l, std::string& erro) {
  int64_t n = 0;
  // Zero, negatives and huge numbers pass here; only text that is not an integer is refused at
  // this point.
  if (!LerInteiro(valor, n)) {
    erro = Preencher(Tr("a quantidade tem de ser um número inteiro, não \"%1\"."), {valor});
    return false;
  }
  l.Quantidade = n;  // checked against the level once all options are read
  l.QuantidadeDada = valor;
  return true;
}

bool LerInicio(const std::string& valor, TLeitura& l, std::string& erro) {
  int64_t n = 0;
  if (!LerInteiro(valor, n)) {
    erro = Preencher(Tr("o início tem de ser um número inteiro, não \"%1\"."), {valor});
    return false;
  }
  // Any integer is kept; ParteValida later requires 0 to kMaximoTexto - 1, and requires --semente
  // and text-only output.
  l.Inicio = n;
  l.InicioDado = valor;
  return true;
}

bool LerTotal(const std::string& valor, TLeitura& l, std::string& erro) {
  int64_t n = 0;
  if (!LerInteiro(valor, n)) {
    erro = Preencher(Tr("o total tem de ser um número inteiro, não \"%1\"."), {valor});
    return false;
  }
  // The range depends on the level, and that check waits for ParteValida.
  l.Total = n;
  l.TotalDado = valor;
  return true;
}

bool LerTitulo(const std::string& valor, TLeitura& l, std::string&) {
  // Any text is taken, the empty one included.
  l.Opcoes.Escolha.Titulo = valor;
  return true;
}

bool LerSemente(const std::string& valor, TLeitura& l, std::string& erro) {
  uint64_t s = 0;
  const auto [fim, ec] = std::from_chars(valor.data(), valor.data() + valor.size(), s);
  // Tested before the generic failure, so a number too large for 64 bits gets the range message.
  // "-1" is not a match for an unsigned type, so it gets the message below.
  if (ec == std::errc::result_out_of_range) {
    erro = Preencher(Tr("a semente tem de estar entre 0 e 18446744073709551615, não %1."), {valor});
    return false;
  }
  // ec != errc() catches invalid_argument; the other two tests refuse empty text and trailing
  // characters such as "5s".
  if (valor.empty() || fim != valor.data() + valor.size() || ec != std::errc()) {
    erro = Preencher(Tr("a semente tem de ser um número inteiro sem sinal, não \"%1\"."), {valor});
    return false;
  }
  l.Opcoes.Escolha.Semente = s;
  return true;
}

bool LerSaida(const std::string& valor, TLeitura& l, std::string& erro) {
  if (valor.empty()) {
    erro = Tr("a opção --saida precisa de um nome de ficheiro.");
    return false;
  }
  // "-" is stored as given and returns before the folder check and before ".pdf" is added.
  if (valor == "-") {
    l.Opcoes.Saida = valor;
    return true;
  }
  // Before ".pdf" is appended: "pasta/" or "." would otherwise become a hidden file in it.
  if (NomeDePasta(valor)) {
    erro = Preencher(
        Tr("a opção --saida precisa de um nome de ficheiro, não de uma pasta (\"%1\")."), {valor});
    return false;
  }
  // Stored through ComExtensaoPdf, so later checks see the name the booklet will actually have.
  l.Opcoes.Saida = ComExtensaoPdf(valor);
  return true;
}

bool LerSubstituir(const std::string&, TLeitura& l, std::string&) {
  l.Opcoes.Substituir = true;
  return true;
}

bool LerTexto(const std::string& valor, TLeitura& l, std::string& erro) {
  if (valor.empty()) {
    erro = Tr("a opção --texto precisa de um nome de ficheiro (ou - para a saída padrão).");
    return false;
  }
  // "-" is exempt from the folder check; a text name gets no extension added.
  if (valor != "-" && NomeDePasta(valor)) {
    erro = Preencher(
        Tr("a opção --texto precisa de um nome de ficheiro, não de uma pasta (\"%1\")."), {valor});
    return false;
  }
  l.Opcoes.Texto = valor;
  return true;
}

bool LerTarefas(const std::string& valor, TLeitura& l, std::string& erro) {
  int64_t n = 0;
  if (!LerInteiro(valor, n)) {
    erro = Preencher(Tr("o número de tarefas tem de ser um número inteiro, não \"%1\"."), {valor});
    return false;
  }
  // The message repeats the text as typed, since n may be a clamped value.
  if (n < 1 || n > TSudokuGeradorLote::MaxTarefas) {
    erro = Preencher(Tr("o número de tarefas tem de estar entre 1 e %1, não %2."),
                     {std::to_string(TSudokuGeradorLote::MaxTarefas), valor});
    return false;
  }
  l.Opcoes.Tarefas = static_cast<int32_t>(n);
  return true;
}

// Shared by --classificar, --explicar and --de-texto. nome only feeds the message, and any
// non-empty value is kept, "-" included.
bool LerFicheiroDado(const char* nome, const std::string& valor, std::optional<std::string>& campo,
                     std::string& erro) {
  if (valor.empty()) {
    erro = Preencher(Tr("a opção %1 precisa de um nome de ficheiro (ou - para a entrada padrão)."),
                     {nome});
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
    erro = Preencher(Tr("papel desconhecido: \"%1\" (%2)."), {valor, Enumerar(NomesPapel())});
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
  // A value LerInteiro clamped from a huge number is simply absent from the accepted list, so it
  // gets the same message as "3" or "x".
  if (!LerInteiro(valor, n) || std::find(aceites.begin(), aceites.end(), n) == aceites.end()) {
    erro = Preencher(Tr("o número de puzzles por página tem de ser %1, não \"%2\"."),
                     {Enumerar(TextosPorPagina()), valor});
    return false;
  }
  // Fits int32: it equals one of the accepted counts.
  l.Opcoes.Escolha.PorPagina = static_cast<int32_t>(n);
  return true;
}

bool LerPistas(const std::string&, TLeitura& l, std::string&) {
  l.Opcoes.Escolha.Pistas = true;
  return true;
}

// The language was already taken from the arguments (IdiomaDosArgumentos), so that every message
// speaks it; here the value is checked like any other.
bool LerIdioma(const std::string& valor, TLeitura& l, std::string& erro) {
  const auto idioma = LerCodigoIdioma(valor);
  if (!idioma) {
    erro = Preencher(Tr("idioma desconhecido: \"%1\" (pt ou en)."), {valor});
    return false;
  }
  // Stored like any other option; LerOpcoes refuses a second --idioma as a repeat.
  l.Opcoes.Idioma = *idioma;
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
    // ASCII-only lowering of the file code, so the help shows it in the same case as the names;
    // other bytes are kept as they are.
    for (auto& ch : codigo) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
    // A name that equals its lowered file code is shown once; otherwise as "nome (codigo)".
    itens.push_back(codigo == c.Nome ? c.Nome : c.Nome + " (" + codigo + ")");
  }
  // The default printed is the first entry of CodigosTipo.
  return Preencher(Tr("tipo de puzzle: %1 (por omissão: %2)"),
                   {Enumerar(itens), CodigosTipo().front().Nome});
}

std::string AjudaNivel() {
  std::vector<std::string> itens;
  for (const auto& c : CodigosNivel()) {
    // The progressive choice shows no number. Each other level shows the numeric value of its
    // TEscolhaNivel, as in "Nome (2, CODIGO)".
    const std::string numero = c.Escolha == TEscolhaNivel::Progressivo
                                   ? ""
                                   : std::to_string(static_cast<int32_t>(c.Escolha)) + ", ";
    itens.push_back(c.Nome + " (" + numero + c.CodigoFicheiro + ")");
  }
  // Tradutores: %3 lists the English level codes, which are accepted as well.
  return Preencher(
      Tr("%1; com ou sem acentos, em maiúsculas ou minúsculas (por omissão: %2)"),
      {Enumerar(itens), CodigoDoNivel(TEscolhaLote{}.Nivel).Nome, Enumerar(NomesNivelIngles())});
}

// Long lines are wrapped at spaces to this width.
constexpr size_t kLarguraAjuda = 79;
// Where the option's help text starts.
constexpr size_t kColunaAjuda = 35;

const std::vector<TOpcao>& Opcoes() {
  // Built once, on the first call. Its order is the order of the help, and ProcurarOpcao returns
  // the first row that matches. Argument labels go through Tr only in LinhaAjuda.
  static const std::vector<TOpcao> tabela = {
      {"--tipo", 't', nullptr, TrDepois("TIPO"), AjudaTipo, LerTipo},
      {"--nivel", 'n', nullptr, TrDepois("NÍVEL"), AjudaNivel, LerNivel},
      {"--quantidade", 'q', nullptr, "N",
       [] {
         // The limits come from the same constants QuantidadeValida uses, so the help and the
         // checks give the same numbers.
         return Preencher(Tr("número de puzzles: 1 a %1, 4 a %1 no progressivo; só em texto "
                             "(--texto sem --saida), até %2 (por omissão: %3)"),
                          {std::to_string(kMaximoCaderno), std::to_string(kMaximoTexto),
                           std::to_string(TEscolhaLote{}.Quantidade)});
       },
       LerQuantidade},
      {"--titulo", 0, nullptr, TrDepois("TEXTO"),
       [] { return std::string(Tr("título do lote, na capa do caderno")); }, LerTitulo},
      {"--semente", 's', nullptr, "N",
       [] {
         return std::string(
             Tr("semente base do lote (0 a 18446744073709551615); o puzzle k usa a semente base + "
                "k (por omissão: uma semente nova)"));
       },
       LerSemente},
      {"--saida", 'o', nullptr, TrDepois("FICHEIRO.pdf"),
       [] {
         return std::string(
             Tr("caderno a escrever (\".pdf\" é acrescentado se faltar; - para a saída padrão, "
                "que não pode ser um terminal); por omissão Sudoku_<nível>_<tipo>_<quantidade>.pdf "
                "na pasta atual"));
       },
       LerSaida},
      {"--substituir", 0, nullptr, nullptr,
       [] {
         return std::string(
             Tr("substitui um ficheiro que já exista; sem esta opção pergunta-se num terminal e "
                "recusa-se nos outros casos"));
       },
       LerSubstituir},
      {"--texto", 0, nullptr, TrDepois("FICHEIRO"),
       [] {
         return std::string(
             Tr("escreve os puzzles em texto (- para a saída padrão); sem --saida, não se escreve "
                "o PDF"));
       },
       LerTexto},
      {"--inicio", 0, nullptr, "K",
       [] {
         return std::string(
             Tr("só em texto, com --semente: gera a parte de um lote maior que começa no seu "
                "puzzle K+1 (K a partir de 0), com as sementes, os números e os níveis que esses "
                "puzzles têm no lote inteiro; partes seguidas, juntas, dão o lote inteiro (por "
                "omissão: 0)"));
       },
       LerInicio},
      {"--total", 0, nullptr, "N",
       [] {
         return std::string(
             Tr("só em texto, com --semente: a quantidade do lote inteiro de que esta parte faz "
                "parte; obrigatório com --inicio num lote progressivo, cuja divisão pelos níveis "
                "depende dela; sem --quantidade, a parte vai até ao fim do lote"));
       },
       LerTotal},
      {"--tarefas", 0, nullptr, "N",
       [] {
         return Preencher(
             Tr("gera ou classifica os puzzles em N tarefas paralelas, de 1 a %1; o resultado é "
                "o mesmo para qualquer N (por omissão: uma por processador disponível)"),
             {std::to_string(TSudokuGeradorLote::MaxTarefas)});
       },
       LerTarefas},
      {"--classificar", 0, nullptr, TrDepois("FICHEIRO"),
       [] {
         return std::string(
             Tr("classifica os puzzles dados, um por linha (- para a entrada padrão), e escreve "
                "por puzzle: pistas, nível (1 a 6; 0 sem solução única), descrição, pontuação, "
                "técnica mais difícil e número da linha"));
       },
       LerClassificar},
      {"--explicar", 0, nullptr, TrDepois("FICHEIRO"),
       [] {
         return std::string(
             Tr("explica passo a passo os puzzles dados, um por linha (- para a entrada padrão): "
                "por puzzle, uma linha \"#\" com a linha, as pistas, o nível e a pontuação, e uma "
                "linha por passo com a pontuação, a técnica, os efeitos (r4c7=5, r4c7<>5) e a "
                "razão"));
       },
       LerExplicar},
      {"--de-texto", 0, nullptr, TrDepois("FICHEIRO"),
       [] {
         return std::string(
             Tr("faz o caderno dos puzzles dados (1 a 100, um por linha; - para a entrada "
                "padrão), pela ordem dada; não se usa com --nivel, --quantidade nem --semente"));
       },
       LerDeTexto},
      {"--papel", 0, nullptr, TrDepois("PAPEL"),
       [] {
         return Preencher(Tr("papel do caderno: %1 (6 x 9 polegadas); por omissão: %2"),
                          {Enumerar(NomesPapel()), CodigoDoPapel(TEscolhaLote{}.Papel).Nome});
       },
       LerPapel},
      {"--por-pagina", 0, nullptr, "N",
       [] {
         return std::string(
             Tr("puzzles por página: 1, 2, 4 ou 6 no normal, 1 ou 2 no hexa e no samurai; em a5 "
                "e 6x9, no máximo 2 no normal e 1 nos outros (por omissão: 2 no normal, 1 nos "
                "outros)"));
       },
       LerPorPagina},
      {"--pistas", 0, nullptr, nullptr,
       [] {
         return std::string(
             Tr("acaba o caderno com uma secção \"Pistas\": para cada puzzle, os passos que vão "
                "além dos singles, na notação de --explicar"));
       },
       LerPistas},
      {"--silencioso", 0, nullptr, nullptr,
       [] {
         return std::string(
             Tr("não mostra o progresso nem o estado; os erros continuam a ser escritos"));
       },
       LerSilencioso},
      {"--idioma", 0, nullptr, TrDepois("IDIOMA"),
       [] {
         return std::string(
             Tr("idioma das mensagens e do caderno: pt (português) ou en (inglês); por omissão, o "
                "do ambiente (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)"));
       },
       LerIdioma},
      {"--ajuda", 'h', "--help", nullptr, [] { return std::string(Tr("mostra esta ajuda")); },
       LerAjuda},
      {"--versao", 'V', "--version", nullptr,
       [] { return std::string(Tr("mostra a versão e a licença")); }, LerVersao},
  };
  // A reference to the static table: the row pointers ProcurarOpcao returns stay valid for the
  // life of the program.
  return tabela;
}

// The option named nome (long name, synonym or short form); nullptr when there is none.
// "--nome=valor" as the option's name and its value; any other argument is a name alone.
std::pair<std::string, std::optional<std::string>> SepararValor(const std::string& argumento) {
  const auto igual = argumento.find('=');
  // Only arguments starting with "--" are split, at the first '='. "--titulo=a=b" gives "--titulo"
  // and "a=b", and "--saida=" gives an empty value. "-t=x" is looked up whole and found unknown.
  if (argumento.rfind("--", 0) != 0 || igual == std::string::npos) return {argumento, std::nullopt};
  return {argumento.substr(0, igual), argumento.substr(igual + 1)};
}

const TOpcao* ProcurarOpcao(const std::string& nome) {
  for (const auto& o : Opcoes()) {
    // A short form matches only as exactly two characters, so grouped forms such as "-tn" name no
    // option.
    if (nome == o.Nome || (o.Sinonimo && nome == o.Sinonimo) ||
        (o.Curta != 0 && nome.size() == 2 && nome[0] == '-' && nome[1] == o.Curta))
      return &o;
  }
  return nullptr;
}

// Given puzzles bring their own kind of batch: rating writes no booklet, and a booklet of given
// puzzles takes its count and levels from them.
bool CombinacaoValida(const std::set<std::string>& dadas, std::string& erro) {
  // When several given-puzzle modes appear, the first in this order becomes the mode, and the
  // others are then refused as "não se usa com" that mode.
  const char* modo = dadas.count("--classificar") ? "--classificar"
                     : dadas.count("--explicar")  ? "--explicar"
                     : dadas.count("--de-texto")  ? "--de-texto"
                                                  : nullptr;
  if (modo == nullptr) return true;
  // --classificar and --explicar write no booklet, so they accept only the kind, tasks, silence
  // and language. A --de-texto booklet also accepts the options of the booklet and of its outputs.
  const bool soTexto = modo != std::string("--de-texto");
  const std::set<std::string> aceites =
      soTexto ? std::set<std::string>{modo, "--tipo", "--tarefas", "--silencioso", "--idioma"}
              : std::set<std::string>{"--de-texto", "--tipo",       "--tarefas",    "--titulo",
                                      "--saida",    "--texto",      "--substituir", "--silencioso",
                                      "--papel",    "--por-pagina", "--pistas",     "--idioma"};
  // A std::set is walked in lexicographic order, so the option reported is the first by name, not
  // the first on the command line.
  for (const auto& nome : dadas) {
    if (aceites.count(nome)) continue;
    const char* modelo =
        nome == "--classificar" || nome == "--explicar" || nome == "--de-texto"
            ? Tr("a opção %1 não se usa com %2.")
        : modo == std::string("--classificar")
            ? Tr("a opção %1 não se usa com %2 (só se escreve a classificação, na saída padrão).")
        : modo == std::string("--explicar")
            ? Tr("a opção %1 não se usa com %2 (só se escreve a explicação, na saída padrão).")
            : Tr("a opção %1 não se usa com %2 (os puzzles vêm do ficheiro, não são gerados).");
    erro = Preencher(modelo, {nome, modo});
    return false;
  }
  return true;
}

// Only one of the outputs may go to standard output.
bool SaidaPadraoUnica(const TOpcoesLote& opcoes, std::string& erro) {
  // Passes unless both the booklet and the text are set to standard output.
  if (!opcoes.PdfNaSaidaPadrao() || !opcoes.Texto || *opcoes.Texto != "-") return true;
  erro = Tr("--saida - e --texto - não podem escrever ambos na saída padrão.");
  return false;
}

// "... entre %1 e %2, não %3", said of a progressive batch when the range depends on it.
std::string ForaDoIntervalo(bool progressivo, const char* doProgressivo, const char* geral,
                            int64_t minimo, int64_t maximo, const std::string& dado) {
  // %1 is the minimum, %2 the maximum, and %3 the value as typed.
  return Preencher(progressivo ? doProgressivo : geral,
                   {std::to_string(minimo), std::to_string(maximo), dado});
}

// The quantity against the level choice and the outputs, now that all are known. Only the
// text form takes more than a booklet; the part of a longer run (--total) may be shorter than
// the run's minimum.
bool QuantidadeValida(TLeitura& l, std::string& erro) {
  // Without --quantidade nothing is checked here, and Escolha keeps its default unless ParteValida
  // sets the quantity from --total.
  if (!l.Quantidade) return true;
  TEscolhaLote& escolha = l.Opcoes.Escolha;
  const bool soTexto = l.Opcoes.SoTexto();
  // A part of a longer run (--total given) may hold a single puzzle; the level's minimum applies
  // to the whole run, which ParteValida checks against --total.
  const int64_t minimo = l.Total ? 1 : QuantidadeMinima(escolha.Nivel);
  // The upper limit depends on the outputs: text alone allows up to kMaximoTexto, any booklet only
  // kMaximoCaderno.
  const int64_t maximo = soTexto ? kMaximoTexto : kMaximoCaderno;
  if (*l.Quantidade < minimo || *l.Quantidade > maximo) {
    erro = ForaDoIntervalo(
        !l.Total && escolha.Nivel == TEscolhaNivel::Progressivo,
        Tr("a quantidade tem de estar entre %1 e %2 num lote progressivo, não %3"),
        Tr("a quantidade tem de estar entre %1 e %2, não %3"), minimo, maximo, l.QuantidadeDada);
    // Only a booklet run that is over the maximum gets the hint about the text-only form. Every
    // other failure, such as a negative quantity, just gets its closing full stop.
    if (!soTexto && *l.Quantidade > maximo)
      // Tradutores: %1 is the sentence above, "a quantidade tem de estar entre ...".
      erro = Preencher(Tr("%1 (mais de %2 puzzles só em texto: --texto sem --saida)."),
                       {erro, std::to_string(kMaximoCaderno)});
    else
      erro += ".";
    return false;
  }
  // Reached only within [minimo, maximo]; ParteValida, which runs next, reads this value.
  escolha.Quantidade = static_cast<int32_t>(*l.Quantidade);
  return true;
}

// The puzzles a page against the kind and the paper, now that all three are known.
bool PorPaginaValida(const TOpcoesLote& opcoes, std::string& erro) {
  const TEscolhaLote& e = opcoes.Escolha;
  // ErroPorPagina gives an empty text when the kind, the paper and the count per page go together.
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
  // With both options given, the messages name --inicio.
  const char* nome = l.Inicio ? "--inicio" : "--total";
  if (!opcoes.SoTexto()) {
    erro = Preencher(Tr("a opção %1 só se usa com --texto e sem --saida (o caderno leva no máximo "
                        "%2 puzzles e faz-se de uma vez)."),
                     {nome, std::to_string(kMaximoCaderno)});
    return false;
  }
  if (!escolha.Semente) {
    erro = Preencher(Tr("a opção %1 precisa de --semente: sem ela, cada parte sortearia a sua "
                        "semente base e as partes não formariam um só lote."),
                     {nome});
    return false;
  }
  const int64_t inicio = l.Inicio.value_or(0);
  // Checked even without --total, so that every part lies inside the largest run.
  if (inicio < 0 || inicio >= kMaximoTexto) {
    erro = Preencher(Tr("o início tem de estar entre 0 e %1, não %2."),
                     {std::to_string(kMaximoTexto - 1), l.InicioDado});
    return false;
  }
  if (l.Total) {
    // The whole run must itself be a valid quantity for the level. For example, a progressive
    // --total below the progressive minimum is refused even when the part is short.
    const int64_t minimo = QuantidadeMinima(escolha.Nivel);
    if (*l.Total < minimo || *l.Total > kMaximoTexto) {
      erro = ForaDoIntervalo(escolha.Nivel == TEscolhaNivel::Progressivo,
                             Tr("o total tem de estar entre %1 e %2 num lote progressivo, não %3."),
                             Tr("o total tem de estar entre %1 e %2, não %3."), minimo,
                             kMaximoTexto, l.TotalDado);
      return false;
    }
    // Trace: --total 10 --inicio 10 is refused, because the last position of a 10-puzzle run is 9.
    if (inicio >= *l.Total) {
      erro = Preencher(Tr("o início tem de ser menor do que o total (%1), não %2."),
                       {l.TotalDado, l.InicioDado});
      return false;
    }
    // Without --quantidade the part runs to the end of the run.
    if (!l.Quantidade) escolha.Quantidade = static_cast<int32_t>(*l.Total - inicio);
    // Trace: --total 10 --inicio 8 --quantidade 3 reaches 11, past 10, and is refused.
    if (inicio + escolha.Quantidade > *l.Total) {
      erro = Preencher(Tr("a parte vai além do total: início %1 mais %2 puzzles passa de %3."),
                       {std::to_string(inicio), std::to_string(escolha.Quantidade), l.TotalDado});
      return false;
    }
    // Set only when given; without it FabricarTexto takes inicio + quantidade as the length of the
    // run for the level of each position.
    opcoes.Total = static_cast<int32_t>(*l.Total);
  } else if (escolha.Nivel == TEscolhaNivel::Progressivo) {
    erro =
        Tr("num lote progressivo, --inicio precisa de --total: a divisão pelos níveis depende "
           "da quantidade do lote inteiro.");
    return false;
  } else if (inicio + escolha.Quantidade > kMaximoTexto) {
    erro = Preencher(
        Tr("a parte vai além do maior lote: início %1 mais %2 puzzles passa de %3."),
        {std::to_string(inicio), std::to_string(escolha.Quantidade), std::to_string(kMaximoTexto)});
    return false;
  }
  // Reached only when --inicio or --total was given; otherwise opcoes.Inicio keeps its default.
  opcoes.Inicio = static_cast<int32_t>(inicio);
  return true;
}

// The message for an argument that names no option.
std::string Desconhecido(const std::string& argumento) {
  // Anything starting with '-' other than "-" alone is called an unknown option; "-", an empty
  // argument and plain words are called unexpected.
  if (!argumento.empty() && argumento[0] == '-' && argumento != "-")
    return Preencher(Tr("opção desconhecida: %1."), {argumento});
  return Preencher(Tr("argumento inesperado: \"%1\" (as opções começam por --)."), {argumento});
}

// Code points, for the accented argument names and texts.
size_t Largura(const std::string& texto) {
  size_t n = 0;
  // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "NÍVEL" is 6 bytes but 5
  // columns.
  for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
  return n;
}

// The words of a help text, where a line may break. An option's name stays with the word
// before it: a continuation line that began with "--" would read as another option's line.
std::vector<std::string> Palavras(const std::string& texto) {
  std::vector<std::string> palavras;
  for (size_t i = 0; i < texto.size();) {
    // find returns npos on the last word, and min turns it into the end of the text.
    const size_t fim = std::min(texto.find(' ', i), texto.size());
    const std::string palavra = texto.substr(i, fim - i);
    // Trace: "sem --saida, não" gives "sem --saida," and "não", so no wrapped line starts with
    // "--". A leading dash word with no word before it stays alone.
    if (!palavras.empty() && palavra.rfind('-', 0) == 0)
      palavras.back() += " " + palavra;
    else
      palavras.push_back(palavra);
    // Steps past the space; past the last word this goes beyond size() and ends the loop.
    i = fim + 1;
  }
  return palavras;
}

// An option's lines in the help: its names and argument, then its text wrapped at the width
// in a column of its own; a synonym follows on a line of its own.
std::string LinhaAjuda(const TOpcao& o) {
  // Trace: "  -t, --tipo TIPO"; an option without a short form gets four spaces in place of "-t,
  // ", so the long names line up.
  std::string linha = std::string("  ") + (o.Curta ? std::string("-") + o.Curta + ", " : "    ") +
                      o.Nome + (o.Argumento ? std::string(" ") + Tr(o.Argumento) : "");
  std::string texto;
  const std::string margem(kColunaAjuda, ' ');
  // The help needs at least one space before column 35. Names that reach column 34 go on a line of
  // their own, and the text starts on the next line at the margin.
  if (Largura(linha) + 1 > kColunaAjuda) {
    texto += linha + "\n";
    linha = margem;
  }
  linha += std::string(kColunaAjuda - Largura(linha), ' ');
  bool vazia = true;
  for (const auto& palavra : Palavras(o.Ajuda())) {
    // vazia lets the first word of a line go on it even when that word alone passes the width, so
    // no empty lines are written.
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
    // Pads by bytes, which is exact for the ASCII synonyms in the table. The synonym's line points
    // back to the main name.
    texto += sinonimo + std::string(kColunaAjuda - sinonimo.size(), ' ') +
             Preencher(Tr("o mesmo que %1"), {o.Nome}) + "\n";
  }
  return texto;
}

}  // namespace

bool LerOpcoes(const std::vector<std::string>& argumentos, TOpcoesLote& opcoes, std::string& erro) {
  // The quantity, start and total stay empty until their readers run; the checks after the loop
  // can tell "not given" from any value.
  TLeitura leitura{opcoes, std::nullopt, {}, std::nullopt, {}, std::nullopt, {}};
  std::set<std::string> dadas;
  for (size_t i = 0; i < argumentos.size(); ++i) {
    const auto [nome, valorJunto] = SepararValor(argumentos[i]);
    const TOpcao* opcao = ProcurarOpcao(nome);
    if (opcao == nullptr) {
      erro = Desconhecido(argumentos[i]);
      return false;
    }
    if (!opcao->Argumento && valorJunto) {
      erro = Preencher(Tr("a opção %1 não leva valor."), {opcao->Nome});
      return false;
    }
    // Repeats are found by the main name, so "-t" followed by "--tipo", or "--help" after
    // "--ajuda", count as the same option.
    if (!dadas.insert(opcao->Nome).second) {
      erro = Preencher(Tr("a opção %1 foi dada mais de uma vez."), {opcao->Nome});
      return false;
    }
    std::string valor;
    if (valorJunto) {
      valor = *valorJunto;
    } else if (opcao->Argumento) {
      if (i + 1 >= argumentos.size()) {
        erro = Preencher(Tr("falta o valor da opção %1."), {opcao->Nome});
        return false;
      }
      valor = argumentos[++i];
    }
    if (!opcao->Ler(valor, leitura, erro)) return false;
    // The rest is not read: "--ajuda" answers even after a wrong option's value.
    if (opcoes.Ajuda || opcoes.Versao) return true;
  }
  // Runs in order and stops at the first failure. QuantidadeValida must come before ParteValida,
  // which reads the narrowed quantity or sets it from --total.
  return CombinacaoValida(dadas, erro) && SaidaPadraoUnica(opcoes, erro) &&
         QuantidadeValida(leitura, erro) && ParteValida(leitura, erro) &&
         PorPaginaValida(opcoes, erro);
}

std::optional<TIdioma> IdiomaDosArgumentos(const std::vector<std::string>& argumentos) {
  // The arguments are walked as LerOpcoes walks them, so that "--titulo --idioma" is a title.
  for (size_t i = 0; i < argumentos.size(); ++i) {
    const auto [nome, valorJunto] = SepararValor(argumentos[i]);
    const TOpcao* opcao = ProcurarOpcao(nome);
    // Unknown names, options without a value and "--nome=valor" each take one argument, so the
    // walk moves on to the next one.
    if (opcao == nullptr || !opcao->Argumento || valorJunto) {
      if (opcao && opcao->Ler == LerIdioma) return LerCodigoIdioma(valorJunto.value_or(""));
      continue;
    }
    // A last option missing its value ends the walk; LerOpcoes reports that one.
    if (i + 1 >= argumentos.size()) break;
    ++i;
    // The first --idioma met decides, even when its value is not a known code; LerOpcoes later
    // refuses both a wrong code and a second --idioma.
    if (opcao->Ler == LerIdioma) return LerCodigoIdioma(argumentos[i]);
  }
  return std::nullopt;
}

std::string TextoAjuda() {
  std::string texto =
      Tr("Uso: sudoku-lote [opções]\n"
         "Gera um lote de puzzles Sudoku e escreve o caderno em PDF (e/ou os puzzles em texto).\n"
         "\n"
         "Opções:\n");
  // The option lines follow the table's order and wording, so a row added to Opcoes() shows up
  // here with no other change.
  for (const auto& o : Opcoes()) texto += LinhaAjuda(o);
  texto += "\n";
  // The paragraphs below are fixed texts: unlike the option lines, nothing in them comes from the
  // table or from the constants.
  texto +=
      Tr("Texto: uma linha por puzzle, campos separados por tabulação: número no caderno,\n"
         "nível (1-4), semente, pistas e solução (uma letra por célula: \".\" vazia, 1-9, A-G).\n"
         "Com --de-texto a semente é - e o nível é 0 num puzzle além dos quatro níveis.\n"
         "Só em texto, os puzzles são escritos à medida que ficam prontos, pela ordem do lote.\n");
  texto += "\n";
  texto += Tr(
      "Progressivo: quatro blocos seguidos, Fácil, Médio, Difícil e Muito Difícil, de\n"
      "quantidade/4 puzzles cada; sobrando puzzles, os primeiros níveis levam mais um\n"
      "cada. A regra é a mesma para qualquer quantidade: 10 dá 3, 3, 2 e 2; 1001 dá\n"
      "251, 250, 250 e 250. Numa parte (--inicio), os níveis são os do lote inteiro (--total).\n");
  texto += "\n";
  texto +=
      Tr("Puzzles dados: uma linha por puzzle, com uma letra por célula (\".\" ou 0 vazia, 1-9,\n"
         "A-G no Hexa) pela ordem das células, ou uma linha do texto acima; linhas vazias e\n"
         "linhas começadas por # são ignoradas.\n");
  texto += "\n";
  texto +=
      Tr("Estado de saída: 0 sucesso; 1 nenhum ficheiro escrito ou nenhum puzzle gerado, ou\n"
         "um puzzle dado que não se lê ou não tem uma só solução; 2 erro de utilização.\n");
  return texto;
}
