// A scene shown as one composed picture: pages whose popups, dialogs or
// toasts are separate windows are painted together into a pixmap, and the
// scene is a label showing it. The page stays alive, hidden, as long as the
// label, since the scene's core and models hang off it.
#pragma once

#include <QLabel>
#include <QObject>
#include <QPixmap>
#include <QWidget>

inline QWidget* composedPictureScene(QWidget* page, const QPixmap& picture)
{
  page->hide();
  auto* label = new QLabel;
  label->setPixmap(picture);
  label->setFixedSize(picture.size() / picture.devicePixelRatio());
  QObject::connect(label, &QObject::destroyed, [page] { delete page; });
  return label;
}
