// The two error classes of the PDF writer. The message is, as a rule, the name of the
// operation that refused ("AddPage", "GetPage", "SetFontSize").
#pragma once

#include <stdexcept>
#include <string>

class EPdfError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A value outside what is allowed.
class EPdfInvalidValue : public EPdfError {
 public:
  using EPdfError::EPdfError;
};

// An operation called in the wrong state.
class EPdfInvalidOperation : public EPdfError {
 public:
  using EPdfError::EPdfError;
};

// A broken internal invariant; the save that runs into it fails instead of writing garbage.
[[noreturn]] inline void FalhaAssercao() { throw EPdfInvalidOperation("Assertion failure"); }
