// Stands in for the desktop's URL handler: QDesktopServices hands it the URLs it would open.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class RecetorUrl : public QObject {
  Q_OBJECT

 public:
  explicit RecetorUrl(const QString& esquema) : fEsquema(esquema) {
    QDesktopServices::setUrlHandler(fEsquema, this, "Abrir");
  }
  ~RecetorUrl() override { QDesktopServices::unsetUrlHandler(fEsquema); }
  QList<QUrl> Urls;

 public slots:
  void Abrir(const QUrl& url) { Urls << url; }

 private:
  QString fEsquema;
};
