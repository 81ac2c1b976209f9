// Screenshot of the window for the documentation: runs a real batch export into a temporary
// folder (the save dialog answered with the name it offers) and grabs the window as it ends.
// Usage: captura_janela FICHEIRO.png   (needs a display; run it under xvfb-run)
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

#include "app/janela/Arranque.h"
#include "app/janela/FormMain.h"
#include "tests/app/janela/DefinicoesTemporarias.h"
#include "tests/app/janela/RespostaModal.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Uso: captura_janela FICHEIRO.png\n");
    return 2;
  }
  QApplication aplicacao(argc, argv);
  IsolarDefinicoes();  // the dialog answered here is not the user's last folder
  PrepararAplicacao();

  QTemporaryDir pasta;
  TFormMain janela;
  janela.show();
  janela.SpinEditQuantidade->setValue(8);
  janela.EditLivro->setText(QStringLiteral("Férias de Verão"));
  janela.DefinirNomeFicheiroDialogo((pasta.path() + QStringLiteral("/")).toStdString());
  ResponderModal<QFileDialog>(
      [](QFileDialog* dialogo) { QMetaObject::invokeMethod(dialogo, "accept"); });

  int estado = 1;
  QTimer::singleShot(200, &janela, [&] {
    janela.BitBtnExportarLote->click();
    janela.BitBtnExportarLote->clearFocus();
    janela.SpinEditQuantidade->setFocus();
    QTimer::singleShot(300, &janela, [&] {
      if (janela.grab().save(QString::fromLocal8Bit(argv[1]))) estado = 0;
      std::printf("%s\n", janela.LabelEstado->text().toUtf8().constData());
      aplicacao.quit();
    });
  });
  aplicacao.exec();
  return estado;
}
