// The window's push button: Enter and the keypad's Enter press the focused button, as Space
// does. Qt gives a plain window's buttons no Enter key; only a dialog's default button has one.
#pragma once

#include <QPushButton>

class TBitBtn : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
};
