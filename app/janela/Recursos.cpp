/*
 * The function-local static runs Q_INIT_RESOURCE once, on the first call only.
 */
#include "app/janela/Recursos.h"

#include <QtCore/qglobal.h>

void IniciarRecursos() {
  static const bool iniciados = [] {
    Q_INIT_RESOURCE(sudoku);
    return true;
  }();
  (void)iniciados;
}
