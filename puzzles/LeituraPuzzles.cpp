#include "puzzles/LeituraPuzzles.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>

#include "platform/RazaoErro.h"
#include "puzzles/TextoLote.h"

namespace {

bool Branco(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::vector<std::string_view> Campos(std::string_view linha) {
  std::vector<std::string_view> campos;
  size_t i = 0;
  while (i < linha.size()) {
    while (i < linha.size() && Branco(linha[i])) ++i;
    const size_t inicio = i;
    while (i < linha.size() && !Branco(linha[i])) ++i;
    if (i > inicio) campos.push_back(linha.substr(inicio, i - inicio));
  }
  return campos;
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

// The character at campo[i] as the user typed it: a whole UTF-8 sequence. (Messages show
// control characters and stray bytes escaped.)
std::string Simbolo(std::string_view campo, size_t i) {
  size_t fim = i + 1;
  if (static_cast<unsigned char>(campo[i]) >= 0xC0)
    while (fim < campo.size() && (static_cast<unsigned char>(campo[fim]) & 0xC0) == 0x80) ++fim;
  return std::string(campo.substr(i, fim - i));
}

std::string Posicao(const TSudokuModelo& modelo, int32_t celula) {
  return "linha " + std::to_string(modelo.CelLinha()[celula] + 1) + ", coluna " +
         std::to_string(modelo.CelColuna()[celula] + 1);
}

std::string NomeCasa(const TSudokuModelo& modelo, int32_t casa) {
  for (int32_t g = 0; g < modelo.NumGrelhas(); ++g) {
    const auto& linhas = modelo.LinhasGrelha()[g];
    const auto& colunas = modelo.ColunasGrelha()[g];
    if (std::find(linhas.begin(), linhas.end(), casa) != linhas.end()) return "linha";
    if (std::find(colunas.begin(), colunas.end(), casa) != colunas.end()) return "coluna";
  }
  return "caixa";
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
        return std::string("a pista ") + SimboloTexto(v) + " aparece duas vezes na mesma " +
               NomeCasa(modelo, h) + " (" + Posicao(modelo, onde[v]) + " e " + Posicao(modelo, c) +
               ").";
      onde[v] = c;
    }
  }
  return {};
}

}  // namespace

TLeituraLinha LerLinhaPuzzle(const TSudokuModelo& modelo, std::string_view linha,
                             std::vector<uint8_t>& pistas, std::string& razao) {
  const auto campos = Campos(linha);
  if (campos.empty() || campos[0][0] == '#') return llIgnorar;
  const auto n = static_cast<size_t>(modelo.NumCelulas());
  const std::string_view grelha =
      campos[0].size() != n && FormaDoLote(campos) ? campos[3] : campos[0];

  pistas.assign(n, 0);
  for (size_t i = 0; i < grelha.size(); ++i) {
    const int v = Valor(grelha[i], modelo.N());
    if (v < 0) {
      razao = "símbolo \"" + Simbolo(grelha, i) + "\" inválido na posição " +
              std::to_string(i + 1) + " (o tipo " + NomeTipo(modelo.Tipo()) + " usa " +
              (modelo.N() == 16 ? "1 a 9 e A a G" : "1 a 9") +
              ", com \".\" ou 0 nas células vazias).";
      return llErro;
    }
    if (i < n) pistas[i] = static_cast<uint8_t>(v);
  }
  if (grelha.size() != n) {
    razao = "o puzzle tem " + std::to_string(grelha.size()) + " células em vez de " +
            std::to_string(n) + " (tipo " + NomeTipo(modelo.Tipo()) + ").";
    return llErro;
  }
  razao = Repeticao(modelo, pistas);
  return razao.empty() ? llPuzzle : llErro;
}

bool TLeitorPuzzles::Proxima(TLeituraLinha& leitura, std::vector<uint8_t>& pistas,
                             std::string& razao) {
  while (std::getline(fEntrada, fTexto)) {
    ++fLinha;
    std::string_view linha = fTexto;
    // A byte order mark that some editors put at the start of a UTF-8 file.
    if (fLinha == 1 && linha.substr(0, 3) == "\xEF\xBB\xBF") linha.remove_prefix(3);
    leitura = LerLinhaPuzzle(fModelo, linha, pistas, razao);
    if (leitura != llIgnorar) return true;
  }
  return false;
}

std::istream* AbrirListaPuzzles(const std::string& caminho, std::ifstream& ficheiro,
                                std::string& erro) {
  if (caminho == "-") return &std::cin;
  std::error_code erroFs;
  if (std::filesystem::is_directory(caminho, erroFs)) {
    erro = "\"" + caminho + "\" é uma pasta, não um ficheiro de puzzles.";
    return nullptr;
  }
  ficheiro.open(caminho, std::ios::binary);
  if (!ficheiro) {
    erro = "não foi possível abrir \"" + caminho + "\": " + RazaoErro(errno) + ".";
    return nullptr;
  }
  return &ficheiro;
}
