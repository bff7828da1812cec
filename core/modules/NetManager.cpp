/*
 * Hands record searches to the application thread's dispatcher as zeroed messages and returns at
 * once, whether or not a dispatcher exists to take them.
 */
#include "modules/NetManager.h"

#include <cstring>

#include "frame/AppMessage.h"
#include "frame/AppThread.h"
#include "frame/ClientLibrary.h"
#include "modules/PlaybackRequests.h"

CNetManager* CNetManager::GetInstance()
{
  static CNetManager* instance = new CNetManager;
  return instance;
}

void CNetManager::SetCallback(Tarsk_Client_Callback callback, intptr_t user)
{
  QMutexLocker lock(&m_mutex);
  // Both values are needed: with either missing, the pair and the registered flag stay as they
  // were.
  if (!callback || !user)
    return;
  m_callback = callback;
  m_user = user;
  m_registered = true;
}

bool CNetManager::HasCallback()
{
  QMutexLocker lock(&m_mutex);
  return m_registered;
}

int32_t CNetManager::QueryDeviceRecord(int32_t deviceId, int32_t channel, int64_t begin, int64_t end, int32_t type,
                                       int32_t searchId)
{
  AppMessage message;
  std::memset(&message, 0, sizeof message);
  message.Type = PlaybackRequests::kRecordQuery;
  message.Kind = MessageKind_Request;
  message.DeviceId = deviceId;
  // Channel and type keep their low byte, so a channel of -1 travels as 255.
  message.Param0 = channel & 0xff;
  message.Param2 = type & 0xff;
  message.Param3 = searchId;
  // The uint32_t step drops the upper half and prevents sign extension; HandleRecordQuery reads
  // the value back the same way.
  message.Param7 = static_cast<intptr_t>(static_cast<uint32_t>(begin));
  message.Param8 = static_cast<intptr_t>(static_cast<uint32_t>(end));
  if (CAppThread* dispatcher = CClientLibrary::AppThread())
    dispatcher->PostMessage(message);
  return 0;
}
