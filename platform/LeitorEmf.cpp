/*
 * Checks an in-memory metafile's header once, then hands out its records one at a time as views
 * into the buffer. It stops for good at the end-of-file record, at the buffer's end, or at the
 * first size that does not fit.
 */
#include "platform/LeitorEmf.h"

#include <algorithm>

namespace emf {

namespace {
// The header without its two optional extensions.
constexpr uint32_t TamanhoCabecalhoBase = 88;
}  // namespace

TLeitorEmf::TLeitorEmf(std::span<const uint8_t> bytes) : fBytes(bytes) {
  fCabecalho = ENHMETAHEADER{};
  // A buffer shorter than the base header stays invalid, with an all-zero header.
  if (bytes.size() < TamanhoCabecalhoBase) return;
  EMR emr;
  std::memcpy(&emr, bytes.data(), sizeof emr);
  if (emr.iType != EMR_HEADER || emr.nSize < TamanhoCabecalhoBase || emr.nSize % 4 != 0 ||
      emr.nSize > bytes.size())
    return;
  // Copying at most the record's size leaves the extension fields zero when the header is the
  // short form.
  std::memcpy(static_cast<void*>(&fCabecalho), bytes.data(),
              std::min<size_t>(emr.nSize, sizeof fCabecalho));
  fValido = fCabecalho.dSignature == ENHMETA_SIGNATURE;
}

bool TLeitorEmf::Proximo(TRegisto& registo) {
  if (!fValido || fFim || fDanificado) return false;
  size_t resta = fBytes.size() - fPosicao;
  if (resta == 0) return false;
  EMR emr;
  if (resta < sizeof emr) {
    fDanificado = true;
    return false;
  }
  std::memcpy(&emr, fBytes.data() + fPosicao, sizeof emr);
  // A size below 8, one not a multiple of 4, or one past the buffer's end marks the recording
  // damaged, and every later call returns false.
  if (emr.nSize < sizeof emr || emr.nSize % 4 != 0 || emr.nSize > resta) {
    fDanificado = true;
    return false;
  }
  registo.Tipo = emr.iType;
  registo.Tamanho = emr.nSize;
  registo.Dados = fBytes.data() + fPosicao;
  fPosicao += emr.nSize;
  if (emr.iType == EMR_EOF) fFim = true;
  return true;
}

}  // namespace emf
