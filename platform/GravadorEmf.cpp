/*
 * Builds an enhanced metafile as bytes in memory. The constructor writes a header carrying the
 * raster's physical size, and each record method appends one record and counts it. Terminar
 * appends the end-of-file record and then patches the header's bounds, byte count, record count
 * and handle count in place. Continuar is only valid straight after construction, while the header
 * is the sole record, and nothing may be appended after Terminar.
 */
#include "platform/GravadorEmf.h"

#include <cassert>

#include "platform/LeitorEmf.h"

namespace emf {

namespace {
// Rounds half away from zero, so 2.5 gives 3 and -2.5 gives -3; the cast alone would truncate
// toward zero.
int32_t Arredondar(double v) { return int32_t(v < 0 ? v - 0.5 : v + 0.5); }
}  // namespace

TGravadorEmf::TGravadorEmf(int32_t larguraPixeis, int32_t alturaPixeis, int32_t pixeisPorPolegada) {
  fBytes.reserve(4096);
  ENHMETAHEADER cabecalho;
  cabecalho.emr.iType = EMR_HEADER;
  cabecalho.emr.nSize = sizeof cabecalho;
  // A resolution of zero or less falls back to 96, which keeps every division below finite.
  const double ppp = pixeisPorPolegada > 0 ? pixeisPorPolegada : 96;
  // Frame in 0.01 mm, inclusive, as GDI computes it for a reference device of the raster's size.
  cabecalho.rclFrame = {0, 0, Arredondar(larguraPixeis * 2540.0 / ppp) - 1,
                        Arredondar(alturaPixeis * 2540.0 / ppp) - 1};
  cabecalho.szlDevice = {larguraPixeis, alturaPixeis};
  // At 300 pixels per inch a width of 2480 pixels gives 2480 * 25.4 / 300 = 209.97, stored as 210
  // mm.
  cabecalho.szlMillimeters = {Arredondar(larguraPixeis * 25.4 / ppp),
                              Arredondar(alturaPixeis * 25.4 / ppp)};
  cabecalho.szlMicrometers = {Arredondar(larguraPixeis * 25400.0 / ppp),
                              Arredondar(alturaPixeis * 25400.0 / ppp)};
  // Right below left marks an empty rectangle until Terminar stores the real bounds.
  cabecalho.rclBounds = {0, 0, -1, -1};
  AcrescentarBytes(&cabecalho, sizeof cabecalho);
}

uint16_t TGravadorEmf::Continuar(std::span<const uint8_t> emfAnterior) {
  // Old records must directly follow this writer's header, so no new record may come before them.
  assert(fRegistos == 1 && !fTerminado);
  TLeitorEmf leitor(emfAnterior);
  // A buffer that is not a metafile adds nothing and reports one handle, the reserved index 0.
  if (!leitor.Valido()) return 1;
  TRegisto registo;
  while (leitor.Proximo(registo)) {
    // The writer's own header stays first, and Terminar writes the only end record.
    if (registo.Tipo == EMR_HEADER || registo.Tipo == EMR_EOF) continue;
    AcrescentarBytes(registo.Dados, registo.Tamanho);
    ++fRegistos;
  }
  // A header claiming zero handles still reports 1, so callers never hand out index 0.
  return leitor.Cabecalho().nHandles ? leitor.Cabecalho().nHandles : 1;
}

void TGravadorEmf::TextoW(const RECTL& limites, int32_t x, int32_t y,
                          std::span<const char16_t> texto, std::span<const int32_t> avancos,
                          uint32_t opcoes, const RECTL& retangulo) {
  assert(avancos.empty() || avancos.size() == texto.size());
  const uint32_t n = uint32_t(texto.size());
  // Text is padded to a 4-byte boundary: 3 characters take 6 bytes, and (6 + 3) & ~3 gives 8.
  const uint32_t bytesTexto = (n * 2 + 3) & ~3u;
  EMREXTTEXTOUTW r;
  r.emr.iType = EMR_EXTTEXTOUTW;
  r.rclBounds = limites;
  r.ptlReference = {x, y};
  r.nChars = n;
  r.offString = n ? sizeof r : 0;
  r.fOptions = opcoes;
  r.rcl = retangulo;
  r.offDx = avancos.empty() ? 0 : sizeof r + bytesTexto;
  // For 3 characters with advances, the size is sizeof r plus 8 text bytes plus 12 advance bytes.
  r.emr.nSize = sizeof r + bytesTexto + (avancos.empty() ? 0 : n * 4);
  AcrescentarBytes(&r, sizeof r);
  size_t inicio = fBytes.size();
  // The padding bytes are zero-filled before the UTF-16 units are copied over them.
  fBytes.resize(inicio + bytesTexto, 0);
  if (n) std::memcpy(fBytes.data() + inicio, texto.data(), n * 2);
  AcrescentarBytes(avancos.data(), avancos.size() * 4);
  ++fRegistos;
}

void TGravadorEmf::Terminar(const RECTL& limites, uint16_t numeroHandles) {
  assert(!fTerminado);
  EMREOF fim;
  fim.emr.iType = EMR_EOF;
  fim.emr.nSize = sizeof fim;
  fim.nSizeLast = sizeof fim;
  // The end record goes in before the totals are computed, so nBytes and nRecords include it.
  fBytes.insert(fBytes.end(), reinterpret_cast<const uint8_t*>(&fim),
                reinterpret_cast<const uint8_t*>(&fim) + sizeof fim);
  ++fRegistos;
  ENHMETAHEADER cabecalho;
  // The header is copied out of the buffer, patched and copied back, which touches only its
  // fixed-size prefix.
  std::memcpy(&cabecalho, fBytes.data(), sizeof cabecalho);
  cabecalho.rclBounds = limites;
  cabecalho.nBytes = uint32_t(fBytes.size());
  cabecalho.nRecords = fRegistos;
  cabecalho.nHandles = numeroHandles;
  std::memcpy(fBytes.data(), &cabecalho, sizeof cabecalho);
  fTerminado = true;
}

void TGravadorEmf::AcrescentarBytes(const void* dados, size_t n) {
  assert(!fTerminado);
  // An empty span, such as TextoW with no advances, appends nothing.
  if (n == 0) return;
  const auto* p = static_cast<const uint8_t*>(dados);
  fBytes.insert(fBytes.end(), p, p + n);
}

}  // namespace emf
