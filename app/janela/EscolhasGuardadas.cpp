/*
 * Keeps the batch choice and the window language in QSettings between sessions. Each read checks
 * its value, and a missing or unknown code keeps TEscolhaLote's default. EsquecerEscolhas clears
 * the stored batch choice and keeps only the language.
 */
#include "app/janela/EscolhasGuardadas.h"

#include <QSettings>
#include <cstdlib>

#include "puzzles/CodigosLote.h"

namespace {

// Every function opens a new QSettings object on the same organisation and application, so they
// all read and write the same store.
QSettings Definicoes() { return QSettings(QStringLiteral("sudoku"), QStringLiteral("sudoku")); }

const QString kTipo = QStringLiteral("escolhas/tipo");
const QString kNivel = QStringLiteral("escolhas/nivel");
const QString kQuantidade = QStringLiteral("escolhas/quantidade");
const QString kPapel = QStringLiteral("escolhas/papel");
const QString kIdioma = QStringLiteral("janela/idioma");

}  // namespace

TEscolhaLote LerEscolhasGuardadas() {
  TEscolhaLote escolha;
  const QSettings d = Definicoes();
  if (auto tipo = LerCodigoTipo(d.value(kTipo).toString().toStdString())) escolha.Tipo = *tipo;
  if (auto nivel = LerCodigoNivel(d.value(kNivel).toString().toStdString())) escolha.Nivel = *nivel;
  if (auto papel = LerCodigoPapel(d.value(kPapel).toString().toStdString())) escolha.Papel = *papel;
  bool numero = false;
  const int quantidade = d.value(kQuantidade).toInt(&numero);
  // A value that is not a number, or lies outside 1 to 100 (for example 0 or 250), keeps the
  // default quantity.
  if (numero && quantidade >= 1 && quantidade <= 100) escolha.Quantidade = quantidade;
  return escolha;
}

void GuardarEscolhas(const TEscolhaLote& escolha) {
  QSettings d = Definicoes();
  d.setValue(kTipo, QString::fromStdString(CodigoDoTipo(escolha.Tipo).Nome));
  d.setValue(kNivel, QString::fromStdString(CodigoDoNivel(escolha.Nivel).Nome));
  d.setValue(kQuantidade, escolha.Quantidade);
  d.setValue(kPapel, QString::fromStdString(CodigoDoPapel(escolha.Papel).Nome));
}

void EsquecerEscolhas() {
  // The language is read before clear() and written back afterwards, so forgetting the choices
  // keeps it.
  const std::optional<TIdioma> idioma = LerIdiomaGuardado();
  QSettings d = Definicoes();
  d.clear();
  if (idioma) d.setValue(kIdioma, QString::fromStdString(CodigoIdioma(*idioma)));
}

std::optional<TIdioma> LerIdiomaGuardado() {
  return LerCodigoIdioma(Definicoes().value(kIdioma).toString().toStdString());
}

void GuardarIdioma(TIdioma idioma) {
  Definicoes().setValue(kIdioma, QString::fromStdString(CodigoIdioma(idioma)));
}

TIdioma IdiomaDeArranque() {
  // A saved language comes first; without one, IdiomaDoAmbiente picks one from environment
  // variables read through getenv.
  return LerIdiomaGuardado().value_or(
      IdiomaDoAmbiente([](const char* nome) { return std::getenv(nome); }));
}
