// Appends enhanced-metafile records to a byte buffer and closes the file with its header
// totals and end-of-file record.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/EmfRegistos.h"

namespace emf {

class TGravadorEmf {
 public:
  // Starts the buffer with a header whose totals are filled in by Terminar.
  TGravadorEmf(int32_t larguraPixeis, int32_t alturaPixeis, int32_t pixeisPorPolegada);
  // Continues an existing recording: its records (but not its header and end-of-file record) are
  // kept, and its handle count is returned so that new handles do not clash with old ones.
  uint16_t Continuar(std::span<const uint8_t> emfAnterior);

  // Any fixed-size record that starts with its EMR; the type is given, the size is sizeof(T).
  template <class T>
  void Acrescentar(uint32_t tipo, const T& registo) {
    static_assert(sizeof(T) >= sizeof(EMR) && sizeof(T) % 4 == 0, "records are 32-bit aligned");
    const EMR emr{tipo, uint32_t(sizeof(T))};
    const size_t inicio = fBytes.size();
    AcrescentarBytes(&registo, sizeof(T));
    std::memcpy(fBytes.data() + inicio, &emr, sizeof emr);
    ++fRegistos;
  }
  void Valor(uint32_t tipo, uint32_t valor) { Acrescentar(tipo, EMRVALOR{{}, valor}); }
  void Ponto(uint32_t tipo, int32_t x, int32_t y) { Acrescentar(tipo, EMRPONTO{{}, {x, y}}); }
  // Extended text-out, UTF-16, one advance per code unit.
  void TextoW(const RECTL& limites, int32_t x, int32_t y, std::span<const char16_t> texto,
              std::span<const int32_t> avancos, uint32_t opcoes = 0, const RECTL& retangulo = {});

  // Writes the end-of-file record and the header's totals; the buffer is then a complete
  // metafile. No record may follow.
  void Terminar(const RECTL& limites, uint16_t numeroHandles);

  const std::vector<uint8_t>& Bytes() const { return fBytes; }
  std::vector<uint8_t> Retirar() { return std::move(fBytes); }

 private:
  void AcrescentarBytes(const void* dados, size_t n);

  std::vector<uint8_t> fBytes;
  uint32_t fRegistos = 1;
  bool fTerminado = false;
};

}  // namespace emf
