// The desktop's palette and font as a user's desktop sets them, for the length of a test; the
// application's own are put back afterwards.
#pragma once

#include <QApplication>
#include <QFont>
#include <QPalette>
#include <algorithm>
#include <cmath>

// A dark desktop theme: light text on dark backgrounds.
inline QPalette PaletaEscura() {
  QPalette p;
  const QColor texto(0xe8, 0xe8, 0xe8);
  p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
  p.setColor(QPalette::WindowText, texto);
  p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
  p.setColor(QPalette::AlternateBase, QColor(0x33, 0x33, 0x33));
  p.setColor(QPalette::Text, texto);
  p.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ButtonText, texto);
  p.setColor(QPalette::ToolTipBase, QColor(0x35, 0x35, 0x35));
  p.setColor(QPalette::ToolTipText, texto);
  p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
  p.setColor(QPalette::Highlight, QColor(0x2a, 0x82, 0xda));
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::Light, QColor(0x50, 0x50, 0x50));
  p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
  p.setColor(QPalette::Mid, QColor(0x25, 0x25, 0x25));
  p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
  p.setColor(QPalette::Shadow, Qt::black);
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x80, 0x80, 0x80));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
  return p;
}

class AspetoDesktop {
 public:
  // pontos 0 keeps the font's size; an empty familia its family.
  AspetoDesktop(bool escuro, int pontos, const QString& familia = QString())
      : fFonte(QApplication::font()), fPaleta(QApplication::palette()) {
    if (escuro) QApplication::setPalette(PaletaEscura());
    QFont fonte = fFonte;
    if (pontos > 0) fonte.setPointSize(pontos);
    if (!familia.isEmpty()) fonte.setFamily(familia);
    QApplication::setFont(fonte);
  }
  ~AspetoDesktop() {
    QApplication::setFont(fFonte);
    QApplication::setPalette(fPaleta);
  }
  AspetoDesktop(const AspetoDesktop&) = delete;
  AspetoDesktop& operator=(const AspetoDesktop&) = delete;

 private:
  QFont fFonte;
  QPalette fPaleta;
};

// The WCAG contrast ratio of two colours: 1 (none) to 21 (black on white).
inline double Contraste(const QColor& a, const QColor& b) {
  auto luz = [](const QColor& c) {
    auto canal = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * canal(c.redF()) + 0.7152 * canal(c.greenF()) + 0.0722 * canal(c.blueF());
  };
  const double la = luz(a), lb = luz(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
