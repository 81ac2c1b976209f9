// File names as messages show them: a name is the user's bytes, and a control character in it
// (ESC, CR, a C1 code) would act on the terminal or break the status line instead of showing.
#pragma once

#include <string>

// ANome with every control character and every byte that is not UTF-8 written as an escape
// ("\e" for ESC, "\r", "\n", "\t", else "\xNN"; C1 characters as "\u0080".."\u009F").
// Printable text, accents included, is unchanged.
std::string NomeLegivel(const std::string& ANome);
