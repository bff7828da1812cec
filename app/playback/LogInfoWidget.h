#pragma once

#include "widgets/DropWidget.h"

#include <QMap>
#include <QString>

class CLogInfoDevice;
class QTabWidget;

// The main window's "Log" page: the client's own operation log and the logs
// the logged-in devices keep, on two tabs; it lists the logged-in devices
// for the Device tab at every change of tab.
class CLogInfoWidget : public CDropWidget {
  Q_OBJECT

public:
  explicit CLogInfoWidget(QWidget* parent = nullptr);

  QTabWidget* tabs() const { return m_tabs; }
  CLogInfoDevice* deviceTab() const { return m_deviceTab; }

public slots:
  void ontabShowChanged(int index);

private:
  void loadDevices();

  QTabWidget* m_tabs = nullptr;
  CLogInfoDevice* m_deviceTab = nullptr;
  QMap<int, QString> m_devices;  // logged-in devices by id, as the core names them
};
