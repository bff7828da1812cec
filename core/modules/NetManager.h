// The relay of device record searches: keeps its own copy of the event
// callback that the library was started with and posts the searches to the
// playback module; the records arrive as events 1/12.
#pragma once

#include <QMutex>
#include <QObject>

#include <cstdint>

#include "TarskClient.h"

class CNetManager : public QObject {
public:
  static CNetManager* GetInstance();

  // A null callback or a zero user value leaves the previous pair.
  void SetCallback(Tarsk_Client_Callback callback, intptr_t user);
  bool HasCallback();
  // Posts request 402; 0 (the results come as events).
  int32_t QueryDeviceRecord(int32_t deviceId, int32_t channel, int64_t begin, int64_t end, int32_t type,
                            int32_t searchId);

private:
  CNetManager() = default;

  QMutex m_mutex;                            // guards the three fields below; taken alone
  Tarsk_Client_Callback m_callback = nullptr;
  intptr_t m_user = 0;
  bool m_registered = false;
};
