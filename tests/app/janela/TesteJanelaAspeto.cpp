// The window's look on any desktop: a dark palette, a larger font, a window made larger; the
// layout of a default desktop; what a screen reader is told.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeView>
#include <QtTest>
#include <memory>

#include "app/janela/Arranque.h"
#include "app/janela/FormMain.h"
#include "puzzles/CodigosLote.h"
#include "tests/app/janela/AspetoDesktop.h"
#include "tests/app/janela/DefinicoesTemporarias.h"
#include "tests/app/janela/RespostaModal.h"

namespace {

// The events a screen reader would receive.
QList<std::pair<QObject*, QAccessible::Event>> eventosAcessiveis;
void GuardarEvento(QAccessibleEvent* evento) {
  eventosAcessiveis << std::pair{evento->object(), evento->type()};
}

QString Descricao(QWidget* w) {
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                   : w->objectName();
}

// Text and its background as the widget paints them, after the style sheet has had its say.
double ContrasteDoControlo(QWidget* w, QPalette::ColorRole fundo) {
  w->ensurePolished();
  return Contraste(w->palette().color(w->foregroundRole()), w->palette().color(fundo));
}

}  // namespace

class TesteJanelaAspeto : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IsolarDefinicoes();
    PrepararAplicacao();
  }

  // A dark desktop: the window keeps its own light look whole (no colour of its own against a
  // background from the palette), and the dialogs, menus and boxes take the desktop's colours,
  // text and background alike.
  void temaEscuro_data() {
    QTest::addColumn<int>("pontos");
    QTest::newRow("fonte de omissão") << 0;
    QTest::newRow("11 pt") << 11;
  }
  void temaEscuro() {
    QFETCH(int, pontos);
    QImage clara;
    {
      AspetoDesktop aspeto(false, pontos);
      TFormMain w;
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      clara = w.grab().toImage();
    }
    AspetoDesktop aspeto(true, pontos);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.grab().toImage(), clara);

    // The title field's context menu is a child of the field.
    std::unique_ptr<QMenu> menu(w.EditLivro->createStandardContextMenu());
    QVERIFY2(ContrasteDoControlo(menu.get(), QPalette::Window) >= 4.5, "menu");
    QMessageBox caixa(QMessageBox::Information, QStringLiteral("SUDOKU"), QStringLiteral("Olá"),
                      QMessageBox::Ok, &w);
    for (QLabel* r : caixa.findChildren<QLabel*>())
      QVERIFY2(Contraste(r->palette().color(r->foregroundRole()),
                         caixa.palette().color(QPalette::Window)) >= 4.5,
               qPrintable(Descricao(r)));

    // The save dialog: every label, field and list readable; every column heading whole.
    QStringList ilegiveis, cortadas;
    ResponderModal<QFileDialog>([&](QFileDialog* dialogo) {
      for (QLabel* r : dialogo->findChildren<QLabel*>())
        if (r->isVisible() && Contraste(r->palette().color(r->foregroundRole()),
                                        dialogo->palette().color(QPalette::Window)) < 4.5)
          ilegiveis << Descricao(r);
      for (QWidget* c : dialogo->findChildren<QWidget*>())
        if (c->isVisible() &&
            (qobject_cast<QLineEdit*>(c) || qobject_cast<QListView*>(c) ||
             qobject_cast<QTreeView*>(c) || qobject_cast<QComboBox*>(c)) &&
            Contraste(c->palette().color(QPalette::Text), c->palette().color(QPalette::Base)) < 4.5)
          ilegiveis << Descricao(c);
      if (auto* arvore = dialogo->findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* cabecalho = arvore->header();
        for (int c = 0; c < cabecalho->count(); ++c) {
          const QString texto = arvore->model()->headerData(c, Qt::Horizontal).toString();
          if (cabecalho->sectionSize(c) < cabecalho->fontMetrics().horizontalAdvance(texto))
            cortadas << texto;
        }
        if (cabecalho->count() < 4) cortadas << QStringLiteral("(colunas em falta)");
      } else {
        cortadas << QStringLiteral("(sem lista)");
      }
      QMetaObject::invokeMethod(dialogo, "reject");
    });
    w.ExecutarDialogo();
    QCOMPARE(ilegiveis, QStringList());
    QCOMPARE(cortadas, QStringList());
  }

  // While a batch runs the inputs are disabled, and the level and kind chosen still show.
  void escolhaVisivelDuranteLote() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.AtivarControlos(false);
    for (QButtonGroup* grupo : w.findChildren<QButtonGroup*>()) {
      QAbstractButton* marcado = grupo->checkedButton();
      QVERIFY(marcado && !marcado->isEnabled());
      QAbstractButton* outro = grupo->buttons().value(marcado == grupo->buttons().first() ? 1 : 0);
      // The indicators only: the texts differ anyway.
      const QRect indicador(0, 0, 18, marcado->height());
      const QImage a = marcado->grab(indicador).toImage();
      const QImage b = outro->grab(indicador).toImage();
      QVERIFY2(a != b, qPrintable(marcado->text()));
    }
  }

  // On a default desktop every control of the batch is where the window was drawn, within a
  // couple of pixels; the level and kind boxes start at the same height.
  void geometriaDeOmissao_data() {
    QTest::addColumn<QString>("controlo");
    QTest::addColumn<QRect>("desenho");
    QTest::newRow("nível") << "RadioGroupNivel" << QRect(8, 8, 115, 182);
    QTest::newRow("tipo") << "RadioGroupTipo" << QRect(131, 8, 118, 131);
    QTest::newRow("moldura") << "Bevel1" << QRect(257, 8, 209, 131);
    QTest::newRow("quantidade") << "SpinEditQuantidade" << QRect(256, 159, 77, 31);
    QTest::newRow("título") << "EditLivro" << QRect(8, 224, 325, 23);
    QTest::newRow("progresso") << "ProgressBarLote" << QRect(8, 251, 325, 21);
    QTest::newRow("estado") << "LabelEstado" << QRect(8, 283, 325, 36);
    QTest::newRow("exportar") << "BitBtnExportarLote" << QRect(351, 224, 120, 40);
    QTest::newRow("sair") << "BitBtnSair" << QRect(351, 279, 120, 40);
  }
  void geometriaDeOmissao() {
    QFETCH(QString, controlo);
    QFETCH(QRect, desenho);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto* c = w.findChild<QWidget*>(controlo);
    QVERIFY(c);
    const QRect g = c->geometry();
    const int desvio =
        std::max({std::abs(g.left() - desenho.left()), std::abs(g.top() - desenho.top()),
                  std::abs(g.right() - desenho.right()), std::abs(g.bottom() - desenho.bottom())});
    QVERIFY2(
        desvio <= 2,
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height())));
    QCOMPARE(w.RadioGroupNivel->y(), w.RadioGroupTipo->y());
  }

  // The window can be made larger, and the controls grow with it; never smaller than its
  // layout needs, which grows with the desktop font.
  void redimensionar() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QSize minimo = w.minimumSize();
    const QRect titulo = w.EditLivro->geometry();
    w.resize(minimo.width() * 3 / 2, minimo.height() * 3 / 2);
    QTRY_VERIFY(w.EditLivro->width() > titulo.width() * 4 / 3);
    QVERIFY(w.LabelEstado->height() > 36 * 4 / 3);
    QVERIFY(w.rect().contains(w.BitBtnAcerca->geometry()));
    w.resize(100, 100);
    QCOMPARE(w.size(), minimo);
    QCOMPARE(w.EditLivro->geometry(), titulo);

    AspetoDesktop aspeto(false, 11);
    TFormMain maior;
    QVERIFY(maior.minimumWidth() > minimo.width());
    QVERIFY(maior.minimumHeight() > minimo.height());
  }

  // The level box shows every row of the level table, one under the other, all inside it.
  void todosOsNiveis() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const auto& tabela = CodigosNivel();
    QCOMPARE(w.RadioGroupNivel->findChildren<QRadioButton*>().size(), qsizetype(tabela.size()));
    int fundoAnterior = 0;
    for (size_t i = 0; i < tabela.size(); ++i) {
      QRadioButton* item = w.ItemNivel(int(i));
      QVERIFY(item);
      QCOMPARE(item->text(), QString::fromStdString(tabela[i].Rotulo));
      QVERIFY(w.RadioGroupNivel->rect().contains(item->geometry()));
      QVERIFY(item->y() >= fundoAnterior);
      QVERIFY(item->height() >= item->sizeHint().height());
      fundoAnterior = item->geometry().bottom();
    }
  }

  // A screen reader names every control and says what it is for, in Portuguese.
  void nomesAcessiveis() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.BitBtnAbrir->show();
    w.BitBtnAbrirPasta->show();
    QStringList semNome;
    for (QWidget* c : w.findChildren<QWidget*>()) {
      if (c->focusPolicy() == Qt::NoFocus && c != w.ProgressBarLote && c != w.LabelEstado) continue;
      if (c->parentWidget() && qobject_cast<QAbstractSpinBox*>(c->parentWidget())) continue;
      if (c->parentWidget() && qobject_cast<QComboBox*>(c->parentWidget())) continue;
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c);
      if (!a || a->text(QAccessible::Name).trimmed().isEmpty() ||
          a->text(QAccessible::Description).trimmed().isEmpty())
        semNome << Descricao(c);
    }
    QCOMPARE(semNome, QStringList());
    QCOMPARE(QAccessible::queryAccessibleInterface(w.SpinEditQuantidade)->text(QAccessible::Name),
             QStringLiteral("Quantidade"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.ProgressBarLote)->text(QAccessible::Name),
             QStringLiteral("Progresso do lote"));
    // The descriptions give the range.
    QVERIFY(w.SpinEditQuantidade->accessibleDescription().contains(QStringLiteral("1 a 100")));
    QVERIFY(w.SpinEditQuantidade->toolTip().contains(QStringLiteral("1 a 100")));
  }

  // The status line is a live region: each new text is announced.
  void estadoAnunciado() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    eventosAcessiveis.clear();
    QAccessible::installUpdateHandler(GuardarEvento);
    const auto repor = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });
    w.MostrarEstado("A gerar puzzle 3 de 40 (9 x 9 / Fácil)...");
    // Qt hands events on only while a screen reader's bridge is active, which the offscreen
    // platform never has; where one is, the change must be among them.
    if (QAccessible::isActive())
      QVERIFY(eventosAcessiveis.contains(
          std::pair<QObject*, QAccessible::Event>{w.LabelEstado, QAccessible::NameChanged}));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.LabelEstado)->text(QAccessible::Name),
             QStringLiteral("A gerar puzzle 3 de 40 (9 x 9 / Fácil)..."));
  }

  // A focused button shows its focus once, by its border: inside it nothing more is drawn (the
  // background may shift by the border's extra pixel, never by a line of another colour).
  void focoSemSegundaMoldura() {
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (QPushButton* b : {static_cast<QPushButton*>(w.BitBtnExportarLote),
                           static_cast<QPushButton*>(w.BitBtnSair)}) {
      w.EditLivro->setFocus();
      const QRect dentro = b->rect().adjusted(3, 3, -3, -3);
      const QImage semFoco = b->grab(dentro).toImage();
      const QImage moldura = b->grab().toImage();
      b->setFocus(Qt::TabFocusReason);
      QVERIFY(b->hasFocus());
      const QImage comFoco = b->grab(dentro).toImage();
      QRect diferentes;
      for (int y = 0; y < comFoco.height(); ++y)
        for (int x = 0; x < comFoco.width(); ++x)
          if (std::abs(qRed(comFoco.pixel(x, y)) - qRed(semFoco.pixel(x, y))) +
                  std::abs(qGreen(comFoco.pixel(x, y)) - qGreen(semFoco.pixel(x, y))) +
                  std::abs(qBlue(comFoco.pixel(x, y)) - qBlue(semFoco.pixel(x, y))) >
              24)
            diferentes |= QRect(x, y, 1, 1);
      QVERIFY2(diferentes.isNull(),
               qPrintable(b->objectName() + QStringLiteral(": %1,%2 %3x%4 de %5x%6")
                                                .arg(diferentes.x())
                                                .arg(diferentes.y())
                                                .arg(diferentes.width())
                                                .arg(diferentes.height())
                                                .arg(comFoco.width())
                                                .arg(comFoco.height())));
      QVERIFY2(b->grab().toImage() != moldura, "o foco não se vê");
    }
  }
};

QTEST_MAIN(TesteJanelaAspeto)
#include "TesteJanelaAspeto.moc"
