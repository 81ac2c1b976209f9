#pragma once
// The techniques the explainer knows, in one table: level, Portuguese name, the name puzzle
// communities use, and the score (tenths) on the 1.0-12.0 scale. Chains and forcing chains
// carry a base score that grows with their length or depth.

#include <cstdint>

enum class TTecnica : uint8_t {
  SingleEscondidoCaixa,
  SingleEscondidoLinha,
  SingleNu,
  BloqueioApontado,
  BloqueioReclamado,
  ParNu,
  ParEscondido,
  AsaX,
  TrioNu,
  TrioEscondido,
  QuartetoNu,
  QuartetoEscondido,
  PeixeEspada,
  AsaXY,
  ArranhaCeus,
  Papagaio,
  RetanguloVazio,
  AsaXYZ,
  AsaW,
  AsaXComBarbatana,
  RetanguloUnico1,
  RetanguloUnico2,
  RetanguloUnico3,
  RetanguloUnico4,
  AlforrecaPeixe,
  PeixeEspadaComBarbatana,
  AlsXZ,
  BugMaisUm,
  ColoracaoSimples,
  AlsAsaXY,
  ParesRemotos,
  CadeiaX,
  CadeiaXY,
  CadeiaAlternada,
  CadeiaForcagemContradicao,
  CadeiaForcagemCelula,
  CadeiaForcagemCasa,
  CadeiaDinamica,
  CadeiaAninhada,
  Quantas
};

struct TInfoTecnica {
  TTecnica Id;
  int32_t Nivel;       // 1..4 as the logical solver, 5 beyond it, 6 forcing chains
  int32_t Pontos;      // base score in tenths (12 = 1.2)
  const char* Nome;    // European Portuguese, UTF-8
  const char* Ingles;  // the community's name
};

const TInfoTecnica& InfoTecnica(TTecnica ATecnica);
// Every technique, in the order of TTecnica.
const TInfoTecnica* TabelaTecnicas();
