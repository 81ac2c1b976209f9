/*
 * Turns a man page written in troff into indented plain text. TextoManual reads it line by line
 * and passes text lines and the macros it knows to TFormatador. TFormatador fills paragraphs,
 * tracks indent levels and tagged items, and strips escapes as each line is written.
 * TextoManualPrograma takes the page of the current language from the resources, falls back to the
 * Portuguese page, and returns an empty string when neither opens.
 */
#include "app/janela/TextoManual.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <utility>

#include "app/janela/Recursos.h"
#include "platform/Idioma.h"

namespace {

// The escapes of the page: hyphens, unbreakable spaces, dashes and quotes, font changes.
QString SemEscapes(QString t) {
  t.replace(QStringLiteral("\\-"), QStringLiteral("-"));
  // Non-breaking spaces, so a wrapping viewer keeps the words they join on one line.
  t.replace(QStringLiteral("\\~"), QString(QChar(0x00A0)));
  t.replace(QStringLiteral("\\ "), QString(QChar(0x00A0)));
  static const std::pair<const char*, char16_t> caracteres[] = {
      {"\\(em", u'\u2014'}, {"\\(en", u'\u2013'}, {"\\(lq", u'\u201C'}, {"\\(rq", u'\u201D'},
      {"\\(oq", u'\u2018'}, {"\\(cq", u'\u2019'}, {"\\(aq", u'\''}};
  for (const auto& [nome, c] : caracteres) t.replace(QLatin1String(nome), QString(QChar(c)));
  // "\&" is a zero-width mark and leaves nothing.
  t.replace(QStringLiteral("\\&"), QString());
  for (const char* fonte : {"\\fB", "\\fI", "\\fR", "\\fP"}) t.remove(QLatin1String(fonte));
  // Done last, so a backslash it produces is not read again as the start of another escape; e.g.
  // "\e(em" ends as "\(em", not a dash.
  t.replace(QStringLiteral("\\e"), QStringLiteral("\\"));
  return t;
}

// A macro's arguments: separated by spaces, a quoted one kept whole, "\ " inside a word.
QStringList Argumentos(const QString& resto) {
  QStringList args;
  QString atual;
  bool aspas = false, tem = false;
  for (qsizetype i = 0; i < resto.size(); ++i) {
    const QChar c = resto[i];
    if (c == QLatin1Char('\\') && i + 1 < resto.size()) {
      atual += c;
      atual += resto[++i];
      tem = true;
    } else if (c == QLatin1Char('"')) {
      // The quotes themselves are dropped; setting tem makes "" an empty argument.
      aspas = !aspas;
      tem = true;
    } else if (c == QLatin1Char(' ') && !aspas) {
      // Runs of spaces give no empty arguments.
      if (tem) args << atual;
      atual.clear();
      tem = false;
    } else {
      atual += c;
      tem = true;
    }
  }
  if (tem) args << atual;
  return args;
}

// fParagrafo holds the words of the paragraph being filled and fNivel the indent level. fEtiqueta
// marks that the next line is an item's tag, and fTag adds one level to the lines under that tag.
class TFormatador {
 public:
  void Texto(const QString& t) {
    // Without filling, and for a tag, each input line is written at once.
    if (fSemEncher || fEtiqueta) {
      Linha(t);
      return;
    }
    if (!fParagrafo.isEmpty()) fParagrafo += QLatin1Char(' ');
    fParagrafo += t;
  }
  void Fechar() {
    if (!fParagrafo.isEmpty()) Linha(fParagrafo);
    fParagrafo.clear();
  }
  // Adds at most one blank line in a row, and none at the start of the output.
  void Vazia() {
    Fechar();
    // Never right under a heading.
    if (!fSaida.isEmpty() && !fSaida.endsWith(QStringLiteral("\n\n")) && !fDepoisTitulo)
      fSaida += QLatin1Char('\n');
  }
  // The heading is written at level 0 and the text under it at level 1.
  void Titulo(const QString& t) {
    Vazia();
    fNivel = 0;
    fSaida += t + QLatin1Char('\n');
    fNivel = 1;
    fDepoisTitulo = true;
  }
  void Etiqueta() {
    Vazia();
    fEtiqueta = true;
  }
  void Recuar(int d) {
    Fechar();
    // Never below 1, so .RE cannot pull body text out to the headings' column.
    fNivel = std::max(1, fNivel + d);
  }
  void SemEncher(bool s) {
    Fechar();
    fSemEncher = s;
  }
  void Linha(const QString& t) {
    // The tag sits at fNivel and the lines under it one level deeper; e.g. at level 1 the tag gets
    // 4 spaces and its text 8.
    const int nivel = fEtiqueta ? fNivel : fNivel + fTag;
    fDepoisTitulo = false;
    fSaida += QString(4 * nivel, QLatin1Char(' ')) + SemEscapes(t) + QLatin1Char('\n');
    if (fEtiqueta) {
      fEtiqueta = false;
      fTag = 1;
    }
  }
  void FimEtiqueta() {
    Fechar();
    fTag = 0;
  }
  QString Saida() {
    Fechar();
    // Trimming drops leading and trailing blank lines, then one newline ends the text.
    return fSaida.trimmed() + QLatin1Char('\n');
  }

