/*
 * Answers whether any desktop entry under the applications folders (subfolders included) declares
 * a MIME type. It returns true at the first .desktop file whose [Desktop Entry] group lists the
 * type and is not marked hidden.
 */
#include "app/janela/ProgramaParaTipo.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// Only keys inside the [Desktop Entry] group count; lines in other groups, such as actions, are
// skipped. A file that cannot be opened counts as not declaring.
bool EntradaDeclara(const QString& caminho, const QString& tipoMime) {
  QFile ficheiro(caminho);
  if (!ficheiro.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  QTextStream texto(&ficheiro);
  bool naEntrada = false;
  bool declara = false;
  while (!texto.atEnd()) {
    const QString linha = texto.readLine().trimmed();
    if (linha.startsWith(QLatin1Char('['))) {
      naEntrada = linha == QStringLiteral("[Desktop Entry]");
      continue;
    }
    if (!naEntrada) continue;
    // Hidden=true rejects the entry even when its MimeType line came first.
    if (linha == QStringLiteral("Hidden=true")) return false;
    if (linha.startsWith(QStringLiteral("MimeType=")))
      declara = linha.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(tipoMime);
  }
  return declara;
}

}  // namespace

bool HaProgramaPara(const QString& tipoMime) {
  for (const QString& pasta :
       QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation)) {
    QDirIterator it(pasta, {QStringLiteral("*.desktop")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      if (EntradaDeclara(it.next(), tipoMime)) return true;
  }
  return false;
}
