// The EMF byte layout written by the recorder and read back by the reader, and the compression
// of finished recordings.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>

#include "platform/Compressao.h"
#include "platform/GravadorEmf.h"
#include "platform/LeitorEmf.h"

using namespace emf;

namespace {

// Reads records through TLeitorEmf until Proximo fails. Through the optional pointer it reports
// whether the reader stopped on damage rather than at the end.
std::vector<TRegisto> Registos(std::span<const uint8_t> bytes, bool* danificado = nullptr) {
  TLeitorEmf leitor(bytes);
  std::vector<TRegisto> lista;
  TRegisto r;
  while (leitor.Proximo(r)) lista.push_back(r);
  if (danificado) *danificado = leitor.Danificado();
  return lista;
}

// Copies the bytes of the value as they lie in memory to the offset. The caller must keep the
// offset plus sizeof(T) inside the vector.
template <class T>
void Escrever(std::vector<uint8_t>& bytes, size_t deslocamento, T valor) {
  std::memcpy(bytes.data() + deslocamento, &valor, sizeof valor);
}

}  // namespace

TEST(Emf, CabecalhoTemOsTotaisDoFicheiroTerminado) {
  // 2479 by 3508 pixels at 300 per inch is about 209.9 by 297.0 mm, so the header is expected to
  // carry the A4 size of 210 by 297.
  TGravadorEmf g(2479, 3508, 300);
  g.Ponto(EMR_MOVETOEX, 574, 490);
  g.Ponto(EMR_LINETO, 1906, 490);
  // Terminar receives the bounds and the handle count, and the header is expected to hold both
  // exactly as given.
  g.Terminar({570, 488, 1910, 492}, 3);
  const auto& bytes = g.Bytes();

  TLeitorEmf leitor(bytes);
  ASSERT_TRUE(leitor.Valido());
  const ENHMETAHEADER& c = leitor.Cabecalho();
  EXPECT_EQ(c.emr.nSize, 108u);
  EXPECT_EQ(c.dSignature, 0x464D4520u);
  EXPECT_EQ(c.nBytes, bytes.size());
  // The total is the 108-byte header, two 16-byte point records (type, size, x, y) and the 20-byte
  // end record. That makes 4 records.
  EXPECT_EQ(c.nBytes, 108u + 16 + 16 + 20);
  EXPECT_EQ(c.nRecords, 4u);
  EXPECT_EQ(c.nHandles, 3);
  EXPECT_EQ(c.rclBounds.left, 570);
  EXPECT_EQ(c.rclBounds.bottom, 492);
  EXPECT_EQ(c.szlDevice.cx, 2479);
  EXPECT_EQ(c.szlDevice.cy, 3508);
  EXPECT_EQ(c.szlMillimeters.cx, 210);  // an A4 width
  EXPECT_EQ(c.szlMillimeters.cy, 297);

  bool danificado = true;
  auto lista = Registos(bytes, &danificado);
  EXPECT_FALSE(danificado);
  ASSERT_EQ(lista.size(), 4u);
  EXPECT_EQ(lista[0].Tipo, EMR_HEADER);
  EXPECT_EQ(lista[1].Tipo, EMR_MOVETOEX);
  EXPECT_EQ(lista[2].Tipo, EMR_LINETO);
  EMRPONTO linha;
  ASSERT_TRUE(lista[2].Ler(linha));
  EXPECT_EQ(linha.ptl.x, 1906);
  EXPECT_EQ(linha.ptl.y, 490);
  EMREOF fim;
  ASSERT_TRUE(lista[3].Ler(fim));
  EXPECT_EQ(fim.emr.iType, EMR_EOF);
  EXPECT_EQ(fim.nSizeLast, 20u);
}

TEST(Emf, TextoGuardaCaracteresPreenchidosEAvancosNosDeslocamentosDoRegisto) {
  // An odd character count shows the padding of the string to 4 bytes.
  const std::u16string texto = u"Sé!";
  const std::vector<int32_t> avancos = {25, 21, 10};
  TGravadorEmf g(100, 100, 300);
  g.TextoW({10, 20, 65, 61}, 10, 20, texto, avancos);
  g.Terminar({}, 1);
  auto lista = Registos(g.Bytes());
  ASSERT_EQ(lista.size(), 3u);
  const TRegisto& r = lista[1];
  EMREXTTEXTOUTW t;
  ASSERT_TRUE(r.Ler(t));
  EXPECT_EQ(t.emr.iType, EMR_EXTTEXTOUTW);
  EXPECT_EQ(t.nChars, 3u);
  // Worked numbers: 3 UTF-16 units take 6 bytes, padded to 8. The advances therefore start at 76 +
  // 8 = 84, and three 4-byte advances end the record at 96.
  EXPECT_EQ(t.offString, 76u);
  EXPECT_EQ(t.offDx, 76u + 8);
  EXPECT_EQ(r.Tamanho, 76u + 8 + 12);
  EXPECT_EQ(t.ptlReference.x, 10);
  EXPECT_EQ(t.rclBounds.right, 65);
  EXPECT_EQ(t.fOptions, 0u);
  char16_t lido[3];
  ASSERT_TRUE(r.LerVetor(t.offString, 3, lido));
  EXPECT_EQ(std::u16string(lido, 3), texto);
  int32_t dx[3];
  ASSERT_TRUE(r.LerVetor(t.offDx, 3, dx));
  EXPECT_EQ(std::vector<int32_t>(dx, dx + 3), avancos);
  // A fourth character would lie past the record.
  int32_t demais[4];
  EXPECT_FALSE(r.LerVetor(t.offDx, 4, demais));
  // 2^62 four-byte values make 2^64 bytes, which wraps to zero in 64 bits. The read must still
  // fail.
  EXPECT_FALSE(r.LerVetor(t.offDx, uint64_t(1) << 62, demais));
}

