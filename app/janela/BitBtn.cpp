/*
 * The Enter key clicks the focused button.
 */
#include "app/janela/BitBtn.h"

#include <QKeyEvent>

void TBitBtn::keyPressEvent(QKeyEvent* evento) {
  const bool enter = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
  // The keypad's flag is dropped, so keypad Enter counts as plain; auto-repeat is ignored, so
  // holding Enter clicks once.
  const Qt::KeyboardModifiers outros = evento->modifiers() & ~Qt::KeypadModifier;
  if (enter && outros == Qt::NoModifier && !evento->isAutoRepeat()) {
    evento->accept();
    click();
    return;
  }
  QPushButton::keyPressEvent(evento);
}
