// Walks the records of an enhanced metafile held in memory, checking every size and offset, so
// that a damaged recording is reported instead of being read past its end.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "platform/EmfRegistos.h"

namespace emf {

// One record as it lies in the buffer (a view; the buffer must outlive it).
struct TRegisto {
  uint32_t Tipo = 0;
  uint32_t Tamanho = 0;  // bytes, the 8-byte type and size included
  const uint8_t* Dados = nullptr;

  // Copies the fixed part of a record; false when the record is shorter than T.
  template <class T>
  bool Ler(T& destino) const {
    if (Tamanho < sizeof(T)) return false;
    std::memcpy(&destino, Dados, sizeof(T));
    return true;
  }
  // True when n bytes starting at the offset lie inside the record.
  bool Contem(uint64_t deslocamento, uint64_t n) const {
    return deslocamento <= Tamanho && n <= Tamanho - deslocamento;
  }
  // Copies n elements of T found at a byte offset; false when they do not fit in the record.
  template <class T>
  bool LerVetor(uint64_t deslocamento, uint64_t n, T* destino) const {
    if (n > Tamanho / sizeof(T) + 1 || !Contem(deslocamento, n * sizeof(T))) return false;
    if (n) std::memcpy(destino, Dados + deslocamento, n * sizeof(T));
    return true;
  }
  // The same into a vector, sized only once the elements are known to fit (a damaged count
  // never causes a large allocation).
  template <class T>
  bool LerVetor(uint64_t deslocamento, uint64_t n, std::vector<T>& destino) const {
    if (n > Tamanho / sizeof(T) + 1 || !Contem(deslocamento, n * sizeof(T))) return false;
    destino.resize(n);
    return LerVetor(deslocamento, n, destino.data());
  }
};

class TLeitorEmf {
 public:
  explicit TLeitorEmf(std::span<const uint8_t> bytes);

  // False when the buffer does not start with a valid header record.
  bool Valido() const { return fValido; }
  // The header as read (the extensions zero when the recording's header is the short one).
  const ENHMETAHEADER& Cabecalho() const { return fCabecalho; }

  // The next record, the header first; false after the end-of-file record, at the end of the
  // buffer, or at a damaged record (then Danificado() tells it).
  bool Proximo(TRegisto& registo);
  bool Danificado() const { return fDanificado; }

 private:
  std::span<const uint8_t> fBytes;
  size_t fPosicao = 0;
  bool fValido = false;
  bool fDanificado = false;
  bool fFim = false;
  ENHMETAHEADER fCabecalho;
};

}  // namespace emf