 private:
  QString fSaida, fParagrafo;
  int fNivel = 0, fTag = 0;
  bool fSemEncher = false, fEtiqueta = false, fDepoisTitulo = false;
};

}  // namespace

QString TextoManual(const QString& troff) {
  TFormatador f;
  for (const QString& linha : troff.split(QLatin1Char('\n'))) {
    if (!linha.startsWith(QLatin1Char('.'))) {
      if (linha.trimmed().isEmpty())
        f.Vazia();
      else
        f.Texto(linha);
      continue;
    }
    const QString macro = linha.section(QLatin1Char(' '), 0, 0);
    const QStringList args = Argumentos(linha.section(QLatin1Char(' '), 1));
    // The open item ends first, so its extra indent does not reach the heading.
    if (macro == QStringLiteral(".SH") || macro == QStringLiteral(".SS")) {
      f.FimEtiqueta();
      f.Titulo(SemEscapes(args.join(QLatin1Char(' '))));
    } else if (macro == QStringLiteral(".PP") || macro == QStringLiteral(".P") ||
               macro == QStringLiteral(".LP")) {
      f.FimEtiqueta();
      f.Vazia();
    } else if (macro == QStringLiteral(".TP")) {
      f.FimEtiqueta();
      f.Etiqueta();
    } else if (macro == QStringLiteral(".RS")) {
      f.Recuar(1);
    } else if (macro == QStringLiteral(".RE")) {
      f.Recuar(-1);
    } else if (macro == QStringLiteral(".EX") || macro == QStringLiteral(".nf")) {
      f.SemEncher(true);
    } else if (macro == QStringLiteral(".EE") || macro == QStringLiteral(".fi")) {
      f.SemEncher(false);
    } else if (macro == QStringLiteral(".B") || macro == QStringLiteral(".I")) {
      // The font change is dropped; the words are kept.
      f.Texto(args.join(QLatin1Char(' ')));
    } else if (macro.size() == 3 && QStringLiteral("BIR").contains(macro[1]) &&
               QStringLiteral("BIR").contains(macro[2])) {
      // Alternating fonts: the arguments run together.
      f.Texto(args.join(QString()));
    }
    // Anything else (.TH, .nh, comments) prints nothing.
  }
  return f.Saida();
}

QString TextoManualPrograma() {
  IniciarRecursos();
  // The page in the language in use; the Portuguese one is the program's own and always there.
  QFile traduzida(QStringLiteral(":/manual/%1/sudoku-cadernos.1")
                      .arg(QString::fromStdString(CodigoIdioma(IdiomaAtual()))));
  // For Portuguese the translated path is skipped and the program's own page is read below.
  if (IdiomaAtual() != TIdioma::Portugues && traduzida.open(QIODevice::ReadOnly))
    return TextoManual(QString::fromUtf8(traduzida.readAll()));
  QFile ficheiro(QStringLiteral(":/manual/sudoku-cadernos.1"));
  // Empty when the page is not in the resources.
  if (!ficheiro.open(QIODevice::ReadOnly)) return {};
  return TextoManual(QString::fromUtf8(ficheiro.readAll()));
}
