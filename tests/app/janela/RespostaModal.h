// Answers the next modal dialog of type T from inside its own event loop, as the user would:
// the dialog opens only when the code under test calls exec(), so the answer waits for it on
// a timer, and skips any other modal window that is still closing.
#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>

template <typename T>
void ResponderModal(std::function<void(T*)> resposta, int tentativas = 2000) {
  QTimer::singleShot(5, qApp, [resposta = std::move(resposta), tentativas]() mutable {
    if (T* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
      resposta(modal);
      return;
    }
    if (tentativas > 0) ResponderModal<T>(std::move(resposta), tentativas - 1);
  });
}
