// sudoku-cadernos: the window program.
#include <QApplication>

#include "app/janela/Arranque.h"
#include "app/janela/FormMain.h"

// Prepared only once the application object exists, and before the main form is constructed.
int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  PrepararAplicacao();
  TFormMain FormMain;
  FormMain.show();
  return aplicacao.exec();
}
