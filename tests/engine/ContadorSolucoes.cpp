#include "ContadorSolucoes.h"

#include <bit>
#include <string>

namespace {

struct TBusca {
    const TSudokuModelo& Modelo;
    std::vector<uint8_t> Grelha;
    std::vector<uint32_t> Usado;   // per house: values already present
    int32_t Limite;
    TContagem Resultado;

    uint32_t Candidatos(int32_t c) const
    {
        uint32_t usado = 0;
        for (int32_t h : Modelo.CasasDe()[c]) usado |= Usado[h];
        return Modelo.Todos() & ~usado;
    }

    void Marcar(int32_t c, int32_t v, bool ligar)
    {
        Grelha[c] = ligar ? static_cast<uint8_t>(v) : 0;
        for (int32_t h : Modelo.CasasDe()[c]) Usado[h] ^= 1u << v;
    }

    void Procurar()
    {
        if (Resultado.Solucoes >= Limite) return;
        int32_t melhor = -1, menor = 99;
        uint32_t mascara = 0;
        for (int32_t c = 0; c < Modelo.NumCelulas(); ++c) {
            if (Grelha[c] != 0) continue;
            const uint32_t m = Candidatos(c);
            const int32_t n = std::popcount(m);
            if (n < menor) {
                melhor = c;
                menor = n;
                mascara = m;
                if (n == 0) return;
            }
        }
        if (melhor < 0) {
            if (Resultado.Solucoes++ == 0) Resultado.Primeira = Grelha;
            return;
        }
        for (uint32_t m = mascara; m != 0; m &= m - 1) {
            const int32_t v = std::countr_zero(m);
            Marcar(melhor, v, true);
            Procurar();
            Marcar(melhor, v, false);
            if (Resultado.Solucoes >= Limite) return;
        }
    }
};

} // namespace

TContagem ContarSolucoes(const TSudokuModelo& AModelo, const std::vector<uint8_t>& APistas, int32_t ALimite)
{
    TBusca busca{AModelo, std::vector<uint8_t>(AModelo.NumCelulas(), 0),
                 std::vector<uint32_t>(AModelo.Casas().size(), 0), ALimite, {}};
    for (int32_t c = 0; c < AModelo.NumCelulas(); ++c) {
        const int32_t v = APistas[c];
        if (v == 0) continue;
        if (v > AModelo.N() || !(busca.Candidatos(c) & (1u << v))) return {};  // clues in conflict
        busca.Marcar(c, v, true);
    }
    busca.Procurar();
    return busca.Resultado;
}

bool GrelhaValida(const TSudokuModelo& AModelo, const std::vector<uint8_t>& AGrelha)
{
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

std::string ParaTexto(const std::vector<uint8_t>& AGrelha)
{
    std::string s;
    for (uint8_t v : AGrelha) s += v == 0 ? '.' : v <= 9 ? static_cast<char>('0' + v) : static_cast<char>('A' + v - 10);
    return s;
}

std::vector<uint8_t> DeTexto(const std::string& ATexto)
{
    std::vector<uint8_t> g;
    for (char ch : ATexto) {
        if (ch == '.' || ch == '0') g.push_back(0);
        else if (ch >= '1' && ch <= '9') g.push_back(static_cast<uint8_t>(ch - '0'));
        else if (ch >= 'A' && ch <= 'G') g.push_back(static_cast<uint8_t>(ch - 'A' + 10));
    }
    return g;
}
