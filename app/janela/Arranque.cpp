#include "app/janela/Arranque.h"

#include <QApplication>
#include <QIcon>

#include "app/janela/EscolhasGuardadas.h"
#include "app/janela/FormMain.h"
#include "app/janela/GestorEstilos.h"
#include "app/janela/Recursos.h"
#include "app/janela/TraducoesQt.h"

void PrepararAplicacao() {
  IniciarRecursos();
  // On Qt the main window is the taskbar's window by itself; only the title and icon are set.
  QApplication::setApplicationName(QStringLiteral("SUDOKU"));
  // The desktop entry's name (pt.cosmetaborda.sudoku.desktop), so that the desktop shows the
  // window under its entry's name and icon.
  QGuiApplication::setDesktopFileName(QStringLiteral("pt.cosmetaborda.sudoku"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icones/sudoku.svg")));
  // The language chosen in the window, else the environment's; Qt's own texts follow it.
  UsarIdioma(IdiomaDeArranque());
  CarregarTraducoesQt();
  // Dialogs and message boxes share the window's typeface, at the desktop's size: a larger
  // desktop font makes the whole program larger (FonteJanela).
  QFont fonte = QApplication::font();
  fonte.setFamily(QStringLiteral("Liberation Sans"));
  QApplication::setFont(fonte);
  GestorEstilos::TrySetStyle(QStringLiteral("Sky"));
}
