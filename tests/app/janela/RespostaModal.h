// Answers the next modal dialog of type T from inside its own event loop, as the user would:
// the dialog opens only when the code under test calls exec(), so the answer waits for it on
// a timer, and skips any other modal window that is still closing.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <utility>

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

// Answers every message box that opens while it lives by clicking the button with the given
// text, and keeps what each box said. Unlike ResponderModal it also sees that no box came.
class RespostaCaixas : public QObject {
 public:
  explicit RespostaCaixas(QString botao) : fBotao(std::move(botao)) {
    QObject::connect(&fRelogio, &QTimer::timeout, this, [this] { Responder(); });
    fRelogio.start(5);
  }
  QStringList Textos;
  QList<QMessageBox::Icon> Icones;
  QStringList Botoes;  // the buttons of the last box, in their order

 private:
  void Responder() {
    auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!caixa || !caixa->isVisible()) return;
    Textos << caixa->text();
    Icones << caixa->icon();
    Botoes.clear();
    QAbstractButton* escolhido = nullptr;
    for (QAbstractButton* b : caixa->buttons()) {
      Botoes << b->text();
      if (b->text() == fBotao) escolhido = b;
    }
    if (escolhido)
      escolhido->click();
    else
      caixa->reject();
  }
  QString fBotao;
  QTimer fRelogio;
};