TEST(Emf, LeitorRecusaFicheirosDanificados) {
  TGravadorEmf g(100, 100, 300);
  g.Ponto(EMR_MOVETOEX, 1, 2);
  g.Ponto(EMR_LINETO, 3, 4);
  g.Terminar({}, 1);
  const std::vector<uint8_t> bom = g.Bytes();
  // The header is 108 bytes long, so the second record starts there and its size field lies 4
  // bytes further on.
  const size_t segundo = 108;  // the move-to record

  struct Caso {
    const char* nome;
    std::function<void(std::vector<uint8_t>&)> estragar;
    // Says whether the header alone is still accepted. When it is, the damage must show later
    // through Danificado.
    bool cabecalhoValido;
  };
  const std::vector<Caso> casos = {
      {"cortado a meio de um registo", [](auto& b) { b.resize(108 + 10); }, true},
      {"tamanho zero", [&](auto& b) { Escrever<uint32_t>(b, segundo + 4, 0); }, true},
      {"tamanho nao multiplo de 4", [&](auto& b) { Escrever<uint32_t>(b, segundo + 4, 18); }, true},
      {"tamanho para la do fim", [&](auto& b) { Escrever<uint32_t>(b, segundo + 4, 4000); }, true},
      {"primeiro registo nao e cabecalho", [](auto& b) { Escrever<uint32_t>(b, 0, EMR_EOF); },
       false},
      {"assinatura errada", [](auto& b) { Escrever<uint32_t>(b, 40, 0x12345678); }, false},
      {"cabecalho maior que o ficheiro", [](auto& b) { Escrever<uint32_t>(b, 4, 100000); }, false},
      {"ficheiro curto", [](auto& b) { b.resize(40); }, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nome);
    std::vector<uint8_t> b = bom;
    caso.estragar(b);
    TLeitorEmf leitor(b);
    EXPECT_EQ(leitor.Valido(), caso.cabecalhoValido);
    TRegisto r;
    int n = 0;
    while (leitor.Proximo(r) && n < 10) ++n;
    EXPECT_LT(n, 4);  // never the whole, well-formed list
    if (caso.cabecalhoValido) {
      EXPECT_TRUE(leitor.Danificado());
    }
  }
}

TEST(Emf, ContinuarMantemOsRegistosAntigosSemCabecalhoNemFim) {
  TGravadorEmf antigo(100, 100, 300);
  antigo.Valor(EMR_SETBKMODE, TRANSPARENT);
  antigo.Terminar({}, 4);

  TGravadorEmf novo(100, 100, 300);
  // Continuar returns the handle count that the old recording stored, here 4.
  EXPECT_EQ(novo.Continuar(antigo.Bytes()), 4);
  novo.Ponto(EMR_MOVETOEX, 5, 6);
  novo.Terminar({}, 5);
  auto lista = Registos(novo.Bytes());
  std::vector<uint32_t> tipos;
  for (auto& r : lista) tipos.push_back(r.Tipo);
  EXPECT_EQ(tipos, (std::vector<uint32_t>{EMR_HEADER, EMR_SETBKMODE, EMR_MOVETOEX, EMR_EOF}));
  // The old header and end record are not carried over, so the new header counts only the 4
  // records listed.
  EXPECT_EQ(TLeitorEmf(novo.Bytes()).Cabecalho().nRecords, 4u);
}

TEST(Compressao, DevolveOsMesmosBytes) {
  // The fixed seed gives the same noise on every run.
  std::mt19937 aleatorio(7);
  std::vector<uint8_t> ruido(5000);
  for (auto& b : ruido) b = uint8_t(aleatorio());
  std::vector<uint8_t> repetido;
  // Every sixteenth byte counts up, wrapping at 256, and the rest are 54. These long runs must
  // compress to less than a quarter of 20000 bytes.
  for (int i = 0; i < 20000; ++i) repetido.push_back(uint8_t(i % 16 == 0 ? i / 16 : 54));
  // Empty and one-byte inputs are included so that the edge cases also come back unchanged.
  for (const auto& dados : {std::vector<uint8_t>{}, std::vector<uint8_t>{42}, ruido, repetido}) {
    SCOPED_TRACE(dados.size());
    auto comprimido = compressao::Comprimir(dados);
    auto volta = compressao::Descomprimir(comprimido);
    ASSERT_TRUE(volta.has_value());
    EXPECT_EQ(*volta, dados);
  }
  EXPECT_LT(compressao::Comprimir(repetido).size(), repetido.size() / 4);
}

TEST(Compressao, RecusaBlocosEstragados) {
  std::vector<uint8_t> dados(3000);
  for (size_t i = 0; i < dados.size(); ++i) dados[i] = uint8_t(i * 7 % 251);
  const auto bom = compressao::Comprimir(dados);

  auto cortado = bom;
  cortado.resize(bom.size() / 2);
  EXPECT_FALSE(compressao::Descomprimir(cortado).has_value());

  auto tamanhoMaior = bom;
  // The test treats the first four bytes as the stored original length. A length one more than the
  // real 3000 must be refused.
  Escrever<uint32_t>(tamanhoMaior, 0, 3001);
  EXPECT_FALSE(compressao::Descomprimir(tamanhoMaior).has_value());

  auto tamanhoAbsurdo = bom;
  Escrever<uint32_t>(tamanhoAbsurdo, 0, 0x7FFFFFF0);
  EXPECT_FALSE(compressao::Descomprimir(tamanhoAbsurdo).has_value());

  // Two bytes are too few to hold even that length.
  EXPECT_FALSE(compressao::Descomprimir(std::vector<uint8_t>{1, 2}).has_value());
}
