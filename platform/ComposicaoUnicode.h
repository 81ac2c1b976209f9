// Canonical composition of text, and the character property that keeps a letter with its marks
// when a line is broken. Backed by GLib's Unicode tables, which HarfBuzz already brings along.
#pragma once

#include <string>
#include <string_view>

// The canonical composed form (NFC): a letter followed by combining marks becomes the precomposed
// letter where Unicode has one ("e" + U+0301 -> "é"), so that it is drawn with the regular fonts.
// Malformed UTF-8 becomes U+FFFD, as in every other conversion.
std::string ComporNfc(std::string_view ATextoUtf8);

// Whether a line may be broken between two characters: never before a combining mark (Mn, Mc,
// Me, variation selectors included) or around a zero-width joiner, which bind characters into one.
bool QuebraEntre(char32_t AAntes, char32_t ADepois);
