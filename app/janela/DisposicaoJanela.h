// The window's layout: every control has the place it was drawn at on a default desktop (a
// 12-pixel font), and the whole drawing is stretched to the window's size. The least size is
// the drawing stretched until every control's own size hint fits its place, so a larger
// desktop font or a longer text grows the window instead of cutting a caption.
#pragma once

#include <QList>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class TDisposicaoJanela {
 public:
  explicit TDisposicaoJanela(QSize desenho) : fDesenho(desenho) {}

  // w goes at desenho (pixels of the drawing). minimo, when valid, is what w needs instead of
  // its size hint (a wrapping label's hint is no guide).
  void Colocar(QWidget* w, const QRect& desenho, QSize minimo = {});

  QSize Desenho() const { return fDesenho; }
  // The drawing stretched just enough for every control; never below the drawing.
  QSize TamanhoMinimo() const;
  // Places every control for a window of the given size.
  void Aplicar(QSize tamanho) const;

 private:
  struct TLugar {
    QPointer<QWidget> Controlo;
    QRect Desenho;
    QSize Minimo;
  };
  QSize fDesenho;
  QList<TLugar> fLugares;
};
