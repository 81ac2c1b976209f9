/*
 * Shows the program's manual in a modal dialog built on the stack. The text is read-only but can
 * be selected, and the dialog has one "Fechar" button. The text box, the buttons and the layout
 * are parented to the dialog, so it frees them when this function returns.
 */
#include "app/janela/JanelaManual.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/janela/TextoManual.h"
#include "platform/Idioma.h"

void MostrarManual(QWidget* pai) {
  QDialog dialogo(pai);
  dialogo.setObjectName(QStringLiteral("DialogoManual"));
  dialogo.setWindowTitle(QString::fromUtf8(Tr("Manual do SUDOKU")));
  auto* texto = new QPlainTextEdit(TextoManualPrograma(), &dialogo);
  texto->setObjectName(QStringLiteral("TextoManual"));
  texto->setReadOnly(true);
  texto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  texto->setAccessibleName(QString::fromUtf8(Tr("Manual")));
  texto->setAccessibleDescription(QString::fromUtf8(Tr("O manual do programa, só de leitura")));
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Close, &dialogo);
  botoes->button(QDialogButtonBox::Close)->setText(QString::fromUtf8(Tr("&Fechar")));
  // The Close button emits rejected, and reject ends exec below. Escape rejects the dialog in the
  // same way.
  QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
  auto* disposicao = new QVBoxLayout(&dialogo);
  disposicao->addWidget(texto);
  disposicao->addWidget(botoes);
  // About eighty columns of the dialog's font and thirty lines.
  const QFontMetrics m(texto->font());
  // Sized from the text box's own font, so a larger desktop font gives a larger dialog.
  dialogo.resize(m.horizontalAdvance(QLatin1Char('m')) * 60, m.lineSpacing() * 32);
  texto->setFocus();
  // Blocks until the dialog is closed; the dialog cannot outlive this function.
  dialogo.exec();
}
