#pragma once
// Checks an explanation against the same steps found one at a time through ProximoPasso, which
// searches every state whole: the explanation, which searches again only what changed since a
// technique last found nothing, must have taken the very same steps.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/SudokuExplicador.h"

testing::AssertionResult ComoABuscaInteira(TSudokuExplicador& AExplicador,
                                           const std::vector<uint8_t>& APistas,
                                           const TExplicacao& AExplicacao);
