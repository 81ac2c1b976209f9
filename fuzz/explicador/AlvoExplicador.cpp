// Bytes as a clue grid through the explainer: a first letter H or S picks Hexa or Samurai
// (9 x 9 otherwise), then one cell per '.', '0'..'9' or 'A'..'G' (other bytes are skipped,
// missing cells are empty). A grid with one solution must be explained, and its explanation
// must replay to the counter's solution; any other grid must be left unexplained.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/SudokuContador.h"
#include "engine/SudokuExplicador.h"
#include "fuzz/Exigir.h"

namespace {

struct TMotor {
  TSudokuModelo Modelo;
  TSudokuContador Contador{Modelo};
  TSudokuExplicador Explicador{Modelo};
  explicit TMotor(TSudokuTipo ATipo) : Modelo(ATipo) {}
};

TMotor& Motor(TSudokuTipo ATipo) {
  static std::unique_ptr<TMotor> motores[3];
  auto& m = motores[ATipo];
  if (!m) m = std::make_unique<TMotor>(ATipo);
  return *m;
}

int32_t ValorDe(uint8_t AByte) {
  if (AByte == '.') return 0;
  if (AByte >= '0' && AByte <= '9') return AByte - '0';
  if (AByte >= 'A' && AByte <= 'G') return AByte - 'A' + 10;
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* AData, size_t ASize) {
  TSudokuTipo tipo = stNormal;
  size_t i = 0;
  if (ASize > 0 && (AData[0] == 'H' || AData[0] == 'S')) {
    tipo = AData[0] == 'H' ? stHexa : stSamurai;
    i = 1;
  }
  TMotor& motor = Motor(tipo);
  const int32_t n = motor.Modelo.NumCelulas();
  std::vector<uint8_t> pistas(n, 0);
  for (int32_t c = 0; i < ASize && c < n; ++i) {
    const int32_t v = ValorDe(AData[i]);
    if (v < 0) continue;
    pistas[c++] = static_cast<uint8_t>(v);
  }

  const int32_t solucoes = motor.Contador.Contar(pistas, 2);
  const TExplicacao& e = motor.Explicador.Explicar(pistas);
  if (solucoes != 1) {
    Exigir(!e.Resolvido && e.Nivel == 0 && e.Passos.empty(),
           "explicou um puzzle sem solução única");
    return 0;
  }
  const std::vector<uint8_t>& solucao = motor.Contador.Solucao();
  Exigir(e.Resolvido && e.Nivel >= 1 && e.Nivel <= 6, "puzzle de solução única sem explicação");
  std::vector<uint8_t> grelha = pistas;
  int32_t maisDificil = 0;
  for (const TPasso& p : e.Passos) {
    Exigir(p.FimEfeitos > p.InicioEfeitos, "passo sem efeitos");
    Exigir(InfoTecnica(p.Tecnica).Nivel <= e.Nivel, "passo acima do nível do puzzle");
    maisDificil = p.Pontos > maisDificil ? p.Pontos : maisDificil;
    for (int32_t k = p.InicioEfeitos; k < p.FimEfeitos; ++k) {
      const TEfeito& ef = e.Efeitos[k];
      Exigir(ef.Celula >= 0 && ef.Celula < n, "efeito fora da grelha");
      if (ef.Coloca) {
        Exigir(ef.Valor == solucao[ef.Celula], "colocação contra a solução");
        Exigir(grelha[ef.Celula] == 0, "colocação numa célula cheia");
        grelha[ef.Celula] = static_cast<uint8_t>(ef.Valor);
      } else {
        Exigir(ef.Valor != solucao[ef.Celula], "eliminação do valor da solução");
      }
    }
  }
  Exigir(grelha == solucao, "os passos não completam a solução");
  Exigir(maisDificil == e.Pontos, "a pontuação não é a do passo mais difícil");
  return 0;
}
