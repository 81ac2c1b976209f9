// The characters of a cover title that will print as empty boxes, so that the front ends can
// say so before the user finds them on paper.
#pragma once

#include <string>

// The distinct characters of the title, in order, that neither the cover's font (Arial, bold)
// nor the fallback family can show, each as "X (U+XXXX)" and separated by ", "; empty when
// every character prints. The title is taken as the cover draws it: composed, in visual order.
std::string CaracteresSemFonte(const std::string& titulo);

// "o título tem caracteres que nenhuma fonte instalada pode mostrar: …" with that list; empty
// when the list is.
std::string AvisoCaracteresSemFonte(const std::string& titulo);
