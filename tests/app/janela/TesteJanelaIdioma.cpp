// The window in English: chosen in the window or by the environment, remembered for the next
// start, every text of the window and of its boxes translated, mnemonics that don't collide,
// texts that fit, Qt's own dialogs in English too, and a booklet made from it in English.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <filesystem>
#include <optional>

#include "app/exportacao/Destino.h"
#include "app/janela/Arranque.h"
#include "app/janela/EscolhasGuardadas.h"
#include "app/janela/FormMain.h"
#include "platform/Idioma.h"
#include "tests/app/janela/AspetoDesktop.h"
#include "tests/app/janela/DefinicoesTemporarias.h"
#include "tests/app/janela/ManualComF1.h"
#include "tests/app/janela/RespostaModal.h"
#include "tests/support/FerramentasPdf.h"

namespace {

// The program started under an environment, as main starts it, before its window is made.
void Arrancar(const char* lcAll, const char* language) {
  qputenv("LC_ALL", lcAll);
  if (language)
    qputenv("LANGUAGE", language);
  else
    qunsetenv("LANGUAGE");
  PrepararAplicacao();
}

// Every text the window shows or tells a screen reader, each with where it is: captions,
// titles, items, placeholders, tooltips, accessible names and descriptions. Two windows built
// alike list their texts in the same order.
QList<std::pair<QString, QString>> Textos(QWidget& janela) {
  QList<std::pair<QString, QString>> textos;
  int n = 0;
  for (QWidget* c : janela.findChildren<QWidget*>()) {
    const QString onde =
        (c->objectName().isEmpty() ? QString::fromLatin1(c->metaObject()->className())
                                   : c->objectName()) +
        QStringLiteral("#%1").arg(n++);
    auto juntar = [&](const char* o, const QString& t) {
      if (!t.isEmpty()) textos << std::pair{onde + QLatin1Char('.') + QLatin1String(o), t};
    };
    if (auto* r = qobject_cast<QLabel*>(c)) juntar("texto", r->text());
    if (auto* b = qobject_cast<QAbstractButton*>(c)) juntar("texto", b->text());
    if (auto* g = qobject_cast<QGroupBox*>(c)) juntar("título", g->title());
    if (auto* e = qobject_cast<QLineEdit*>(c)) juntar("indicação", e->placeholderText());
    if (auto* l = qobject_cast<QComboBox*>(c))
      for (int i = 0; i < l->count(); ++i) juntar("item", l->itemText(i));
    juntar("dica", c->toolTip());
    juntar("nome", c->accessibleName());
    juntar("descrição", c->accessibleDescription());
  }
  return textos;
}

// The window after what makes the rest of its texts appear: a status, "Abrir" and "Abrir pasta",
// the seed of a batch.
void MostrarTudo(TFormMain& w) {
  w.BitBtnReporClick();
  w.BitBtnAbrir->show();
  w.BitBtnAbrirPasta->show();
}

// The underlined letter of each caption that has one.
QStringList Letras(const QStringList& textos) {
  QStringList letras;
  for (const QString& t : textos) {
    const qsizetype i = t.indexOf(QLatin1Char('&'));
    if (i >= 0 && i + 1 < t.size()) letras << t.mid(i + 1, 1).toUpper();
  }
  return letras;
}

}  // namespace

