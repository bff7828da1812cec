// A scene's device world: the real core over the device emulator, logged in
// as the administrator, with the item models filled from the gateway. The
// scene's widget owns it, and it stops the core when the widget goes.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class CShotCoreWorld : public QObject {
  Q_OBJECT

public:
  // Starts the core over the emulated devices of worldJson (devemu's world
  // file) and announces the administrator's groups and devices.
  CShotCoreWorld(const QByteArray& worldJson, QObject* owner);
  ~CShotCoreWorld() override;

  bool ready() const { return m_ready; }
  // Adds a device of the emulator by address; 0 when the core refused it.
  int addDevice(int group, const QString& address, int port, const QString& name, int vendor = 0);
  // Runs the event loop until condition holds or the time is up.
  static bool waitFor(const std::function<bool()>& condition, int ms = 15000);
  // Registers play windows 0..count-1 without a picture area.
  static void registerWindows(int count);

private:
  bool m_ready = false;
};
