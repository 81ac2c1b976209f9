// Number forms of the writer: the two-decimal rule on 17 significant digits, short and fixed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "pdf/core/PdfWrite.h"
#include "pdf/core/Stream.h"

namespace {

std::string Escrever(void (*AOperacao)(TPdfWrite&, double), double AValor) {
  TMemoryStream m;
  TPdfWrite w(nullptr, &m);
  AOperacao(w, AValor);
  return w.ToPdfString();
}

struct CasoReal {
  double Valor;
  const char* SemEspaco;  // Add(double)
  const char* ComEspaco;  // AddWithSpace(double)
};

class NumerosReais : public ::testing::TestWithParam<CasoReal> {};

TEST_P(NumerosReais, FormaCurtaEComEspaco) {
  const CasoReal& c = GetParam();
  EXPECT_EQ(Escrever([](TPdfWrite& w, double v) { w.Add(v); }, c.Valor), c.SemEspaco) << c.Valor;
  EXPECT_EQ(Escrever([](TPdfWrite& w, double v) { w.AddWithSpace(v); }, c.Valor), c.ComEspaco)
      << c.Valor;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NumerosReais,
    ::testing::Values(
        CasoReal{0.125, "0.13", "0.13 "},   // a dropped 5 rounds up
        CasoReal{2.675, "2.68", "2.68 "},   // 2.6749999999999998: 4, then 9s up to digit 16
        CasoReal{1.005, "1.01", "1.01 "},   // 1.0049999999999999
        CasoReal{0.015, "0.02", "0.02 "},   // 1.4999999999999999e-02
        CasoReal{2.6749, "2.67", "2.67 "},  // a 4 followed by zeros rounds down
        CasoReal{842, "842", "842 "}, CasoReal{0.5, "0.5", "0.5 "}, CasoReal{0.25, "0.25", "0.25 "},
        CasoReal{-12.5, "-12.5", "-12.5 "}, CasoReal{100, "100", "100 "},
        CasoReal{101, "101", "101 "}, CasoReal{99.5, "99.5", "99.5 "},
        CasoReal{99.999, "100", "100 "},  // carry through every digit
        CasoReal{9.995, "10", "10 "},     // 9.9949999999999992: the 4-9 rule, then a carry
        CasoReal{0.24, "0.24", "0.24 "}, CasoReal{0.004, "0", "0 "},
        CasoReal{-0.004, "-0", "0 "},   // the sign survives a rounding to zero
        CasoReal{0.005, "0.01", "0 "},  // below 0.01: "0 " with a space
        CasoReal{0.0, "0", "0 "}, CasoReal{-0.0, "0", "0 "}, CasoReal{-1e-300, "-0", "0 "},
        CasoReal{123456789.125, "123456789.13", "123456789.13 "},
        CasoReal{1e20, "100000000000000000000", "100000000000000000000 "}));

TEST(NumerosReais, CentimosLongeDoMeioDaoSempreOsMesmosDigitos) {
  // Values m/100 + u with |u| well below half a cent round to m/100 under any rule:
  // an oracle built from integers catches carries, padding and sign slips.
  std::mt19937_64 gerador(20261214);
  std::uniform_int_distribution<int64_t> centimos(-100000000, 100000000);
  std::uniform_real_distribution<double> desvio(-0.0035, 0.0035);
  for (int i = 0; i < 20000; ++i) {
    int64_t m = centimos(gerador);
    double v = double(m) / 100 + desvio(gerador);
    if (m == 0) continue;
    int64_t a = m < 0 ? -m : m;
    std::string esperado = (m < 0 ? "-" : "") + std::to_string(a / 100);
    int64_t dec = a % 100;
    if (dec != 0) {
      esperado += '.';
      esperado += char('0' + dec / 10);
      if (dec % 10 != 0) esperado += char('0' + dec % 10);
    }
    ASSERT_EQ(Escrever([](TPdfWrite& w, double x) { w.Add(x); }, v), esperado) << v;
  }
}

TEST(NumerosInteiros, DecimaisComZerosEsquerdaEEspaco) {
  TMemoryStream m;
  TPdfWrite w(nullptr, &m);
  w.Add(int32_t(0)).Add(' ').Add(int32_t(-7)).Add(' ').Add(int32_t(INT32_MIN)).Add(' ');
  w.AddWithSpace(int32_t(2147483647));
  w.Add(int32_t(9), 10).Add(int32_t(-5), 5).Add(int32_t(65535), 5).Add(int32_t(123456), 3);
  EXPECT_EQ(w.ToPdfString(), "0 -7 -2147483648 2147483647 0000000009 00000 65535 123456 ");
}

TEST(NumerosReais, CoresWindowsEmTresReais) {
  struct Caso {
    int32_t Cor;
    const char* Esperado;
  };
  const Caso casos[] = {{0x000000, "0 0 0 "},          {0x808080, "0.5 0.5 0.5 "},
                        {0x505050, "0.31 0.31 0.31 "}, {0xA0A0A0, "0.63 0.63 0.63 "},
                        {0x0000FF, "1 0 0 "},  // red is the low byte
                        {0xFF0000, "0 0 1 "}};
  for (const Caso& c : casos) {
    TMemoryStream m;
    TPdfWrite w(nullptr, &m);
    w.AddColorStr(c.Cor);
    EXPECT_EQ(w.ToPdfString(), c.Esperado) << std::hex << c.Cor;
  }
}

}  // namespace
