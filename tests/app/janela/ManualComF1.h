// The manual as the window shows it on F1, read by the tests of both languages.
#pragma once

#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

#include "tests/app/janela/RespostaModal.h"

// The text the manual window shows when F1 is pressed in campo; the window is closed after.
inline QString ManualMostradoComF1(QWidget* campo) {
  QString mostrado;
  ResponderModal<QDialog>([&](QDialog* dialogo) {
    if (auto* texto = dialogo->findChild<QPlainTextEdit*>()) mostrado = texto->toPlainText();
    dialogo->reject();
  });
  QTest::keyClick(campo, Qt::Key_F1);
  return mostrado;
}
