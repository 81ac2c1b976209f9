// Windows' MulDiv, as the drawing-surface document and the recording translation use it.
#pragma once

#include <cmath>
#include <cstdint>

// a × b / c rounded to the nearest integer, halves away from zero; -1 when c is 0 or the result
// does not fit in 32 bits, as Windows answers.
inline int32_t MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return -1;
  const double q = double(a) * double(b) / double(c);
  const double r = q < 0 ? std::ceil(q - 0.5) : std::floor(q + 0.5);
  if (!(r >= INT32_MIN && r <= INT32_MAX)) return -1;
  return int32_t(r);
}
