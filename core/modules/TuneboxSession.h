// One session of the configuration library for one device: made, the library
// knows the device id and reaches the device through configGetCallback and
// configSetCallback with the session as user value; destroyed, the library
// forgets the device.
#pragma once

#include "media/KeyedSession.h"
#include "modules/TuneboxApi.h"

class TuneboxSession : public CKeyedSession {
public:
  TuneboxSession(const QString& key, int32_t deviceId, int32_t first, int32_t second, const TuneboxApi& api);
  ~TuneboxSession() override;

  const TuneboxApi& Api() const { return m_api; }
  // The device id as the library's calls take it.
  uint32_t LibraryId() const { return static_cast<uint32_t>(DeviceId()); }

private:
  TuneboxApi m_api;   // the library's table, fixed for the session's life
};

// The library's callbacks: a raw configuration block of the session's device
// through its connector. The get answers the connector's result (0 when
// there is no session, device record, login or connector) and stores the
// block's length; the set answers -1 no session, -2 no device record, -3 not
// logged in, 0 no connector, else the connector's or the SDK's mapped result.
int32_t configGetCallback(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t session,
                          int32_t* returned);
int32_t configSetCallback(int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t session,
                          int32_t reserved);
