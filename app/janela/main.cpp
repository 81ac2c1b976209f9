// sudoku: the window program.
#include <QApplication>
#include <QIcon>

#include "FormMain.h"
#include "GestorEstilos.h"
#include "Recursos.h"

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  IniciarRecursos();
  // The main window is the taskbar's window by itself on Qt; only the title and icon are set.
  QApplication::setApplicationName(QStringLiteral("SUDOKU"));
  QGuiApplication::setDesktopFileName(QStringLiteral("sudoku"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icones/sudoku.svg")));
  // Dialogs and message boxes share the window's typeface.
  QApplication::setFont(FonteJanela(12));
  GestorEstilos::TrySetStyle(QStringLiteral("Sky"));

  TFormMain FormMain;
  FormMain.show();
  return aplicacao.exec();
}
