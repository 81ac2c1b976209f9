/*
 * Replays an explanation against whole searches. After the clues load, each expected step must
 * equal the one ProximoPasso finds on the current grid, and that found step is applied before the
 * next is asked for. No step past the explanation's last is requested.
 */
#include "tests/engine/ExplicacaoInteira.h"

#include <algorithm>

testing::AssertionResult ComoABuscaInteira(TSudokuExplicador& AExplicador,
                                           const std::vector<uint8_t>& APistas,
                                           const TExplicacao& AExplicacao) {
  TGrelhaCandidatos g;
  if (!AExplicador.Carregar(APistas.data(), g)) return testing::AssertionFailure() << "pistas";
  TPassoTrabalho p;
  const auto iguais = [](const auto& AVetor, const auto& ALista, int32_t AInicio, int32_t AFim) {
    return std::equal(AVetor.begin(), AVetor.end(), ALista.begin() + AInicio,
                      ALista.begin() + AFim);
  };
  for (size_t i = 0; i < AExplicacao.Passos.size(); ++i) {
    const TPasso& e = AExplicacao.Passos[i];
    if (!AExplicador.ProximoPasso(g, p))
      return testing::AssertionFailure() << "passo " << i + 1 << ": nenhum";
    // Each step's effects, cells and houses are slices [Inicio, Fim) of the explanation's flat
    // arrays. Sizes are compared first, because the effects comparison reads only as many entries
    // as the found step has.
    const bool efeitos =
        p.Efeitos.size() == static_cast<size_t>(e.FimEfeitos - e.InicioEfeitos) &&
        std::equal(p.Efeitos.begin(), p.Efeitos.end(),
                   AExplicacao.Efeitos.begin() + e.InicioEfeitos,
                   [](const TEfeito& a, const TEfeito& b) {
                     return a.Celula == b.Celula && a.Valor == b.Valor && a.Coloca == b.Coloca;
                   });
    const bool padrao = p.Celulas.size() == static_cast<size_t>(e.FimCelulas - e.InicioCelulas) &&
                        iguais(p.Celulas, AExplicacao.Celulas, e.InicioCelulas, e.FimCelulas) &&
                        p.Casas.size() == static_cast<size_t>(e.FimCasas - e.InicioCasas) &&
                        iguais(p.Casas, AExplicacao.Casas, e.InicioCasas, e.FimCasas);
    if (p.Tecnica != e.Tecnica || p.Pontos != e.Pontos || p.Valores != e.Valores || !efeitos ||
        !padrao)
      return testing::AssertionFailure()
             << "passo " << i + 1 << ": " << InfoTecnica(p.Tecnica).Nome << " e não "
             << InfoTecnica(e.Tecnica).Nome << " ou outro padrão";
    // Applying the found step, which just matched the expected one, keeps both searches on the
    // same grid.
    AExplicador.Aplicar(p, g);
  }
  return testing::AssertionSuccess();
}
