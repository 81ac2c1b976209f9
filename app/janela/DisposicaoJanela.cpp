#include "app/janela/DisposicaoJanela.h"

#include <QLineEdit>
#include <QProgressBar>
#include <algorithm>
#include <cmath>

namespace {

// Text fields and the bar take any width and show their text at their least height; captions,
// buttons and the radio groups need their whole text.
QSize Precisa(QWidget* w) {
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QProgressBar*>(w)) return w->minimumSizeHint();
  return w->sizeHint();
}

}  // namespace

void TDisposicaoJanela::Colocar(QWidget* w, const QRect& desenho, QSize minimo) {
  fLugares.push_back({w, desenho, minimo});
}

QSize TDisposicaoJanela::TamanhoMinimo() const {
  double fx = 1.0, fy = 1.0;
  for (const TLugar& l : fLugares) {
    if (!l.Controlo) continue;
    // Hidden controls count too: "Abrir" must fit when it appears. The style sheet's padding
    // and borders count only once the control is polished.
    l.Controlo->ensurePolished();
    const QSize precisa = l.Minimo.isValid() ? l.Minimo : Precisa(l.Controlo);
    if (l.Desenho.width() > 0) fx = std::max(fx, double(precisa.width()) / l.Desenho.width());
    if (l.Desenho.height() > 0) fy = std::max(fy, double(precisa.height()) / l.Desenho.height());
  }
  return {int(std::ceil(fDesenho.width() * fx)), int(std::ceil(fDesenho.height() * fy))};
}

void TDisposicaoJanela::Aplicar(QSize tamanho) const {
  const double fx = double(tamanho.width()) / fDesenho.width();
  const double fy = double(tamanho.height()) / fDesenho.height();
  // Edges are scaled, not sizes, so neighbours that meet in the drawing still meet.
  auto x = [fx](int v) { return int(std::lround(v * fx)); };
  auto y = [fy](int v) { return int(std::lround(v * fy)); };
  for (const TLugar& l : fLugares) {
    if (!l.Controlo) continue;
    const QRect& d = l.Desenho;
    l.Controlo->setGeometry(
        QRect(QPoint(x(d.left()), y(d.top())),
              QPoint(x(d.left() + d.width()) - 1, y(d.top() + d.height()) - 1)));
  }
}
