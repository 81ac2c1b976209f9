#include "puzzles/LeituraPuzzles.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <iostream>
#include <limits>

#include "platform/Idioma.h"
#include "platform/RazaoErro.h"
#include "puzzles/TextoLote.h"

namespace {

bool Branco(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Between the fields of a line, and between the cells of a separated line.
bool SeparaCampos(char c) { return Branco(c) || c == ',' || c == ';'; }

// Between the cells of a grid row, which may also mark its boxes.
bool SeparaNaGrelha(char c) { return SeparaCampos(c) || c == '|' || c == '+'; }

// The pieces of linha between separators, at most maximo of them.
template <class TSepara>
std::vector<std::string_view> Dividir(std::string_view linha, TSepara separa,
                                      size_t maximo = std::numeric_limits<size_t>::max()) {
  std::vector<std::string_view> partes;
  size_t i = 0;
  while (i < linha.size() && partes.size() < maximo) {
    while (i < linha.size() && separa(linha[i])) ++i;
    const size_t inicio = i;
    while (i < linha.size() && !separa(linha[i])) ++i;
    if (i > inicio) partes.push_back(linha.substr(inicio, i - inicio));
  }
  return partes;
}

bool SoAlgarismos(std::string_view campo) {
  return !campo.empty() &&
         std::all_of(campo.begin(), campo.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Our text form: number, level, seed ("-" for given puzzles), clues, solution.
bool FormaDoLote(const std::vector<std::string_view>& campos) {
  return campos.size() >= 4 && SoAlgarismos(campos[0]) && SoAlgarismos(campos[1]) &&
         (SoAlgarismos(campos[2]) || campos[2] == "-");
}

// 0 for an empty cell, 1..16 for a symbol, -1 for anything else.
int Valor(char c, int32_t n) {
  if (c == '.' || c == '0') return 0;
  if (c >= '1' && c <= '9') return c - '0';
  if (n == 16) {
    if (c >= 'A' && c <= 'G') return c - 'A' + 10;
    if (c >= 'a' && c <= 'g') return c - 'a' + 10;
  }
  return -1;
}

// Hexa cells written as numbers, where cells are separated: "10" to "16".
bool NumeroHexa(std::string_view celula, int32_t n) {
  return n == 16 && celula.size() == 2 && celula[0] == '1' && celula[1] >= '0' && celula[1] <= '6';
}

// A separated cell: one symbol, or a Hexa number.
int ValorCelula(std::string_view celula, int32_t n) {
  if (celula.size() == 1) return Valor(celula[0], n);
  if (NumeroHexa(celula, n)) return 10 + celula[1] - '0';
  return -1;
}

// Where the character that starts at texto[i] ends: a whole UTF-8 sequence.
size_t FimSimbolo(std::string_view texto, size_t i) {
  size_t fim = i + 1;
  if (static_cast<unsigned char>(texto[i]) >= 0xC0)
    while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) ++fim;
  return fim;
}

// A field of at most two characters: a cell when the cells are separated ("5", "0", "é" or
// "12", which may be wrong), never the clues of a one-line puzzle.
bool CampoCurto(std::string_view campo) {
  const size_t primeiro = FimSimbolo(campo, 0);
  return primeiro == campo.size() || FimSimbolo(campo, primeiro) == campo.size();
}

// What the user typed, as the message shows it: a long field is cut at a character's end.
std::string Mostrar(std::string_view texto) {
  constexpr size_t kMaximo = 16;
  if (texto.size() <= kMaximo) return std::string(texto);
  size_t fim = 0;
  while (fim < texto.size() && FimSimbolo(texto, fim) <= kMaximo) fim = FimSimbolo(texto, fim);
  return std::string(texto.substr(0, fim)) + "...";
}

std::string SimboloInvalido(const TSudokuModelo& modelo, std::string_view simbolo,
                            const std::string& onde, bool numeros) {
  const char* usa = modelo.N() != 16 ? Tr("1 a 9")
                    : numeros        ? Tr("1 a 9 e A a G, ou 10 a 16")
                                     : Tr("1 a 9 e A a G");
  // Tradutores: %1 the symbol, %2 where it is ("na posição 7"), %3 the kind, %4 the symbols.
  return Preencher(Tr("símbolo \"%1\" inválido %2 (o tipo %3 usa %4, com \".\" ou 0 nas células "
                      "vazias)."),
                   {Mostrar(simbolo), onde, NomeTipo(modelo.Tipo()), usa});
}

std::string Contagem(const TSudokuModelo& modelo, size_t celulas) {
  return Preencher(
      Tr("o puzzle tem %1 células em vez de %2 (tipo %3)."),
      {std::to_string(celulas), std::to_string(modelo.NumCelulas()), NomeTipo(modelo.Tipo())});
}

std::string NaPosicao(size_t i) { return Preencher(Tr("na posição %1"), {std::to_string(i + 1)}); }

std::string Posicao(const TSudokuModelo& modelo, int32_t celula) {
  return Preencher(Tr("linha %1, coluna %2"), {std::to_string(modelo.CelLinha()[celula] + 1),
                                               std::to_string(modelo.CelColuna()[celula] + 1)});
}

// "appears twice in the same row": the whole phrase, since the house's gender and article
// differ between languages.
std::string RepetidaNaCasa(const TSudokuModelo& modelo, int32_t casa) {
  for (int32_t g = 0; g < modelo.NumGrelhas(); ++g) {
    const auto& linhas = modelo.LinhasGrelha()[g];
    const auto& colunas = modelo.ColunasGrelha()[g];
    if (std::find(linhas.begin(), linhas.end(), casa) != linhas.end())
      return Tr("aparece duas vezes na mesma linha");
    if (std::find(colunas.begin(), colunas.end(), casa) != colunas.end())
      return Tr("aparece duas vezes na mesma coluna");
  }
  return Tr("aparece duas vezes na mesma caixa");
}

// The first clue that repeats in a house, as a sentence; empty when there is none.
std::string Repeticao(const TSudokuModelo& modelo, const std::vector<uint8_t>& pistas) {
  const auto& casas = modelo.Casas();
  for (int32_t h = 0; h < static_cast<int32_t>(casas.size()); ++h) {
    int32_t onde[17];
    std::fill(std::begin(onde), std::end(onde), -1);
    for (int32_t c : casas[h]) {
      const uint8_t v = pistas[c];
      if (v == 0) continue;
      if (onde[v] >= 0)
        // Tradutores: %1 the clue, %2 "aparece duas vezes na mesma linha", %3 and %4 the
        // cells ("linha 1, coluna 2").
        return Preencher(Tr("a pista %1 %2 (%3 e %4)."),
                         {std::string(1, SimboloTexto(v)), RepetidaNaCasa(modelo, h),
                          Posicao(modelo, onde[v]), Posicao(modelo, c)});
      onde[v] = c;
    }
  }
  return {};
}

// The one-line form: NumCelulas symbols side by side.
TLeituraLinha LerSimbolos(const TSudokuModelo& modelo, std::string_view grelha,
                          std::vector<uint8_t>& pistas, std::string& razao) {
  const auto n = static_cast<size_t>(modelo.NumCelulas());
  pistas.assign(n, 0);
  for (size_t i = 0; i < grelha.size(); ++i) {
    const int v = Valor(grelha[i], modelo.N());
    if (v < 0) {
      razao =
          SimboloInvalido(modelo, grelha.substr(i, FimSimbolo(grelha, i) - i), NaPosicao(i), false);
      return llErro;
    }
    if (i < n) pistas[i] = static_cast<uint8_t>(v);
  }
  if (grelha.size() != n) {
    razao = Contagem(modelo, grelha.size());
    return llErro;
  }
  razao = Repeticao(modelo, pistas);
  return razao.empty() ? llPuzzle : llErro;
}

// The separated form: one field per cell.
TLeituraLinha LerCelulasSeparadas(const TSudokuModelo& modelo,
                                  const std::vector<std::string_view>& celulas,
                                  std::vector<uint8_t>& pistas, std::string& razao) {
  const auto n = static_cast<size_t>(modelo.NumCelulas());
  pistas.assign(n, 0);
  for (size_t i = 0; i < celulas.size(); ++i) {
    const int v = ValorCelula(celulas[i], modelo.N());
    if (v < 0) {
      razao = SimboloInvalido(modelo, celulas[i], NaPosicao(i), true);
      return llErro;
    }
    if (i < n) pistas[i] = static_cast<uint8_t>(v);
  }
  if (celulas.size() != n) {
    razao = Contagem(modelo, celulas.size());
    return llErro;
  }
  razao = Repeticao(modelo, pistas);
  return razao.empty() ? llPuzzle : llErro;
}

bool IgualSemCaixa(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

// qqwing's --csv header: "Puzzle," alone or followed by the other columns' names.
bool CabecalhoCsv(std::string_view linha) {
  const size_t virgula = linha.find(',');
  if (virgula == std::string_view::npos) return false;
  const auto campos = Dividir(linha.substr(0, virgula), Branco);
  return campos.size() == 1 && IgualSemCaixa(campos[0], "puzzle");
}

// The lines drawn between the rows and boxes of a grid.
bool LinhaSeparadora(std::string_view linha) {
  bool traco = false;
  for (char c : linha) {
    if (c == '-' || c == '+' || c == '|' || c == '=')
      traco = true;
    else if (!Branco(c))
      return false;
  }
  return traco;
}

// Lines that hold no puzzle and are passed over wherever they are.
bool LinhaSaltada(std::string_view linha) {
  const size_t inicio = std::find_if_not(linha.begin(), linha.end(), Branco) - linha.begin();
  return inicio == linha.size() || linha[inicio] == '#' || LinhaSeparadora(linha) ||
         CabecalhoCsv(linha);
}

// The cells of a line read as a grid row, at most maximo: each character is a cell, except a
// separated Hexa number 10-16.
std::vector<std::string_view> CelulasDaLinha(std::string_view linha, int32_t n, size_t maximo) {
  std::vector<std::string_view> celulas;
  for (std::string_view campo : Dividir(linha, SeparaNaGrelha, maximo)) {
    if (NumeroHexa(campo, n)) {
      celulas.push_back(campo);
    } else {
      for (size_t i = 0; i < campo.size() && celulas.size() < maximo;) {
        const size_t fim = FimSimbolo(campo, i);
        celulas.push_back(campo.substr(i, fim - i));
        i = fim;
      }
    }
    if (celulas.size() >= maximo) break;
  }
  return celulas;
}

std::string TamanhoTexto(size_t bytes) {
  if (bytes % 1024 == 0) return std::to_string(bytes / 1024) + " KiB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

TLeituraLinha LerLinhaPuzzle(const TSudokuModelo& modelo, std::string_view linha,
                             std::vector<uint8_t>& pistas, std::string& razao) {
  if (LinhaSaltada(linha)) return llIgnorar;
  const auto campos = Dividir(linha, SeparaCampos);
  if (campos.empty()) {  // only commas and semicolons
    razao = Contagem(modelo, 0);
    return llErro;
  }
  const auto n = static_cast<size_t>(modelo.NumCelulas());
  if (campos[0].size() != n) {
    const auto brancos = Dividir(linha, Branco);
    // "5 3 0 0 7 ..." starts as our text form would, but its fourth field is one cell.
    if (FormaDoLote(brancos) && !CampoCurto(brancos[3]))
      return LerSimbolos(modelo, brancos[3], pistas, razao);
    if (campos.size() > 1 && CampoCurto(campos[0]))
      return LerCelulasSeparadas(modelo, campos, pistas, razao);
  }
  return LerSimbolos(modelo, campos[0], pistas, razao);
}

TLeitorPuzzles::TLeitorPuzzles(const TSudokuModelo& modelo, std::istream& entrada,
                               size_t maximoLinha)
    : fModelo(modelo), fLinhas(entrada, maximoLinha), fMaximoLinha(maximoLinha) {}

bool TLeitorPuzzles::JuntarLinhaGrelha(int64_t numero, const std::vector<std::string_view>& celulas,
                                       TLido& lido) {
  if (fLinhasGrelha == 0) {
    fInicioGrelha = numero;
    fPistasGrelha.assign(static_cast<size_t>(fModelo.NumCelulas()), 0);
    fErroGrelha.clear();
  }
  const int32_t linha = fLinhasGrelha++;
  for (int32_t coluna = 0; coluna < fModelo.N(); ++coluna) {
    const int v = ValorCelula(celulas[coluna], fModelo.N());
    if (v >= 0) {
      fPistasGrelha[fModelo.IndiceDe(linha, coluna)] = static_cast<uint8_t>(v);
    } else if (fErroGrelha.empty()) {
      fErroGrelha =
          SimboloInvalido(fModelo, celulas[coluna],
                          Preencher(Tr("na linha %1, coluna %2 da grelha"),
                                    {std::to_string(linha + 1), std::to_string(coluna + 1)}),
                          true);
    }
  }
  if (fLinhasGrelha < fModelo.N()) return false;
  fLinhasGrelha = 0;
  lido.Linha = fInicioGrelha;
  lido.Razao = fErroGrelha.empty() ? Repeticao(fModelo, fPistasGrelha) : fErroGrelha;
  lido.Leitura = lido.Razao.empty() ? llPuzzle : llErro;
  lido.Pistas = fPistasGrelha;
  return true;
}

void TLeitorPuzzles::FecharGrelha(TLido& lido) {
  lido.Leitura = llErro;
  lido.Linha = fInicioGrelha;
  lido.Pistas.clear();
  lido.Razao = Preencher(
      TrN("a grelha tem %1 linha em vez de %2 (tipo %3).",
          "a grelha tem %1 linhas em vez de %2 (tipo %3).",
          static_cast<unsigned long>(fLinhasGrelha)),
      {std::to_string(fLinhasGrelha), std::to_string(fModelo.N()), NomeTipo(fModelo.Tipo())});
  fLinhasGrelha = 0;
}

// Hands lido out, unless a grid was being read: that grid, cut short, goes first.
bool TLeitorPuzzles::Entregar(TLido&& lido, TLeituraLinha& leitura, std::vector<uint8_t>& pistas,
                              std::string& razao) {
  if (fLinhasGrelha > 0) {
    fPendente = std::move(lido);
    fHaPendente = true;
    FecharGrelha(lido);
  }
  leitura = lido.Leitura;
  fLinha = lido.Linha;
  pistas = std::move(lido.Pistas);
  razao = std::move(lido.Razao);
  return true;
}

bool TLeitorPuzzles::Proxima(TLeituraLinha& leitura, std::vector<uint8_t>& pistas,
                             std::string& razao) {
  if (fHaPendente) {
    fHaPendente = false;
    return Entregar(std::move(fPendente), leitura, pistas, razao);
  }
  std::string_view linha;
  bool longa = false;
  while (fLinhas.Proxima(linha, longa)) {
    const int64_t numero = fLinhas.Numero();
    TLido lido;
    lido.Linha = numero;
    if (longa) {
      lido.Razao = Preencher(Tr("a linha tem mais de %1 (nenhum puzzle é tão longo) e não foi "
                                "lida."),
                             {TamanhoTexto(fMaximoLinha)});
      return Entregar(std::move(lido), leitura, pistas, razao);
    }
    // A byte order mark that some editors put at the start of a UTF-8 file.
    if (numero == 1 && linha.starts_with("\xEF\xBB\xBF")) linha.remove_prefix(3);
    if (LinhaSaltada(linha)) continue;
    // A line of N cells cannot be a whole puzzle of any kind: it is a grid row.
    if (fModelo.Tipo() != stSamurai) {
      const auto n = static_cast<size_t>(fModelo.N());
      const auto celulas = CelulasDaLinha(linha, fModelo.N(), n + 1);
      if (celulas.size() == n) {
        if (JuntarLinhaGrelha(numero, celulas, lido))
          return Entregar(std::move(lido), leitura, pistas, razao);
        continue;
      }
    }
    lido.Leitura = LerLinhaPuzzle(fModelo, linha, lido.Pistas, lido.Razao);
    return Entregar(std::move(lido), leitura, pistas, razao);
  }
  if (fLinhasGrelha == 0) return false;
  TLido lido;
  FecharGrelha(lido);
  return Entregar(std::move(lido), leitura, pistas, razao);
}

std::istream* AbrirListaPuzzles(const std::string& caminho, std::ifstream& ficheiro,
                                std::string& erro) {
  if (caminho == "-") return &std::cin;
  std::error_code erroFs;
  if (std::filesystem::is_directory(caminho, erroFs)) {
    erro = Preencher(Tr("\"%1\" é uma pasta, não um ficheiro de puzzles."), {caminho});
    return nullptr;
  }
  ficheiro.open(caminho, std::ios::binary);
  if (!ficheiro) {
    erro = Preencher(Tr("não foi possível abrir \"%1\": %2."), {caminho, RazaoErro(errno)});
    return nullptr;
  }
  return &ficheiro;
}
