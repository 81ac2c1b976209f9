#include "app/janela/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/Idioma.h"

namespace {

// The few texts of Qt's European catalog in the spelling before the 1990 agreement, in the
// spelling the rest of the program uses.
class TOrtografiaAtual : public QTranslator {
 public:
  using QTranslator::QTranslator;
  QString translate(const char* contexto, const char* texto, const char* desambiguacao,
                    int n) const override {
    (void)contexto;
    (void)desambiguacao;
    (void)n;
    if (qstrcmp(texto, "Select All") == 0) return QStringLiteral("Selecionar tudo");
    return {};
  }
  bool isEmpty() const override { return false; }
};

}  // namespace

int CarregarTraducoesQt() {
  // Those of the language before: removing them tells every widget, as installing does.
  static QList<QTranslator*> anteriores;
  for (QTranslator* t : anteriores) {
    QCoreApplication::removeTranslator(t);
    delete t;
  }
  anteriores.clear();
  if (IdiomaAtual() == TIdioma::Ingles) return 0;
  const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  int instaladas = 0;
  // The translator installed last is asked first: the European one wins where both have a text.
  for (const char* nome : {"pt_BR", "pt_PT"}) {
    auto* tradutor = new QTranslator(QCoreApplication::instance());
    if (tradutor->load(QLocale(QString::fromLatin1(nome)), QStringLiteral("qt"),
                       QStringLiteral("_"), pasta) &&
        QCoreApplication::installTranslator(tradutor)) {
      anteriores << tradutor;
      ++instaladas;
    } else
      delete tradutor;
  }
  // Over both: the corrections of spelling.
  anteriores << new TOrtografiaAtual(QCoreApplication::instance());
  QCoreApplication::installTranslator(anteriores.back());
  return instaladas;
}
