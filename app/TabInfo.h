// A function of the main window as its tab and its tab signals carry it: the
// function id, its translated name and icon, whether its tab can be closed and
// dragged, and its page once the page exists.
#pragma once

#include <QIcon>
#include <QMetaType>
#include <QPointer>
#include <QString>
#include <QWidget>

struct sTabInfo {
  int functionId = -1;      // a FunctionId
  QString name;             // translated
  QIcon icon;
  bool closable = false;    // false only for Home
  QPointer<QWidget> page;   // the function's page, null until it exists
};

Q_DECLARE_METATYPE(sTabInfo)
