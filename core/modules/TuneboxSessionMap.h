// The configuration library's sessions by text key, under the session mutex:
// a lookup with an empty key finds the device's first session or makes one
// keyed by the device id in decimal, so the library's init runs once per
// device. The configuration module owns one map.
#pragma once

#include "modules/TuneboxSession.h"

#include <QMutex>
#include <QString>

#include <map>
#include <memory>
#include <vector>

class CTuneboxSessionMap {
public:
  CTuneboxSessionMap() = default;
  ~CTuneboxSessionMap();
  CTuneboxSessionMap(const CTuneboxSessionMap&) = delete;
  CTuneboxSessionMap& operator=(const CTuneboxSessionMap&) = delete;

  // The session, or null when none could be made. Stays valid until Remove
  // or Clear; only the module's thread removes sessions.
  TuneboxSession* Lookup(const QString& key, int32_t deviceId);
  // Ends every session of the device.
  void Remove(int32_t deviceId);
  void Clear();
  int Count();

private:
  QMutex m_mutex;                                                  // the session mutex; taken alone
  std::map<QString, std::unique_ptr<TuneboxSession>> m_sessions;   // key -> owned session
};
