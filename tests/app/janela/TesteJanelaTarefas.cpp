// The real window while a long batch runs on several workers: it keeps handling its events and
// repainting, and the status line and the progress bar follow the batch in order.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>
#include <algorithm>
#include <vector>

#include "app/exportacao/ExportarLote.h"
#include "app/janela/FormMain.h"
#include "tests/app/janela/DefinicoesTemporarias.h"

namespace {

// Counts the paint events a widget receives while the window is generating.
class ContadorPinturas : public QObject {
 public:
  ContadorPinturas(TFormMain& janela, QWidget& alvo) : fJanela(janela) {
    alvo.installEventFilter(this);
  }
  int Pinturas = 0;

 protected:
  bool eventFilter(QObject* objeto, QEvent* evento) override {
    if (evento->type() == QEvent::Paint && fJanela.Gerando()) ++Pinturas;
    return QObject::eventFilter(objeto, evento);
  }

 private:
  TFormMain& fJanela;
};

// The number k of a status "A gerar puzzle k de n (...)...", or 0 for another text.
int PuzzleDoEstado(const QString& estado) {
  static const QString prefixo = QStringLiteral("A gerar puzzle ");
  if (!estado.startsWith(prefixo)) return 0;
  return estado.mid(prefixo.size()).section(QLatin1Char(' '), 0, 0).toInt();
}

}  // namespace

class TesteJanelaTarefas : public QObject {
  Q_OBJECT

 private slots:
  // The window stores its choices: never in the user's own settings.
  void initTestCase() { IsolarDefinicoes(); }

  void repintaDuranteUmLoteComVariasTarefas() {
    TFormMain w;
    std::vector<TSudokuPuzzle> feitos;
    w.ExecucaoLote = [&feitos](IOperacoesJanela& janela) {
      TOpcoesExportacao opcoes;
      // Seeds 37 to 40: the second puzzle takes over a hundred attempts, so the window waits
      // for it over many event rounds even on a fast machine.
      TEscolhaLote escolha = janela.EscolhaLote();
      escolha.Semente = 36;
      opcoes.Tarefas = 3;
      opcoes.SemLivro = true;  // no dialog: the run is all generation
      opcoes.AoGerar = [&feitos](const std::vector<TSudokuPuzzle>& puzzles) { feitos = puzzles; };
      ExportarEscolha(janela, {}, escolha, opcoes);
    };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.ItemTipo(2), Qt::LeftButton);   // Samurai
    QTest::mouseClick(w.ItemNivel(2), Qt::LeftButton);  // Difícil
    QVERIFY(w.ItemTipo(2)->isChecked() && w.ItemNivel(2)->isChecked());
    w.SpinEditQuantidade->setValue(4);

    // A label the run never touches: only the window's own event handling repaints it.
    ContadorPinturas pinturas(w, *w.LabelAutor);
    int vezes = 0;
    std::vector<int> puzzlesVistos, progressosVistos;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, &w, [&] {
      if (!w.Gerando()) return;
      ++vezes;
      w.LabelAutor->update();
      puzzlesVistos.push_back(PuzzleDoEstado(w.LabelEstado->text()));
      progressosVistos.push_back(w.ProgressBarLote->value());
    });
    relogio.start(5);
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    relogio.stop();

    QCOMPARE(static_cast<int>(feitos.size()), 4);
    QCOMPARE(feitos[1].Tentativas, 111);
    QCOMPARE(w.LabelEstado->text(), QStringLiteral("Lote gerado: 4 puzzles"));
    QVERIFY2(vezes >= 2, qPrintable(QString::number(vezes)));
    QVERIFY2(pinturas.Pinturas >= 2, qPrintable(QString::number(pinturas.Pinturas)));
    // The status names the puzzle waited for, in batch order; the bar never goes back.
    QVERIFY(std::is_sorted(puzzlesVistos.begin(), puzzlesVistos.end()));
    QVERIFY(std::is_sorted(progressosVistos.begin(), progressosVistos.end()));
    QVERIFY(puzzlesVistos.front() >= 1);
    // Events were handled while one puzzle was awaited, not only between puzzles.
    QVERIFY(std::adjacent_find(puzzlesVistos.begin(), puzzlesVistos.end()) != puzzlesVistos.end());
    QCOMPARE(w.ProgressBarLote->value(), 4);
    QVERIFY(!w.Gerando());
    QVERIFY(w.BitBtnExportarLote->isEnabled());
    QVERIFY(w.close());
  }
};

QTEST_MAIN(TesteJanelaTarefas)
#include "TesteJanelaTarefas.moc"
