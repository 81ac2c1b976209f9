/*
 * Builds the about text with the version filled into the translated template, and shows it in a
 * modal information box with one OK button.
 */
#include "app/janela/Acerca.h"

#include <QMessageBox>

#include "platform/Idioma.h"

#ifndef SUDOKU_VERSAO
// When the build defines no version, the box shows "?".
#define SUDOKU_VERSAO "?"
#endif

QString TextoAcerca() {
  return QString::fromStdString(Preencher(
      Tr("SUDOKU — cadernos de puzzles Sudoku para imprimir\n"
         "Versão %1\n"
         "Cosme Taborda\n\n"
         "Licença: proprietária; todos os direitos reservados.\n\n"
         "Fontes: Liberation Sans na janela e no caderno (no lugar de Arial) e DejaVu Sans para "
         "os caracteres que lhe faltam; ambas são livres (SIL Open Font License e licença da "
         "Bitstream Vera).\n\n"
         "F1 abre o manual."),
      {SUDOKU_VERSAO}));
}

void MostrarAcerca(QWidget* pai) {
  QMessageBox caixa(QMessageBox::Information, QString::fromUtf8(Tr("Acerca do SUDOKU")),
                    TextoAcerca(), QMessageBox::Ok, pai);
  caixa.setObjectName(QStringLiteral("CaixaAcerca"));
  // Lets the user select and copy the text with the mouse or the keyboard.
  caixa.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  caixa.exec();
}
