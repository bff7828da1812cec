/*
 * Keeps one alarm and one disconnect callback, each with its user pointer, and passes a
 * connector's events on to them. Callback and pointer are stored and copied as a pair under one
 * lock, so a report never joins a new callback with an old pointer.
 */
#include "connectors/ConnectorCallbacks.h"

void CConnectorCallbacks::Set(int32_t kind, ConnectorCallback callback, void* user)
{
  QMutexLocker lock(&m_mutex);
  if (kind == ConnectorCallbackAlarm) {
    // The kind alone decides the signature restored here, so it must match the function passed in.
    m_alarm = reinterpret_cast<AlarmCallback>(callback);
    m_alarmUser = user;
  } else if (kind == ConnectorCallbackDisconnect) {
    m_disconnect = reinterpret_cast<DisconnectCallback>(callback);
    m_disconnectUser = user;
  }
}

void CConnectorCallbacks::ReportDisconnect(int32_t login)
{
  DisconnectCallback callback = nullptr;
  void* user = nullptr;
  {
    QMutexLocker lock(&m_mutex);
    callback = m_disconnect;
    user = m_disconnectUser;
  }
  if (callback)
    callback(0, login, user);
}

bool CConnectorCallbacks::ReportAlarm(int32_t login, int32_t alarmKind, const void* record, int32_t length)
{
  AlarmCallback callback = nullptr;
  void* user = nullptr;
  {
    QMutexLocker lock(&m_mutex);
    callback = m_alarm;
    user = m_alarmUser;
  }
  if (callback == nullptr)
    return false;
  callback(login, alarmKind, record, length, user);
  return true;
}
