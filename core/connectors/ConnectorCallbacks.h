// The alarm and disconnect callbacks a connector was given, kept under one
// mutex: the caller sets them on its thread while the vendor SDK reports on
// its own. A report copies the callback out and calls it without the lock,
// so a callback may set callbacks again.
#pragma once

#include <QMutex>

#include <cstdint>

#include "connectors/SocketInterFace.h"

class CConnectorCallbacks {
public:
  // Takes the alarm or the disconnect callback; any other kind is ignored.
  void Set(int32_t kind, ConnectorCallback callback, void* user);
  // Calls the disconnect callback, when one is set, as (0, login, user).
  void ReportDisconnect(int32_t login);
  // Calls the alarm callback, when one is set; false when none is.
  bool ReportAlarm(int32_t login, int32_t alarmKind, const void* record, int32_t length);

private:
  QMutex m_mutex;                       // guards the four fields below; taken alone
  AlarmCallback m_alarm = nullptr;
  void* m_alarmUser = nullptr;
  DisconnectCallback m_disconnect = nullptr;
  void* m_disconnectUser = nullptr;
};
