// The main window, exercised as a user would: clicks, keys, dialogs answered on screen.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "app/janela/Arranque.h"
#include "app/janela/FormMain.h"
#include "app/janela/GestorEstilos.h"
#include "tests/app/janela/DefinicoesTemporarias.h"
#include "tests/app/janela/RecetorUrl.h"
#include "tests/app/janela/RespostaModal.h"

namespace {

// Records, in order, the controls whose enabled state changes.
class RegistoAtivacao : public QObject {
 public:
  QStringList Nomes;
  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (evento->type() == QEvent::EnabledChange) Nomes << alvo->objectName();
    return false;
  }
};

// Counts the paint events a control receives.
class ContadorPinturas : public QObject {
 public:
  int Pinturas = 0;
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Paint) ++Pinturas;
    return false;
  }
};

// The control that the Tab key reaches: a radio item stands for its group.
QString NomeFoco(QWidget* foco) {
  if (!foco) return QStringLiteral("(nenhum)");
  if (qobject_cast<QRadioButton*>(foco))
    return foco->parentWidget()->objectName() + QLatin1Char(':') +
           qobject_cast<QRadioButton*>(foco)->text();
  // The spin box's editor is an inner line edit.
  if (foco->parentWidget() && qobject_cast<QSpinBox*>(foco->parentWidget()))
    return foco->parentWidget()->objectName();
  return foco->objectName();
}

}  // namespace

class TesteJanela : public QObject {
  Q_OBJECT

