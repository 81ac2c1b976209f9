/*
 * Chooses the folder the save dialog starts in: the one stored under a single settings key, else
 * Documents, else home. It also stores the absolute path of a chosen folder under that key.
 */
#include "app/janela/PastaRecente.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kChave = QStringLiteral("gravar/ultimaPasta");

// The program's own settings file (~/.config/sudoku/sudoku.conf on Linux).
QSettings Definicoes() { return QSettings(QStringLiteral("sudoku"), QStringLiteral("sudoku")); }

// An empty value (nothing ever stored) or a folder since removed fails here, so the next fallback
// is tried.
bool PastaExiste(const QString& pasta) { return !pasta.isEmpty() && QFileInfo(pasta).isDir(); }

}  // namespace

QString PastaInicialGravar() {
  const QString ultima = Definicoes().value(kChave).toString();
  if (PastaExiste(ultima)) return ultima;
  const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (PastaExiste(documentos)) return documentos;
  return QDir::homePath();
}

void LembrarPastaGravar(const QString& pasta) {
  QSettings definicoes = Definicoes();
  // Resolved to an absolute path, so a relative one does not later depend on the working
  // directory.
  definicoes.setValue(kChave, QDir(pasta).absolutePath());
}
