#include "app/janela/SpinEdit.h"

#include <QFocusEvent>
#include <algorithm>

namespace {

// Digits only, and few enough to read as a number; the field has no sign, prefix or suffix.
bool SoDigitos(const QString& texto, qint64& numero) {
  const QString t = texto.trimmed();
  if (t.isEmpty() || t.size() > 12) return false;
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > 0x7f) return false;
  numero = t.toLongLong();
  return true;
}

}  // namespace

void TSpinEdit::focusInEvent(QFocusEvent* evento) {
  QSpinBox::focusInEvent(evento);
  if (evento->reason() != Qt::MouseFocusReason && evento->reason() != Qt::PopupFocusReason)
    selectAll();
}

bool TSpinEdit::NumeroEscrito(qint64& numero) const { return SoDigitos(cleanText(), numero); }

QValidator::State TSpinEdit::validate(QString& texto, int& pos) const {
  qint64 numero = 0;
  // Over the maximum: still being typed; leaving the field brings it down (fixup).
  if (SoDigitos(texto, numero) && numero > maximum()) return QValidator::Intermediate;
  return QSpinBox::validate(texto, pos);
}

void TSpinEdit::fixup(QString& texto) const {
  qint64 numero = 0;
  if (SoDigitos(texto, numero)) {
    texto = QString::number(std::clamp<qint64>(numero, minimum(), maximum()));
    return;
  }
  QSpinBox::fixup(texto);
}