 private slots:
  // The program's own start: title, style, typeface.
  void initTestCase() {
    IsolarDefinicoes();
    PrepararAplicacao();
    QCOMPARE(QApplication::applicationName(), QStringLiteral("SUDOKU"));
    QVERIFY(qApp->styleSheet().contains(QStringLiteral("QPushButton")));
    QVERIFY(!QApplication::windowIcon().isNull());
    // The typeface is really installed, not a substitute with other widths.
    TFormMain w;
    QCOMPARE(QFontInfo(w.font()).family(), QStringLiteral("Liberation Sans"));
    QCOMPARE(QFontInfo(w.LabelSudoku->font()).pixelSize(), 40);
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("Liberation Sans"));
  }

  // Every test starts with nothing remembered: the window stores its choices.
  void init() { IsolarDefinicoes(); }

  void arranque() {
    TFormMain w;
    QCOMPARE(w.windowTitle(), QStringLiteral("SUDOKU | Cosme Taborda"));
    // The drawing with its band below, at the default font; it may be made larger.
    QCOMPARE(w.size(), QSize(479, 386));
    QCOMPARE(w.minimumSize(), w.size());
    QVERIFY(w.maximumWidth() > 2000 && w.maximumHeight() > 2000);
    QVERIFY(!w.windowIcon().isNull());
    QCOMPARE(w.LabelAutor->text(), QStringLiteral("por Cosme Taborda"));

    QCOMPARE(w.LabelQuantidade->text(), QStringLiteral("&Quantidade (4-100)"));
    QCOMPARE(w.SpinEditQuantidade->minimum(), 4);
    QCOMPARE(w.SpinEditQuantidade->maximum(), 100);
    QCOMPARE(w.SpinEditQuantidade->value(), 40);
    QCOMPARE(w.Quantidade(), 40);
    QCOMPARE(w.IndiceNivel(), 4);
    QVERIFY(w.ItemNivel(4)->isChecked());
    QCOMPARE(w.ItemNivel(4)->text(), QStringLiteral("Progressivo"));
    QCOMPARE(w.IndiceTipo(), 0);
    QCOMPARE(w.ItemTipo(0)->text(), QStringLiteral("Normal (9x9)"));
    QCOMPARE(w.LabelEstado->text(), QString());
    QCOMPARE(w.ProgressBarLote->minimum(), 0);
    QCOMPARE(w.ProgressBarLote->value(), 0);
    QCOMPARE(w.Titulo(), std::string());
    QVERIFY(!w.Gerando());
    QCOMPARE(w.SaveDialogLotePdf.Filter, QStringLiteral("PDF (*.pdf)|*.pdf"));
    QCOMPARE(w.SaveDialogLotePdf.DefaultExt, QStringLiteral("pdf"));
    QCOMPARE(w.NomeFicheiroDialogo(), std::string());
    QCOMPARE(w.Papel(), TPapel::A4);
    QCOMPARE(w.EditSemente->text(), QString());
    QVERIFY(!w.BitBtnAbrirPasta->isVisible());
  }

  // A sequence of steps: "N<i>" clicks level item i, "T<i>" kind item i, "Q<n>" types n into
  // the quantity and leaves the field.
  void nivel_data() {
    QTest::addColumn<QString>("passos");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("valor");
    QTest::addColumn<QString>("legenda");
    QTest::newRow("arranque") << "" << 4 << 40 << "&Quantidade (4-100)";
    QTest::newRow("fácil baixa o mínimo, mantém 40") << "N0" << 1 << 40 << "&Quantidade (1-100)";
    QTest::newRow("fácil aceita 2") << "N0 Q2" << 1 << 2 << "&Quantidade (1-100)";
    QTest::newRow("progressivo sobe 2 para 4") << "N0 Q2 N4" << 4 << 4 << "&Quantidade (4-100)";
    QTest::newRow("sair de progressivo mantém 4")
        << "N0 Q2 N4 N0" << 1 << 4 << "&Quantidade (1-100)";
    QTest::newRow("progressivo mantém 7") << "N1 Q7 N4" << 4 << 7 << "&Quantidade (4-100)";
    QTest::newRow("muito difícil aceita 1") << "N3 Q1" << 1 << 1 << "&Quantidade (1-100)";
    QTest::newRow("progressivo não aceita 2") << "Q2" << 4 << 4 << "&Quantidade (4-100)";
    QTest::newRow("500 desce a 100") << "N2 Q500" << 1 << 100 << "&Quantidade (1-100)";
    QTest::newRow("150 desce a 100") << "N2 Q150" << 1 << 100 << "&Quantidade (1-100)";
    QTest::newRow("101 desce a 100") << "N0 Q101" << 1 << 100 << "&Quantidade (1-100)";
    QTest::newRow("999 desce a 100 em progressivo") << "Q999" << 4 << 100 << "&Quantidade (4-100)";
    QTest::newRow("0 sobe a 1") << "N0 Q0" << 1 << 1 << "&Quantidade (1-100)";
    QTest::newRow("tipo não mexe na quantidade")
        << "N0 Q2 T1 T2 T0" << 1 << 2 << "&Quantidade (1-100)";
    QTest::newRow("tipo em progressivo") << "T2" << 4 << 40 << "&Quantidade (4-100)";
  }
  void nivel() {
    QFETCH(QString, passos);
    QFETCH(int, minimo);
    QFETCH(int, valor);
    QFETCH(QString, legenda);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const QString& passo : passos.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const int n = passo.mid(1).toInt();
      if (passo[0] == QLatin1Char('N')) {
        QTest::mouseClick(w.ItemNivel(n), Qt::LeftButton);
        QVERIFY(w.ItemNivel(n)->isChecked());
      } else if (passo[0] == QLatin1Char('T')) {
        QTest::mouseClick(w.ItemTipo(n), Qt::LeftButton);
        QCOMPARE(w.IndiceTipo(), n);
      } else {
        w.SpinEditQuantidade->setFocus();
        w.SpinEditQuantidade->selectAll();
        QTest::keyClicks(w.SpinEditQuantidade, QString::number(n));
        w.EditLivro->setFocus();  // leaving the field brings it into range
        QApplication::processEvents();
      }
    }
    QCOMPARE(w.SpinEditQuantidade->minimum(), minimo);
    QCOMPARE(w.SpinEditQuantidade->value(), valor);
    QCOMPARE(w.Quantidade(), valor);
    QCOMPARE(w.LabelQuantidade->text(), legenda);
  }

  // What the field holds before it is left: the typed number, or the minimum for no number.
  void quantidadeDigitada_data() {
    QTest::addColumn<int>("nivel");
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("esperada");
    QTest::newRow("número abaixo do mínimo") << 4 << "2" << 2;
    QTest::newRow("vazio em progressivo") << 4 << "" << 4;
    QTest::newRow("vazio em fácil") << 0 << "" << 1;
    QTest::newRow("número") << 0 << "17" << 17;
    QTest::newRow("acima do máximo") << 0 << "150" << 100;
  }
  void quantidadeDigitada() {
    QFETCH(int, nivel);
    QFETCH(QString, texto);
    QFETCH(int, esperada);
    TFormMain w;
    w.SelecionarNivel(nivel);
    w.SpinEditQuantidade->setFocus();
    w.SpinEditQuantidade->selectAll();
    QTest::keyClick(w.SpinEditQuantidade, Qt::Key_Delete);
    QTest::keyClicks(w.SpinEditQuantidade, texto);
    QCOMPARE(w.Quantidade(), esperada);
  }

  // No caption may clip: not with Liberation Sans, wider than the typeface the layout was drawn
  // for, nor with a larger desktop font or a wider family (the window grows instead).
  void textosCabem_data() {
    QTest::addColumn<QString>("familia");
    QTest::addColumn<int>("pontos");  // 0: the default desktop font
    QTest::newRow("omissão") << "" << 0;
    QTest::newRow("11 pt") << "" << 11;
    QTest::newRow("DejaVu Sans 11 pt") << "DejaVu Sans" << 11;
    QTest::newRow("DejaVu Sans 14 pt") << "DejaVu Sans" << 14;
  }
  void textosCabem() {
    QFETCH(QString, familia);
    QFETCH(int, pontos);
    const QFont antes = QApplication::font();
    const auto repor = qScopeGuard([&] { QApplication::setFont(antes); });
    QFont desktop = antes;
    if (!familia.isEmpty()) desktop.setFamily(familia);
    if (pontos > 0) desktop.setPointSize(pontos);
    QApplication::setFont(desktop);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (pontos > 0) QVERIFY(w.width() > 479 && w.height() > 386);
    w.BitBtnAbrir->show();  // shown after an export: it must fit too
    w.BitBtnAbrirPasta->show();
    for (int nivel : {4, 0}) {
      w.SelecionarNivel(nivel);
      const QList<QLabel*> rotulos{w.LabelSudoku, w.LabelAutor, w.LabelQuantidade,
                                   w.LabelTitulo, w.LabelPapel, w.LabelSemente};
      for (QLabel* r : rotulos) {
        const int precisa = r->fontMetrics().horizontalAdvance(QString(r->text()).remove('&'));
        QVERIFY2(
            precisa <= r->contentsRect().width(),
            qPrintable(r->objectName() +
                       QStringLiteral(": %1 > %2").arg(precisa).arg(r->contentsRect().width())));
        QVERIFY2(r->fontMetrics().height() <= r->contentsRect().height(),
                 qPrintable(r->objectName()));
        QVERIFY2(w.rect().contains(r->geometry()), qPrintable(r->objectName()));
      }
      // The title and author stay inside their bevel and do not overlap the quantity's field.
      QVERIFY(w.Bevel1->geometry().contains(w.LabelSudoku->geometry()));
      QVERIFY(w.Bevel1->geometry().contains(w.LabelAutor->geometry()));
      QVERIFY(!w.LabelQuantidade->geometry().intersects(w.SpinEditQuantidade->geometry()));
    }
    QList<QAbstractButton*> botoes{w.BitBtnExportarLote, w.BitBtnSair,  w.BitBtnAbrir,
                                   w.BitBtnAbrirPasta,   w.BitBtnRepor, w.BitBtnAcerca};
    for (int i = 0; w.ItemNivel(i); ++i) botoes << w.ItemNivel(i);
    for (int i = 0; w.ItemTipo(i); ++i) botoes << w.ItemTipo(i);
    for (QAbstractButton* b : botoes) {
      QVERIFY2(b->sizeHint().width() <= b->width(),
               qPrintable(b->text() +
                          QStringLiteral(": %1 > %2").arg(b->sizeHint().width()).arg(b->width())));
      QVERIFY2(b->sizeHint().height() <= b->height(), qPrintable(b->text()));
      QVERIFY2(b->parentWidget()->rect().contains(b->geometry()), qPrintable(b->text()));
    }
    // The paper's longest name shows whole in its box.
    QVERIFY2(w.ComboBoxPapel->sizeHint().width() <= w.ComboBoxPapel->width(),
             qPrintable(QStringLiteral("%1 > %2")
                            .arg(w.ComboBoxPapel->sizeHint().width())
                            .arg(w.ComboBoxPapel->width())));
    for (QGroupBox* g : {w.RadioGroupNivel, w.RadioGroupTipo})
      QVERIFY(g->fontMetrics().horizontalAdvance(g->title()) < g->width());
    // Two lines of status fit in the status line.
    QVERIFY(2 * w.LabelEstado->fontMetrics().lineSpacing() <=
            w.LabelEstado->contentsRect().height());
    // No two controls overlap, except the captions on their bevel.
    QList<QWidget*> controlos;
    for (QWidget* c : w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (c->isVisible() && c != w.Bevel1 && c != w.LabelSudoku && c != w.LabelAutor)
        controlos << c;
    for (QWidget* a : controlos)
      for (QWidget* b : controlos)
        QVERIFY2(a == b || !a->geometry().intersects(b->geometry()),
                 qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
  }

  // Tab visits the controls in reading order: the choices, then the commands; a radio group is
  // one stop, at its selected item. "Abrir" and "Abrir pasta" are stops only when shown.
  void ordemTabulacao_data() {
    QTest::addColumn<int>("nivel");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("abrir");
    QTest::addColumn<QString>("itemNivel");
    QTest::addColumn<QString>("itemTipo");
    QTest::newRow("arranque") << 4 << 0 << false << "Progressivo"
                              << "Normal (9x9)";
    QTest::newRow("outra escolha") << 1 << 2 << false << "Médio"
                                   << "Samurai";
    QTest::newRow("depois de exportar") << 4 << 0 << true << "Progressivo"
                                        << "Normal (9x9)";
  }
  void ordemTabulacao() {
    QFETCH(int, nivel);
    QFETCH(int, tipo);
    QFETCH(bool, abrir);
    QFETCH(QString, itemNivel);
    QFETCH(QString, itemTipo);
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (nivel != 4) QTest::mouseClick(w.ItemNivel(nivel), Qt::LeftButton);
    if (tipo != 0) QTest::mouseClick(w.ItemTipo(tipo), Qt::LeftButton);
    if (abrir) {
      w.BitBtnAbrir->show();
      w.BitBtnAbrirPasta->show();
    }
    w.ItemTipo(tipo)->setFocus();
    QStringList esperado{"RadioGroupTipo:" + itemTipo,
                         "RadioGroupNivel:" + itemNivel,
                         "SpinEditQuantidade",
                         "EditLivro",
                         "ComboBoxPapel",
                         "EditSemente",
                         "BitBtnExportarLote"};
    if (abrir)
      esperado << "BitBtnAbrir"
               << "BitBtnAbrirPasta";
    esperado << "BitBtnSair"
             << "BitBtnRepor"
             << "BitBtnAcerca"
             << "ComboBoxIdioma"
             << "RadioGroupTipo:" + itemTipo;
    QStringList visitados{NomeFoco(QApplication::focusWidget())};
    for (qsizetype i = 1; i < esperado.size(); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visitados << NomeFoco(QApplication::focusWidget());
    }
    QCOMPARE(visitados, esperado);
  }

  // Opens centred on the screen with the kind focused, the first control in Tab order.
  void abertura() {
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(NomeFoco(QApplication::focusWidget()), QStringLiteral("RadioGroupTipo:Normal (9x9)"));
    const QPoint centro = w.screen()->availableGeometry().center();
    QVERIFY2((w.frameGeometry().center() - centro).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2")
                            .arg(w.frameGeometry().center().x())
                            .arg(w.frameGeometry().center().y())));
  }

  // Reached with Tab or its Alt letter, the quantity is selected whole: typing 10 gives 10,
  // not 1040.
  void quantidadeSubstituida_data() {
    QTest::addColumn<QString>("como");
    QTest::newRow("Tab") << "Tab";
    QTest::newRow("Alt+Q") << "Alt+Q";
  }
  void quantidadeSubstituida() {
    QFETCH(QString, como);
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (como == QLatin1String("Tab")) {
      w.ItemNivel(4)->setFocus();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    } else {
      QTest::keyClick(&w, Qt::Key_Q, Qt::AltModifier);
    }
    QCOMPARE(NomeFoco(QApplication::focusWidget()), QStringLiteral("SpinEditQuantidade"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(w.SpinEditQuantidade->value(), 10);
  }

  // Every field and button has its Alt letter; a field's letter moves the focus to it.
  void mnemonicas_data() {
    QTest::addColumn<QChar>("letra");
    QTest::addColumn<QString>("foco");
    QTest::newRow("Tipo") << QChar('T') << "RadioGroupTipo:Normal (9x9)";
    QTest::newRow("Nível") << QChar('N') << "RadioGroupNivel:Progressivo";
    QTest::newRow("Quantidade") << QChar('Q') << "SpinEditQuantidade";
    QTest::newRow("Título") << QChar('L') << "EditLivro";
    QTest::newRow("Papel") << QChar('P') << "ComboBoxPapel";
    QTest::newRow("Semente") << QChar('M') << "EditSemente";
  }
  void mnemonicas() {
    QFETCH(QChar, letra);
    QFETCH(QString, foco);
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.BitBtnSair->setFocus();
    QTest::keyClick(&w, static_cast<Qt::Key>(Qt::Key_A + (letra.unicode() - 'A')), Qt::AltModifier);
    QTRY_COMPARE(NomeFoco(QApplication::focusWidget()), foco);
    // One letter each: no two controls share one.
    QStringList letras;
    const QList<QString> textos{
        w.RadioGroupTipo->title(),    w.RadioGroupNivel->title(), w.LabelQuantidade->text(),
        w.LabelTitulo->text(),        w.LabelPapel->text(),       w.LabelSemente->text(),
        w.BitBtnExportarLote->text(), w.BitBtnAbrir->text(),      w.BitBtnAbrirPasta->text(),
        w.BitBtnSair->text(),         w.BitBtnRepor->text(),      w.BitBtnAcerca->text(),
        QStringLiteral("&Cancelar")};
    for (const QString& t : textos) {
      const qsizetype i = t.indexOf(QLatin1Char('&'));
      QVERIFY2(i >= 0 && i + 1 < t.size(), qPrintable(t));
      letras << t.mid(i + 1, 1).toUpper();
    }
    letras.removeDuplicates();
    QCOMPARE(letras.size(), textos.size());
  }

  // The arrow keys move through a group's items, and the level handler follows them.
  void setasNoNivel() {
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ItemNivel(4)->setFocus();
    QTest::keyClick(w.ItemNivel(4), Qt::Key_Up);
    QVERIFY(w.ItemNivel(3)->isChecked());
    QVERIFY(w.ItemNivel(3)->hasFocus());
    QCOMPARE(w.SpinEditQuantidade->minimum(), 1);
    QCOMPARE(w.LabelQuantidade->text(), QStringLiteral("&Quantidade (1-100)"));
    w.SpinEditQuantidade->setValue(2);
    QTest::keyClick(w.ItemNivel(3), Qt::Key_Down);
    QVERIFY(w.ItemNivel(4)->isChecked());
    QCOMPARE(w.SpinEditQuantidade->value(), 4);
    QCOMPARE(w.LabelQuantidade->text(), QStringLiteral("&Quantidade (4-100)"));
  }

  void ativarControlos() {
    TFormMain w;
    RegistoAtivacao registo;
    const QList<QWidget*> todos = w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* c : todos) c->installEventFilter(&registo);
    // The six of the batch, in their order, then the paper, the seed, the buttons whose
    // boxes would hold the run, and the language, which a run keeps from start to end.
    const QStringList seis{"BitBtnExportarLote", "BitBtnSair",         "RadioGroupNivel",
                           "RadioGroupTipo",     "SpinEditQuantidade", "EditLivro",
                           "ComboBoxPapel",      "EditSemente",        "BitBtnRepor",
                           "BitBtnAcerca",       "ComboBoxIdioma"};
    w.AtivarControlos(false);
    QCOMPARE(registo.Nomes, seis);
    for (QWidget* c : todos) QCOMPARE(c->isEnabled(), !seis.contains(c->objectName()));
    // The radio items go with their group.
    QVERIFY(!w.ItemNivel(0)->isEnabled());
    QVERIFY(!w.ItemTipo(2)->isEnabled());
    registo.Nomes.clear();
    w.AtivarControlos(true);
    QCOMPARE(registo.Nomes, seis);
    for (QWidget* c : todos) QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
  }

  void mostrarProgresso_data() {
    QTest::addColumn<int>("maximo");
    QTest::addColumn<int>("posicao");
    QTest::addColumn<int>("mostrada");
    QTest::newRow("início") << 40 << 0 << 0;
    QTest::newRow("meio") << 40 << 17 << 17;
    QTest::newRow("penúltimo") << 40 << 39 << 39;
    QTest::newRow("no máximo") << 40 << 40 << 40;
    QTest::newRow("lote de um, cheio") << 1 << 1 << 1;
    QTest::newRow("além do máximo") << 4 << 5 << 4;
  }
  void mostrarProgresso() {
    QFETCH(int, maximo);
    QFETCH(int, posicao);
    QFETCH(int, mostrada);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.DefinirMaximoProgresso(maximo);
    w.MostrarProgresso(posicao);
    QCOMPARE(w.ProgressBarLote->maximum(), maximo);
    QCOMPARE(w.ProgressBarLote->minimum(), 0);
    QCOMPARE(w.ProgressBarLote->value(), mostrada);
    // A new run starts the bar again from the left.
    w.DefinirMaximoProgresso(maximo);
    w.MostrarProgresso(0);
    QCOMPARE(w.ProgressBarLote->value(), 0);
  }

  // Status and progress are painted before the call returns: during generation the event
  // loop does not run, so a deferred update would show only at the next attempt.
  void pintaLogo() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QApplication::processEvents();
    ContadorPinturas estado, barra;
    w.LabelEstado->installEventFilter(&estado);
    w.ProgressBarLote->installEventFilter(&barra);
    w.MostrarEstado("A gerar puzzle 3 de 40 (9 x 9 / Fácil)...");
    QCOMPARE(estado.Pinturas, 1);
    QCOMPARE(w.LabelEstado->text(), QStringLiteral("A gerar puzzle 3 de 40 (9 x 9 / Fácil)..."));
    w.DefinirMaximoProgresso(40);
    const int antes = barra.Pinturas;
    w.MostrarProgresso(3);
    QVERIFY(barra.Pinturas > antes);
    QCOMPARE(w.ProgressBarLote->value(), 3);
  }

  // The close button is refused while a run works, even when the close arrives through the
  // events the run processes: it only offers to cancel, and "Não" leaves the run going. A
  // second run is out of reach; afterwards the window closes.
  void fecharDuranteLote() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    int execucoes = 0;
    bool visivelAposFechar = false;
    bool fecharAceite = true;
    bool pedido = true;
    RespostaCaixas nao(QStringLiteral("&Não"));
    w.ExecucaoLote = [&](IOperacoesJanela& janela) {
      ++execucoes;
      janela.DefinirGerando(true);
      janela.AtivarControlos(false);
      janela.CursorOcupado(true);
      QTimer::singleShot(0, &w, [&w] { w.close(); });
      janela.ProcessarEventos();
      visivelAposFechar = w.isVisible();
      fecharAceite = w.close();
      QTest::mouseClick(w.BitBtnSair, Qt::LeftButton);  // "Cancelar"
      QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
      w.BitBtnExportarLoteClick();
      janela.ProcessarEventos();
      pedido = janela.CancelamentoPedido();
      janela.CursorOcupado(false);
      janela.AtivarControlos(true);
      janela.DefinirGerando(false);
    };
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QCOMPARE(execucoes, 1);
    QVERIFY(visivelAposFechar);
    QVERIFY(!fecharAceite);
    QCOMPARE(nao.Textos, QStringList(3, QStringLiteral("Cancelar a exportação?")));
    QVERIFY(!pedido);
    QVERIFY(w.isVisible());
    QVERIFY(!w.Gerando());
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
  }

  // While a run works, "Sair" reads "Cancelar"; it, Escape, Alt+C and the close button ask
  // "Cancelar a exportação?", and only "Sim" asks the run to stop.
  void cancelarDuranteLote_data() {
    QTest::addColumn<QString>("como");
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<bool>("pedido");
    for (const char* como : {"Cancelar", "Escape", "Alt+C", "fechar"}) {
      QTest::addRow("%s, Sim", como) << como << "&Sim" << true;
      QTest::addRow("%s, Não", como) << como << "&Não" << false;
    }
  }
  void cancelarDuranteLote() {
    QFETCH(QString, como);
    QFETCH(QString, resposta);
    QFETCH(bool, pedido);
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QString textoSair;
    bool sairAtivo = false;
    bool sairAtivoDepois = true;
    bool pedidoVisto = false;
    int voltas = 0;
    RespostaCaixas caixas(resposta);
    // Stands in for the run: a loop of attempts that lets the window handle its events and
    // stops once it is asked to.
    w.ExecucaoLote = [&](IOperacoesJanela& janela) {
      janela.DefinirGerando(true);
      janela.AtivarControlos(false);
      janela.CursorOcupado(true);
      textoSair = w.BitBtnSair->text();
      sairAtivo = w.BitBtnSair->isEnabled();
      QTimer::singleShot(0, &w, [&] {
        if (como == QLatin1String("Cancelar"))
          QTest::mouseClick(w.BitBtnSair, Qt::LeftButton);
        else if (como == QLatin1String("Escape"))
          QTest::keyClick(&w, Qt::Key_Escape);
        else if (como == QLatin1String("Alt+C"))
          QTest::keyClick(&w, Qt::Key_C, Qt::AltModifier);
        else
          w.close();
      });
      // Until asked to stop, or a few rounds after the question was answered "Não".
      for (int depois = 0; voltas < 400 && !janela.CancelamentoPedido() && depois < 5; ++voltas) {
        janela.ProcessarEventos();
        QTest::qWait(5);
        if (!caixas.Textos.isEmpty()) ++depois;
      }
      pedidoVisto = janela.CancelamentoPedido();
      sairAtivoDepois = w.BitBtnSair->isEnabled();
      janela.CursorOcupado(false);
      janela.AtivarControlos(true);
      janela.DefinirGerando(false);
      TResultadoLote resultado;
      resultado.Fim = pedidoVisto ? flInterrompido : flExportado;
      return resultado;
    };
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QCOMPARE(textoSair, QStringLiteral("&Cancelar"));
    QVERIFY(sairAtivo);
    QCOMPARE(caixas.Textos, QStringList{QStringLiteral("Cancelar a exportação?")});
    caixas.Botoes.sort();
    QCOMPARE(caixas.Botoes, (QStringList{"&Não", "&Sim"}));
    QCOMPARE(pedidoVisto, pedido);
    // Asked once, the run is stopping: the button has done its job.
    QCOMPARE(sairAtivoDepois, !pedido);
    // Back to idle: "Sair" closes again and the next run starts unasked.
    QCOMPARE(w.BitBtnSair->text(), QStringLiteral("&Sair"));
    QVERIFY(w.BitBtnSair->isEnabled());
    QVERIFY(!w.CancelamentoPedido());
    // Closed and agreed to cancel: the window goes once the run has stopped.
    const bool fecha = como == QLatin1String("fechar") && pedido;
    QCOMPARE(w.isVisible(), !fecha);
    if (!fecha) QVERIFY(w.close());
  }

  // Enter and the keypad's Enter press the focused button, as Space does; the Alt shortcuts
  // press theirs from anywhere. After a run the focus is back where it was.
  void teclasDosBotoes_data() {
    QTest::addColumn<QString>("foco");
    QTest::addColumn<QString>("tecla");
    QTest::addColumn<bool>("fecha");  // else a run starts
    QTest::newRow("Enter em Exportar Lote") << "BitBtnExportarLote"
                                            << "Return" << false;
    QTest::newRow("Enter numérico em Exportar Lote") << "BitBtnExportarLote"
                                                     << "Num+Enter" << false;
    QTest::newRow("Espaço em Exportar Lote") << "BitBtnExportarLote"
                                             << "Space" << false;
    QTest::newRow("Enter em Sair") << "BitBtnSair"
                                   << "Return" << true;
    QTest::newRow("Enter numérico em Sair") << "BitBtnSair"
                                            << "Num+Enter" << true;
    QTest::newRow("Alt+E no título") << "EditLivro"
                                     << "Alt+E" << false;
    QTest::newRow("Alt+E na quantidade") << "SpinEditQuantidade"
                                         << "Alt+E" << false;
    QTest::newRow("Alt+S no título") << "EditLivro"
                                     << "Alt+S" << true;
    // "Exportar Lote" is the default button: Enter in a field presses it.
    QTest::newRow("Enter no título") << "EditLivro"
                                     << "Return" << false;
    QTest::newRow("Enter numérico na quantidade") << "SpinEditQuantidade"
                                                  << "Num+Enter" << false;
    QTest::newRow("Enter num item do nível") << "RadioGroupNivel:Progressivo"
                                             << "Return" << false;
  }
  void teclasDosBotoes() {
    QFETCH(QString, foco);
    QFETCH(QString, tecla);
    QFETCH(bool, fecha);
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.BitBtnExportarLote->text(), QStringLiteral("&Exportar Lote"));
    QCOMPARE(w.BitBtnSair->text(), QStringLiteral("&Sair"));
    int execucoes = 0;
    w.ExecucaoLote = [&](IOperacoesJanela& janela) {
      ++execucoes;
      // As the real run does: disabling the inputs takes the focus away from them.
      janela.DefinirGerando(true);
      janela.AtivarControlos(false);
      janela.ProcessarEventos();
      janela.AtivarControlos(true);
      janela.DefinirGerando(false);
    };
    QVERIFY(w.BitBtnExportarLote->isDefault());
    QWidget* alvo = foco.contains(QLatin1Char(':')) ? static_cast<QWidget*>(w.ItemNivel(4))
                                                    : w.findChild<QWidget*>(foco);
    QVERIFY(alvo);
    alvo->setFocus();
    QCOMPARE(NomeFoco(QApplication::focusWidget()), foco);
    const auto sequencia = QKeySequence::fromString(tecla, QKeySequence::PortableText);
    QTest::keyClick(QApplication::focusWidget(), sequencia[0].key(),
                    sequencia[0].keyboardModifiers());
    // A shortcut presses its button the way a click looks: a moment later.
    QTRY_COMPARE(execucoes + (w.isVisible() ? 0 : 1), 1);
    QCOMPARE(execucoes, fecha ? 0 : 1);
    QCOMPARE(w.isVisible(), !fecha);
    if (!fecha) QCOMPARE(NomeFoco(QApplication::focusWidget()), foco);
  }

  // A booklet written can be opened from the window, by the desktop's handler of the file's
  // URL; a run that wrote none takes the button away.
  void abrirCaderno_data() {
    QTest::addColumn<int>("fimSeguinte");
    QTest::addColumn<bool>("abrirDepois");
    QTest::newRow("outro caderno") << int(flExportado) << true;
    QTest::newRow("falha da gravação") << int(flFalhaGravacao) << false;
    QTest::newRow("nenhum puzzle") << int(flNenhumPuzzle) << false;
    QTest::newRow("cancelado durante o lote") << int(flInterrompido) << false;
    // A new attempt starts clean, even one that ends in the dialog.
    QTest::newRow("diálogo cancelado") << int(flCancelado) << false;
  }
  void abrirCaderno() {
    QFETCH(int, fimSeguinte);
    QFETCH(bool, abrirDepois);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QVERIFY(!w.BitBtnAbrir->isVisible());
    RecetorUrl recetor(QStringLiteral("file"));
    auto lote = [&w](TFimLote fim, const QString& caminho) {
      w.ExecucaoLote = [fim, caminho](IOperacoesJanela& janela) {
        TResultadoLote resultado;
        resultado.Fim = fim;
        resultado.Caminho = caminho.toStdString();
        if (fim == flCancelado) return resultado;  // the dialog was cancelled: nothing ran
        janela.DefinirGerando(true);
        janela.AtivarControlos(false);
        janela.DefinirMaximoProgresso(8);
        janela.MostrarProgresso(fim == flExportado ? 8 : 3);
        janela.AtivarControlos(true);
        janela.DefinirGerando(false);
        return resultado;
      };
      QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    };
    w.HaPrograma = [](const QString&) { return true; };
    const QString primeiro = pasta.filePath(QStringLiteral("Férias de Verão.pdf"));
    lote(flExportado, primeiro);
    QVERIFY(w.BitBtnAbrir->isVisible());
    QVERIFY(w.BitBtnAbrirPasta->isVisible());
    QCOMPARE(w.ProgressBarLote->value(), 8);
    QCOMPARE(w.BitBtnAbrir->text(), QStringLiteral("&Abrir"));
    QTest::mouseClick(w.BitBtnAbrir, Qt::LeftButton);
    QTest::keyClick(&w, Qt::Key_A, Qt::AltModifier);
    QTRY_COMPARE(recetor.Urls.size(), 2);
    QCOMPARE(recetor.Urls,
             (QList<QUrl>{QUrl::fromLocalFile(primeiro), QUrl::fromLocalFile(primeiro)}));

    const QString segundo = pasta.filePath(QStringLiteral("segundo.pdf"));
    lote(static_cast<TFimLote>(fimSeguinte), segundo);
    QCOMPARE(w.BitBtnAbrir->isVisible(), abrirDepois);
    QCOMPARE(w.BitBtnAbrirPasta->isVisible(), abrirDepois);
    // The bar shows this attempt: full when it wrote a booklet, else empty.
    QCOMPARE(w.ProgressBarLote->value(), abrirDepois ? 8 : 0);
    if (!abrirDepois) return;
    w.BitBtnAbrir->click();
    const QString esperado = fimSeguinte == flExportado ? segundo : primeiro;
    QCOMPARE(recetor.Urls.last(), QUrl::fromLocalFile(esperado));
  }

  // Every status is readable in full: one too long for the status line is also shown in a
  // box once the run ends; one that fits is not.
  void estadoCompleto_data() {
    QTest::addColumn<QString>("estado");
    QTest::addColumn<int>("fim");
    QTest::addColumn<bool>("caixa");
    QTest::addColumn<int>("icone");
    const QString longo = QStringLiteral(
        "Não foi possível gravar o PDF: a pasta \"/home/utilizador/Documentos/Cadernos de "
        "Sudoku/Verão 2024/Para a família\" não existe ou não permite escrever.");
    const QString nomeLongo = QStringLiteral(
        "Lote exportado: 40 puzzles em "
        "Sudoku_caderno_das_ferias_de_verao_para_a_familia_toda_2024.pdf");
    QTest::newRow("falha longa") << longo << int(flFalhaGravacao) << true
                                 << int(QMessageBox::Warning);
    QTest::newRow("nome sem espaços mais largo do que a linha")
        << nomeLongo << int(flExportado) << true << int(QMessageBox::Information);
    QTest::newRow("falha curta") << "Não foi possível gravar o PDF: disco cheio"
                                 << int(flFalhaGravacao) << false << 0;
    QTest::newRow("exportado") << "Lote exportado: 40 puzzles em Sudoku_P_9x9_40.pdf"
                               << int(flExportado) << false << 0;
  }
  void estadoCompleto() {
    QFETCH(QString, estado);
    QFETCH(int, fim);
    QFETCH(bool, caixa);
    QFETCH(int, icone);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ExecucaoLote = [&](IOperacoesJanela& janela) {
      janela.DefinirGerando(true);
      janela.AtivarControlos(false);
      janela.MostrarEstado(estado.toStdString());
      janela.AtivarControlos(true);
      janela.DefinirGerando(false);
      TResultadoLote resultado;
      resultado.Fim = static_cast<TFimLote>(fim);
      return resultado;
    };
    RespostaCaixas caixas(QStringLiteral("OK"));
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QTest::qWait(50);  // a box would have been answered by now
    QCOMPARE(w.LabelEstado->text(), estado);
    QCOMPARE(caixas.Textos, caixa ? QStringList{estado} : QStringList{});
    if (caixa) QCOMPARE(int(caixas.Icones.value(0)), icone);
    // A run that ends before showing anything (the dialog cancelled) repeats no old status.
    w.ExecucaoLote = [](IOperacoesJanela&) { return TResultadoLote{}; };
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QTest::qWait(50);
    QCOMPARE(caixas.Textos.size(), caixa ? 1 : 0);
  }

  // The first save dialog opens in the documents folder, or at home when there is none.
  void pastaInicial_data() {
    QTest::addColumn<bool>("comDocumentos");
    QTest::newRow("com Documentos") << true;
    QTest::newRow("sem Documentos") << false;
  }
  void pastaInicial() {
    QFETCH(bool, comDocumentos);
    IsolarDefinicoes();  // nothing remembered yet
    QTemporaryDir casa;
    QVERIFY(casa.isValid());
    const QDir dirCasa(casa.path());
    if (comDocumentos) QVERIFY(dirCasa.mkpath(QStringLiteral("Documents")));
    // A home of our own, without the desktop's list of user folders.
    const QByteArray casaAntes = qgetenv("HOME");
    const QByteArray configAntes = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", casa.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", dirCasa.filePath(QStringLiteral(".config")).toLocal8Bit());
    const auto repor = qScopeGuard([&] {
      qputenv("HOME", casaAntes);
      if (configAntes.isNull())
        qunsetenv("XDG_CONFIG_HOME");
      else
        qputenv("XDG_CONFIG_HOME", configAntes);
    });
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QString mostrada;
    ResponderModal<QFileDialog>([&](QFileDialog* dialogo) {
      mostrada = dialogo->directory().absolutePath();
      QMetaObject::invokeMethod(dialogo, "reject");
    });
    w.DefinirNomeFicheiroDialogo("Sudoku_P_9x9_40");  // as the run leaves it before the dialog
    QVERIFY(!w.ExecutarDialogo());
    const QString esperada =
        comDocumentos ? dirCasa.filePath(QStringLiteral("Documents")) : dirCasa.absolutePath();
    QCOMPARE(mostrada, esperada);
  }

  // Later dialogs open in the last folder used, also in a window of a later session and after
  // a cancelled dialog (which leaves the run no folder to name); a folder that has gone since
  // is passed over.
  void ultimaPasta_data() {
    QTest::addColumn<bool>("pastaApagada");
    QTest::newRow("pasta existe") << false;
    QTest::newRow("pasta apagada") << true;
  }
  void ultimaPasta() {
    QFETCH(bool, pastaApagada);
    IsolarDefinicoes();
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString usada = QDir(pasta.path()).filePath(QStringLiteral("lotes"));
    QVERIFY(QDir().mkpath(usada));
    {
      TFormMain sessao1;
      ResponderModal<QFileDialog>([&](QFileDialog* dialogo) {
        dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
            ->setText(QDir(usada).filePath(QStringLiteral("ferias.pdf")));
        QMetaObject::invokeMethod(dialogo, "accept");
      });
      QVERIFY(sessao1.ExecutarDialogo());
    }
    if (pastaApagada) QVERIFY(QDir(usada).removeRecursively());
    TFormMain sessao2;
    QStringList mostradas;
    for (int vez = 0; vez < 2; ++vez) {
      ResponderModal<QFileDialog>([&](QFileDialog* dialogo) {
        mostradas << dialogo->directory().absolutePath();
        QMetaObject::invokeMethod(dialogo, "reject");
      });
      sessao2.DefinirPastaInicialDialogo("");
      sessao2.DefinirNomeFicheiroDialogo("Sudoku_P_9x9_40");
      QVERIFY(!sessao2.ExecutarDialogo());
    }
    QCOMPARE(mostradas.size(), 2);
    QCOMPARE(mostradas[0], mostradas[1]);
    // A folder gone since: the documents folder, or home, as on a first start.
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString primeira = QFileInfo(documentos).isDir() ? documentos : QDir::homePath();
    QCOMPARE(mostradas[0], pastaApagada ? QDir(primeira).absolutePath() : usada);
  }

  // Qt's own texts speak Portuguese: the save dialog's columns, places and labels, and the
  // context menus of the title and quantity fields.
  void textosDoQt() {
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList colunas, lugares, rotulos;
    ResponderModal<QFileDialog>([&](QFileDialog* dialogo) {
      if (auto* arvore = dialogo->findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int c = 0; c < arvore->model()->columnCount(); ++c)
          colunas << arvore->model()->headerData(c, Qt::Horizontal).toString();
      if (auto* lado = dialogo->findChild<QListView*>(QStringLiteral("sidebar")))
        for (int r = 0; r < lado->model()->rowCount(); ++r)
          lugares << lado->model()->index(r, 0).data().toString();
      for (QLabel* r : dialogo->findChildren<QLabel*>())
        if (!r->text().isEmpty()) rotulos << r->text();
      for (QAbstractButton* b : dialogo->findChildren<QPushButton*>()) rotulos << b->text();
      QMetaObject::invokeMethod(dialogo, "reject");
    });
    w.ExecutarDialogo();
    QCOMPARE(colunas, (QStringList{"Nome", "Tamanho", "Tipo", "Data de Modificação"}));
    QVERIFY2(lugares.contains(QStringLiteral("Computador")), qPrintable(lugares.join(", ")));
    rotulos.sort();
    QCOMPARE(rotulos,
             (QStringList{"Cancelar", "Guardar", "Guardar em:", "Nome do ficheiro:", "Tipo:"}));

    // A right click opens the context menu (the line edit's returns at once, the spin box's
    // runs its own loop); a timer reads and closes it.
    auto menu = [](QWidget* campo) {
      auto textos = std::make_shared<QStringList>();
      QTimer::singleShot(50, campo, [textos] {
        if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
          for (QAction* a : m->actions())
            if (!a->isSeparator()) *textos << a->text().section(QLatin1Char('\t'), 0, 0);
          m->close();
        }
      });
      QContextMenuEvent evento(QContextMenuEvent::Mouse, QPoint(5, 5),
                               campo->mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(campo, &evento);
      return textos;
    };
    const auto edicao = menu(w.EditLivro);
    QTRY_VERIFY(!edicao->isEmpty());
    QCOMPARE(*edicao, (QStringList{"&Desfazer", "&Refazer", "Cor&tar", "&Copiar", "Co&lar",
                                   "Apagar", "Selecionar tudo"}));
    const auto quantidade = menu(w.SpinEditQuantidade);
    QTRY_VERIFY(!quantidade->isEmpty());
    QVERIFY2(quantidade->contains(QStringLiteral("&Passo acima")) &&
                 quantidade->contains(QStringLiteral("Passo &abaixo")) &&
                 quantidade->contains(QStringLiteral("&Selecionar tudo")),
             qPrintable(quantidade->join(", ")));
  }

  // The frame line of a radio group stops at its caption instead of striking through it.
  void legendaSemRisco() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (QGroupBox* grupo : {w.RadioGroupNivel, w.RadioGroupTipo}) {
      const QImage imagem = grupo->grab().toImage();
      const QColor linha(0x9c, 0xc8, 0xea);
      const QColor legenda(0x15, 0x65, 0xa8);
      auto perto = [](QRgb p, const QColor& c, int tolerancia) {
        return std::abs(qRed(p) - c.red()) + std::abs(qGreen(p) - c.green()) +
                   std::abs(qBlue(p) - c.blue()) <=
               tolerancia;
      };
      // The frame's top line, found at the group's right, away from the caption.
      int y = -1;
      for (int i = 0; i < imagem.height() / 2 && y < 0; ++i)
        if (perto(imagem.pixel(imagem.width() - 20, i), linha, 6)) y = i;
      QVERIFY2(y >= 0, qPrintable(grupo->objectName()));
      // The caption's columns, from its ink above the first item.
      int esquerda = imagem.width(), direita = -1;
      for (int yy = 0; yy < 20; ++yy)
        for (int x = 0; x < imagem.width(); ++x)
          if (perto(imagem.pixel(x, yy), legenda, 60)) {
            esquerda = std::min(esquerda, x);
            direita = std::max(direita, x);
          }
      QVERIFY2(direita - esquerda > 10, qPrintable(grupo->objectName()));
      // The line is drawn in its exact colour; the caption's anti-aliased edges come near it.
      int riscados = 0;
      for (int x = esquerda; x <= direita; ++x)
        if (perto(imagem.pixel(x, y), linha, 6)) ++riscados;
      QVERIFY2(riscados == 0,
               qPrintable(grupo->objectName() + QStringLiteral(": %1 pixels da linha "
                                                               "sob a legenda")
                                                    .arg(riscados)));
    }
  }

  // The empty progress bar does not pass for a second text field: its groove is tinted.
  void barraVaziaNaoPareceCampo() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.ProgressBarLote->value(), 0);
    const QImage imagem = w.grab().toImage();
    const QRgb barra = imagem.pixel(w.ProgressBarLote->geometry().center());
    const QRgb campo = imagem.pixel(w.EditLivro->geometry().center());
    const int diferenca = std::abs(qRed(barra) - qRed(campo)) +
                          std::abs(qGreen(barra) - qGreen(campo)) +
                          std::abs(qBlue(barra) - qBlue(campo));
    QVERIFY2(
        diferenca >= 30,
        qPrintable(
            QStringLiteral("barra %1, campo %2").arg(QColor(barra).name(), QColor(campo).name())));
  }

  void sair() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.BitBtnSair, Qt::LeftButton);
    QVERIFY(!w.isVisible());
  }

  // A run that stops with an error, or that forgets to give the window back, leaves it idle.
  void execucaoInterrompida_data() {
    QTest::addColumn<bool>("lancaErro");
    QTest::newRow("erro") << true;
    QTest::newRow("sem restaurar") << false;
  }
  void execucaoInterrompida() {
    QFETCH(bool, lancaErro);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ExecucaoLote = [lancaErro](IOperacoesJanela& janela) {
      janela.DefinirGerando(true);
      janela.AtivarControlos(false);
      janela.CursorOcupado(true);
      if (lancaErro) throw std::runtime_error("memória esgotada");
    };
    QString mensagem;
    QString titulo;
    if (lancaErro)
      ResponderModal<QMessageBox>([&](QMessageBox* caixa) {
        mensagem = caixa->text();
        titulo = caixa->windowTitle();
        caixa->accept();
      });
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QCOMPARE(mensagem, lancaErro ? QStringLiteral("memória esgotada") : QString());
    if (lancaErro) QCOMPARE(titulo, QStringLiteral("SUDOKU"));
    QVERIFY(!w.Gerando());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    for (QWidget* c : w.findChildren<QWidget*>())
      QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(w.close());
  }

  void cursorOcupado() {
    TFormMain w;
    w.CursorOcupado(true);
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    w.CursorOcupado(true);  // the same state twice stacks nothing
    w.CursorOcupado(false);
    QVERIFY(QApplication::overrideCursor() == nullptr);
    w.CursorOcupado(false);
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // Mouse or keyboard, as a user answers: the underlined letters S and N (with or without
  // Alt) answer; Enter and Escape fall on "Não".
  void perguntarSubstituir_data() {
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<bool>("substituir");
    QTest::newRow("clique em Sim") << "&Sim" << true;
    QTest::newRow("clique em Não") << "&Não" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("Enter vai para Não") << "Enter" << false;
    QTest::newRow("tecla S") << "S" << true;
    QTest::newRow("tecla N") << "N" << false;
    QTest::newRow("Alt+S") << "Alt+S" << true;
    QTest::newRow("Alt+N") << "Alt+N" << false;
  }
  void perguntarSubstituir() {
    QFETCH(QString, resposta);
    QFETCH(bool, substituir);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QString texto;
    QStringList botoes;
    ResponderModal<QMessageBox>([&](QMessageBox* caixa) {
      texto = caixa->text();
      for (QAbstractButton* b : caixa->buttons()) botoes << b->text();
      const auto tecla = QKeySequence::fromString(resposta, QKeySequence::PortableText);
      if (resposta.startsWith(QLatin1Char('&'))) {
        for (QAbstractButton* b : caixa->buttons())
          if (b->text() == resposta) b->click();
      } else {
        // Shortcuts follow the application's active window: wait until the box is it.
        for (int i = 0; i < 400 && QApplication::activeWindow() != caixa; ++i) QTest::qWait(5);
        QTest::keyClick(caixa, tecla[0].key(), tecla[0].keyboardModifiers());
      }
    });
    const std::string pergunta = "O ficheiro \"Sudoku_P_9x9_40.pdf\" já existe. Substituir?";
    QCOMPARE(w.PerguntarSubstituir(pergunta), substituir);
    QCOMPARE(texto, QString::fromStdString(pergunta));
    botoes.sort();
    QCOMPARE(botoes, (QStringList{"&Não", "&Sim"}));
  }

  // The save dialog: default extension, cancellation, initial folder, the name it offers.
  void dialogoGravar_data() {
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<bool>("aceitar");
    QTest::addColumn<QString>("ficheiroFinal");  // relative to the temporary folder
    QTest::newRow("sem extensão recebe .pdf") << "lote" << true << "lote.pdf";
    QTest::newRow("com extensão fica igual") << "caderno.pdf" << true << "caderno.pdf";
    QTest::newRow("nome oferecido aceite") << "" << true << "Sudoku_P_9x9_40.pdf";
    QTest::newRow("cancelado") << "outro" << false << "";
  }
  void dialogoGravar() {
    QFETCH(QString, escrito);
    QFETCH(bool, aceitar);
    QFETCH(QString, ficheiroFinal);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.DefinirPastaInicialDialogo((pasta.path() + QLatin1Char('/')).toStdString());
    w.DefinirNomeFicheiroDialogo("Sudoku_P_9x9_40");
    QString pastaMostrada;
    QString nomeMostrado;
    QStringList filtros;
    ResponderModal<QFileDialog>([&](QFileDialog* dialogo) {
      pastaMostrada = dialogo->directory().absolutePath();
      filtros = dialogo->nameFilters();
      auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (campo) nomeMostrado = campo->text();
      if (!escrito.isEmpty() && campo) campo->setText(escrito);
      // accept() is protected in QFileDialog; it is a slot all the same.
      QMetaObject::invokeMethod(dialogo, aceitar ? "accept" : "reject");
    });
    QCOMPARE(w.ExecutarDialogo(), aceitar);
    QCOMPARE(pastaMostrada, QDir(pasta.path()).absolutePath());
    QCOMPARE(nomeMostrado, QStringLiteral("Sudoku_P_9x9_40"));
    QCOMPARE(filtros, QStringList{QStringLiteral("PDF (*.pdf)")});
    const std::string esperado = aceitar ? QDir(pasta.path()).filePath(ficheiroFinal).toStdString()
                                         : std::string("Sudoku_P_9x9_40");
    QCOMPARE(w.NomeFicheiroDialogo(), esperado);
  }

  void filtrosQt_data() {
    QTest::addColumn<QString>("filtro");
    QTest::addColumn<QStringList>("qt");
    QTest::newRow("pdf") << "PDF (*.pdf)|*.pdf" << QStringList{"PDF (*.pdf)"};
    QTest::newRow("descrição sem padrão")
        << "Documentos|*.pdf;*.ps" << QStringList{"Documentos (*.pdf *.ps)"};
    QTest::newRow("dois") << "PDF (*.pdf)|*.pdf|Todos|*" << QStringList{"PDF (*.pdf)", "Todos (*)"};
    QTest::newRow("vazio") << "" << QStringList{};
  }
  void filtrosQt() {
    QFETCH(QString, filtro);
    QFETCH(QStringList, qt);
    QCOMPARE(DialogoGravar::FiltrosQt(filtro), qt);
  }

  void estiloInexistente() {
    const QString antes = qApp->styleSheet();
    QString mensagem;
    ResponderModal<QMessageBox>([&](QMessageBox* caixa) {
      mensagem = caixa->text();
      caixa->accept();
    });
    QVERIFY(!GestorEstilos::TrySetStyle(QStringLiteral("Nublado")));
    QCOMPARE(mensagem, QStringLiteral("Não foi possível aplicar o estilo visual \"Nublado\"."));
    QCOMPARE(qApp->styleSheet(), antes);
  }

  void icone() {
    QSvgRenderer svg(QStringLiteral(":/icones/sudoku.svg"));
    QVERIFY(svg.isValid());
    TFormMain w;
    const QPixmap p = w.windowIcon().pixmap(32, 32);
    QCOMPARE(p.size(), QSize(32, 32));
    // Not a blank square: the grid motif has both light and dark pixels.
    const QImage imagem = p.toImage();
    int claros = 0, escuros = 0;
    for (int y = 0; y < imagem.height(); ++y)
      for (int x = 0; x < imagem.width(); ++x) {
        const QRgb c = imagem.pixel(x, y);
        if (qAlpha(c) < 200) continue;
        if (qGray(c) > 200) ++claros;
        if (qGray(c) < 120) ++escuros;
      }
    QVERIFY(claros > 50);
    QVERIFY(escuros > 50);
  }
};

QTEST_MAIN(TesteJanela)
#include "TesteJanela.moc"
