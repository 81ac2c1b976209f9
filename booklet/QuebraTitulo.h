// Breaking a title that does not fit on one line of the cover.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/CanvasVcl.h"

// The lines of a text for a span of largura pixels in the canvas's current font, in reading
// order: broken at spaces (the spaces at a break dropped), a word wider than the span broken
// between characters (never before a combining mark), at most maxLinhas lines. When the text
// needs more, the last line holds as much as fits before a closing "…".
std::vector<std::string> QuebrarTitulo(TCanvasVcl& canvas, const std::string& texto,
                                       int32_t largura, int32_t maxLinhas);
