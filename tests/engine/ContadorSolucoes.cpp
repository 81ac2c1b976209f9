/*
 * Counts the completions of a clue grid by plain backtracking, keeping the first one found, and
 * converts grids to and from text. ContarSolucoes places the clues in a TBusca, whose per-house
 * masks of used values give each cell's candidates. Procurar then recurses, placing a value with
 * Marcar, searching deeper and removing it again.
 */
#include "tests/engine/ContadorSolucoes.h"

#include <bit>
#include <string>

namespace {

struct TBusca {
  const TSudokuModelo& Modelo;
  std::vector<uint8_t> Grelha;
  std::vector<uint32_t> Usado;  // per house: values already present
  int32_t Limite;
  TContagem Resultado;

  uint32_t Candidatos(int32_t c) const {
    uint32_t usado = 0;
    for (int32_t h : Modelo.CasasDe()[c]) usado |= Usado[h];
    return Modelo.Todos() & ~usado;
  }

  // Toggles bit v in every house of the cell, so it stays consistent only when each placement is
  // later undone by the matching call with ligar false.
  void Marcar(int32_t c, int32_t v, bool ligar) {
    Grelha[c] = ligar ? static_cast<uint8_t>(v) : 0;
    for (int32_t h : Modelo.CasasDe()[c]) Usado[h] ^= 1u << v;
  }

  // Exact-cover style search: branch on the most constrained cell, or on the house
  // and value with the fewest places left, whichever has fewer choices.
  void Procurar() {
    if (Resultado.Solucoes >= Limite) return;
    const int32_t n = Modelo.NumCelulas();
    std::vector<uint32_t> cand(n, 0);
    int32_t menor = 99, celula = -1, casa = -1, valor = 0;
    uint32_t escolhas = 0;
    for (int32_t c = 0; c < n; ++c) {
      if (Grelha[c] != 0) continue;
      cand[c] = Candidatos(c);
      const int32_t k = std::popcount(cand[c]);
      if (k == 0) return;
      if (k < menor) {
        menor = k;
        celula = c;
        escolhas = cand[c];
      }
    }
    if (celula < 0) {
      // The post-increment tests the count before it grows, so only the first full grid is copied.
      if (Resultado.Solucoes++ == 0) Resultado.Primeira = Grelha;
      return;
    }
    const auto& casas = Modelo.Casas();
    // The house scan runs only while the best cell still has two or more choices. For example, a
    // cell with candidates {3,7} gives two, but a house where value 5 fits one cell alone replaces
    // it with a single forced placement.
    for (int32_t h = 0; h < static_cast<int32_t>(casas.size()) && menor > 1; ++h)
      for (int32_t v = 1; v <= Modelo.N(); ++v) {
        if (Usado[h] & (1u << v)) continue;
        uint32_t lugares = 0;
        for (int32_t i = 0; i < Modelo.N(); ++i)
          if (Grelha[casas[h][i]] == 0 && (cand[casas[h][i]] & (1u << v))) lugares |= 1u << i;
        const int32_t k = std::popcount(lugares);
        // A missing value with no free cell left in its house means this branch has no completion.
        if (k == 0) return;
        if (k < menor) {
          menor = k;
          casa = h;
          valor = v;
          escolhas = lugares;
        }
      }
    // Each turn takes the lowest set bit and clears it. For a cell branch the bit is the value;
    // for a house branch it is the cell's index within the house.
    for (uint32_t m = escolhas; m != 0; m &= m - 1) {
      const int32_t bit = std::countr_zero(m);
      const int32_t c = casa < 0 ? celula : casas[casa][bit];
      const int32_t v = casa < 0 ? bit : valor;
      Marcar(c, v, true);
      Procurar();
      Marcar(c, v, false);
      if (Resultado.Solucoes >= Limite) return;
    }
  }
};

}  // namespace

TContagem ContarSolucoes(const TSudokuModelo& AModelo, const std::vector<uint8_t>& APistas,
                         int32_t ALimite) {
  TBusca busca{AModelo,
               std::vector<uint8_t>(AModelo.NumCelulas(), 0),
               std::vector<uint32_t>(AModelo.Casas().size(), 0),
               ALimite,
               {}};
  for (int32_t c = 0; c < AModelo.NumCelulas(); ++c) {
    const int32_t v = APistas[c];
    if (v == 0) continue;
    // Each clue is checked against those already placed, so a second equal clue in a house fails
    // here with an empty count. APistas must hold at least NumCelulas entries.
    if (v > AModelo.N() || !(busca.Candidatos(c) & (1u << v))) return {};  // clues in conflict
    busca.Marcar(c, v, true);
  }
  busca.Procurar();
  return busca.Resultado;
}

bool GrelhaValida(const TSudokuModelo& AModelo, const std::vector<uint8_t>& AGrelha) {
  if (static_cast<int32_t>(AGrelha.size()) != AModelo.NumCelulas()) return false;
  for (const auto& casa : AModelo.Casas()) {
    uint32_t vistos = 0;
    for (int32_t c : casa) {
      if (AGrelha[c] == 0 || AGrelha[c] > AModelo.N()) return false;
      vistos |= 1u << AGrelha[c];
    }
    if (vistos != AModelo.Todos()) return false;
  }
  return true;
}

std::string ParaTexto(const std::vector<uint8_t>& AGrelha) {
  std::string s;
  for (uint8_t v : AGrelha)
    s += v == 0 ? '.' : v <= 9 ? static_cast<char>('0' + v) : static_cast<char>('A' + v - 10);
  return s;
}

std::vector<uint8_t> DeTexto(const std::string& ATexto) {
  std::vector<uint8_t> g;
  for (char ch : ATexto) {
    if (ch == '.' || ch == '0')
      g.push_back(0);
    else if (ch >= '1' && ch <= '9')
      g.push_back(static_cast<uint8_t>(ch - '0'));
    else if (ch >= 'A' && ch <= 'G')
      g.push_back(static_cast<uint8_t>(ch - 'A' + 10));
  }
  return g;
}
