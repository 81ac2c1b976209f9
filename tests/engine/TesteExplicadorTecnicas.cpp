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

// One state per technique, taken from explanations of generated and qqwing puzzles, where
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
    // Trio nu 3.6: linha 6: r6c2 r6c5 r6c6 [4 7 8]
    {"+5 +7 +2 49 1349 14 39 +8 +6 / +3 +6 +1 +8 79 +2 +4 79 +5 / +4 +9 +8 +6 357 57 37 +1 +2 / +9 "
     "+3 67 25 124 18 58 26 47 / +2 48 57 +3 +6 +9 58 47 +1 / +1 48 56 245 47 478 69 29 +3 / +7 +5 "
     "+3 29 29 46 +1 46 +8 / +6 +1 +4 +7 +8 +3 +2 +5 +9 / +8 +2 +9 +1 45 456 67 +3 47",
     TTecnica::TrioNu, "r6c4<>4"},
    // Trio escondido 4.0: coluna 7: r1c7 r3c7 r8c7 [2 4 8]
    {"+6 +1 +7 +4 25 +9 258 +3 58 / +4 +2 +3 56 +7 +8 15 16 +9 / +5 +8 +9 +3 26 +1 24 46 +7 / +1 "
     "+5 +4 +9 36 +7 36 +8 +2 / +8 +7 +6 +2 13 +4 135 +9 15 / +9 +3 +2 16 +8 +5 16 +7 +4 / +7 +6 "
     "+1 +8 +4 +2 +9 +5 +3 / +2 +9 58 +7 15 +3 148 14 +6 / +3 +4 58 15 +9 +6 +7 +2 18",
     TTecnica::TrioEscondido, "r1c7<>5 r8c7<>1"},
    // Quarteto nu 5.0: coluna 8: r3c8 r5c8 r7c8 r9c8 [1 2 6 8]
    {"+3 +1 +2 +6 +4 57 58 59 789 / +9 +7 +6 +2 +8 35 135 1345 14 / +4 +8 +5 +1 +9 37 2367 26 27 / "
     "+2 +5 +1 +8 +6 +4 37 39 79 / +7 +4 +9 +5 +3 +2 18 18 +6 / +8 +6 +3 +7 +1 +9 25 245 24 / +1 "
     "+9 +7 +4 +5 68 268 268 +3 / +6 +3 +8 +9 +2 +1 +4 +7 +5 / +5 +2 +4 +3 +7 68 +9 168 18",
     TTecnica::QuartetoNu, "r2c8<>1 r6c8<>2"},
    // Peixe-espada 3.8: coluna 5, coluna 7, coluna 8, linha 2, linha 6, linha 7: r2c5 r7c5 r2c7
    // r6c7 r6c8 r7c8 [2]
    {"+8 +5 +2 +9 +4 +1 +3 +7 +6 / +7 +9 +6 +5 28 +3 28 +4 +1 / +1 34 34 28 +6 +7 +9 +5 28 / +6 +7 "
     "+8 +4 +3 +2 +1 +9 +5 / 29 24 49 +1 +5 +8 +7 +6 +3 / +5 13 13 +6 +7 +9 28 28 +4 / +4 128 +7 "
     "+3 128 +5 +6 128 +9 / +3 128 +5 28 +9 +6 +4 18 +7 / 29 +6 19 +7 18 +4 +5 +3 28",
     TTecnica::PeixeEspada, "r7c2<>2"},
    // Asa XY 4.2: r2c9 r4c9 r1c8 [3 6 7]
    {"+5 +2 67 +8 +4 +3 +1 67 +9 / 34 +1 347 69 +5 69 +8 +2 37 / +9 36 +8 +1 +2 +7 36 +4 +5 / +1 "
     "38 239 269 +7 689 +4 +5 36 / +6 +7 39 +5 +1 +4 39 +8 +2 / 28 +4 +5 269 +3 689 679 67 +1 / +7 "
     "+9 +1 +4 +6 +2 +5 +3 +8 / 24 +5 246 +3 +8 +1 267 +9 67 / 238 368 236 +7 +9 +5 26 +1 +4",
     TTecnica::AsaXY, "r6c8<>6"},
    // Arranha-céus 4.0: linha 5, coluna 4, linha 7: r5c3 r5c4 r7c4 r7c1 [1]
    {"+9 18 1478 +5 148 +2 17 +6 +3 / +2 +6 1478 +3 148 148 157 145 +9 / 14 +3 +5 +7 +9 +6 +2 14 "
     "+8 / +5 +4 +3 +6 +2 +7 +9 +8 +1 / +6 +9 18 18 +3 +5 +4 +7 +2 / +7 18 +2 1489 148 1489 +6 +3 "
     "+5 / 14 +2 +6 14 +5 +3 +8 +9 +7 / +8 +5 14 1249 +7 149 +3 12 +6 / +3 +7 +9 128 +6 18 15 125 "
     "+4",
     TTecnica::ArranhaCeus, "r8c3<>1"},
    // Papagaio de dois fios 4.1: coluna 6, caixa 8, linha 7: r6c6 r9c6 r7c5 r7c1 [3]
    {"147 456 567 1456 +9 16 +3 +2 +8 / 49 +8 369 346 36 +2 +1 +7 +5 / 12 235 35 +7 135 +8 +4 +6 "
     "+9 / 237 235 +4 1356 13567 +9 567 +8 167 / +6 +1 57 +8 +2 +4 57 +9 +3 / 37 +9 +8 1356 13567 "
     "136 +2 145 1467 / 348 +7 +2 +9 136 +5 68 14 146 / +5 46 +1 +2 +8 67 +9 +3 467 / 389 36 369 "
     "136 +4 1367 5678 15 +2",
     TTecnica::Papagaio, "r6c1<>3"},
    // Retângulo vazio 4.2: caixa 4, coluna 1, linha 5, linha 1: r4c1 r5c2 r1c1 r1c9 [5]
    {"25 69 +3 +7 268 2489 +1 24 59 / +8 +7 25 3459 +1 249 459 246 3569 / +1 69 +4 359 236 29 +8 "
     "27 3579 / 25 +3 +7 49 28 +1 459 468 569 / +6 25 +1 349 238 2489 459 478 579 / +4 +8 +9 +6 +5 "
     "+7 +2 +3 +1 / +9 +4 +6 +8 +7 +5 +3 +1 +2 / +3 25 25 +1 +4 +6 +7 +9 +8 / +7 +1 +8 +2 +9 +3 +6 "
     "+5 +4",
     TTecnica::RetanguloVazio, "r5c9<>5"},
    // Asa XYZ 4.4: r5c6 r5c4 r9c6 [1 5 6]
    {"+3 +7 +6 +2 +9 +8 +4 +5 +1 / +5 +2 +9 +4 +1 +7 +3 +8 +6 / +4 +8 +1 +5 +6 +3 +7 +2 +9 / +6 +9 "
     "45 38 3458 +2 58 +1 +7 / +2 +3 +8 16 +7 156 56 +9 +4 / +7 +1 45 +9 458 456 568 +3 +2 / +9 +5 "
     "+7 18 48 14 +2 +6 +3 / +8 +6 +3 +7 +2 +9 +1 +4 +5 / +1 +4 +2 36 35 56 +9 +7 +8",
     TTecnica::AsaXYZ, "r6c6<>6"},
    // Asa W 4.4: coluna 3: r1c7 r9c2 r1c3 r9c3 [4 6]
    {"+2 +3 467 +8 +1 56 46 +9 4567 / 167 1456 +8 567 +9 +2 1346 1467 134567 / +9 156 167 567 +3 "
     "+4 +2 167 +8 / +4 168 169 +3 +2 69 +5 1678 167 / +3 168 1269 56 +7 569 1468 12468 1246 / +5 "
     "+7 26 +1 +4 +8 +9 +3 26 / +8 +2 +5 +9 +6 +3 +7 14 14 / 16 +9 136 +4 +5 +7 368 268 236 / 67 "
     "46 3467 +2 +8 +1 36 +5 +9",
     TTecnica::AsaW, "r9c7<>6"},
    // Asa X com barbatana 4.4: linha 1, linha 6, coluna 4, coluna 9, caixa 2: r1c4 r1c5 r1c9 r6c4
    // r6c9 [2]
    {"+1 +4 +7 2389 238 39 +5 +6 28 / +5 +6 28 128 128 +7 +4 +3 +9 / +3 +9 28 +5 +4 +6 +7 28 +1 / "
     "+9 15 +6 128 128 +4 +3 25 +7 / +2 +8 +3 79 57 59 +1 +4 +6 / +7 15 +4 123 +6 13 +8 +9 25 / +4 "
     "+2 +9 37 357 358 +6 +1 58 / +6 +7 15 +4 +9 158 +2 58 +3 / +8 +3 15 +6 15 +2 +9 +7 +4",
     TTecnica::AsaXComBarbatana, "r2c4<>2"},
    // Retângulo único (tipo 1) 4.5: r3c8 r3c9 r5c8 r5c9 [3 6]
    {"+6 +2 +9 +3 +1 +7 +4 +8 +5 / +8 +3 +4 +5 +6 +2 +1 +9 +7 / +1 +7 +5 +4 +8 +9 +2 36 36 / +3 69 "
     "+1 67 579 +4 +8 567 +2 / 79 +4 678 2689 235 +1 3569 3567 36 / +2 +5 678 6789 37 368 369 +1 "
     "+4 / +5 69 +2 +1 39 36 +7 +4 +8 / 79 +8 367 679 +4 +5 36 +2 +1 / +4 +1 367 2678 27 68 356 "
     "356 +9",
     TTecnica::RetanguloUnico1, "r5c8<>3 r5c8<>6"},
    // Retângulo único (tipo 2) 4.6: r8c2 r8c5 r9c2 r9c5 [7 8]
    {"12 16 67 +3 25679 256 48 49 468 / +4 +3 +5 16 19 +8 67 679 +2 / 28 +9 678 67 +4 267 +3 +1 +5 "
     "/ +3 +5 68 +9 27 267 4678 46 +1 / +9 +4 +1 +8 67 +3 +5 +2 67 / +7 68 +2 +4 15 15 +9 +3 68 / "
     "15 +2 +9 1567 +3 167 467 +8 467 / +6 78 +3 +2 78 +4 +1 +5 +9 / 158 178 +4 1567 178 +9 +2 67 "
     "+3",
     TTecnica::RetanguloUnico2, "r9c1<>1 r9c4<>1"},
    // Retângulo único (tipo 3) 4.6: linha 6: r6c7 r6c9 r9c7 r9c9 r6c3 r6c6 r6c8 [1 7]
    {"+4 +2 +5 +1 +3 +6 +9 +7 +8 / 68 +7 +1 48 +9 +5 2346 246 34 / +9 +3 68 48 +2 +7 46 +1 +5 / +2 "
     "168 +7 +5 16 89 14 +3 149 / +3 16 +9 +7 +4 +2 +5 +8 16 / +5 +4 68 +3 16 89 127 26 1679 / +1 "
     "+9 +3 +6 +7 +4 +8 +5 +2 / +7 +5 +2 +9 +8 +1 346 46 346 / 68 68 +4 +2 +5 +3 17 +9 17",
     TTecnica::RetanguloUnico3, "r6c5<>6"},
    // Retângulo único (tipo 4) 4.6: coluna 1: r7c1 r7c5 r9c1 r9c5 [5 7]
    {"126 +3 268 168 +4 +9 +7 +5 16 / 146 +7 46 16 +3 +5 +8 +9 +2 / 156 +9 568 +7 18 +2 +3 +4 16 / "
     "569 +4 569 159 12 +7 26 +8 +3 / 689 +1 +3 89 28 +4 26 +7 +5 / 258 25 +7 58 +6 +3 +4 +1 +9 / "
     "457 +6 45 +2 57 +1 +9 +3 +8 / +3 +8 +1 +4 +9 +6 +5 +2 +7 / 2579 25 259 +3 57 +8 +1 +6 +4",
     TTecnica::RetanguloUnico4, "r7c1<>5 r9c1<>5"},
    // Peixe-espada com barbatana 5.4: linha 3, linha 5, linha 7, coluna 2, coluna 5, coluna 7,
    // caixa 7: r3c5 r3c7 r5c2 r5c5 r7c2 r7c3 r7c7 [5]
    {"+5 +2 +9 13 14 347 17 +8 +6 / 178 +3 +4 158 1568 67 +9 12 25 / +6 18 17 +2 158 +9 157 +4 +3 "
     "/ 1239 1469 123 138 14689 2346 136 +5 +7 / 139 1569 +8 +7 1569 36 +2 169 +4 / 12379 14569 "
     "12357 135 14569 2346 136 169 +8 / 238 58 235 +4 +7 +1 56 26 +9 / +4 +7 +6 +9 +2 +5 +8 +3 +1 "
     "/ 129 159 125 +6 +3 +8 +4 +7 25",
     TTecnica::PeixeEspadaComBarbatana, "r9c2<>5"},
    // BUG+1 5.6: r9c4 [9]
    {"+9 +6 +3 +7 +4 +2 +5 +1 +8 / +4 +1 +8 +5 +6 +3 +2 +7 +9 / +2 +5 +7 +8 +1 +9 +3 +6 +4 / +1 +2 "
     "+4 39 39 67 67 +8 +5 / +6 +7 +5 +2 +8 +4 +1 +9 +3 / +8 +3 +9 16 57 15 67 +4 +2 / +7 48 +1 34 "
     "35 58 +9 +2 +6 / +5 89 +6 19 +2 18 +4 +3 +7 / +3 49 +2 469 79 67 +8 +5 +1",
     TTecnica::BugMaisUm, "r9c4=9"},
    // Coloração simples 5.8: r2c4 r5c9 r4c5 r3c7 r2c8 r5c4 r3c5 r6c7 [7]
    {"+3 +5 +7 +4 +1 +2 +9 +6 +8 / +1 +6 +8 37 +9 +5 +4 37 +2 / +9 +4 +2 +8 67 36 17 137 +5 / 678 "
     "13789 169 +2 67 +4 +5 189 13 / +5 29 +4 37 +8 +1 +6 29 37 / 2678 1237 16 +9 +5 36 178 128 +4 "
     "/ 268 1289 +3 16 +4 +7 18 +5 169 / 67 179 1569 156 +3 +8 +2 +4 1679 / +4 178 156 156 +2 +9 "
     "+3 178 167",
     TTecnica::ColoracaoSimples, "r3c8<>7"},
    // Cadeia X 6.6: r5c9 r5c5 r3c5 r3c2 r2c1 r6c1 [6]
    {"+2 +3 +4 +5 +8 +1 +7 +6 +9 / 67 +8 +1 47 679 469 +2 +3 +5 / +5 67 +9 27 267 +3 +1 +4 +8 / +4 "
     "269 +8 237 2679 69 +5 +1 36 / +1 +5 37 234 26 +8 +9 27 346 / 69 269 37 +1 +5 469 +8 27 346 / "
     "79 79 +5 +6 +4 +2 +3 +8 +1 / +3 +4 +2 +8 +1 +5 +6 +9 +7 / +8 +1 +6 +9 +3 +7 +4 +5 +2",
     TTecnica::CadeiaX, "r6c9<>6"},
    // Cadeia XY 6.7: r1c1 r1c9 r1c2 r1c5 r4c5 [2]
    {"25 69 +3 +7 68 489 +1 24 59 / +8 +7 25 3459 +1 249 459 246 3569 / +1 69 +4 359 236 29 +8 27 "
     "3579 / 25 +3 +7 49 28 +1 459 468 569 / +6 25 +1 349 238 2489 459 478 79 / +4 +8 +9 +6 +5 +7 "
     "+2 +3 +1 / +9 +4 +6 +8 +7 +5 +3 +1 +2 / +3 25 25 +1 +4 +6 +7 +9 +8 / +7 +1 +8 +2 +9 +3 +6 +5 "
     "+4",
     TTecnica::CadeiaXY, "r4c1<>2"},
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
    // Cadeia de forçagem aninhada 9.5: r1c2 [2]
    {"+1 2568 2468 458 345 +7 246 +9 346 / 457 +3 46 1459 +2 59 1467 467 +8 / 2478 278 +9 +6 134 "
     "138 +5 2347 134 / 2478 278 +5 +3 167 126 +9 4678 146 / 479 +1 34 579 +8 569 467 34567 +2 / "
     "+6 2789 238 12579 1579 +4 178 3578 135 / +3 25689 268 24578 45679 2568 2468 +1 4569 / 2589 "
     "+4 +1 2589 3569 3568 268 2568 +7 / 2589 25689 +7 12458 14569 12568 +3 24568 4569",
     TTecnica::CadeiaAninhada, "r1c2<>2"},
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
      if (g.Val[c] == 0) ASSERT_TRUE(g.Cand[c] & (1u << solucao[c])) << "célula " << c;

    ASSERT_TRUE(explicador.ProximoPasso(g, passo));
    EXPECT_EQ(InfoTecnica(passo.Tecnica).Nome, std::string(InfoTecnica(caso.Tecnica).Nome));
    EXPECT_EQ(FormatarEfeitos(modelo, passo.Efeitos), caso.Efeitos);
    for (const TEfeito& e : passo.Efeitos)
      EXPECT_EQ(e.Coloca, e.Valor == solucao[e.Celula]) << NomeCelula(modelo, e.Celula);
    vistas[static_cast<size_t>(caso.Tecnica)] = true;
  }
  // The techniques no state here shows are listed, so that a new one is not left out silently.
  std::string sem;
  for (size_t t = 0; t < vistas.size(); ++t)
    if (!vistas[t]) sem += std::string(TabelaTecnicas()[t].Ingles) + "; ";
  EXPECT_EQ(sem, "Hidden Quad; Jellyfish; Remote Pairs; Cell Forcing Chain; Unit Forcing Chain; ");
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
    if (info.Nivel == 6) EXPECT_GE(info.Pontos, 75) << info.Ingles;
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
