// Answers the next modal dialog from inside its own event loop, as the user would: the dialog
// opens only when the code under test calls exec(), so the answer waits for it on a timer.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

inline void ResponderModal(std::function<void(QWidget*)> resposta, int tentativas = 2000) {
  QTimer::singleShot(5, qApp, [resposta = std::move(resposta), tentativas]() mutable {
    if (QWidget* modal = QApplication::activeModalWidget()) {
      resposta(modal);
      return;
    }
    if (tentativas > 0) ResponderModal(std::move(resposta), tentativas - 1);
  });
}
