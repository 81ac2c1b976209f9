#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NotacaoPassos.h"
#include "engine/SudokuContador.h"
#include "engine/SudokuExplicador.h"

namespace {

// A 9 x 9 pencil-mark state: per cell "+v" for a placed value or its candidates' digits,
// separated by spaces ("/" between rows is ignored).
TGrelhaCandidatos LerEstado(const std::string& ATexto) {
  TGrelhaCandidatos g;
  int32_t c = 0;
  size_t i = 0;
  while (i < ATexto.size()) {
    if (ATexto[i] == ' ' || ATexto[i] == '/') {
      ++i;
      continue;
    }
    g.Val[c] = 0;
    g.Cand[c] = 0;
    if (ATexto[i] == '+') {
      g.Val[c] = static_cast<uint8_t>(ATexto[i + 1] - '0');
      i += 2;
    } else {
      for (; i < ATexto.size() && ATexto[i] >= '1' && ATexto[i] <= '9'; ++i)
        g.Cand[c] |= 1u << (ATexto[i] - '0');
      ++g.Falta;
    }
    ++c;
  }
  EXPECT_EQ(c, 81) << ATexto;
  return g;
}

struct TCasoTecnica {
  const char* Estado;
  TTecnica Tecnica;
  const char* Efeitos;
};

// One state per technique, taken from explanations of generated and qqwing "expert" puzzles, where
// that technique is the easiest step. The patterns were checked by hand; the test also checks
// that each state still allows its solution and that no effect contradicts it.
const TCasoTecnica kCasos[] = {
    // Single escondido na caixa 1.2: caixa 1: r1c3 [5]
    {"17 +9 15 135 +2 1357 +6 +8 147 / 17 12 +3 +6 +4 1789 179 127 +5 / +6 +8 +4 1359 579 13579 "
     "1379 127 1279 / 19 1 +8 +7 59 259 +4 +6 +3 / 349 34 69 23589 +1 23589 79 257 279 / +5 +7 +2 "
     "39 69 +4 +8 1 19 / 1489 145 159 1459 579 1579 +2 +3 +6 / +2 134 19 149 +8 +6 +5 147 147 / "
     "148 +6 +7 1245 +3 125 1 +9 148",
     TTecnica::SingleEscondidoCaixa, "r1c3=5"},
    // Single escondido na linha 1.5: linha 5: r5c2 [4]
    {"+5 +7 +2 49 349 +1 39 +8 +6 / +3 +6 +1 +8 579 +2 +4 79 5 / +4 +9 +8 +6 357 57 357 +1 +2 / +9 "
     "+3 567 25 +1 578 578 267 +4 / +2 48 57 +3 +6 +9 578 7 +1 / +1 48 567 245 2457 4578 5789 2679 "
     "+3 / +7 +5 +3 29 29 +6 +1 +4 +8 / +6 +1 +4 +7 +8 +3 +2 +5 +9 / +8 +2 +9 +1 45 45 +6 +3 +7",
     TTecnica::SingleEscondidoLinha, "r5c2=4"},
    // Single nu 2.3: r8c5 [9]
    {"+9 +4 +1 37 38 78 +5 +2 +6 / +2 +7 +3 456 46 456 +8 +9 +1 / +8 +5 +6 29 19 12 +4 +7 +3 / +4 "
     "+1 +9 +8 +2 +3 +6 +5 +7 / +5 +3 +2 46 +7 46 +9 +1 +8 / +6 +8 +7 +1 +5 +9 +2 +3 +4 / +3 +2 +8 "
     "45 14 145 +7 +6 +9 / +1 +6 +4 279 9 27 +3 +8 +5 / +7 +9 +5 36 368 68 +1 +4 +2",
     TTecnica::SingleNu, "r8c5=9"},
    // Bloqueio apontado 2.6: caixa 4, coluna 3: r5c3 r6c3 [5]
    {"+5 +1 +9 +7 +3 +6 +2 48 48 / +7 23 +6 +4 25 +8 35 +9 +1 / 23 +8 +4 259 +1 259 35 +6 +7 / +1 "
     "234 +8 +6 +7 23 +9 +5 34 / +9 +7 235 258 +4 235 +6 +1 38 / 34 +6 35 58 +9 +1 +7 48 +2 / 234 "
     "2345 235 259 +8 259 +1 +7 +6 / +6 25 +7 +1 25 +4 +8 +3 +9 / +8 +9 +1 +3 +6 +7 +4 +2 +5",
     TTecnica::BloqueioApontado, "r7c3<>5"},
    // Bloqueio reclamado 2.8: linha 1, caixa 2: r1c5 r1c6 [3]
    {"+2 +8 +1 579 357 39 +6 59 +4 / +6 +5 349 149 34 +2 389 189 +7 / +7 34 349 1459 +6 +8 239 "
     "1259 139 / +4 +9 +2 +8 +1 +7 +5 +3 +6 / +3 +7 +8 +6 29 +5 +4 129 19 / +5 +1 +6 +3 29 +4 279 "
     "279 +8 / +9 +6 34 +2 3478 +1 378 78 +5 / +1 34 +5 479 3478 39 3789 +6 +2 / +8 +2 +7 59 35 +6 "
     "+1 +4 39",
     TTecnica::BloqueioReclamado, "r2c5<>3"},
    // Par nu 3.0: coluna 1: r6c1 r7c1 [6 7]
    {"18 18 +3 +7 +2 +4 +5 +9 +6 / +2 +9 +7 +1 +5 +6 +3 +8 +4 / +5 +4 +6 +3 +8 +9 +2 +7 +1 / +3 "
     "678 49 +2 69 +5 46789 +1 78 / 168 168 29 +4 +3 +7 689 +5 28 / 67 +5 249 69 +1 +8 4679 26 +3 "
     "/ 67 +2 +8 +5 67 +3 +1 +4 +9 / +9 67 +1 +8 +4 +2 67 +3 +5 / +4 +3 +5 69 679 +1 678 26 278",
     TTecnica::ParNu, "r5c1<>6"},
    // Par escondido 3.4: linha 1: r1c7 r1c9 [4 8]
    {"12 16 67 +3 +5 269 478 79 48 / +4 +3 +5 +1 79 +8 67 679 +2 / 28 +9 678 67 +4 26 +3 +1 +5 / "
     "+3 +5 68 +9 +2 +7 68 +4 +1 / +9 +4 +1 +8 +6 +3 +5 +2 +7 / +7 68 +2 +4 +1 +5 +9 +3 68 / +5 +2 "
     "+9 67 +3 +1 467 +8 46 / +6 78 +3 +2 78 +4 +1 +5 +9 / 18 178 +4 +5 789 69 +2 67 +3",
     TTecnica::ParEscondido, "r1c7<>7"},
    // Asa X 3.2: linha 3, linha 9, coluna 6, coluna 8: r3c6 r3c8 r9c6 r9c8 [4]
    {"+9 12 +7 134 +5 +8 234 +6 1234 / 136 +4 +8 136 +9 +2 +7 +5 13 / 1236 +5 23 +7 136 1346 +9 "
     "124 +8 / +4 +3 +1 +8 +2 +5 +6 +7 +9 / +5 +7 +9 136 +4 136 23 +8 123 / 28 28 +6 +9 +7 13 +5 "
     "14 134 / 128 128 +5 146 16 +9 24 +3 +7 / 37 +6 +4 +2 +8 37 +1 +9 +5 / 1237 +9 23 +5 13 1347 "
     "+8 24 +6",
     TTecnica::AsaX, "r6c8<>4"},
    // Trio nu 3.6: caixa 7: r8c2 r9c1 r9c3 [4 5 6]
    {"+9 +5 +6 +8 +7 +1 +4 +2 +3 / 34 +8 34 +5 +6 +2 +1 +7 +9 / +2 +1 +7 +3 +4 +9 +5 +6 +8 / +1 +3 "
     "+9 +6 +2 +8 +7 +4 +5 / 568 46 58 47 +9 57 +2 +3 +1 / 45 +7 +2 +1 +3 45 +8 +9 +6 / 378 +2 38 "
     "+9 +1 37 +6 +5 +4 / 367 46 +1 47 +5 367 +9 +8 +2 / 456 +9 45 +2 +8 46 +3 +1 +7",
     TTecnica::TrioNu, "r8c1<>6"},
    // Trio escondido 4.0: coluna 6: r3c6 r5c6 r6c6 [5 7 9]
    {"+2 +6 49 +5 48 148 37 139 79 / +8 +7 49 +3 +2 14 56 159 69 / +1 +5 +3 +6 79 79 +4 +2 +8 / +7 "
     "+9 +5 +2 346 46 36 +8 +1 / +6 +2 +1 +8 379 579 357 359 +4 / +3 +4 +8 +1 679 5679 +2 59 679 / "
     "+5 +8 +6 +4 +1 +2 +9 +7 +3 / +4 +1 +7 +9 +5 +3 +8 +6 +2 / +9 +3 +2 +7 68 68 +1 +4 +5",
     TTecnica::TrioEscondido, "r6c6<>6"},
    // Quarteto nu 5.0: caixa 3: r2c9 r3c7 r3c8 r3c9 [2 3 5 9]
    {"+2 +9 +5 +7 46 +3 1468 1468 16 / +1 +8 +3 45 +2 569 +7 469 59 / +6 +7 +4 +8 +1 59 235 29 "
     "2359 / +3 46 +9 +2 46 18 18 +5 +7 / +8 456 +2 45 +7 156 136 169 39 / +7 56 +1 +9 +3 568 268 "
     "268 +4 / +5 +2 +8 +3 +9 +4 16 +7 16 / +4 +1 +7 +6 +5 +2 +9 +3 +8 / +9 +3 +6 +1 +8 +7 245 24 "
     "25",
     TTecnica::QuartetoNu, "r2c8<>9"},
    // Quarteto escondido 5.4: caixa 4: r5c1 r5c2 r6c1 r6c2 [2 6 8 9]
    {"1239 1239 +6 378 127 128 79 +5 +4 / +7 +4 +8 +6 +5 +9 +3 +2 +1 / +5 1239 13 37 +4 12 79 +8 "
     "+6 / 13 137 1347 +2 +8 +5 14 +6 +9 / 289 2589 45 +1 +6 +7 2458 34 2358 / 1268 12568 15 +4 +9 "
     "+3 1258 +7 258 / 168 15678 +2 5789 +3 46 458 149 58 / 1368 135678 1357 5789 17 46 2458 1349 "
     "2358 / +4 1358 +9 58 12 128 +6 13 +7",
     TTecnica::QuartetoEscondido, "r5c2<>5 r6c1<>1 r6c2<>1 r6c2<>5"},
    // Peixe-espada 3.8: linha 3, linha 5, linha 6, coluna 1, coluna 5, coluna 9: r3c5 r3c9 r5c1
    // r5c9 r6c1 r6c5 [1]
    {"+6 +1 78 +9 478 +5 48 +2 +3 / +2 +5 +9 18 +3 148 +6 148 +7 / +4 +3 78 +2 178 +6 +5 +9 18 / "
     "+3 +2 +5 +6 +9 18 18 +7 +4 / 18 +7 +6 +4 +5 +2 +9 +3 18 / 18 +9 +4 +7 18 +3 +2 +6 +5 / +5 48 "
     "+1 +3 +2 +9 +7 48 +6 / +9 +6 +3 18 148 +7 148 +5 +2 / +7 48 +2 +5 +6 148 +3 148 +9",
     TTecnica::PeixeEspada, "r8c5<>1"},
    // Asa XY 4.2: r2c9 r4c9 r1c8 [3 6 7]
    {"+5 +2 67 +8 +4 +3 +1 67 +9 / 34 +1 347 69 +5 69 +8 +2 37 / +9 36 +8 +1 +2 +7 36 +4 +5 / +1 "
     "38 239 269 +7 689 +4 +5 36 / +6 +7 39 +5 +1 +4 39 +8 +2 / 28 +4 +5 269 +3 689 679 67 +1 / +7 "
     "+9 +1 +4 +6 +2 +5 +3 +8 / 24 +5 246 +3 +8 +1 267 +9 67 / 238 368 236 +7 +9 +5 26 +1 +4",
     TTecnica::AsaXY, "r6c8<>6"},
    // Arranha-céus 4.0: linha 2, coluna 2, linha 8: r2c8 r2c2 r8c2 r8c7 [3]
    {"34 +9 +8 +5 +2 +7 +1 +6 34 / +1 37 +2 +4 +6 +8 +9 37 +5 / +6 47 +5 +3 +1 +9 +2 47 +8 / +9 +1 "
     "46 67 +3 +5 478 48 +2 / +8 +5 36 67 +4 +2 37 +1 +9 / +7 +2 34 +9 +8 +1 +6 +5 34 / +5 +6 +1 "
     "+2 +9 34 348 348 +7 / +2 34 +7 +8 +5 +6 34 +9 +1 / 34 +8 +9 +1 +7 34 +5 +2 +6",
     TTecnica::ArranhaCeus, "r7c8<>3"},
    // Papagaio de dois fios 4.1: coluna 7, caixa 9, linha 9: r1c7 r8c7 r9c9 r9c3 [6]
    {"+9 +1 26 +7 568 +3 56 +4 2568 / +7 +5 +4 +2 689 1689 +3 1689 1689 / +3 26 +8 1456 4569 1469 "
     "+7 1569 12569 / 26 26 +3 145 4589 1489 15 1589 +7 / +1 +8 +9 56 +2 +7 +4 56 +3 / +5 +4 +7 +3 "
     "689 1689 +2 1689 1689 / 26 +3 +5 +8 +1 26 +9 +7 +4 / +8 +9 126 46 +7 246 156 +3 156 / +4 +7 "
     "16 +9 +3 +5 +8 +2 16",
     TTecnica::Papagaio, "r1c3<>6"},
    // Retângulo vazio 4.2: caixa 1, coluna 3, linha 3, linha 5: r2c3 r3c2 r5c3 r5c8 [7]
    {"+4 +5 +6 789 3789 +2 1378 1378 3789 / +1 +9 78 +6 3478 34 +2 378 +5 / +2 78 +3 789 +5 +1 +6 "
     "47 4789 / 37 +1 +9 +4 +2 +8 +5 +6 37 / +5 +2 78 +3 +6 +9 +4 78 +1 / +6 38 +4 +5 +1 +7 38 +9 "
     "+2 / +8 37 +2 179 3479 +5 137 1347 +6 / +9 +4 +5 178 378 +6 1378 +2 378 / 37 +6 +1 +2 3478 "
     "34 +9 +5 3478",
     TTecnica::RetanguloVazio, "r3c8<>7"},
    // Asa XYZ 4.4: r5c6 r5c4 r9c6 [1 5 6]
    {"+3 +7 +6 +2 +9 +8 +4 +5 +1 / +5 +2 +9 +4 +1 +7 +3 +8 +6 / +4 +8 +1 +5 +6 +3 +7 +2 +9 / +6 +9 "
     "45 38 3458 +2 58 +1 +7 / +2 +3 +8 16 +7 156 56 +9 +4 / +7 +1 45 +9 458 456 568 +3 +2 / +9 +5 "
     "+7 18 48 14 +2 +6 +3 / +8 +6 +3 +7 +2 +9 +1 +4 +5 / +1 +4 +2 36 35 56 +9 +7 +8",
     TTecnica::AsaXYZ, "r6c6<>6"},
    // Asa W 4.4: coluna 7: r2c4 r7c1 r2c7 r7c7 [2 4]
    {"+1 +4 +2 +5 +7 +8 +6 +3 +9 / 39 +8 +6 24 19 23 14 +7 +5 / 39 +5 +7 46 19 36 +8 14 +2 / +8 +2 "
     "+1 +3 +5 +4 +7 +9 +6 / +5 +3 +4 +7 +6 +9 +2 +8 +1 / +7 +6 +9 +8 +2 +1 +3 +5 +4 / 24 19 +5 29 "
     "+3 +7 14 +6 +8 / +6 +7 +8 +1 +4 +5 +9 +2 +3 / 24 19 +3 269 +8 26 +5 14 +7",
     TTecnica::AsaW, "r7c4<>2"},
    // Asa X com barbatana 4.4: linha 1, linha 6, coluna 4, coluna 9, caixa 2: r1c4 r1c5 r1c9 r6c4
    // r6c9 [2]
    {"+1 +4 +7 2389 238 39 +5 +6 28 / +5 +6 28 128 128 +7 +4 +3 +9 / +3 +9 28 +5 +4 +6 +7 28 +1 / "
     "+9 15 +6 128 128 +4 +3 25 +7 / +2 +8 +3 79 57 59 +1 +4 +6 / +7 15 +4 123 +6 13 +8 +9 25 / +4 "
     "+2 +9 37 357 358 +6 +1 58 / +6 +7 15 +4 +9 158 +2 58 +3 / +8 +3 15 +6 15 +2 +9 +7 +4",
     TTecnica::AsaXComBarbatana, "r2c4<>2"},
    // Retângulo único (tipo 1) 4.5: r5c8 r5c9 r9c8 r9c9 [2 7]
    {"+3 +4 +9 +8 +2 +1 +7 +5 +6 / +6 +7 +1 +4 +5 +3 +2 +9 +8 / +2 +8 +5 +9 +7 +6 +1 +4 +3 / 45 +9 "
     "37 +2 +8 47 35 +6 +1 / 48 +1 237 +5 +6 479 39 278 27 / 58 +6 27 +1 +3 79 59 278 +4 / +7 +2 "
     "+6 +3 +9 +8 +4 +1 +5 / +1 +5 +8 +7 +4 +2 +6 +3 +9 / +9 +3 +4 +6 +1 +5 +8 27 27",
     TTecnica::RetanguloUnico1, "r5c8<>2 r5c8<>7"},
    // Retângulo único (tipo 2) 4.6: r7c5 r7c8 r9c5 r9c8 [4 5]
    {"+4 +3 +8 +2 +9 +6 +5 +7 +1 / +9 +1 +5 +4 +7 +8 +6 +3 +2 / +6 +2 +7 +1 +3 +5 49 +8 49 / 37 +8 "
     "34 57 +6 +9 +2 +1 45 / +2 57 +9 57 +1 +4 +8 +6 +3 / +1 45 +6 +8 +2 +3 47 +9 457 / 37 +6 24 "
     "39 45 +1 79 245 +8 / +5 479 +1 +6 +8 27 +3 24 79 / +8 479 234 39 45 27 +1 245 +6",
     TTecnica::RetanguloUnico2, "r8c8<>2"},
    // Retângulo único (tipo 3) 4.6: linha 7: r3c4 r3c6 r7c4 r7c6 r7c2 r7c8 [3 9]
    {"+2 +3 +8 +4 +7 +6 +1 +9 +5 / +6 +4 +9 +1 +8 +5 +2 +3 +7 / +5 +7 +1 39 +2 39 +6 +4 +8 / +7 +2 "
     "+5 89 +1 +4 +3 68 69 / +1 +9 +3 2578 +6 78 57 2578 +4 / +8 +6 +4 23579 359 379 579 257 +1 / "
     "349 15 +7 3569 3459 139 +8 56 +2 / 49 +8 +6 579 459 +2 4579 +1 +3 / 349 15 +2 356789 3459 "
     "13789 4579 567 69",
     TTecnica::RetanguloUnico3, "r7c5<>5"},
    // Retângulo único (tipo 4) 4.6: coluna 1: r7c1 r7c5 r9c1 r9c5 [5 7]
    {"126 +3 268 168 +4 +9 +7 +5 16 / 146 +7 46 16 +3 +5 +8 +9 +2 / 156 +9 568 +7 18 +2 +3 +4 16 / "
     "569 +4 569 159 12 +7 26 +8 +3 / 689 +1 +3 89 28 +4 26 +7 +5 / 258 25 +7 58 +6 +3 +4 +1 +9 / "
     "457 +6 45 +2 57 +1 +9 +3 +8 / +3 +8 +1 +4 +9 +6 +5 +2 +7 / 2579 25 259 +3 57 +8 +1 +6 +4",
     TTecnica::RetanguloUnico4, "r7c1<>5 r9c1<>5"},
    // Alforreca 5.2: linha 1, linha 3, linha 5, linha 6, coluna 2, coluna 6, coluna 7, coluna 9:
    // r1c2 r1c6 r3c7 r3c9 r5c6 r5c7 r6c2 r6c9 [7]
    {"+9 47 +1 +6 +3 47 +5 +8 +2 / 47 +8 +2 +5 47 +9 +3 +1 +6 / +3 +6 +5 +1 +8 +2 79 +4 79 / +5 +2 "
     "47 47 +6 +8 +1 +9 +3 / +8 +3 +6 +9 +1 47 47 +2 +5 / 14 147 +9 +3 +2 +5 +8 +6 47 / 147 147 78 "
     "+2 +5 +6 49 +3 489 / +6 +5 48 48 +9 +3 +2 +7 +1 / +2 +9 +3 78 47 +1 +6 +5 48",
     TTecnica::AlforrecaPeixe, "r7c2<>7"},
    // Peixe-espada com barbatana 5.4: coluna 1, coluna 4, coluna 8, linha 3, linha 6, linha 7,
    // caixa 3: r3c1 r7c1 r6c4 r7c4 r1c8 r6c8 [3]
    {"+4 +6 39 +1 +7 +5 +2 39 +8 / +2 +1 +8 +9 +4 +3 +7 +5 +6 / 39 +5 +7 +2 +6 +8 +4 +1 39 / +7 39 "
     "+1 +6 39 +4 +5 +8 +2 / +5 39 +2 +7 +8 19 139 +6 +4 / +6 +8 +4 35 25 129 139 39 +7 / 39 +7 +6 "
     "35 25 29 +8 +4 +1 / +1 +4 39 +8 39 +7 +6 +2 +5 / +8 +2 +5 +4 +1 +6 39 +7 39",
     TTecnica::PeixeEspadaComBarbatana, "r3c9<>3"},
    // Conjuntos quase bloqueados (XZ) 5.5: linha 1, linha 4: r1c9 r4c4 r4c5 r4c9 [3 6]
    {"+5 +7 +8 23 246 234 +9 +1 36 / +2 +4 +6 139 159 1359 +8 35 +7 / +9 +3 +1 +7 56 +8 +4 56 +2 / "
     "+7 +5 +4 139 19 1369 +2 +8 69 / +8 +2 +3 +4 +7 69 +1 69 +5 / +6 +1 +9 28 258 25 +3 +7 +4 / "
     "+4 +8 +7 +5 129 129 +6 39 139 / +1 +9 +2 +6 +3 +7 +5 +4 +8 / +3 +6 +5 189 1489 149 +7 +2 19",
     TTecnica::AlsXZ, "r1c4<>3"},
    // BUG+1 5.6: r2c4 [3]
    {"79 +6 78 13 48 +2 39 +5 14 / +5 +2 +4 137 37 69 39 +8 16 / 39 +1 38 +5 48 69 +2 +7 46 / +4 "
     "+3 +6 +2 +5 +8 +7 +1 +9 / +8 +7 +2 +6 +9 +1 +4 +3 +5 / +1 +5 +9 +4 37 37 +8 +6 +2 / 37 +4 +1 "
     "+9 +6 37 +5 +2 +8 / +2 +8 +5 37 +1 +4 +6 +9 37 / +6 +9 37 +8 +2 +5 +1 +4 37",
     TTecnica::BugMaisUm, "r2c4=3"},
    // Coloração simples 5.8: r1c2 r2c7 r3c5 r7c4 r1c9 r6c2 r3c1 r2c6 r7c5 [8]
    {"+9 28 +7 +6 +1 +5 +4 23 38 / +4 +1 +3 +9 +7 28 28 +6 +5 / 28 +6 +5 +4 28 +3 +7 +1 +9 / 58 +4 "
     "+1 238 59 +7 289 23 +6 / 2578 +3 +6 128 59 48 289 47 18 / 278 28 +9 1238 36 468 +5 47 138 / "
     "+1 +7 +4 38 38 +9 +6 +5 +2 / +3 +5 +8 +7 26 26 +1 +9 +4 / +6 +9 +2 +5 +4 +1 +3 +8 +7",
     TTecnica::ColoracaoSimples, "r6c4<>8"},
    // Asa XY de conjuntos quase bloqueados 6.2: coluna 4, linha 7, coluna 8: r1c4 r7c4 r7c3 r7c6
    // r7c7 r7c9 r9c8 [1 2 5]
    {"+3 +6 +8 12 +4 +9 +7 +5 12 / +4 1257 257 +6 127 +8 12 +3 +9 / 127 1279 279 +3 127 +5 +4 +6 "
     "+8 / 257 2579 +4 258 +6 +1 +3 289 27 / +8 +3 2679 2457 25 247 1256 129 167 / 2567 27 +1 2578 "
     "+9 +3 256 28 +4 / +9 +4 2356 15 +8 26 126 +7 136 / 12567 1257 23567 +9 125 267 +8 +4 236 / "
     "1267 +8 267 1247 +3 2467 +9 12 +5",
     TTecnica::AlsAsaXY, "r9c4<>2"},
    // Cadeia X 6.6: r3c5 r3c3 r5c3 r6c2 r6c6 r4c4 [5]
    {"258 25 +9 +3 578 +1 467 67 45 / +6 +1 +4 57 +2 +9 357 358 358 / +7 +3 58 +6 58 +4 +2 +1 +9 / "
     "+9 +4 +6 58 +3 +2 157 578 158 / +3 +8 25 +4 +1 +7 +9 25 +6 / +1 257 27 +9 +6 58 35 +4 2358 / "
     "+4 56 138 +2 +9 358 156 356 +7 / 258 25679 123578 578 457 358 1456 23569 12345 / 25 2579 "
     "2357 +1 457 +6 +8 2359 2345",
     TTecnica::CadeiaX, "r2c4<>5"},
    // Cadeia XY 6.7: r4c3 r3c3 r3c9 r8c9 r7c7 [6]
    {"+4 +9 +8 +5 +3 67 17 +2 167 / +1 67 +5 267 +8 27 +9 +4 +3 / +3 +2 67 +1 +4 +9 +5 +8 67 / +9 "
     "+5 67 37 +2 +8 367 +1 +4 / +8 167 +3 +4 167 +5 +2 67 +9 / +2 17 +4 3679 1679 367 367 +5 +8 / "
     "+7 +8 12 269 69 +4 16 +3 +5 / +6 +4 12 237 +5 23 +8 +9 17 / +5 +3 +9 +8 67 +1 +4 67 +2",
     TTecnica::CadeiaXY, "r4c7<>6"},
    // Cadeia de inferência alternada (com grupos) 7.0: r2c3 r4c3 r5c1 r5c9 [5]
    {"+2 45 +7 149 1349 34 359 +8 +6 / +6 +8 45 249 2349 +7 359 159 15 / +1 +9 +3 68 +5 68 +4 +7 "
     "+2 / +3 +6 245 4589 489 +1 59 2459 +7 / 45 +1 +9 +3 +7 +2 +8 +6 45 / +8 +7 245 459 +6 45 +1 "
     "2459 +3 / +9 245 16 12456 1234 3456 +7 1345 +8 / +7 25 18 12458 12348 +9 +6 1345 145 / 45 +3 "
     "168 +7 148 4568 +2 15 +9",
     TTecnica::CadeiaAlternada, "r2c9<>5"},
    // Cadeia de forçagem (contradição) 7.6: r4c6 [8]
    {"+5 23789 2378 789 789 +6 +1 +4 38 / 34689 34689 3468 +5 489 +1 +7 +2 38 / 478 478 +1 478 +3 "
     "+2 +9 +6 +5 / 269 +1 26 +3 29 78 +5 78 +4 / 34789 34789 3478 789 +1 +5 +2 78 +6 / 278 278 +5 "
     "+6 278 +4 +3 +1 +9 / 23467 23467 23467 +1 47 +9 +8 +5 27 / +1 2478 2478 478 +5 +3 +6 +9 27 / "
     "78 +5 +9 +2 +6 78 +4 +3 +1",
     TTecnica::CadeiaForcagemContradicao, "r4c6<>8"},
    // Cadeia de forçagem dinâmica 9.0: coluna 6: r2c6 r5c6 r8c6 [9]
    {"+1 2568 2468 458 345 +7 246 +9 346 / 457 +3 46 1459 +2 159 1467 467 +8 / 2478 278 +9 +6 134 "
     "138 +5 2347 134 / 2478 278 +5 +3 167 126 +9 4678 146 / 479 +1 34 579 +8 569 467 34567 +2 / "
     "+6 2789 238 12579 1579 +4 178 3578 135 / +3 25689 268 24578 45679 2568 2468 +1 4569 / 2589 "
     "+4 +1 2589 3569 235689 268 2568 +7 / 2589 25689 +7 12458 14569 12568 +3 24568 4569",
     TTecnica::CadeiaDinamica, "r8c6<>9"},
    // Cadeia de forçagem aninhada 9.5: r1c3 [7]
    {"+1 +2 6789 +3 589 567 6789 568 +4 / +3 +5 6789 26789 2489 2467 +1 268 2679 / 789 6789 +4 "
     "256789 12589 12567 36789 23568 235679 / 789 13789 +5 +4 139 136 +2 1368 1367 / +6 13489 1289 "
     "259 +7 1235 348 13458 135 / 247 1347 127 256 1235 +8 3467 +9 13567 / 24789 46789 +3 +1 248 "
     "247 +5 246 269 / 2458 1468 1268 258 23458 +9 346 +7 1236 / 24579 1479 1279 257 +6 23457 349 "
     "1234 +8",
     TTecnica::CadeiaAninhada, "r1c3<>7"},
};

TEST(ExplicadorTecnicas, CadaTecnicaNoSeuEstado) {
  TSudokuModelo modelo(stNormal);
  TSudokuExplicador explicador(modelo);
  TSudokuContador contador(modelo);
  TPassoTrabalho passo;
  std::vector<bool> vistas(static_cast<size_t>(TTecnica::Quantas), false);
  for (const TCasoTecnica& caso : kCasos) {
    SCOPED_TRACE(InfoTecnica(caso.Tecnica).Nome);
    const TGrelhaCandidatos g = LerEstado(caso.Estado);
    std::vector<uint8_t> valores(g.Val, g.Val + 81);
    ASSERT_EQ(contador.Contar(valores, 2), 1);
    const std::vector<uint8_t> solucao = contador.Solucao();
    for (int32_t c = 0; c < 81; ++c)
      if (g.Val[c] == 0) {
        ASSERT_TRUE(g.Cand[c] & (1u << solucao[c])) << "célula " << c;
      }

    ASSERT_TRUE(explicador.ProximoPasso(g, passo));
    EXPECT_EQ(InfoTecnica(passo.Tecnica).Nome, std::string(InfoTecnica(caso.Tecnica).Nome));
    EXPECT_EQ(FormatarEfeitos(modelo, passo.Efeitos), caso.Efeitos);
    for (const TEfeito& e : passo.Efeitos)
      EXPECT_EQ(e.Coloca, e.Valor == solucao[e.Celula]) << NomeCelula(modelo, e.Celula);
    vistas[static_cast<size_t>(caso.Tecnica)] = true;
  }
  // The techniques no state here shows are listed, so that a new one is not left out silently.
  // Remote Pairs never comes first (simple colouring takes its eliminations) and the cell and unit
  // forcing chains were never met first in any puzzle tried; docs/tecnicas.md says why.
  std::string sem;
  for (size_t t = 0; t < vistas.size(); ++t)
    if (!vistas[t]) sem += std::string(TabelaTecnicas()[t].Ingles) + "; ";
  EXPECT_EQ(sem, "Remote Pairs; Cell Forcing Chain; Unit Forcing Chain; ");
}

// The table: one entry per technique, each level's scores inside the ranges.
TEST(ExplicadorTecnicas, TabelaDeNomesEPontos) {
  for (int32_t t = 0; t < static_cast<int32_t>(TTecnica::Quantas); ++t) {
    const TInfoTecnica& info = TabelaTecnicas()[t];
    EXPECT_EQ(static_cast<int32_t>(info.Id), t);
    EXPECT_GE(info.Pontos, 10) << info.Ingles;
    EXPECT_LE(info.Pontos, 120) << info.Ingles;
    EXPECT_GE(info.Nivel, 1);
    EXPECT_LE(info.Nivel, 6);
    if (info.Nivel == 6) {
      EXPECT_GE(info.Pontos, 75) << info.Ingles;
    }
  }
  EXPECT_EQ(InfoTecnica(TTecnica::SingleEscondidoCaixa).Pontos, 12);
  EXPECT_EQ(InfoTecnica(TTecnica::SingleEscondidoLinha).Pontos, 15);
  EXPECT_EQ(InfoTecnica(TTecnica::SingleNu).Pontos, 23);
  EXPECT_EQ(InfoTecnica(TTecnica::ParNu).Pontos, 30);
  EXPECT_EQ(InfoTecnica(TTecnica::AsaX).Pontos, 32);
  EXPECT_EQ(InfoTecnica(TTecnica::PeixeEspada).Pontos, 38);
  EXPECT_EQ(InfoTecnica(TTecnica::AsaXY).Pontos, 42);
  EXPECT_EQ(InfoTecnica(TTecnica::AlforrecaPeixe).Pontos, 52);
}

}  // namespace
