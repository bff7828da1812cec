#include "frame/ClientLibrary.h"

#include <QThread>

#include "TarskRecords.h"
#include "common/CoreKeySettings.h"
#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/FrameLog.h"
#include "frame/ProcessBase.h"
#include "modules/NetManager.h"

namespace {
CAppThread* g_appThread = nullptr;

constexpr int32_t kVendorCap = 15;  // vendor families 0..3
constexpr int32_t kPlatformCap = 3;
constexpr int32_t kWindowKindLive = 0;
constexpr int32_t kWindowKindPlayback = 1;

// A key setting that does not read as a key leaves the codecs on the built-in
// default; the error log names it (never its value), once per process.
void LogUnreadableKeySettings()
{
  static const bool logged = [] {
    const QString& invalid = CCoreKeySettings::GetInstance().InvalidKeys();
    if (!invalid.isEmpty()) {
      FrameLogError(QStringLiteral("config.ini [%1]: %2 not 16 hex digits, the built-in default is used")
                      .arg(QLatin1String(CCoreKeySettings::kGroup), invalid));
    }
    return true;
  }();
  (void)logged;
}
}  // namespace

int32_t CClientLibrary::Init(Tarsk_Client_Callback callback, intptr_t user)
{
  CClientContext::GetInstance()->SetCallback(callback, user);
  LogUnreadableKeySettings();
  if (!g_appThread)
    g_appThread = new CAppThread;
  // The record query relay keeps its own copy of the callback.
  CNetManager::GetInstance()->SetCallback(callback, user);
  return 0;
}

int32_t CClientLibrary::UnInit()
{
  if (!g_appThread)
    return 0;
  // On one of our own threads the wait below would wait for its own caller.
  if (OnLibraryThread())
    return TARSK_CLIENT_ERROR_INVALID_PARAM;
  CAppThread* appThread = g_appThread;
  appThread->StopAndWait();
  delete appThread;
  g_appThread = nullptr;
  FrameLogFlush();
  return 0;
}

int32_t CClientLibrary::VendorCap()
{
  return kVendorCap;
}

int32_t CClientLibrary::PlatformCap()
{
  return kPlatformCap;
}

CAppThread* CClientLibrary::AppThread()
{
  return g_appThread;
}

bool CClientLibrary::OnLibraryThread()
{
  QThread* current = QThread::currentThread();
  return current == g_appThread || dynamic_cast<CProcessBase*>(current) != nullptr;
}

int32_t CClientLibrary::CreatePlayWindow(int32_t window, uintptr_t handle, int32_t kind)
{
  CClientContext* context = CClientContext::GetInstance();
  if (kind == kWindowKindLive)
    context->CreateLiveWindow(handle, window);
  else if (kind == kWindowKindPlayback)
    context->CreatePlaybackWindow(handle, window);
  return 0;
}

int32_t CClientLibrary::IsWindowPlaying(int32_t window)
{
  const CPlayWndInfo* w = CClientContext::GetInstance()->GetLiveWindow(window);
  return w && (w->GetPlayState() != 0 || w->GetPending() != 0) ? 1 : 0;
}

int32_t CClientLibrary::GetWndChannelInfo(int32_t window, int32_t& deviceId, int32_t& channel)
{
  const CPlayWndInfo* w = CClientContext::GetInstance()->GetLiveWindow(window);
  if (!w)
    return TARSK_CLIENT_ERROR_WINDOW_NOTEXIST;
  deviceId = w->GetDeviceId();
  channel = w->GetChannel();
  return w->GetOpen() ? 1 : 0;
}

int32_t CClientLibrary::IsSounding(int32_t window)
{
  const CPlayWndInfo* w = CClientContext::GetInstance()->GetLiveWindow(window);
  return w ? w->GetSound() : 0;
}
