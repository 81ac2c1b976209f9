#include "app/janela/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int CarregarTraducoesQt() {
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  int instaladas = 0;
  // The translator installed last is asked first: the European one wins where both have a text.
  for (const char* nome : {"pt_BR", "pt_PT"}) {
    auto* tradutor = new QTranslator(QCoreApplication::instance());
    if (tradutor->load(QLocale(QString::fromLatin1(nome)), QStringLiteral("qt"),
                       QStringLiteral("_"), pasta) &&
        QCoreApplication::installTranslator(tradutor))
      ++instaladas;
    else
      delete tradutor;
  }
  return instaladas;
}
