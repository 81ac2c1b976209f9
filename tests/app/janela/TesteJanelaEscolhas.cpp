// What the window remembers and what it offers beside the batch: the choices of the last
// session and "Repor", the seed, the title checked before a run, opening the booklet or its
// folder without a viewer, the manual (F1) and "Acerca".
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <set>

#include "app/janela/Arranque.h"
#include "app/janela/FormMain.h"
#include "app/janela/ProgramaParaTipo.h"
#include "app/janela/TextoManual.h"
#include "puzzles/CodigosLote.h"
#include "tests/app/janela/DefinicoesTemporarias.h"
#include "tests/app/janela/RecetorUrl.h"
#include "tests/app/janela/ManualComF1.h"
#include "tests/app/janela/RespostaModal.h"

namespace {

// A run that reads the choice, as the real one does, and reports a booklet written at caminho.
TExecucaoLote Lote(std::vector<TEscolhaLote>& lidas, const QString& caminho = QString(),
                   TFimLote fim = flExportado) {
  // The lambda keeps lidas by reference, so the vector must outlive every click that runs the
  // batch, while caminho and fim are copied in. Each run records the window's EscolhaLote at the
  // moment it starts, then reports the given end with the path as a std::string; an empty caminho
  // means no booklet path.
  return [&lidas, caminho, fim](IOperacoesJanela& janela) {
    lidas.push_back(janela.EscolhaLote());
    TResultadoLote resultado;
    resultado.Fim = fim;
    resultado.Caminho = caminho.toStdString();
    return resultado;
  };
}

// The parent folders are made first, so a path such as applications/sub/v.desktop can be written
// into a fresh temporary folder. The result is true only when the file opened and every byte of
// texto was written.
bool EscreverTexto(const QString& caminho, const QByteArray& texto) {
  QDir().mkpath(QFileInfo(caminho).absolutePath());
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(texto) == texto.size();
}

}  // namespace

