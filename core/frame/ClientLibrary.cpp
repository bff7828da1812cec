#include "frame/ClientLibrary.h"

#include <QThread>

#include "TarskRecords.h"
#include "common/CoreKeySettings.h"
#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/FrameLog.h"
#include "frame/PlayWndInfo.h"
#include "frame/ProcessBase.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "modules/NetManager.h"
#include "modules/PlaybackHandle.h"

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

uintptr_t handleOf(const CPlayWndInfo* w)
{
  return w ? w->GetWindowHandle() : 0;
}

bool liveShows(const CPlayWndInfo& w)
{
  return w.GetPlayState() == 1;
}

bool playbackShows(const CPlayWndInfo& w)
{
  const int32_t kind = w.GetPlayState();
  return (kind == CPlaybackHandle::PlayKind_Device || kind == CPlaybackHandle::PlayKind_Local) &&
         w.GetOpen() != CPlaybackHandle::PlayStatus_Idle;
}

bool playbackHeld(const CPlayWndInfo& w)
{
  return w.GetOpen() == CPlaybackHandle::PlayStatus_Paused || w.GetOpen() == CPlaybackHandle::PlayStatus_Stepping;
}

// A window that shows something and got a new native handle (its frame moved
// to another top-level window): the window's decode channel draws there from
// now on, so the picture goes on in the new handle instead of a dead one.
void followNewHandle(const CPlayWndInfo* w, uintptr_t before, bool shows, bool held)
{
  if (!w || !shows || w->GetWindowHandle() == before || w->GetWindowHandle() == 0)
    return;
  if (CDecodeChannel* channel = CDecodeChannelManager::GetInstance()->GetChannel(w->GetWndIndex()))
    channel->ChangeWindow(0, w->GetWindowHandle(), held);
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
  if (kind == kWindowKindLive) {
    const uintptr_t before = handleOf(context->GetLiveWindow(window));
    context->CreateLiveWindow(handle, window);
    const CPlayWndInfo* w = context->GetLiveWindow(window);
    followNewHandle(w, before, w && liveShows(*w), false);
  } else if (kind == kWindowKindPlayback) {
    const uintptr_t before = handleOf(context->GetPlaybackWindow(window));
    context->CreatePlaybackWindow(handle, window);
    const CPlayWndInfo* w = context->GetPlaybackWindow(window);
    followNewHandle(w, before, w && playbackShows(*w), w && playbackHeld(*w));
  }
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
