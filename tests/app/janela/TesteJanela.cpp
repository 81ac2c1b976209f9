// The main window, exercised as a user would: clicks, keys, dialogs answered on screen.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <stdexcept>

#include "Arranque.h"
#include "FormMain.h"
#include "GestorEstilos.h"
#include "RespostaModal.h"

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

  void arranque() {
    TFormMain w;
    QCOMPARE(w.windowTitle(), QStringLiteral("SUDOKU | Cosme Taborda"));
    QCOMPARE(w.size(), QSize(479, 330));
    QCOMPARE(w.minimumSize(), w.maximumSize());
    QVERIFY(!(w.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(!w.windowIcon().isNull());

    QCOMPARE(w.LabelQuantidade->text(), QStringLiteral("Quantidade (4-100)"));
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
  }

  // A sequence of steps: "N<i>" clicks level item i, "T<i>" kind item i, "Q<n>" types n into
  // the quantity and leaves the field.
  void nivel_data() {
    QTest::addColumn<QString>("passos");
    QTest::addColumn<int>("minimo");
    QTest::addColumn<int>("valor");
    QTest::addColumn<QString>("legenda");
    QTest::newRow("arranque") << "" << 4 << 40 << "Quantidade (4-100)";
    QTest::newRow("fácil baixa o mínimo, mantém 40") << "N0" << 1 << 40 << "Quantidade (1-100)";
    QTest::newRow("fácil aceita 2") << "N0 Q2" << 1 << 2 << "Quantidade (1-100)";
    QTest::newRow("progressivo sobe 2 para 4") << "N0 Q2 N4" << 4 << 4 << "Quantidade (4-100)";
    QTest::newRow("sair de progressivo mantém 4")
        << "N0 Q2 N4 N0" << 1 << 4 << "Quantidade (1-100)";
    QTest::newRow("progressivo mantém 7") << "N1 Q7 N4" << 4 << 7 << "Quantidade (4-100)";
    QTest::newRow("muito difícil aceita 1") << "N3 Q1" << 1 << 1 << "Quantidade (1-100)";
    QTest::newRow("progressivo não aceita 2") << "Q2" << 4 << 4 << "Quantidade (4-100)";
    QTest::newRow("dígito que passaria de 100 é recusado")
        << "N2 Q500" << 1 << 50 << "Quantidade (1-100)";
    QTest::newRow("tipo não mexe na quantidade")
        << "N0 Q2 T1 T2 T0" << 1 << 2 << "Quantidade (1-100)";
    QTest::newRow("tipo em progressivo") << "T2" << 4 << 40 << "Quantidade (4-100)";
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

  // Liberation Sans is wider than the typeface the layout was drawn for: no caption may clip.
  void textosCabem() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (int nivel : {4, 0}) {
      w.SelecionarNivel(nivel);
      const QList<QLabel*> rotulos{w.LabelSudoku, w.LabelAutor, w.LabelQuantidade, w.LabelTitulo};
      for (QLabel* r : rotulos) {
        const int precisa = r->fontMetrics().horizontalAdvance(r->text());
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
    QList<QAbstractButton*> botoes{w.BitBtnExportarLote, w.BitBtnSair};
    for (int i = 0; w.ItemNivel(i); ++i) botoes << w.ItemNivel(i);
    for (int i = 0; w.ItemTipo(i); ++i) botoes << w.ItemTipo(i);
    for (QAbstractButton* b : botoes) {
      QVERIFY2(b->sizeHint().width() <= b->width(),
               qPrintable(b->text() +
                          QStringLiteral(": %1 > %2").arg(b->sizeHint().width()).arg(b->width())));
      QVERIFY2(b->sizeHint().height() <= b->height(), qPrintable(b->text()));
      QVERIFY2(b->parentWidget()->rect().contains(b->geometry()), qPrintable(b->text()));
    }
    for (QGroupBox* g : {w.RadioGroupNivel, w.RadioGroupTipo})
      QVERIFY(g->fontMetrics().horizontalAdvance(g->title()) < g->width());
    // Two lines of status fit in the status line.
    QVERIFY(2 * w.LabelEstado->fontMetrics().lineSpacing() <=
            w.LabelEstado->contentsRect().height());
  }

  // Tab visits the controls in their order; a radio group is one stop, at its selected item.
  void ordemTabulacao_data() {
    QTest::addColumn<int>("nivel");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("itemNivel");
    QTest::addColumn<QString>("itemTipo");
    QTest::newRow("arranque") << 4 << 0 << "Progressivo"
                              << "Normal (9x9)";
    QTest::newRow("outra escolha") << 1 << 2 << "Médio"
                                   << "Samurai";
  }
  void ordemTabulacao() {
    QFETCH(int, nivel);
    QFETCH(int, tipo);
    QFETCH(QString, itemNivel);
    QFETCH(QString, itemTipo);
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    if (nivel != 4) QTest::mouseClick(w.ItemNivel(nivel), Qt::LeftButton);
    if (tipo != 0) QTest::mouseClick(w.ItemTipo(tipo), Qt::LeftButton);
    w.SpinEditQuantidade->setFocus();
    QStringList visitados{NomeFoco(QApplication::focusWidget())};
    for (int i = 0; i < 6; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visitados << NomeFoco(QApplication::focusWidget());
    }
    const QStringList esperado{"SpinEditQuantidade",
                               "BitBtnExportarLote",
                               "BitBtnSair",
                               "RadioGroupNivel:" + itemNivel,
                               "RadioGroupTipo:" + itemTipo,
                               "EditLivro",
                               "SpinEditQuantidade"};
    QCOMPARE(visitados, esperado);
  }

  // Opens centred on the screen with the quantity focused, the first control in Tab order.
  void abertura() {
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(NomeFoco(QApplication::focusWidget()), QStringLiteral("SpinEditQuantidade"));
    const QPoint centro = w.screen()->availableGeometry().center();
    QVERIFY2((w.frameGeometry().center() - centro).manhattanLength() <= 2,
             qPrintable(QStringLiteral("%1,%2")
                            .arg(w.frameGeometry().center().x())
                            .arg(w.frameGeometry().center().y())));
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
    QCOMPARE(w.LabelQuantidade->text(), QStringLiteral("Quantidade (1-100)"));
    w.SpinEditQuantidade->setValue(2);
    QTest::keyClick(w.ItemNivel(3), Qt::Key_Down);
    QVERIFY(w.ItemNivel(4)->isChecked());
    QCOMPARE(w.SpinEditQuantidade->value(), 4);
    QCOMPARE(w.LabelQuantidade->text(), QStringLiteral("Quantidade (4-100)"));
  }

  void ativarControlos() {
    TFormMain w;
    RegistoAtivacao registo;
    const QList<QWidget*> todos = w.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* c : todos) c->installEventFilter(&registo);
    const QStringList seis{"BitBtnExportarLote", "BitBtnSair",         "RadioGroupNivel",
                           "RadioGroupTipo",     "SpinEditQuantidade", "EditLivro"};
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
  // events the run processes; Sair and a second run are out of reach; afterwards it closes.
  void fecharDuranteLote() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    int execucoes = 0;
    bool visivelAposFechar = false;
    bool fecharAceite = true;
    w.ExecucaoLote = [&](IOperacoesJanela& janela) {
      ++execucoes;
      janela.DefinirGerando(true);
      janela.AtivarControlos(false);
      janela.CursorOcupado(true);
      QTimer::singleShot(0, &w, [&w] { w.close(); });
      janela.ProcessarEventos();
      visivelAposFechar = w.isVisible();
      fecharAceite = w.close();
      QTest::mouseClick(w.BitBtnSair, Qt::LeftButton);
      QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
      w.BitBtnExportarLoteClick();
      janela.ProcessarEventos();
      janela.CursorOcupado(false);
      janela.AtivarControlos(true);
      janela.DefinirGerando(false);
    };
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QCOMPARE(execucoes, 1);
    QVERIFY(visivelAposFechar);
    QVERIFY(!fecharAceite);
    QVERIFY(w.isVisible());
    QVERIFY(!w.Gerando());
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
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

  void perguntarSubstituir_data() {
    QTest::addColumn<QString>("resposta");
    QTest::addColumn<bool>("substituir");
    QTest::newRow("Sim") << "Sim" << true;
    QTest::newRow("Não") << "Não" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("Enter vai para Não") << "Enter" << false;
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
      if (resposta == QLatin1String("Escape"))
        QTest::keyClick(caixa, Qt::Key_Escape);
      else if (resposta == QLatin1String("Enter"))
        QTest::keyClick(caixa, Qt::Key_Return);
      else
        for (QAbstractButton* b : caixa->buttons())
          if (b->text() == resposta) b->click();
    });
    const std::string pergunta = "O ficheiro \"Sudoku_P_9x9_40.pdf\" já existe. Substituir?";
    QCOMPARE(w.PerguntarSubstituir(pergunta), substituir);
    QCOMPARE(texto, QString::fromStdString(pergunta));
    botoes.sort();
    QCOMPARE(botoes, (QStringList{"Não", "Sim"}));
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
