#include "app/janela/GestorEstilos.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

#include "app/janela/Recursos.h"

namespace GestorEstilos {

bool TrySetStyle(const QString& nome, QWidget* pai) {
  IniciarRecursos();
  QFile ficheiro(QStringLiteral(":/estilos/") + nome.toLower() + QStringLiteral(".qss"));
  QString folha;
  if (ficheiro.open(QIODevice::ReadOnly | QIODevice::Text))
    folha = QString::fromUtf8(ficheiro.readAll());
  if (folha.trimmed().isEmpty()) {
    QMessageBox::critical(
        pai, QStringLiteral("Erro"),
        QStringLiteral("Não foi possível aplicar o estilo visual \"%1\".").arg(nome));
    return false;
  }
  // The sheet is drawn over Fusion, so it looks the same whatever the desktop's own style.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
    QApplication::setStyle(fusion);
  qApp->setStyleSheet(folha);
  return true;
}

}  // namespace GestorEstilos
