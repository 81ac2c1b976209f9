// sudoku: the window program.
#include <QApplication>

#include "Arranque.h"
#include "FormMain.h"

int main(int argc, char** argv) {
  QApplication aplicacao(argc, argv);
  PrepararAplicacao();
  TFormMain FormMain;
  FormMain.show();
  return aplicacao.exec();
}
