// The real core for a scene: the item models (which bring up the gateway and
// the core), the built-in administrator logged in, and devices of the
// emulator's demo world added by address. It is a child of the scene and
// shuts the core down, then the models, when the scene goes.
#pragma once

#include "TarskRecords.h"

#include <QObject>
#include <QString>
#include <QTime>

#include <functional>

class CShotCore : public QObject {
public:
  explicit CShotCore(QObject* scene);
  ~CShotCore() override;

  bool loggedIn() const { return m_loggedIn; }
  int addGroup(const QString& name);
  // A device of the demo world (its address is 127.0.0.20 + demoId); 0 or
  // less when the core refused it.
  int addDemoDevice(int demoId, int group, const QString& name, int vendor = 0, int port = 9000);
  // The LAN search answer of a demo device, as the core reports it.
  static Tarsk_LanDeviceInfo demoSearchAnswer(int demoId, int vendor, int port, const char* serial);
  // An alarm of the device's channel (-1 for the device itself) as the core
  // reports it, raised on the scenes' day at time; status 1 is processed.
  static Tarsk_LogInfo demoAlarm(int kind, int status, int device, int channel, const QTime& time);
  // A device at an address where nothing answers.
  int addAbsentDevice(const QString& address, int group, const QString& name);
  // The core makes the default group during its start-up after the login,
  // and devices can be added to it only from then on; when the first
  // listing came too early, the groups are listed once more.
  static void waitForDefaultGroup();
  // Runs the event loop until condition holds or ms pass.
  static bool waitFor(const std::function<bool()>& condition, int ms = 15000);
  // Runs the event loop for ms, so that layouts, timers and the first
  // pictures have happened before a grab.
  static void settle(int ms);

private:
  bool m_loggedIn = false;
};
