#include "platform/ComposicaoUnicode.h"

#include <glib.h>

#include <algorithm>

#include "platform/CodePage1252.h"

std::string ComporNfc(std::string_view ATextoUtf8) {
  // ASCII is already composed; most titles stop here.
  if (std::all_of(ATextoUtf8.begin(), ATextoUtf8.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(ATextoUtf8);
  const std::string valido = Utf16ParaUtf8(Utf8ParaUtf16(ATextoUtf8));
  // GLib ends a string at a NUL: each piece between NULs is composed on its own.
  std::string r;
  r.reserve(valido.size());
  size_t inicio = 0;
  while (true) {
    size_t fim = valido.find('\0', inicio);
    if (fim == std::string::npos) fim = valido.size();
    const std::string_view pedaco(valido.data() + inicio, fim - inicio);
    gchar* composto =
        g_utf8_normalize(pedaco.data(), static_cast<gssize>(pedaco.size()), G_NORMALIZE_NFC);
    if (composto != nullptr) {
      r += composto;
      g_free(composto);
    } else {
      r += pedaco;
    }
    if (fim == valido.size()) break;
    r += '\0';
    inicio = fim + 1;
  }
  return r;
}

bool QuebraEntre(char32_t AAntes, char32_t ADepois) {
  constexpr char32_t zwj = 0x200D;
  return AAntes != zwj && ADepois != zwj && !g_unichar_ismark(static_cast<gunichar>(ADepois));
}
