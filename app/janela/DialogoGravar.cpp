#include "app/janela/DialogoGravar.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QStringList>
#include <QTreeView>
#include <algorithm>

#include "app/janela/PastaRecente.h"
#include "platform/Idioma.h"

namespace {
QString T(const char* traduzido) { return QString::fromUtf8(traduzido); }
}  // namespace

QStringList DialogoGravar::FiltrosQt(const QString& filtro) {
  QStringList partes = filtro.split(QLatin1Char('|'));
  QStringList filtros;
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    const QString descricao = partes[i].trimmed();
    QString padroes = partes[i + 1].trimmed();
    padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
    // Qt reads the patterns from the parentheses; keep a description that already shows them.
    if (descricao.contains(QLatin1Char('(') + padroes + QLatin1Char(')')))
      filtros << descricao;
    else
      filtros << descricao + QStringLiteral(" (") + padroes + QLatin1Char(')');
  }
  return filtros;
}

bool DialogoGravar::Execute(QWidget* pai) {
  QFileDialog dialogo(pai, T(Tr("Guardar lote")));
  // Qt's own dialog: the same look and the program's language on every desktop.
  dialogo.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setFileMode(QFileDialog::AnyFile);
  dialogo.setLabelText(QFileDialog::LookIn, T(Tr("Guardar em:")));
  dialogo.setLabelText(QFileDialog::FileName, T(Tr("Nome do ficheiro:")));
  dialogo.setLabelText(QFileDialog::FileType, T(Tr("Tipo:")));
  dialogo.setLabelText(QFileDialog::Accept, T(Tr("Guardar")));
  dialogo.setLabelText(QFileDialog::Reject, T(Tr("Cancelar")));
  const QStringList filtros = FiltrosQt(Filter);
  if (!filtros.isEmpty()) dialogo.setNameFilters(filtros);
  dialogo.setDefaultSuffix(DefaultExt);
  // The run names the previous file's folder; before the first run, or after a cancelled
  // dialog, the last folder used (also in an earlier session), else the documents folder.
  dialogo.setDirectory(QFileInfo(InitialDir).isDir() ? InitialDir : PastaInicialGravar());
  if (!FileName.isEmpty()) dialogo.selectFile(FileName);
  // The list with its columns, each as wide as its heading and contents need; the name takes
  // the rest. The dialog is wide enough for all of them at the dialog's font.
  dialogo.setViewMode(QFileDialog::Detail);
  if (auto* lista = dialogo.findChild<QTreeView*>(QStringLiteral("treeView"))) {
    QHeaderView* cabecalho = lista->header();
    cabecalho->setStretchLastSection(false);
    cabecalho->setSectionResizeMode(QHeaderView::ResizeToContents);
    cabecalho->setSectionResizeMode(0, QHeaderView::Stretch);
  }
  const QFontMetrics medida(dialogo.font());
  dialogo.resize(std::max(dialogo.width(), medida.averageCharWidth() * 100),
                 std::max(dialogo.height(), medida.lineSpacing() * 26));

  if (dialogo.exec() != QDialog::Accepted) return false;
  const QStringList escolhidos = dialogo.selectedFiles();
  if (escolhidos.isEmpty()) return false;
  FileName = QDir::toNativeSeparators(escolhidos.first());
  LembrarPastaGravar(QFileInfo(escolhidos.first()).absolutePath());
  return true;
}
