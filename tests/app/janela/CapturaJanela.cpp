// Screenshots of the window for the documentation: runs a real batch export into a temporary
// folder (the save dialog answered with the name it offers) and grabs the window as it ends,
// or grabs the save dialog. A dark desktop palette and a desktop font size may be given.
// Usage: captura_janela FICHEIRO.png [--escura] [--pontos N] [--dialogo]
//        (offscreen or under xvfb-run)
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
#include <cstring>

#include "app/janela/Arranque.h"
#include "app/janela/FormMain.h"
#include "tests/app/janela/AspetoDesktop.h"
#include "tests/app/janela/DefinicoesTemporarias.h"
#include "tests/app/janela/RespostaModal.h"

int main(int argc, char** argv) {
  bool escura = false, dialogo = false;
  int pontos = 0;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--escura") == 0)
      escura = true;
    else if (std::strcmp(argv[i], "--dialogo") == 0)
      dialogo = true;
    else if (std::strcmp(argv[i], "--pontos") == 0 && i + 1 < argc)
      pontos = std::atoi(argv[++i]);
    else
      argc = 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "Uso: captura_janela FICHEIRO.png [--escura] [--pontos N] [--dialogo]\n");
    return 2;
  }
  QApplication aplicacao(argc, argv);
  IsolarDefinicoes();  // the dialog answered here is not the user's last folder
  PrepararAplicacao();
  AspetoDesktop aspeto(escura, pontos);
  const QString destino = QString::fromLocal8Bit(argv[1]);

  QTemporaryDir pasta;
  TFormMain janela;
  janela.show();
  int estado = 1;
  if (dialogo) {
    janela.DefinirPastaInicialDialogo(pasta.path().toStdString());
    janela.DefinirNomeFicheiroDialogo("Sudoku_P_9x9_40");
    ResponderModal<QFileDialog>([&](QFileDialog* d) {
      QTimer::singleShot(300, d, [&, d] {
        if (d->grab().save(destino)) estado = 0;
        d->reject();
      });
    });
    QTimer::singleShot(200, &janela, [&] {
      janela.ExecutarDialogo();
      aplicacao.quit();
    });
    aplicacao.exec();
    return estado;
  }
  janela.SpinEditQuantidade->setValue(8);
  janela.EditLivro->setText(QStringLiteral("Férias de Verão"));
  janela.EditSemente->setText(QStringLiteral("2024"));
  janela.DefinirNomeFicheiroDialogo((pasta.path() + QStringLiteral("/")).toStdString());
  ResponderModal<QFileDialog>([](QFileDialog* d) { QMetaObject::invokeMethod(d, "accept"); });

  QTimer::singleShot(200, &janela, [&] {
    janela.BitBtnExportarLote->click();
    janela.BitBtnExportarLote->clearFocus();
    janela.SpinEditQuantidade->setFocus();
    QTimer::singleShot(300, &janela, [&] {
      if (janela.grab().save(destino)) estado = 0;
      std::printf("%s\n", janela.LabelEstado->text().toUtf8().constData());
      aplicacao.quit();
    });
  });
  aplicacao.exec();
  return estado;
}
