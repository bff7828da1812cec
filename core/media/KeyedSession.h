// Base of the sessions that a module keeps in a map by text key: the key,
// the device and two further values that each kind of session gives its own
// meaning (-1 when unused).
#pragma once

#include <QString>

#include <cstdint>

class CKeyedSession {
public:
  CKeyedSession(const QString& key, int32_t deviceId, int32_t first, int32_t second)
      : m_key(key), m_deviceId(deviceId), m_first(first), m_second(second)
  {
  }
  virtual ~CKeyedSession() = default;
  CKeyedSession(const CKeyedSession&) = delete;
  CKeyedSession& operator=(const CKeyedSession&) = delete;

  const QString& Key() const { return m_key; }
  void SetKey(const QString& key) { m_key = key; }
  int32_t DeviceId() const { return m_deviceId; }
  int32_t First() const { return m_first; }
  int32_t Second() const { return m_second; }

private:
  QString m_key;         // the map's key
  int32_t m_deviceId;    // the device's id in the device list
  int32_t m_first;       // the kind of session's own value
  int32_t m_second;      // the kind of session's own value
};
