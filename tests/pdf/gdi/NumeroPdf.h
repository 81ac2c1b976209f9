// A number as the content stream writes it: two decimals, trailing zeros and point dropped.
#pragma once

#include <cstdio>
#include <string>

inline std::string NumeroPdf(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", v);
  std::string s = b;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}
