// A canvas that records every drawing operation with the attributes in force at that moment,
// and measures text with fixed-width metrics (each code point half the em wide), so that the
// layout's numbers can be checked without fonts or PDF.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "booklet/Paginas.h"
#include "platform/CanvasVcl.h"

struct TOperacaoFalsa {
  enum TTipo { opMoveTo, opLineTo, opTexto, opRetangulo } Tipo;
  int32_t X = 0, Y = 0;
  std::string Texto;
  TRect Retangulo;
  TCanvasFont Fonte;
  TCanvasPen Caneta;
  TCanvasBrush Pincel;
};

// A straight line: a move-to followed by its line-to, with the pen of the line-to.
struct TLinhaFalsa {
  int32_t X1, Y1, X2, Y2;
  TCanvasPen Caneta;
};

class TCanvasFalso : public TCanvasVcl {
 public:
  std::vector<TOperacaoFalsa> Operacoes;

  static int32_t PontosCodigo(const std::string& texto) {
    int32_t n = 0;
    for (unsigned char c : texto) n += (c & 0xC0) != 0x80;
    return n;
  }
  int32_t Em() const { return std::abs(Font.Height); }

  void MoveTo(int32_t x, int32_t y) override { Registar(TOperacaoFalsa::opMoveTo, x, y); }
  void LineTo(int32_t x, int32_t y) override { Registar(TOperacaoFalsa::opLineTo, x, y); }
  void TextOut(int32_t x, int32_t y, const std::string& texto) override {
    Registar(TOperacaoFalsa::opTexto, x, y).Texto = texto;
  }
  void FillRect(const TRect& r) override {
    Registar(TOperacaoFalsa::opRetangulo, 0, 0).Retangulo = r;
  }
  int32_t TextWidth(const std::string& texto) override { return PontosCodigo(texto) * Em() / 2; }
  int32_t TextHeight(const std::string&) override { return Em() * 115 / 100; }

  std::vector<TOperacaoFalsa> Textos() const {
    std::vector<TOperacaoFalsa> t;
    for (const auto& op : Operacoes) {
      if (op.Tipo == TOperacaoFalsa::opTexto) t.push_back(op);
    }
    return t;
  }
  // First text op equal to texto, or nullptr.
  const TOperacaoFalsa* Texto(const std::string& texto) const {
    for (const auto& op : Operacoes) {
      if (op.Tipo == TOperacaoFalsa::opTexto && op.Texto == texto) return &op;
    }
    return nullptr;
  }
  // The lines, each a move-to and the line-to right after it; a line-to without its move-to
  // is a layout fault and is reported by LinhasSoltas.
  std::vector<TLinhaFalsa> Linhas() const {
    std::vector<TLinhaFalsa> l;
    for (size_t i = 0; i + 1 < Operacoes.size(); ++i) {
      if (Operacoes[i].Tipo == TOperacaoFalsa::opMoveTo &&
          Operacoes[i + 1].Tipo == TOperacaoFalsa::opLineTo) {
        l.push_back({Operacoes[i].X, Operacoes[i].Y, Operacoes[i + 1].X, Operacoes[i + 1].Y,
                     Operacoes[i + 1].Caneta});
      }
    }
    return l;
  }
  int LinhasSoltas() const {
    int n = 0;
    for (size_t i = 0; i < Operacoes.size(); ++i) {
      if (Operacoes[i].Tipo == TOperacaoFalsa::opLineTo &&
          (i == 0 || Operacoes[i - 1].Tipo != TOperacaoFalsa::opMoveTo))
        ++n;
    }
    return n;
  }

 private:
  TOperacaoFalsa& Registar(TOperacaoFalsa::TTipo tipo, int32_t x, int32_t y) {
    Operacoes.push_back({tipo, x, y, "", {}, Font, Pen, Brush});
    return Operacoes.back();
  }
};

// Pages go to fresh fake canvases, kept in order.
class TDestinoFalso : public TDestinoPaginas {
 public:
  std::vector<std::unique_ptr<TCanvasFalso>> Paginas;
  TCanvasVcl& NovaPagina() override {
    Paginas.push_back(std::make_unique<TCanvasFalso>());
    return *Paginas.back();
  }
};

// quantidade puzzles that are only drawn, never solved: levels 1-4 in turn, a solution of
// shifted rows and a clue in every cadaQuantas-th cell.
inline std::vector<TSudokuPuzzle> PuzzlesFalsos(const TSudokuModelo& modelo, int32_t quantidade,
                                                int32_t cadaQuantas) {
  std::vector<TSudokuPuzzle> v;
  for (int32_t k = 0; k < quantidade; ++k) {
    TSudokuPuzzle p;
    p.Tipo = modelo.Tipo();
    p.Nivel = 1 + k % 4;
    for (int32_t j = 0; j < modelo.NumCelulas(); ++j) {
      p.Solucao.push_back(uint8_t((j + k) % modelo.N() + 1));
      p.Pistas.push_back(j % cadaQuantas == 0 ? p.Solucao.back() : 0);
    }
    v.push_back(p);
  }
  return v;
}
