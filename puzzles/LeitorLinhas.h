// Lines of a list of puzzles, read in bounded chunks: a file of one huge line (or none at all)
// costs a bounded amount of memory and one pass over its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// No form of puzzle comes near this: the longest, a Samurai line of our text form, is under
// 1 KiB.
constexpr size_t kMaximoLinha = 64 * 1024;

class TLeitorLinhas {
 public:
  explicit TLeitorLinhas(std::istream& entrada, size_t maximo = kMaximoLinha);

  // The next line without its "\n", counting lines from 1; false at the end of the input. A
  // line of more than maximo bytes comes back empty with longa set: the rest of it is skipped
  // chunk by chunk, never kept. The view lasts until the next call.
  bool Proxima(std::string_view& linha, bool& longa);
  int64_t Numero() const { return fNumero; }

 private:
  bool Encher();

  std::istream& fEntrada;
  size_t fMaximo;
  std::vector<char> fBloco;
  size_t fInicio = 0;
  size_t fFim = 0;
  std::string fLinha;
  int64_t fNumero = 0;
};
