// The quantity field: a spin box that takes any number typed and, when it is left, brings a
// number out of range to the nearest bound (150 becomes 100, 2 becomes the minimum). Qt's own
// spin box refuses the keystroke that would pass the maximum, so "150" would end as 15.
#pragma once

#include <QSpinBox>

class TSpinEdit : public QSpinBox {
  Q_OBJECT

 public:
  using QSpinBox::QSpinBox;

  // The number in the text, as far as it goes; false when the text holds no number.
  bool NumeroEscrito(qint64& numero) const;

 protected:
  // Reached by the keyboard, the number is selected whole: typing replaces it.
  void focusInEvent(QFocusEvent* evento) override;
  QValidator::State validate(QString& texto, int& pos) const override;
  void fixup(QString& texto) const override;
};
