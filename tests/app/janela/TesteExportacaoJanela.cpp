// "Exportar Lote" pressed in the real window: the save dialog and the questions answered on
// screen, real puzzles generated, and what the window shows during and after the run.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <filesystem>
#include <stdexcept>

#include "app/exportacao/ExportarLote.h"
#include "app/janela/FormMain.h"
#include "app/janela/GestorEstilos.h"
#include "puzzles/CodigosLote.h"
#include "tests/app/janela/DefinicoesTemporarias.h"
#include "tests/app/janela/RecetorUrl.h"
#include "tests/app/janela/RespostaModal.h"
#include "tests/support/FerramentasPdf.h"

namespace {

// Answers the save dialog with a path.
void EscolherFicheiro(const QString& caminho) {
  ResponderModal<QFileDialog>([caminho](QFileDialog* dialogo) {
    if (auto* campo = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
      campo->setText(caminho);
    QMetaObject::invokeMethod(dialogo, "accept");
  });
}

// A file that is already there before the run.
bool Escrever(const QString& caminho, const QByteArray& conteudo) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(conteudo) == conteudo.size();
}

QByteArray Conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What the window looked like while the run was working, seen from its event loop.
struct Observacao {
  int Vezes = 0;
  bool SempreOcupada = true;  // inputs disabled but "Cancelar", FGerando set, hourglass
  bool FechoRecusado = false;
  QStringList Estados;
};

// Looks at the window from a timer, which fires only while the run processes events.
void ObservarDuranteLote(TFormMain& w, QTimer& relogio, Observacao& obs) {
  QObject::connect(&relogio, &QTimer::timeout, &w, [&w, &obs] {
    if (!w.Gerando()) return;  // the dialog's own loop, before the run starts
    ++obs.Vezes;
    const bool ocupada = !w.BitBtnExportarLote->isEnabled() && w.BitBtnSair->isEnabled() &&
                         w.BitBtnSair->text() == QStringLiteral("&Cancelar") &&
                         !w.SpinEditQuantidade->isEnabled() && !w.EditLivro->isEnabled() &&
                         QApplication::overrideCursor() &&
                         QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    obs.SempreOcupada = obs.SempreOcupada && ocupada;
    // Closing asks whether to cancel (answered by the test); the window stays.
    if (obs.Vezes == 1) obs.FechoRecusado = !w.close() && w.isVisible();
    if (!obs.Estados.contains(w.LabelEstado->text())) obs.Estados << w.LabelEstado->text();
  });
  relogio.start(0);
}

}  // namespace