class TesteJanelaEscolhas : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepararAplicacao(); }
  // Runs before each test function, whereas PrepararAplicacao runs once for the whole class.
  void init() { IsolarDefinicoes(); }

  // Kind, level, quantity and paper come back at the next start; the title and the seed do not.
  // "Repor" goes back to the defaults and forgets them.
  void escolhasLembradas() {
    {
      TFormMain w;
      w.show();
      QVERIFY(QTest::qWaitForWindowExposed(&w));
      QTest::mouseClick(w.ItemTipo(2), Qt::LeftButton);
      QTest::mouseClick(w.ItemNivel(2), Qt::LeftButton);
      w.SpinEditQuantidade->setValue(17);
      w.ComboBoxPapel->setCurrentIndex(1);
      w.EditLivro->setText(QStringLiteral("Férias"));
      w.EditSemente->setText(QStringLiteral("123"));
      // The close must be accepted; the choices it stores are what the second window reads back
      // below.
      QVERIFY(w.close());
    }
    // A window that is never shown still takes the stored kind, level, quantity and paper while it
    // is built.
    TFormMain w;
    QVERIFY(w.ItemTipo(2)->isChecked());
    QVERIFY(w.ItemNivel(2)->isChecked());
    QCOMPARE(w.SpinEditQuantidade->value(), 17);
    QCOMPARE(w.Papel(), CodigosPapel()[1].Papel);
    QCOMPARE(w.EditLivro->text(), QString());
    QCOMPARE(w.EditSemente->text(), QString());
    // The label carries the range and the accelerator on Q.
    QCOMPARE(w.LabelQuantidade->text(), QStringLiteral("&Quantidade (1-100)"));

    // A seed is typed first so the check further down proves that Repor empties it too.
    w.EditSemente->setText(QStringLiteral("99"));
    QTest::mouseClick(w.BitBtnRepor, Qt::LeftButton);
    QVERIFY(w.ItemTipo(0)->isChecked());
    // The defaults: kind item 0, level item 4, quantity 40, A4 paper.
    QVERIFY(w.ItemNivel(4)->isChecked());
    QCOMPARE(w.SpinEditQuantidade->value(), 40);
    QCOMPARE(w.Papel(), TPapel::A4);
    QCOMPARE(w.EditSemente->text(), QString());
    QSettings definicoes(QStringLiteral("sudoku"), QStringLiteral("sudoku"));
    // No keys at all: Repor removes what was stored rather than writing the defaults back.
    QCOMPARE(definicoes.allKeys(), QStringList());
    TFormMain depois;
    QVERIFY(depois.ItemTipo(0)->isChecked());
    QCOMPARE(depois.SpinEditQuantidade->value(), 40);
  }

  // Choices are kept when a batch starts too, and a stored value the tables do not know is
  // passed over.
  void escolhasDoLote() {
    {
      TFormMain w;
      std::vector<TEscolhaLote> lidas;
      // A cancelled run reports no booklet, so nothing after the run is offered.
      w.ExecucaoLote = Lote(lidas, QString(), flCancelado);
      QTest::mouseClick(w.ItemNivel(0), Qt::LeftButton);
      w.SpinEditQuantidade->setValue(3);
      // The click runs ExecucaoLote once; Lote records the level and quantity it was given.
      QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
      QCOMPARE(lidas.size(), size_t(1));
      QCOMPARE(lidas[0].Nivel, TEscolhaNivel::Facil);
      QCOMPARE(lidas[0].Quantidade, 3);
    }  // no close: the run has kept them
    {
      // The inner scope ends the QSettings object, so its values are written before the next
      // window reads them.
      QSettings definicoes(QStringLiteral("sudoku"), QStringLiteral("sudoku"));
      definicoes.setValue(QStringLiteral("escolhas/tipo"), QStringLiteral("hexagonal"));
      definicoes.setValue(QStringLiteral("escolhas/papel"), QStringLiteral("a5"));
    }
    TFormMain w;
    QVERIFY(w.ItemNivel(0)->isChecked());
    QCOMPARE(w.SpinEditQuantidade->value(), 3);
    // The unknown kind "hexagonal" is passed over and the first kind stays checked, while the
    // known "a5" is still taken and the level and quantity come from the run above.
    QVERIFY(w.ItemTipo(0)->isChecked());
    QCOMPARE(w.Papel(), TPapel::A5);
  }

  // Empty seed: a new one each batch, shown afterwards; a number: that seed; one past 64 bits
  // is refused before anything runs.
  void semente() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    std::vector<TEscolhaLote> lidas;
    // HaPrograma is replaced, so no real desktop lookup happens after the run reports its path.
    w.ExecucaoLote = Lote(lidas, QStringLiteral("/tmp/x.pdf"));
    w.HaPrograma = [](const QString&) { return true; };
    QCOMPARE(w.LabelSementeUsada->text(), QString());
    // Two runs with an empty field each draw their own seed; the label then shows the second one.
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QCOMPARE(lidas.size(), size_t(2));
    QVERIFY(lidas[0].Semente && lidas[1].Semente);
    QVERIFY(*lidas[0].Semente != *lidas[1].Semente);
    QCOMPARE(w.LabelSementeUsada->text(),
             QStringLiteral("Semente do último lote: %1").arg(*lidas[1].Semente));

    // 18446744073709551615 is 2^64 - 1, the largest seed, and it must arrive unchanged.
    w.EditSemente->setText(QStringLiteral("18446744073709551615"));
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QCOMPARE(lidas.size(), size_t(3));
    QCOMPARE(*lidas[2].Semente, uint64_t(18446744073709551615ULL));

    // Letters never get in; a number past the largest seed is refused by name.
    w.EditSemente->clear();
    // The 'a' is dropped as it is typed, leaving "12".
    QTest::keyClicks(w.EditSemente, QStringLiteral("12a"));
    QCOMPARE(w.EditSemente->text(), QStringLiteral("12"));
    // 2^64 is one past the largest seed. RespostaCaixas answers the message box with OK and keeps
    // its text, and QTRY waits for the box to appear.
    w.EditSemente->setText(QStringLiteral("18446744073709551616"));
    RespostaCaixas ok(QStringLiteral("OK"));
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QTRY_COMPARE(ok.Textos.size(), 1);
    QVERIFY(ok.Textos[0].contains(QStringLiteral("18446744073709551615")));
    // Still three runs: the refused seed never reached ExecucaoLote.
    QCOMPARE(lidas.size(), size_t(3));
    QCOMPARE(w.LabelEstado->text(), ok.Textos[0]);
  }

  // A title with characters that no installed font has is refused before generating, and the
  // characters are named; one that every font shows goes through.
  void tituloSemFonte_data() {
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("nomeados");  // empty: accepted
    // nomeados lists each refused character once, in order of first appearance, with its code
    // point; the second row has 🎉 twice but names it once.
    QTest::newRow("emoji") << QStringLiteral("Férias 😀 na praia") << QStringLiteral("😀 (U+1F600)");
    QTest::newRow("dois, uma vez cada")
        << QStringLiteral("🎉 Festa 🎉 𝄞") << QStringLiteral("🎉 (U+1F389), 𝄞 (U+1D11E)");
    QTest::newRow("acentos e símbolos") << QStringLiteral("Verão — «férias» € ½") << QString();
    QTest::newRow("grego e cirílico") << QStringLiteral("Ωμέγα Привет") << QString();
  }
  void tituloSemFonte() {
    QFETCH(QString, titulo);
    QFETCH(QString, nomeados);
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    std::vector<TEscolhaLote> lidas;
    w.ExecucaoLote = Lote(lidas, QString(), flCancelado);
    w.EditLivro->setText(titulo);
    RespostaCaixas ok(QStringLiteral("OK"));
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    // A short wait gives any message box time to appear before the check that none did.
    QTest::qWait(50);
    if (nomeados.isEmpty()) {
      QCOMPARE(ok.Textos, QStringList());
      QCOMPARE(lidas.size(), size_t(1));
      return;
    }
    QCOMPARE(lidas.size(), size_t(0));
    QCOMPARE(ok.Textos.size(), 1);
    QVERIFY2(ok.Textos[0].contains(nomeados), qPrintable(ok.Textos[0]));
    // After the refusal, focus goes back to the title field so it can be edited.
    QCOMPARE(w.focusWidget(), w.EditLivro);
  }

  // With no PDF viewer, "Abrir" says so in the window and points at "Abrir pasta"; with no file
  // manager either, "Abrir pasta" copies the folder's path and says so.
  void abrirSemProgramas_data() {
    QTest::addColumn<bool>("visualizador");
    QTest::addColumn<bool>("gestor");
    // Three rows cover no programs, a file manager only, and both programs.
    QTest::newRow("nenhum") << false << false;
    QTest::newRow("só o gestor de ficheiros") << false << true;
    QTest::newRow("ambos") << true << true;
  }
  void abrirSemProgramas() {
    QFETCH(bool, visualizador);
    QFETCH(bool, gestor);
    // The booklet file is never created; the run only reports the path inside this folder.
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("Férias.pdf"));
    TFormMain w;
    w.show();
    w.activateWindow();
    // An active window is needed for the Alt+B shortcut further down.
    QVERIFY(QTest::qWaitForWindowActive(&w));
    std::vector<TEscolhaLote> lidas;
    w.ExecucaoLote = Lote(lidas, caminho);
    QStringList perguntados;
    // Every MIME type asked about is recorded; application/pdf answers with visualizador, anything
    // else with gestor.
    w.HaPrograma = [&](const QString& tipo) {
      perguntados << tipo;
      return tipo == QLatin1String("application/pdf") ? visualizador : gestor;
    };
    RecetorUrl recetor(QStringLiteral("file"));
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QVERIFY(w.BitBtnAbrir->isVisible() && w.BitBtnAbrirPasta->isVisible());

    QTest::mouseClick(w.BitBtnAbrir, Qt::LeftButton);
    // "Abrir" asks about application/pdf only, and only once.
    QCOMPARE(perguntados, QStringList{QStringLiteral("application/pdf")});
    if (visualizador) {
      QCOMPARE(recetor.Urls, QList<QUrl>{QUrl::fromLocalFile(caminho)});
    } else {
      QVERIFY(recetor.Urls.isEmpty());
      QVERIFY2(w.LabelEstado->text().contains(QStringLiteral("nenhum programa")) &&
                   w.LabelEstado->text().contains(QStringLiteral("Abrir pasta")),
               qPrintable(w.LabelEstado->text()));
      QVERIFY(w.BitBtnAbrirPasta->hasFocus());
    }
    recetor.Urls.clear();
    // The clipboard is emptied so the comparison below proves this very click copied the folder
    // path.
    QApplication::clipboard()->clear();
    QTest::keyClick(&w, Qt::Key_B, Qt::AltModifier);  // "Abrir pasta"
    // The folder path is compared in native form both as a URL and as clipboard text.
    const QString pastaLivro = QDir::toNativeSeparators(pasta.path());
    if (gestor) {
      QTRY_COMPARE(recetor.Urls, QList<QUrl>{QUrl::fromLocalFile(pastaLivro)});
    } else {
      QTRY_COMPARE(QApplication::clipboard()->text(), pastaLivro);
      QVERIFY(w.LabelEstado->text().contains(pastaLivro));
      QVERIFY(recetor.Urls.isEmpty());
    }
  }

  // Programs are found by their desktop entries, as the desktop finds them.
  void programaParaTipo_data() {
    QTest::addColumn<QByteArray>("entrada");
    QTest::addColumn<bool>("ha");
    QTest::newRow("nenhuma entrada") << QByteArray() << false;
    QTest::newRow("visualizador")
        << QByteArray("[Desktop Entry]\nName=V\nMimeType=image/png;application/pdf;\n") << true;
    QTest::newRow("outro tipo")
        << QByteArray("[Desktop Entry]\nName=V\nMimeType=application/pdf-x;image/png;\n") << false;
    // An entry with Hidden=true counts as absent even though it lists the type.
    QTest::newRow("escondida")
        << QByteArray("[Desktop Entry]\nName=V\nHidden=true\nMimeType=application/pdf;\n") << false;
    // A MimeType under a [Desktop Action] group belongs to that group, not to the entry.
    QTest::newRow("noutra secção")
        << QByteArray("[Desktop Entry]\nName=V\n[Desktop Action x]\nMimeType=application/pdf\n")
        << false;
  }
  void programaParaTipo() {
    QFETCH(QByteArray, entrada);
    QFETCH(bool, ha);
    // Two temporary folders stand as the user's and the system's data folders; the scope guard
    // puts both variables back even when a QVERIFY returns early.
    QTemporaryDir casa, sistema;
    QVERIFY(casa.isValid() && sistema.isValid());
    const QByteArray antesCasa = qgetenv("XDG_DATA_HOME"), antesSistema = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", casa.path().toLocal8Bit());
    qputenv("XDG_DATA_DIRS", sistema.path().toLocal8Bit());
    const auto repor = qScopeGuard([&] {
      qputenv("XDG_DATA_HOME", antesCasa);
      qputenv("XDG_DATA_DIRS", antesSistema);
    });
    // An entry for another type is always present, so the "no" rows are not just an empty folder.
    QVERIFY(EscreverTexto(sistema.filePath(QStringLiteral("applications/outro.desktop")),
                          "[Desktop Entry]\nName=O\nMimeType=text/plain;\n"));
    if (!entrada.isEmpty())
      QVERIFY(
          EscreverTexto(sistema.filePath(QStringLiteral("applications/sub/v.desktop")), entrada));
    QCOMPARE(HaProgramaPara(QStringLiteral("application/pdf")), ha);
  }

  // The man macros of the page, as text.
  void textoManual_data() {
    QTest::addColumn<QString>("troff");
    QTest::addColumn<QString>("texto");
    QTest::newRow("secção e parágrafo")
        << ".TH X 1\n.SH NOME\nsudoku\\-cadernos \\- cadernos\n.PP\nSegundo\nparágrafo."
        << "NOME\n    sudoku-cadernos - cadernos\n\n    Segundo parágrafo.\n";
    QTest::newRow("negrito e alternados")
        << ".SH VER\n.BR sudoku\\-lote (1),\n.B Exportar Lote\nfaz.\n.BI \\-platform \" NOME\""
        << "VER\n    sudoku-lote(1), Exportar Lote faz. -platform NOME\n";
    // After .TP, the next line is the tag at four spaces and the text under it is indented by
    // eight.
    QTest::newRow("etiqueta") << ".SH ESTADO\n.TP\n.B 0\nA janela foi\nfechada.\n.PP\nFim."
                              << "ESTADO\n    0\n        A janela foi fechada.\n\n    Fim.\n";
    QTest::newRow("duas etiquetas") << ".SH A\n.TP\n.B \\-x\num\n.TP\n.B \\-y\ndois"
                                    << "A\n    -x\n        um\n\n    -y\n        dois\n";
    // Example lines inside .RS are indented by eight and kept as they are; .RE returns to four.
    QTest::newRow("exemplo") << ".SH EX\n.RS\n.EX\nsudoku-cadernos\nQT=1 x\n.EE\n.RE\nfim"
                             << "EX\n        sudoku-cadernos\n        QT=1 x\n    fim\n";
    QTest::newRow("aspas e travessões")
        << ".SH A\nseparadas por \\(lq:\\(rq \\(em ou \\(oq\\(aq\\(cq, 1\\(en2"
        << QStringLiteral("A\n    separadas por \u201C:\u201D \u2014 ou \u2018'\u2019, 1\u20132\n");
    QTest::newRow("comentário e espaço fixo")
        << ".\\\" nada\n.SH A\n9\\~×\\~9" << QStringLiteral("A\n    9\u00A0×\u00A09\n");
  }
  void textoManual() {
    QFETCH(QString, troff);
    QFETCH(QString, texto);
    QCOMPARE(TextoManual(troff), texto);
  }

  // F1 shows the program's manual in the window: no macro left, and it says what is stored.
  void manualComF1() {
    TFormMain w;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // The manual is opened from the title field with F1.
    const QString mostrado = ManualMostradoComF1(w.EditLivro);
    QVERIFY(mostrado.startsWith(QStringLiteral("NOME\n    sudoku-cadernos - ")));
    for (const QString& linha : mostrado.split(QLatin1Char('\n')))
      QVERIFY2(!linha.trimmed().startsWith(QLatin1Char('.')) && !linha.contains(QLatin1Char('\\')),
               qPrintable(linha));
    QVERIFY(mostrado.contains(QStringLiteral("Exportar Lote")));
    QVERIFY2(mostrado.contains(QStringLiteral("~/.config/sudoku/sudoku.conf")),
             qPrintable(mostrado));
    // The manual must name the settings file and must not claim that nothing is stored.
    QVERIFY(!mostrado.contains(QStringLiteral("Nada fica guardado")));
  }

  void acerca() {
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    RespostaCaixas ok(QStringLiteral("OK"));
    QTest::mouseClick(w.BitBtnAcerca, Qt::LeftButton);
    QCOMPARE(ok.Textos.size(), 1);
    // The About box must carry the name, version, licence and both font names in a single message.
    for (const char* parte : {"SUDOKU", "Versão 1.0", "Licença", "Liberation Sans", "DejaVu Sans"})
      QVERIFY2(ok.Textos[0].contains(QString::fromUtf8(parte)), parte);
  }
};

// Because the Q_OBJECT class lives in this .cpp, the .moc include below is what supplies its
// meta-object code.
QTEST_MAIN(TesteJanelaEscolhas)
#include "TesteJanelaEscolhas.moc"
