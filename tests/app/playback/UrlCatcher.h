// Takes the file URLs the program hands to the desktop, so that a test sees
// which folder would open without starting a file browser.
#pragma once

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class CUrlCatcher : public QObject {
  Q_OBJECT

public:
  CUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
  ~CUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

  QList<QUrl> opened;

public slots:
  void open(const QUrl& url) { opened << url; }
};