class TesteExportacaoJanela : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    IsolarDefinicoes();
    QApplication::setFont(FonteJanela(12));
    QVERIFY(GestorEstilos::TrySetStyle(QStringLiteral("Sky")));
  }

  // The writer fails: the window says why, stays responsive during generation and comes back idle.
  void falhaDaGravacao() {
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("lote.pdf"));
    TFormMain w;
    int gravacoes = 0;
    w.ExecucaoLote = [&gravacoes](IOperacoesJanela& janela) {
      ExportarLote(janela,
                   [&gravacoes](const std::string&, const TSudokuModelo&,
                                const std::vector<TSudokuPuzzle>& puzzles, const std::string&,
                                const std::string&, const TFormatoLivro&) {
                     gravacoes += static_cast<int>(puzzles.size());
                     throw std::runtime_error("disco cheio");
                   });
    };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.ItemNivel(0), Qt::LeftButton);  // Fácil
    w.SpinEditQuantidade->setValue(2);
    QTimer relogio;
    Observacao obs;
    ObservarDuranteLote(w, relogio, obs);
    RespostaCaixas naoCancelar(QStringLiteral("&Não"));
    EscolherFicheiro(caminho);
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    relogio.stop();
    QCOMPARE(naoCancelar.Textos, QStringList{QStringLiteral("Cancelar a exportação?")});

    QCOMPARE(gravacoes, 2);
    QCOMPARE(w.LabelEstado->text(), QStringLiteral("Não foi possível gravar o PDF: disco cheio"));
    QVERIFY(!QFile::exists(caminho));
    QVERIFY(obs.Vezes > 0);  // events were handled between attempts
    QVERIFY(obs.SempreOcupada);
    QVERIFY(obs.FechoRecusado);
    QVERIFY(obs.Estados.contains(QStringLiteral("A gerar puzzle 1 de 2 (9 x 9 / Fácil)...")));
    QCOMPARE(w.ProgressBarLote->maximum(), 2);
    QCOMPARE(w.ProgressBarLote->value(), 2);
    QVERIFY(!w.Gerando());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    for (QWidget* c : w.findChildren<QWidget*>())
      QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));
    QVERIFY(w.close());
  }

  // Refusing to replace an existing file leaves it, and the window, as they were.
  void substituicaoRecusada() {
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("existente.pdf"));
    QVERIFY(Escrever(caminho, "antigo"));
    TFormMain w;
    bool gravou = false;
    w.ExecucaoLote = [&gravou](IOperacoesJanela& janela) {
      ExportarLote(janela, [&gravou](const std::string&, const TSudokuModelo&,
                                     const std::vector<TSudokuPuzzle>&, const std::string&,
                                     const std::string&, const TFormatoLivro&) { gravou = true; });
    };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QString pergunta;
    EscolherFicheiro(caminho);
    // The question comes once the file dialog has gone.
    ResponderModal<QMessageBox>([&pergunta](QMessageBox* caixa) {
      pergunta = caixa->text();
      caixa->button(QMessageBox::No)->click();
    });
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QCOMPARE(pergunta, QStringLiteral("O ficheiro \"existente.pdf\" já existe. Substituir?"));
    QVERIFY(!gravou);
    QCOMPARE(Conteudo(caminho), QByteArray("antigo"));
    QCOMPARE(w.LabelEstado->text(), QString());
    QCOMPARE(w.ProgressBarLote->value(), 0);
    QVERIFY(w.BitBtnExportarLote->isEnabled());
  }

  // A typed name gets ".pdf" unless it ends so in some letter case, a dot elsewhere included;
  // the replace question, the file and the status name the final file, and one puzzle is
  // "1 puzzle".
  void nomeFinal_data() {
    QTest::addColumn<QString>("escrito");
    QTest::addColumn<QString>("final");
    QTest::addColumn<bool>("existe");
    QTest::addColumn<int>("quantidade");
    QTest::newRow("ponto no meio") << "Sudoku vol. 2"
                                   << "Sudoku vol. 2.pdf" << false << 1;
    QTest::newRow("outra extensão, ficheiro existente") << "caderno.final"
                                                        << "caderno.final.pdf" << true << 2;
    QTest::newRow("PDF em maiúsculas") << "LOTE.PDF"
                                       << "LOTE.PDF" << false << 1;
  }
  void nomeFinal() {
    QFETCH(QString, escrito);
    QFETCH(QString, final);
    QFETCH(bool, existe);
    QFETCH(int, quantidade);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(final);
    if (existe) QVERIFY(Escrever(caminho, "antigo"));
    TFormMain w;  // the window's own run and writer
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.ItemNivel(0), Qt::LeftButton);  // Fácil
    w.SpinEditQuantidade->setValue(quantidade);
    EscolherFicheiro(pasta.filePath(escrito));
    RespostaCaixas sim(QStringLiteral("&Sim"));
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);

    const QStringList pergunta{
        QStringLiteral("O ficheiro \"%1\" já existe. Substituir?").arg(final)};
    QCOMPARE(sim.Textos, existe ? pergunta : QStringList{});
    const QString puzzles =
        quantidade == 1 ? QStringLiteral("1 puzzle") : QStringLiteral("%1 puzzles").arg(quantidade);
    QCOMPARE(w.LabelEstado->text(), QStringLiteral("Lote exportado: %1 em %2").arg(puzzles, final));
    QCOMPARE(QString::fromStdString(testes::ProblemasQpdf(caminho.toStdString())), QString());
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files), QStringList{final});
  }

  // A folder that is not there fails the run at once, before any puzzle is made, and the whole
  // reason can be read: it is too long for the status line, so a box shows it too.
  void pastaInexistente() {
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString emFalta =
        pasta.filePath(QStringLiteral("Cadernos de Sudoku para a família/Verão 2024"));
    TFormMain w;
    std::atomic<int> geracoes = 0;  // counted on the run's workers
    int gravacoes = 0;
    w.ExecucaoLote = [&](IOperacoesJanela& janela) {
      TOpcoesExportacao opcoes;
      opcoes.Gerar = [&geracoes](TSudokuGerador& gerador, int32_t nivel, uint64_t semente,
                                 TSudokuPuzzle& puzzle) {
        ++geracoes;
        return gerador.Gerar(nivel, semente, puzzle);
      };
      return ExportarLote(
          janela,
          [&gravacoes](const std::string&, const TSudokuModelo&, const std::vector<TSudokuPuzzle>&,
                       const std::string&, const std::string&,
                       const TFormatoLivro&) { ++gravacoes; },
          opcoes);
    };
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    EscolherFicheiro(emFalta + QStringLiteral("/lote.pdf"));
    RespostaCaixas ok(QStringLiteral("OK"));
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QTest::qWait(50);  // the box, if any, has been answered

    const QString estado = w.LabelEstado->text();
    QVERIFY2(estado.startsWith(QStringLiteral("Não foi possível gravar o PDF: ")) &&
                 estado.contains(QStringLiteral("Verão 2024")) &&
                 estado.contains(QStringLiteral("não existe")),
             qPrintable(estado));
    QCOMPARE(ok.Textos, QStringList{estado});
    QCOMPARE(int(ok.Icones.value(0)), int(QMessageBox::Warning));
    QCOMPARE(geracoes, 0);
    QCOMPARE(gravacoes, 0);
    QCOMPARE(w.ProgressBarLote->value(), 0);
    QVERIFY(!QFileInfo::exists(emFalta));
    QVERIFY(!w.BitBtnAbrir->isVisible());
    QVERIFY(w.BitBtnExportarLote->isEnabled());
  }

  // Cancelling a real run: "Cancelar" while the puzzles are made, "Sim", and the run stops
  // before the batch is done, writes nothing and leaves the file it was to replace as it was.
  void cancelarLote() {
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    const QString caminho = pasta.filePath(QStringLiteral("existente.pdf"));
    QVERIFY(Escrever(caminho, "antigo"));
    TFormMain w;  // the window's own run and writer
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.ItemNivel(3), Qt::LeftButton);  // Muito Difícil: many attempts
    w.SpinEditQuantidade->setValue(100);
    bool cancelou = false;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, &w, [&] {
      if (!w.Gerando() || cancelou) return;
      cancelou = true;
      QTest::mouseClick(w.BitBtnSair, Qt::LeftButton);  // "Cancelar"
    });
    relogio.start(0);
    // "Sim" to replacing the file, then "Sim" to cancelling.
    RespostaCaixas sim(QStringLiteral("&Sim"));
    EscolherFicheiro(caminho);
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    relogio.stop();

    QVERIFY(cancelou);
    QCOMPARE(sim.Textos,
             (QStringList{QStringLiteral("O ficheiro \"existente.pdf\" já existe. Substituir?"),
                          QStringLiteral("Cancelar a exportação?")}));
    QCOMPARE(w.LabelEstado->text(), QStringLiteral("Exportação cancelada."));
    QVERIFY(w.ProgressBarLote->value() < 100);
    QCOMPARE(Conteudo(caminho), QByteArray("antigo"));
    QCOMPARE(QDir(pasta.path()).entryList(QDir::Files),
             QStringList{QStringLiteral("existente.pdf")});
    // Back to idle: nothing to open, "Sair" closes again.
    QVERIFY(!w.Gerando());
    QVERIFY(!w.BitBtnAbrir->isVisible());
    QCOMPARE(w.BitBtnSair->text(), QStringLiteral("&Sair"));
    QVERIFY(w.BitBtnExportarLote->isEnabled());
    QVERIFY(w.close());
  }

  // A long title goes on the cover whole, over several lines, as the command line puts it; one
  // too long for the three lines of the chosen paper's cover is refused before anything is
  // made, never cut unsaid.
  void tituloLongo_data() {
    QTest::addColumn<int>("caracteres");
    QTest::addColumn<int>("papel");
    QTest::addColumn<bool>("cabe");
    const int a4 = 0, a5 = 1;
    QTest::newRow("três linhas") << 140 << a4 << true;
    QTest::newRow("200 caracteres") << 200 << a4 << false;
    QTest::newRow("160 em A4") << 160 << a4 << true;
    QTest::newRow("160 em A5, mais estreito") << 160 << a5 << false;
  }
  void tituloLongo() {
    QFETCH(int, caracteres);
    QFETCH(int, papel);
    QFETCH(bool, cabe);
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    TFormMain w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.ItemNivel(0), Qt::LeftButton);
    w.SpinEditQuantidade->setValue(1);
    w.ComboBoxPapel->setCurrentIndex(papel);
    QCOMPARE(w.Papel(), CodigosPapel()[static_cast<size_t>(papel)].Papel);
    QStringList palavras;
    for (int i = 0; palavras.join(QLatin1Char(' ')).size() < caracteres; ++i)
      palavras << QStringLiteral("palavra%1").arg(i);
    const QString titulo = palavras.join(QLatin1Char(' '));
    w.EditLivro->setText(titulo);
    const std::string caminho = pasta.filePath(QStringLiteral("longo.pdf")).toStdString();
    if (!cabe) {
      RespostaCaixas ok(QStringLiteral("OK"));
      QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
      QTRY_COMPARE(ok.Textos.size(), 1);
      QVERIFY2(ok.Textos[0].contains(QStringLiteral("longo demais")), qPrintable(ok.Textos[0]));
      QVERIFY(QDir(pasta.path()).isEmpty());
      return;
    }
    EscolherFicheiro(QString::fromStdString(caminho));
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);
    QVERIFY(std::filesystem::exists(caminho));
    const QString capa = QString::fromStdString(testes::TextoPdf(caminho, 1));
    const QStringList lidas = capa.simplified().split(QLatin1Char(' '));
    QStringList vistas;
    for (const QString& p : palavras)
      if (lidas.contains(p)) vistas << p;
    QCOMPARE(vistas, palavras);
    QVERIFY(!capa.contains(QStringLiteral("…")));
  }

  // The whole path a user takes: a small batch written as a real booklet.
  void exportacaoCompleta() {
    QTemporaryDir pasta;
    QVERIFY(pasta.isValid());
    TFormMain w;  // the window's own run and writer
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QTest::mouseClick(w.ItemNivel(0), Qt::LeftButton);  // Fácil
    w.SpinEditQuantidade->setValue(2);
    w.EditLivro->setText(QStringLiteral("  Férias de Verão  "));  // QTest types ASCII only
    // Typed without extension: the dialog adds ".pdf".
    EscolherFicheiro(pasta.filePath(QStringLiteral("ferias")));
    QTest::mouseClick(w.BitBtnExportarLote, Qt::LeftButton);

    const std::string caminho = pasta.filePath(QStringLiteral("ferias.pdf")).toStdString();
    QCOMPARE(w.LabelEstado->text(), QStringLiteral("Lote exportado: 2 puzzles em ferias.pdf"));
    QVERIFY(std::filesystem::exists(caminho));
    QCOMPARE(QString::fromStdString(testes::ProblemasQpdf(caminho)), QString());
    const QString texto = QString::fromStdString(testes::TextoPdf(caminho));
    QVERIFY2(texto.contains(QStringLiteral("Férias de Verão")), qPrintable(texto.left(400)));
    QVERIFY(texto.contains(QStringLiteral("Soluções")));
    QCOMPARE(w.ProgressBarLote->value(), w.ProgressBarLote->maximum());
    QVERIFY(!w.Gerando());
    QVERIFY(w.BitBtnExportarLote->isEnabled());

    // The document's title is the one typed, not "SUDOKU".
    const testes::ResultadoComando info = testes::Executar({"pdfinfo", caminho});
    QVERIFY2(QString::fromStdString(info.Saida)
                 .contains(QRegularExpression(QStringLiteral("^Title: +Férias de Verão$"),
                                              QRegularExpression::MultilineOption)),
             info.Saida.c_str());

    // "Abrir" hands the booklet written to the desktop's viewer (one is there, say).
    w.HaPrograma = [](const QString&) { return true; };
    QVERIFY(w.BitBtnAbrir->isVisible());
    RecetorUrl recetor(QStringLiteral("file"));
    QTest::mouseClick(w.BitBtnAbrir, Qt::LeftButton);
    QCOMPARE(recetor.Urls, QList<QUrl>{QUrl::fromLocalFile(QString::fromStdString(caminho))});
    QVERIFY(w.close());
  }
};

QTEST_MAIN(TesteExportacaoJanela)
#include "TesteExportacaoJanela.moc"