class TesteJanelaIdioma : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    fLcAll = qgetenv("LC_ALL");
    IsolarDefinicoes();
    Arrancar("C.UTF-8", nullptr);
    QCOMPARE(IdiomaAtual(), TIdioma::Portugues);
  }
  void init() { IsolarDefinicoes(); }
  // Each test starts again in Portuguese, Qt's texts with it.
  void cleanup() {
    IsolarDefinicoes();
    Arrancar("C.UTF-8", nullptr);
    qputenv("LC_ALL", fLcAll);
  }

  // Under English, chosen in the window or asked by the environment, no text of the Portuguese
  // window is left: each differs from the Portuguese one, but the few that are the same in both
  // languages (names, sizes, the language names).
  void semPortugues_data() {
    QTest::addColumn<bool>("escolhido");
    QTest::newRow("escolhido na janela") << true;
    QTest::newRow("pelo ambiente") << false;
  }
  void semPortugues() {
    QFETCH(bool, escolhido);
    TFormMain pt;
    MostrarTudo(pt);
    const auto portugues = Textos(pt);
    QVERIFY(portugues.size() > 40);

    std::optional<TFormMain> en;
    if (escolhido) {
      en.emplace();
      en->ComboBoxIdioma->setCurrentIndex(en->ComboBoxIdioma->findText(QStringLiteral("English")));
    } else {
      Arrancar("en_US.UTF-8", "en");
      en.emplace();
    }
    QCOMPARE(IdiomaAtual(), TIdioma::Ingles);
    MostrarTudo(*en);
    const auto ingles = Textos(*en);
    QCOMPARE(ingles.size(), portugues.size());
    const QStringList iguais{"SUDOKU",  "A4",        "A5",     "Hexa (16x16)",
                             "Samurai", "Português", "English"};
    QStringList porTraduzir;
    for (qsizetype i = 0; i < portugues.size(); ++i) {
      QCOMPARE(ingles[i].first, portugues[i].first);
      if (ingles[i].second == portugues[i].second && !iguais.contains(portugues[i].second))
        porTraduzir << portugues[i].first + QStringLiteral(": ") + portugues[i].second;
    }
    QCOMPARE(porTraduzir, QStringList());
    QCOMPARE(en->LabelEstado->text(), QStringLiteral("Default choices restored."));
    QCOMPARE(en->ItemNivel(4)->text(), QStringLiteral("Progressive"));
  }

  // Each language underlines a different letter in every caption, "Cancelar" of a run included;
  // a caption's letter takes the focus to its field.
  void mnemonicas_data() {
    QTest::addColumn<QString>("idioma");
    QTest::newRow("pt") << "pt";
    QTest::newRow("en") << "en";
  }
  void mnemonicas() {
    QFETCH(QString, idioma);
    UsarIdioma(*LerCodigoIdioma(idioma.toStdString()));
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QStringList textos;
    for (QLabel* r : w.findChildren<QLabel*>()) textos << r->text();
    for (QGroupBox* g : w.findChildren<QGroupBox*>()) textos << g->title();
    for (QAbstractButton* b : w.findChildren<QPushButton*>()) textos << b->text();
    w.DefinirGerando(true);
    textos << w.BitBtnSair->text();
    w.DefinirGerando(false);
    const QStringList letras = Letras(textos);
    QCOMPARE(letras.size(), 13);  // six captions, six buttons, and "Cancelar"
    QCOMPARE(QSet<QString>(letras.begin(), letras.end()).size(), letras.size());
    for (QLabel* r : w.findChildren<QLabel*>()) {
      if (!r->buddy()) continue;
      w.BitBtnSair->setFocus();
      const QChar letra = Letras({r->text()}).value(0).at(0);
      QTest::keyClick(&w, static_cast<Qt::Key>(Qt::Key_A + (letra.unicode() - 'A')),
                      Qt::AltModifier);
      QTRY_VERIFY2(QApplication::focusWidget() == r->buddy() ||
                       r->buddy()->isAncestorOf(QApplication::focusWidget()),
                   qPrintable(r->text()));
    }
  }

  // The language chosen in the window comes back at the next start, over the environment's;
  // without a choice the environment decides.
  void idiomaDeArranque_data() {
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QString>("guardado");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("C, nada guardado") << QByteArray("C") << ""
                                      << "pt";
    QTest::newRow("inglês, nada guardado") << QByteArray("en_US.UTF-8") << ""
                                           << "en";
    QTest::newRow("inglês, português guardado") << QByteArray("en_GB.UTF-8") << "pt"
                                                << "pt";
    QTest::newRow("C, inglês guardado") << QByteArray("C") << "en"
                                        << "en";
    QTest::newRow("francês, inglês guardado") << QByteArray("fr_FR.UTF-8") << "en"
                                              << "en";
  }
  void idiomaDeArranque() {
    QFETCH(QByteArray, lcAll);
    QFETCH(QString, guardado);
    QFETCH(QString, esperado);
    if (!guardado.isEmpty()) GuardarIdioma(*LerCodigoIdioma(guardado.toStdString()));
    Arrancar(lcAll.constData(), nullptr);
    QCOMPARE(QString::fromStdString(CodigoIdioma(IdiomaAtual())), esperado);
    TFormMain w;
    QCOMPARE(w.ComboBoxIdioma->currentText(), esperado == QStringLiteral("en")
                                                  ? QStringLiteral("English")
                                                  : QStringLiteral("Português"));
  }

  // Chosen in the window: the window speaks it at once, "Repor" keeps it, and the next start
  // under a Portuguese environment speaks it again.
  void escolhaLembrada() {
    {
      TFormMain w;
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      QCOMPARE(w.BitBtnExportarLote->text(), QStringLiteral("&Exportar Lote"));
      w.ComboBoxIdioma->setCurrentIndex(w.ComboBoxIdioma->findText(QStringLiteral("English")));
      QCOMPARE(w.BitBtnExportarLote->text(), QStringLiteral("&Export Booklet"));
      QCOMPARE(w.LabelQuantidade->text(), QStringLiteral("&Quantity (4-100)"));
      w.BitBtnReporClick();
      QVERIFY(w.close());
    }
    Arrancar("pt_PT.UTF-8", "pt");
    QCOMPARE(IdiomaAtual(), TIdioma::Ingles);
    TFormMain w;
    QCOMPARE(w.ComboBoxIdioma->currentText(), QStringLiteral("English"));
    QCOMPARE(w.RadioGroupNivel->title(), QStringLiteral("&Level"));
    // And back: Portuguese chosen is remembered as well.
    w.ComboBoxIdioma->setCurrentIndex(w.ComboBoxIdioma->findText(QStringLiteral("Português")));
    QCOMPARE(w.RadioGroupNivel->title(), QStringLiteral("&Nível"));
    QCOMPARE(LerIdiomaGuardado(), std::optional<TIdioma>(TIdioma::Portugues));
  }

  // The English texts fit where they are drawn, on a default desktop and with a larger font:
  // the window is no larger than the Portuguese one, and every caption, item and button shows
  // whole, the longest seed and "Cancel" included.
  void textosCabem_data() {
    QTest::addColumn<int>("pontos");
    QTest::newRow("fonte de omissão") << 0;
    QTest::newRow("11 pt") << 11;
  }
  void textosCabem() {
    QFETCH(int, pontos);
    AspetoDesktop aspeto(false, pontos);
    QSize tamanhoPortugues;
    {
      TFormMain pt;
      tamanhoPortugues = pt.size();
    }
    UsarIdioma(TIdioma::Ingles);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY2(w.width() <= tamanhoPortugues.width() && w.height() <= tamanhoPortugues.height(),
             qPrintable(QStringLiteral("%1x%2").arg(w.width()).arg(w.height())));
    w.BitBtnAbrir->show();
    w.BitBtnAbrirPasta->show();
    w.LabelSementeUsada->setText(QString::fromStdString(
        Preencher(Tr("Semente do último lote: %1"), {"18446744073709551615"})));
    QStringList cortados;
    for (int nivel : {4, 0}) {
      w.SelecionarNivel(nivel);
      w.DefinirGerando(nivel == 0);  // "Cancel" in place of "Exit"
      QList<QWidget*> controlos;
      for (QWidget* c : w.findChildren<QWidget*>())
        if ((qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c) ||
             (qobject_cast<QLabel*>(c) && !qobject_cast<QLabel*>(c)->wordWrap())) &&
            c->isVisible())
          controlos << c;
      for (QWidget* c : controlos)
        if (c->sizeHint().width() > c->width() || c->sizeHint().height() > c->height())
          cortados << QStringLiteral("%1 (%2): %3 > %4")
                          .arg(c->objectName(), c->property("text").toString())
                          .arg(c->sizeHint().width())
                          .arg(c->width());
      for (QGroupBox* g : w.findChildren<QGroupBox*>())
        if (g->fontMetrics().horizontalAdvance(g->title()) >= g->width()) cortados << g->title();
    }
    w.DefinirGerando(false);
    QCOMPARE(cortados, QStringList());
  }

  // The boxes and Qt's own dialogs follow a language chosen while the program runs: the save
  // dialog's labels, columns and filter, "Acerca", the manual and the Yes/No question.
  void caixasEDialogos() {
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.ComboBoxIdioma->setCurrentIndex(w.ComboBoxIdioma->findText(QStringLiteral("English")));

    QStringList colunas, rotulos, filtros;
    QString titulo;
    ResponderModal<QFileDialog>([&](QFileDialog* dialogo) {
      titulo = dialogo->windowTitle();
      if (auto* arvore = dialogo->findChild<QTreeView*>(QStringLiteral("treeView")))
        for (int c = 0; c < arvore->model()->columnCount(); ++c)
          colunas << arvore->model()->headerData(c, Qt::Horizontal).toString();
      for (QLabel* r : dialogo->findChildren<QLabel*>())
        if (!r->text().isEmpty()) rotulos << r->text();
      for (QAbstractButton* b : dialogo->findChildren<QPushButton*>()) rotulos << b->text();
      filtros = dialogo->nameFilters();
      QMetaObject::invokeMethod(dialogo, "reject");
    });
    QVERIFY(!w.ExecutarDialogo());
    QCOMPARE(titulo, QStringLiteral("Save booklet"));
    QCOMPARE(colunas, (QStringList{"Name", "Size", "Type", "Date Modified"}));
    rotulos.sort();
    QCOMPARE(rotulos, (QStringList{"Cancel", "File name:", "Save", "Save in:", "Type:"}));
    QCOMPARE(filtros, QStringList{"PDF documents (*.pdf)"});

    {
      RespostaCaixas ok(QStringLiteral("&OK"));
      QTest::mouseClick(w.BitBtnAcerca, Qt::LeftButton);
      QCOMPARE(ok.Textos.size(), 1);
      QVERIFY2(ok.Textos[0].startsWith(QStringLiteral("SUDOKU — printable Sudoku puzzle booklets\n"
                                                      "Version ")),
               qPrintable(ok.Textos[0]));
    }

    QString tituloManual, fechar;
    ResponderModal<QDialog>([&](QDialog* dialogo) {
      tituloManual = dialogo->windowTitle();
      if (auto* b = dialogo->findChild<QPushButton*>()) fechar = b->text();
      dialogo->reject();
    });
    QTest::keyClick(w.EditLivro, Qt::Key_F1);
    QCOMPARE(tituloManual, QStringLiteral("SUDOKU Manual"));
    QCOMPARE(fechar, QStringLiteral("&Close"));

    RespostaCaixas nao(QStringLiteral("&No"));
    QVERIFY(!w.PerguntarSubstituir(PerguntaSubstituir("x.pdf")));
    QCOMPARE(nao.Textos, QStringList{"The file \"x.pdf\" already exists. Replace it?"});
    nao.Botoes.sort();
    QCOMPARE(nao.Botoes, (QStringList{"&No", "&Yes"}));
  }

  // F1 in English shows the English manual page, as text.
  void manualEmIngles() {
    UsarIdioma(TIdioma::Ingles);
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const QString mostrado = ManualMostradoComF1(w.EditLivro);
    QVERIFY2(mostrado.startsWith(QStringLiteral("NAME\n    sudoku-cadernos - ")),
             qPrintable(mostrado.left(200)));
    QVERIFY(mostrado.contains(QStringLiteral("ENVIRONMENT")));
  }

  // A booklet exported from the English window is English: the window's run, the real writer.
  void cadernoEmIngles() {
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.ComboBoxIdioma->setCurrentIndex(w.ComboBoxIdioma->findText(QStringLiteral("English")));
    QTest::mouseClick(w.ItemNivel(0), Qt::LeftButton);
    w.SpinEditQuantidade->setValue(2);
    const QString caminho = pasta.filePath(QStringLiteral("easy.pdf"));
    ResponderModal<QFileDialog>([caminho](QFileDialog* dialogo) {
      if (auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        campo->setText(caminho);
      QMetaObject::invokeMethod(dialogo, "accept");
    });
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QCOMPARE(w.LabelEstado->text(), QStringLiteral("Booklet exported: 2 puzzles in easy.pdf"));
    QVERIFY(std::filesystem::exists(caminho.toStdString()));
    const QString texto = QString::fromStdString(testes::TextoPdf(caminho.toStdString()));
    for (const char* ingles : {"Easy", "Solutions"})
      QVERIFY2(texto.contains(QLatin1String(ingles)), ingles);
    for (const char* portugues : {"Fácil", "Soluções"})
      QVERIFY2(!texto.contains(QString::fromUtf8(portugues)), portugues);
    QVERIFY(w.close());
  }

 private:
  QByteArray fLcAll;
};

QTEST_MAIN(TesteJanelaIdioma)
#include "TesteJanelaIdioma.moc"
