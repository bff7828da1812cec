/*
 * Turns calls about live windows into messages for the dispatcher, and turns the answers and notes
 * that come back into window-record changes and app events. A request method looks up the window's
 * record, copies device, channel and stream from it into an AppMessage and posts it without
 * waiting. OnResponse later gets that request beside its answer, so the fields filled at posting
 * time decide which window is updated and which event is raised. The window records belong to the
 * client context and are shared by both directions; a record may have moved on to another channel
 * before an answer comes, so handlers compare before they reset. Closed record files take a
 * separate path from OnNotify into the record file registry.
 */
#include "modules/MonitorHandle.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cstring>
#include <ctime>

#include "TarskEvents.h"
#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "modules/LiveViewRequests.h"
#include "modules/MonitorProcess.h"
#include "modules/RecordFileRegistry.h"
#include "store/CorePaths.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/RecordPlanStore.h"
#include "store/AlarmLinkEntry.h"
#include "util/TextHelpers.h"
#include "store/DataHubAccess.h"

namespace {

// Named one by one: in a unit of several files a using-directive would open
// the whole namespace to the files compiled after this one.
using LiveViewRequests::kStopWindow, LiveViewRequests::kStopChannel, LiveViewRequests::kCloseDevice,
      LiveViewRequests::kStartManualRecord, LiveViewRequests::kStopManualRecord, LiveViewRequests::kStartPlanRecord,
      LiveViewRequests::kStopPlanRecord, LiveViewRequests::kStopAllPlanRecords, LiveViewRequests::kMarkAlarmRecord,
      LiveViewRequests::kOpenVideo, LiveViewRequests::kCapture, LiveViewRequests::kSoundOn,
      LiveViewRequests::kSoundOff, LiveViewRequests::kColour, LiveViewRequests::kDigitalZoom;

// Message types used beside those of LiveViewRequests. 280 and 352 are only matched against
// answers in OnResponse; the other four are posted from here.
enum : int32_t {
  kMonitorHandleLogin = 202,
  kMonitorHandleLogout = 204,
  kRestartPreview = 280,
  kStartTalk = 352,
  kStopTalk = 353,
  kDeviceTeardown = 101,
};

// Types of the notes that reach OnNotify. They are numbered apart from the request types, and a
// type without a case there is ignored.
enum : int32_t {
  kNoteDeviceLost = 1,
  kNoteOpenResult = 3,
  kNoteAlarmLink = 4,
  kNoteWindowInfo = 6,
  kNoteRecordClosed = 10,
};

CClientContext* context()
{
  return CClientContext::GetInstance();
}

using TarskHubAccess::hub;

// The last three values default to 0, so a caller that needs only v6, as OnOpenResult does for its
// result, has to write out the zeros before it.
void Raise(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4 = 0,
           intptr_t v5 = 0, intptr_t v6 = 0)
{
  context()->CallCallback(cls, code, v1, v2, v3, v4, v5, v6);
}

// Cuts the text to size - 1 bytes and ends it with a zero byte, so the field can be read as a C
// string: 300 bytes into a field of 256 keep the first 255. The size must be at least 1, and bytes
// after the terminator keep their old content.
void PutText(char* field, int size, const QByteArray& text)
{
  const int n = qMin(static_cast<int>(text.size()), size - 1);
  std::memcpy(field, text.constData(), static_cast<size_t>(n));
  field[n] = '\0';
}

// The field need not be terminated: qstrnlen stops at the given size, so a completely filled field
// is read whole and nothing beyond it.
QString TextAt(const char* field, int size)
{
  return QString::fromUtf8(field, static_cast<int>(qstrnlen(field, static_cast<size_t>(size))));
}

// Accepts null and answers false for it, so callers can pass a window lookup straight in.
bool ShowsChannel(const CPlayWndInfo* w, int32_t device, int32_t channel)
{
  return w && w->GetDeviceId() == device && w->GetChannel() == channel;
}

}  // namespace

// Null until the first GetInstance and again after Release; read and written only under
// g_monitorHandleMutex.
CMonitorHandle* CMonitorHandle::s_instance = nullptr;

namespace {
// A snapshot is named after the millisecond it was asked for. Two asked for
// within one millisecond would share the file: the second would overwrite
// the first, and discarding either would delete both. The later ones of a
// millisecond get a number.
QString UniqueSnapshotStamp()
{
  static QMutex mutex;
  static QString lastStamp;
  static int repeats = 0;
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"));
  QMutexLocker lock(&mutex);
  // The first request of a millisecond gets the bare stamp and resets the counter. Three requests
  // within the same one get stamp, stamp_1 and stamp_2.
  if (stamp != lastStamp) {
    lastStamp = stamp;
    repeats = 0;
    return stamp;
  }
  return QStringLiteral("%1_%2").arg(stamp).arg(++repeats);
}
}  // namespace

namespace {
// The exports and the dispatcher ask for the handle first at the same time;
// an unguarded first use would make two and lose one.
QMutex g_monitorHandleMutex;
}  // namespace

// The handle owns the tour runner: it is made here and deleted in the destructor after it has been
// stopped.
CMonitorHandle::CMonitorHandle() : m_tour(new CMonitorProcess(this))
{
}

CMonitorHandle::~CMonitorHandle()
{
  // The runner calls into this handle; it ends before the handle goes.
  m_tour->Stop();
  delete m_tour;
}

CMonitorHandle* CMonitorHandle::GetInstance()
{
  QMutexLocker lock(&g_monitorHandleMutex);
  if (!s_instance)
    s_instance = new CMonitorHandle;
  return s_instance;
}

// Pointers handed out earlier dangle after this; the next GetInstance makes a new handle. A second
// call in a row does nothing, since deleting null is allowed.
void CMonitorHandle::Release()
{
  QMutexLocker lock(&g_monitorHandleMutex);
  delete s_instance;
  s_instance = nullptr;
}

// Builds the key under which the data hub keeps a channel's states: device 12, channel 3 gives
// "12:3". The colon keeps device 1, channel 23 apart from device 12, channel 3.
QByteArray CMonitorHandle::SessionKey(int32_t device, int32_t channel)
{
  return QByteArray::number(device) + ':' + QByteArray::number(channel);
}

// Every field starts at zero, and the handlers count on it: a parameter the sender leaves alone
// reads as 0 later, as Param3 of a capture without a named file does in OnResponse.
AppMessage CMonitorHandle::NewMessage(int32_t type, int32_t kind)
{
  AppMessage m;
  std::memset(&m, 0, sizeof m);
  m.Type = type;
  m.Kind = kind;
  return m;
}

// Without a dispatcher the message is dropped silently. A true or a success code from the methods
// that post therefore means the request was accepted here, not that it was carried out.
void CMonitorHandle::Post(AppMessage& message)
{
  if (CAppThread* dispatcher = CClientLibrary::AppThread())
    dispatcher->PostMessage(message);
}

// A negative number yields null before the context is asked. Null is an ordinary result, which
// callers have to test for.
CPlayWndInfo* CMonitorHandle::LiveWindow(WindowNumber window)
{
  if (window < 0)
    return nullptr;
  return context()->GetLiveWindow(window);
}

// Marks the window as playing at once and leaves the outcome to OnOpenResult, which confirms the
// record or resets it.
void CMonitorHandle::StartPreview(int32_t device, int32_t channel, WindowNumber window, int32_t stream,
                                  int32_t pending, int32_t, int32_t playOption)
{
  CPlayWndInfo* w = nullptr;
  // Repeats the lookup with a sleep after each miss, so the calling thread can block for up to
  // kWindowLookupTries times kWindowLookupSleepMs. If the window still has no record, the call
  // ends without a message or an event.
  for (int attempt = 0; attempt < kWindowLookupTries && !w; ++attempt) {
    w = LiveWindow(window);
    if (!w)
      QThread::msleep(kWindowLookupSleepMs);
  }
  if (!w)
    return;
  // The old preview has to be stopped before the record is refilled below, because its stop
  // request takes device, channel and stream id from that record. It is also posted ahead of the
  // new open request.
  if (w->GetPlayState() == 1)
    StopPreviewByWnd(window, 0);
  AppMessage m = NewMessage(kOpenVideo, MessageKind_Notification);
  m.DeviceId = device;
  m.Param0 = channel;
  m.Param1 = stream;
  m.Param2 = pending;
  m.Param3 = playOption ? 1 : 0;
  m.Param4 = static_cast<intptr_t>(w->GetWindowHandle());
  m.Param7 = window;
  w->SetDeviceId(device);
  w->SetChannel(channel);
  w->SetStream(stream);
  w->SetOpen(1);
  w->SetPlayState(1);
  w->SetPending(pending);
  // The record is filled before the post so that an answer that comes at
  // once finds it showing the channel.
  Post(m);
  // A shown window may have a record plan to follow.
  CRecordPlanStore::GetInstance()->WakePlanChecks();
}

// Opens channel 0 of each device in the order of the device list, one window each, until the
// windows run out.
void CMonitorHandle::StartPreviewAll(int32_t stream)
{
  CDeviceInfoManager* devices = CDeviceInfoManager::GetInstance();
  const QList<int32_t> ids = devices->DeviceIds();
  WindowNumber window = 0;
  for (int32_t id : ids) {
    // Window numbers without a record are skipped here, which also avoids the waiting lookup in
    // StartPreview. If only windows 0 and 2 have records, the first device gets 0, the second gets
    // 2 and a third gets none.
    while (window < kLiveWindowCount && !LiveWindow(window))
      ++window;
    if (window >= kLiveWindowCount)
      return;
    StartPreview(id, 0, window, stream, 1, 0, 0);
    ++window;
  }
}

// Does nothing unless the window is playing. The record is reset right after posting; the closed
// events follow when OnStopAnswered sees the answer.
void CMonitorHandle::StopPreviewByWnd(WindowNumber window, int32_t flag)
{
  CPlayWndInfo* w = LiveWindow(window);
  if (!w || w->GetPlayState() != 1)
    return;
  AppMessage m = NewMessage(kStopWindow, MessageKind_Request);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  m.Param1 = window;
  m.Param2 = w->GetRecording();
  m.Param4 = static_cast<intptr_t>(w->GetWindowHandle());
  // The stream id lets OnStopAnswered tell this preview from a later one of the same channel in
  // the same window.
  m.Param7 = w->GetStreamId();
  m.Param8 = flag;
  Post(m);
  w->Reset();
}

// Posts one stop request per playing window, like StopPreviewByWnd, but leaves the recording state
// and the flag at 0.
void CMonitorHandle::StopAllPreviews()
{
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n) {
    CPlayWndInfo* w = LiveWindow(n);
    if (!w || w->GetPlayState() != 1)
      continue;
    AppMessage m = NewMessage(kStopWindow, MessageKind_Request);
    m.DeviceId = w->GetDeviceId();
    m.Param0 = w->GetChannel();
    m.Param1 = n;
    m.Param4 = static_cast<intptr_t>(w->GetWindowHandle());
    m.Param7 = w->GetStreamId();
    Post(m);
    w->Reset();
  }
}

// Posts a single request for the channel, however many windows show it. The records stay as they
// are until OnStopChannelAnswered resets them.
void CMonitorHandle::StopPreview(int32_t device, int32_t channel)
{
  // The last match supplies the stream id: a higher window number wins over a lower one, and an
  // auxiliary window over a live one. Without a match nothing is posted.
  const CPlayWndInfo* last = nullptr;
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n)
    if (ShowsChannel(LiveWindow(n), device, channel))
      last = LiveWindow(n);
  for (int i = 0; i < kAuxWindowCount; ++i)
    if (ShowsChannel(context()->GetAuxWindow(i), device, channel))
      last = context()->GetAuxWindow(i);
  if (!last)
    return;
  AppMessage m = NewMessage(kStopChannel, MessageKind_Request);
  m.DeviceId = device;
  m.Param0 = channel;
  m.Param7 = last->GetStreamId();
  Post(m);
}

// Resets the records of all windows that name the device, then asks for the device to be closed. A
// nonzero logoutFlag travels in Param0, and OnResponse posts the logout once the close has
// succeeded.
void CMonitorHandle::CloseDevice(int32_t device, int32_t logoutFlag)
{
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n) {
    CPlayWndInfo* w = LiveWindow(n);
    if (w && w->GetDeviceId() == device)
      w->Reset();
  }
  for (int i = 0; i < kAuxWindowCount; ++i) {
    CPlayWndInfo* w = context()->GetAuxWindow(i);
    if (w && w->GetDeviceId() == device)
      w->Reset();
  }
  AppMessage m = NewMessage(kCloseDevice, MessageKind_Request);
  m.DeviceId = device;
  m.Param0 = logoutFlag;
  Post(m);
}

// Resets the records alone: no stop request is posted and no event raised.
void CMonitorHandle::ForgetLiveWindows()
{
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n)
    if (CPlayWndInfo* w = LiveWindow(n))
      w->Reset();
  for (int i = 0; i < kAuxWindowCount; ++i)
    if (CPlayWndInfo* w = context()->GetAuxWindow(i))
      w->Reset();
}

void CMonitorHandle::StopDevice(int32_t device)
{
  Tarsk_DeviceInfo record;
  // Only a device that holds a login is closed, with the flag that makes a logout follow. The talk
  // stop below is posted in either case.
  if (CDeviceInfoManager::GetInstance()->CopyDevice(device, record) && record.LoginHandle > 0)
    CloseDevice(device, 1);
  StopTalk(device);
}

void CMonitorHandle::TeardownDevice(int32_t device)
{
  AppMessage m = NewMessage(kDeviceTeardown, MessageKind_Notification);
  m.DeviceId = device;
  Post(m);
}

// The outcome arrives later as a device login result event, raised in OnResponse.
void CMonitorHandle::LoginDevice(int32_t device)
{
  AppMessage m = NewMessage(kMonitorHandleLogin, MessageKind_Request);
  m.DeviceId = device;
  Post(m);
}

void CMonitorHandle::StartManualRecord(const CPlayWndInfo* window, const char* directory)
{
  if (!window)
    return;
  AppMessage m = NewMessage(kStartManualRecord, MessageKind_Request);
  m.DeviceId = window->GetDeviceId();
  m.Param0 = window->GetChannel();
  // The window index comes back with the answer; OnResponse uses it to find the record whose
  // recording state it refreshes.
  m.LinkId = window->GetWndIndex();
  // A null or empty directory falls back to the configured record folder, in the local 8-bit
  // encoding.
  const QByteArray dir = directory && *directory ? QByteArray(directory)
                                                 : CCorePaths::GetInstance()->RecordFolder().toLocal8Bit();
  PutText(m.Data, static_cast<int>(kAppMessageDataSize), dir);
  Post(m);
}

// Null is ignored, which lets StopManualRecordOf pass its lookup on untested.
void CMonitorHandle::StopManualRecord(const CPlayWndInfo* window)
{
  if (!window)
    return;
  AppMessage m = NewMessage(kStopManualRecord, MessageKind_Request);
  m.DeviceId = window->GetDeviceId();
  m.Param0 = window->GetChannel();
  m.LinkId = window->GetWndIndex();
  Post(m);
}

// A single window must exist and not be recording already. For all windows, those not open are
// skipped, and the first open one that already records ends the pass with an error; requests
// posted for lower windows stay posted.
int32_t CMonitorHandle::StartManualRecordOf(WindowNumber window, const char* directory)
{
  if (window != kAllLiveWindows) {
    const CPlayWndInfo* w = LiveWindow(window);
    if (!w)
      return TARSK_CLIENT_ERROR_WINDOW_NOTEXIST;
    if (w->GetRecording())
      return TARSK_CLIENT_ERROR_INVALID_PARAM;
    StartManualRecord(w, directory);
    return TARSK_CLIENT_SUCCESS;
  }
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n) {
    const CPlayWndInfo* w = LiveWindow(n);
    if (!w || w->GetOpen() != 1)
      continue;
    if (w->GetRecording())
      return TARSK_CLIENT_ERROR_INVALID_PARAM;
    StartManualRecord(w, directory);
  }
  return TARSK_CLIENT_SUCCESS;
}

// Stopping succeeds even when the window does not exist or does not record.
int32_t CMonitorHandle::StopManualRecordOf(WindowNumber window)
{
  if (window != kAllLiveWindows) {
    StopManualRecord(LiveWindow(window));
    return TARSK_CLIENT_SUCCESS;
  }
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n) {
    const CPlayWndInfo* w = LiveWindow(n);
    if (w && w->GetRecording())
      StopManualRecord(w);
  }
  return TARSK_CLIENT_SUCCESS;
}

// Unlike a manual recording, a plan recording has no default folder: a missing directory is
// refused, as is a window that is not open.
bool CMonitorHandle::StartPlanRecord(WindowNumber window, const char* directory)
{
  const CPlayWndInfo* w = LiveWindow(window);
  if (!w || w->GetOpen() != 1 || !directory || !*directory)
    return false;
  AppMessage m = NewMessage(kStartPlanRecord, MessageKind_Request);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  m.Param1 = window;
  PutText(m.Data, static_cast<int>(kAppMessageDataSize), QByteArray(directory));
  Post(m);
  return true;
}

bool CMonitorHandle::StopPlanRecord(WindowNumber window)
{
  const CPlayWndInfo* w = LiveWindow(window);
  if (!w || w->GetOpen() != 1)
    return false;
  AppMessage m = NewMessage(kStopPlanRecord, MessageKind_Request);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  Post(m);
  return true;
}

void CMonitorHandle::StopAllPlanRecords()
{
  AppMessage m = NewMessage(kStopAllPlanRecords, MessageKind_Request);
  Post(m);
}

void CMonitorHandle::StartAlarmRecord(int32_t device, int32_t channel, int32_t kind, intptr_t value1,
                                      intptr_t value2)
{
  AppMessage m = NewMessage(kMarkAlarmRecord, MessageKind_Request);
  m.DeviceId = device;
  m.Param0 = channel;
  m.Param1 = kind;
  m.Param6 = value1;
  m.Param7 = value2;
  Post(m);
}

bool CMonitorHandle::DisplayRegion(WindowNumber window, int32_t left, int32_t top, int32_t right,
                                   int32_t bottom, int32_t value1, int32_t value2, int32_t enable)
{
  const CPlayWndInfo* w = LiveWindow(window);
  if (!w)
    return false;
  AppMessage m = NewMessage(kDigitalZoom, MessageKind_Notification);
  m.Param4 = static_cast<intptr_t>(w->GetWindowHandle());
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  // The corners are packed as raw 4-byte integers: left and top at offsets 0 and 4, right and
  // bottom at 256 and 260. The receiver has to read the same offsets.
  std::memcpy(m.Data, &left, 4);
  std::memcpy(m.Data + 4, &top, 4);
  std::memcpy(m.Data + 256, &right, 4);
  std::memcpy(m.Data + 260, &bottom, 4);
  m.Param1 = value1;
  m.Param2 = value2;
  m.Param3 = enable;
  Post(m);
  return true;
}

bool CMonitorHandle::GetVideoSize(WindowNumber window, int32_t* width, int32_t* height)
{
  const CPlayWndInfo* w = LiveWindow(window);
  // Open states 0 and 3 are both refused, before either output is touched.
  if (!w || w->GetOpen() == 0 || w->GetOpen() == 3 || !width || !height)
    return false;
  // Without a decode channel the outputs keep the caller's values and the result is still true, so
  // a caller should set them beforehand.
  if (CDecodeChannel* channel = CDecodeChannelManager::GetInstance()->GetChannel(window)) {
    int wd = 0, ht = 0;
    channel->GetPictureSize(0, &wd, &ht);
    *width = wd;
    *height = ht;
  }
  return true;
}

// Fills in the target file and records who chose it: Param3 becomes 1 for the caller's own path
// and stays 0 for a generated name. OnResponse raises the captured event only for 0.
void CMonitorHandle::CaptureTarget(AppMessage& m, const char* path)
{
  if (path && *path) {
    PutText(m.Data, static_cast<int>(kAppMessageDataSize), QByteArray(path));
    m.Param3 = 1;
    return;
  }
  const QString name =
      QStringLiteral("%1/%2.bmp").arg(CCorePaths::GetInstance()->CaptureFolder(), UniqueSnapshotStamp());
  PutText(m.Data, static_cast<int>(kAppMessageDataSize), name.toLocal8Bit());
}

bool CMonitorHandle::CaptureByWnd(WindowNumber window, const char* path)
{
  const CPlayWndInfo* w = LiveWindow(window);
  if (!w || w->GetOpen() != 1)
    return false;
  AppMessage m = NewMessage(kCapture, MessageKind_Request);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  m.Param1 = window;
  m.Param2 = w->GetPending();
  CaptureTarget(m, path);
  Post(m);
  return true;
}

bool CMonitorHandle::CaptureByChannel(int32_t device, int32_t channel, const char* path)
{
  AppMessage m = NewMessage(kCapture, MessageKind_Request);
  m.DeviceId = device;
  m.Param0 = channel;
  // No window takes part in this capture; -1 keeps it from being read as window 0.
  m.Param1 = -1;
  CaptureTarget(m, path);
  // Undoes the mark CaptureTarget sets for a named path, so a successful capture by channel raises
  // its event even when the caller chose the file.
  m.Param3 = 0;
  Post(m);
  return true;
}

bool CMonitorHandle::OpenSound(WindowNumber window)
{
  const CPlayWndInfo* w = LiveWindow(window);
  if (!w || w->GetOpen() != 1)
    return false;
  AppMessage m = NewMessage(kSoundOn, MessageKind_Notification);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  Post(m);
  return true;
}

bool CMonitorHandle::CloseSound(WindowNumber window)
{
  const CPlayWndInfo* w = LiveWindow(window);
  if (!w || w->GetOpen() != 1)
    return false;
  AppMessage m = NewMessage(kSoundOff, MessageKind_Notification);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  Post(m);
  return true;
}

void CMonitorHandle::SwitchSoundOf(WindowNumber window, bool on)
{
  // The stored sound flag follows what the call achieved. Switching on stores 1 only if OpenSound
  // accepted the window; switching off stores 0 only if CloseSound did, and 1 otherwise.
  auto apply = [this, on](WindowNumber n) {
    CPlayWndInfo* w = LiveWindow(n);
    if (!w)
      return;
    if (on)
      w->SetSound(OpenSound(n));
    else
      w->SetSound(!CloseSound(n));
  };
  if (window != kAllLiveWindows) {
    apply(window);
    return;
  }
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n) {
    const CPlayWndInfo* w = LiveWindow(n);
    // Only windows whose flag differs from the wanted state are switched: with on true, a window
    // holding 0 gets a request and one holding 1 is left alone.
    if (w && (w->GetSound() != 0) != on)
      apply(n);
  }
}

bool CMonitorHandle::SetColorInfo(WindowNumber window, int32_t v1, int32_t v2, int32_t v3, int32_t v4)
{
  const CPlayWndInfo* w = LiveWindow(window);
  if (!w || w->GetOpen() == 0)
    return false;
  AppMessage m = NewMessage(kColour, MessageKind_Notification);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  // The four values travel in Param1, Param2, LinkId and Id, in this order; the last two fields
  // carry no link or id here.
  m.Param1 = v1;
  m.Param2 = v2;
  m.LinkId = v3;
  m.Id = v4;
  Post(m);
  return true;
}

// False means only that the window exists but is not open. With no window or no decode channel the
// result is true and the outputs stay untouched. Each output pointer may be null.
bool CMonitorHandle::GetColorInfo(WindowNumber window, int32_t* v1, int32_t* v2, int32_t* v3, int32_t* v4)
{
  const CPlayWndInfo* w = LiveWindow(window);
  if (!w)
    return true;
  if (w->GetOpen() == 0)
    return false;
  CDecodeChannel* channel = CDecodeChannelManager::GetInstance()->GetChannel(window);
  if (!channel)
    return true;
  // Starting values, so that the outputs are defined even if GetColor writes nothing.
  int b = 64, c = 64, s = 64, h = 64;
  channel->GetColor(0, &b, &c, &s, &h);
  if (v1)
    *v1 = b;
  if (v2)
    *v2 = c;
  if (v3)
    *v3 = s;
  if (v4)
    *v4 = h;
  return true;
}

// Sorts the command into a message type and places the parameters where that type expects them.
// Param1 keeps the command itself, which tells apart commands that share a type, such as 28 and
// 29.
void CMonitorHandle::SendPTZCommand(WindowNumber window, int32_t command, int32_t param1, int32_t param2)
{
  const CPlayWndInfo* w = LiveWindow(window);
  if (!w || w->GetPlayState() != 1)
    return;
  AppMessage m = NewMessage(0, MessageKind_Request);
  m.DeviceId = w->GetDeviceId();
  m.Param0 = w->GetChannel();
  m.Param1 = command;
  if (command >= 0 && command <= 13) {
    // Commands 0 to 7 become type 260, 8 to 13 become 261.
    m.Type = command <= 7 ? 260 : 261;
    m.Param2 = param1;
    m.Param7 = param2;
  } else if (command >= 17 && command <= 19) {
    // Commands 17, 18 and 19 map to types 253, 254 and 255.
    m.Type = 253 + (command - 17);
    m.Param6 = param2;
  } else if (command == 26 || command == 27) {
    m.Type = command == 26 ? 257 : 258;
    // param2 packs three numbers: the low byte, the next byte and the upper 16 bits. 0x00050201
    // gives Param2 = 1, Param3 = 2 and Param6 = 5.
    m.Param2 = param2 & 0xFF;
    m.Param3 = (param2 >> 8) & 0xFF;
    m.Param6 = param2 >> 16;
  } else if (command == 28 || command == 29) {
    m.Type = 262;
    m.Param2 = param2;
  } else if (command == 30) {
    m.Type = 259;
    m.Param2 = param2 & 0xFF;
  } else {
    // Commands outside the ranges above, such as 14 to 16 or 20 to 25, end here and post nothing.
    return;
  }
  Post(m);
}

void CMonitorHandle::StopTalk(int32_t device)
{
  AppMessage m = NewMessage(kStopTalk, MessageKind_Request);
  m.DeviceId = device;
  Post(m);
  // Cleared at once, without waiting for the answer to the stop request.
  context()->TalkDevice().store(0);
}

bool CMonitorHandle::StartTour(WindowNumber first)
{
  // The runner has to end before the previews are stopped; as it calls into this handle, it could
  // otherwise work on the windows while they are being closed.
  m_tour->Stop();
  m_tour->SetFirstWindow(0);
  StopAllPreviews();
  context()->Tour().Touring = 0;
  // Set before Start, so the new run begins with the wanted window.
  m_tour->SetFirstWindow(first);
  m_tour->Start();
  context()->Tour().Touring = 1;
  return true;
}

bool CMonitorHandle::StopTour()
{
  m_tour->Stop();
  m_tour->SetFirstWindow(0);
  StopAllPreviews();
  context()->Tour().Touring = 0;
  return true;
}

bool CMonitorHandle::IsTouring()
{
  return context()->Tour().Touring != 0;
}

void CMonitorHandle::OnNotify(const AppMessage& note)
{
  switch (note.Type) {
  case kNoteDeviceLost:
    OnDeviceLost(note);
    break;
  case kNoteOpenResult:
    OnOpenResult(note);
    break;
  case kNoteAlarmLink: {
    AlarmLinkRecord record;
    // A result of 0 hands the record over. Its Action carries a pointer to a CAlarmLinkEntry as an
    // integer, and the entry is freed here.
    if (context()->TakeAlarmRecord(note.Param0, record) == 0)
      delete reinterpret_cast<CAlarmLinkEntry*>(record.Action);
    break;
  }
  case kNoteRecordClosed:
    OnRecordFileClosed(note);
    break;
  default:
    break;
  }
}

void CMonitorHandle::OnDeviceLost(const AppMessage& note)
{
  const int32_t device = note.DeviceId;
  // A loss is ignored when the note carries no value in Param6, when the device is gone from the
  // hub, or when its login state is 2 (StateIn), meaning it is logged in again by the time the
  // note arrives.
  if (note.Param6 == 0 || !hub()->GetDevice(device) || hub()->GetDeviceLoginState(device) == 2)
    return;
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n) {
    CPlayWndInfo* w = LiveWindow(n);
    // Only a window that shows the device closes: the one that adding the
    // device reserved also names it with its pending flag, but never opened,
    // and the app side reopens the first closed window it is told of.
    if (!w || w->GetDeviceId() != device || w->GetPending() != 1 || w->GetOpen() != 1)
      continue;
    // Set before the events, so a handler that looks at the record finds it marked. A successful
    // open clears the mark in OnOpenResult.
    w->SetReconnect(1);
    Raise(TARSK_EVENT_CLASS_REALPLAY, TARSK_EVENT_REALPLAY_CLOSED_BY_DISCONNECT, device, w->GetChannel(), n, 0, 0,
          w->GetStream());
    Raise(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_LIVE_CLOSED, device, w->GetChannel(), n);
  }
  Raise(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_DISCONNECTED, device, 0, 0);
  // The logout is posted after the window and device events and ahead of the teardown. It takes
  // Param6 over from the note.
  AppMessage logout = NewMessage(kMonitorHandleLogout, MessageKind_Notification);
  logout.DeviceId = device;
  logout.Param6 = note.Param6;
  Post(logout);
  TeardownDevice(device);
}

void CMonitorHandle::OnOpenResult(const AppMessage& note)
{
  const int32_t result = note.Param0;
  const int32_t stream = note.Param1;
  const WindowNumber window = note.Param2;
  const int32_t channel = note.Param3;
  const int32_t device = static_cast<int32_t>(note.Param8);
  // DeviceId does not hold a device in this note: nonzero selects the auxiliary windows instead of
  // the live ones. The device itself comes in Param8.
  const bool extra = note.DeviceId != 0;
  CPlayWndInfo* w = extra ? context()->GetAuxWindow(window) : LiveWindow(window);
  if (!w)
    return;
  if (result == 0) {
    w->SetReconnect(0);
    w->SetOpen(1);
    w->SetPlayState(1);
    w->SetDeviceId(device);
    w->SetChannel(channel);
    // An auxiliary window gets the current time in seconds as its record id; a live window instead
    // wakes the plan checks, since a plan may now apply to it.
    if (extra)
      w->SetRecordId(static_cast<int32_t>(std::time(nullptr)));
    else
      CRecordPlanStore::GetInstance()->WakePlanChecks();
  } else if (ShowsChannel(w, device, channel)) {
    // Reached only while the window still shows the failed channel; one that has moved on to
    // another channel keeps its record.
    w->Reset();
  }
  // Raised for success and failure alike, with the result as the last value.
  Raise(TARSK_EVENT_CLASS_REALPLAY, TARSK_EVENT_REALPLAY_OPEN_RESULT, device, channel, stream, 0, 0, result);
  if (result >= 0)
    Raise(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_VIDEO_SHOWN, w->GetDeviceId(), w->GetChannel(), window, 0,
          0, result);
}

void CMonitorHandle::OnRecordFileClosed(const AppMessage& note)
{
  const int32_t device = note.DeviceId;
  const int32_t channel = note.Param0;
  // A device already removed has no state to update, but its closed file is still registered
  // below.
  if (hub()->GetDevice(device)) {
    // 0 and 2 count as not recording, any other value as recording: 2 gives 0, 3 gives 1.
    const uint8_t state = note.Param1 != 0 && note.Param1 != 2 ? 1 : 0;
    hub()->SetChannelRecordState(SessionKey(device, channel), state);
    if (CPlayWndInfo* w = context()->FindWindowByChannel(device, channel))
      w->SetRecording(state);
  }
  // Data holds two texts: the file name in the first 256 bytes and the directory in the next 256.
  RegisterRecordFile(device, channel, note.Param2, static_cast<int32_t>(note.Param6),
                     static_cast<int32_t>(note.Param7), TextAt(note.Data + 256, 256), TextAt(note.Data, 256));
}

void CMonitorHandle::RegisterRecordFile(int32_t device, int32_t channel, int32_t window, int32_t start,
                                        int32_t stop, const QString& directory, const QString& fileName)
{
  // Folders count windows from 1: file a.dat of window 0 under D is looked for at D/1/a.dat.
  const QString path = QStringLiteral("%1/%2/%3").arg(directory).arg(window + 1).arg(fileName);
  const QFileInfo file(path);
  if (fileName.isEmpty() || !file.exists())
    return;
  // A file this small is deleted instead of being registered.
  if (file.size() <= kSmallRecordBytes) {
    QFile::remove(path);
    return;
  }
  Tarsk_DeviceInfo record;
  // Zeroed first, so that address and vendor are not random bytes if the device can no longer be
  // copied.
  std::memset(&record, 0, sizeof record);
  CDeviceInfoManager::GetInstance()->CopyDevice(device, record);
  ClosedRecordFile entry;
  std::memset(&entry, 0, sizeof entry);
  entry.DeviceId = device;
  entry.StartTime = start;
  entry.EndTime = stop;
  entry.Channel = static_cast<uint8_t>(channel);
  entry.Window = static_cast<uint8_t>(window);
  entry.Type = kRecordTypeLiveWindow;
  PutText(entry.Path, sizeof entry.Path, path.toUtf8());
  std::memcpy(entry.DeviceAddress, record.Address, sizeof entry.DeviceAddress);
  // The size is kept in units of 1024 bytes, rounded down: 10239 bytes give 9.
  entry.FileSize = static_cast<int32_t>(file.size() / 1024);
  entry.Provider = record.Vendor;
  CRecordFileRegistry::AddRecordFile(entry);
}

// Unlike RegisterRecordFile, takes the device record from the caller and does not look at the
// file, so the entry's size stays 0. A null path leaves the path empty.
void CMonitorHandle::RegisterAlarmRecord(int32_t device, int32_t channel, int32_t type, int32_t value1,
                                         int32_t value2, const char* recordPath, const Tarsk_DeviceInfo& record)
{
  ClosedRecordFile entry;
  std::memset(&entry, 0, sizeof entry);
  entry.DeviceId = device;
  entry.Channel = static_cast<uint8_t>(channel);
  entry.Type = static_cast<uint8_t>(type);
  entry.StartTime = value1;
  entry.EndTime = value2;
  if (recordPath)
    std::memcpy(entry.Path, recordPath, qstrnlen(recordPath, 108));
  std::memcpy(entry.DeviceAddress, record.Address, sizeof entry.DeviceAddress);
  entry.Provider = record.Vendor;
  CRecordFileRegistry::AddRecordFile(entry);
}

void CMonitorHandle::OnStopAnswered(const AppMessage& request)
{
  QPair<int32_t, int32_t> state;
  // While the hub still reports a nonzero play state for the channel, the stop does not count as
  // done: no record is reset and no event raised.
  if (hub()->GetChannelPlayState(SessionKey(request.DeviceId, request.Param0), state) && state.first != 0)
    return;
  CPlayWndInfo* w = LiveWindow(request.Param1);
  // The window may have been given a new preview since the request. Only a record with the same
  // device, channel and stream id is reset; the closed events below go out either way.
  if (ShowsChannel(w, request.DeviceId, request.Param0) && w->GetStreamId() == request.Param7)
    w->Reset();
  Raise(TARSK_EVENT_CLASS_REALPLAY, TARSK_EVENT_REALPLAY_CLOSED, request.DeviceId, request.Param0, request.Param1);
  Raise(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_LIVE_CLOSED, request.DeviceId, request.Param0, request.Param1);
}

void CMonitorHandle::OnStopChannelAnswered(const AppMessage& request)
{
  QPair<int32_t, int32_t> state;
  if (hub()->GetChannelPlayState(SessionKey(request.DeviceId, request.Param0), state) && state.first != 0)
    return;
  // The events are raised before the reset, so the record is still filled when they go out. Live
  // and auxiliary windows are both numbered from 0, so the index alone does not tell which kind
  // was closed.
  auto close = [&request](CPlayWndInfo* w, int index) {
    if (!ShowsChannel(w, request.DeviceId, request.Param0))
      return;
    Raise(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_LIVE_CLOSED, request.DeviceId, request.Param0, index);
    Raise(TARSK_EVENT_CLASS_REALPLAY, TARSK_EVENT_REALPLAY_CLOSED, request.DeviceId, request.Param0, index);
    w->Reset();
  };
  for (WindowNumber n = 0; n < kLiveWindowCount; ++n)
    close(LiveWindow(n), n);
  for (int i = 0; i < kAuxWindowCount; ++i)
    close(context()->GetAuxWindow(i), i);
}

// Chooses by the type of the request, not of the answer; the request's own fields supply the
// window and channel.
void CMonitorHandle::OnResponse(const AppMessage& request, const AppMessage& answer)
{
  switch (request.Type) {
  case kStopWindow:
    OnStopAnswered(request);
    break;
  case kStopChannel:
    OnStopChannelAnswered(request);
    break;
  case kCloseDevice:
    // The logout follows only a successful close that was asked for with the logout flag.
    if (answer.Result == 0 && request.Param0) {
      AppMessage logout = NewMessage(kMonitorHandleLogout, MessageKind_Notification);
      logout.DeviceId = request.DeviceId;
      Post(logout);
    }
    break;
  case kStartManualRecord:
  case kStopManualRecord:
    // Reads the state back from the hub instead of deriving it from the request, so a start that
    // failed does not show as recording.
    if (CPlayWndInfo* w = LiveWindow(request.LinkId))
      w->SetRecording(hub()->GetChannelRecordState(SessionKey(request.DeviceId, request.Param0)));
    break;
  case kCapture:
    // The file the caller named is the answer to its capture; a capture that
    // failed leaves nothing to show.
    if (request.Param3 != 0 || answer.Result != 0)
      break;
    // Passes the address of the path inside the request, not a copy of it.
    Raise(TARSK_EVENT_CLASS_WINDOW, TARSK_EVENT_WINDOW_CAPTURED, request.DeviceId, request.Param0, request.Param1,
          reinterpret_cast<intptr_t>(request.Data));
    break;
  case kMonitorHandleLogin:
    Raise(TARSK_EVENT_CLASS_DEVICE, TARSK_EVENT_DEVICE_LOGIN_RESULT, request.DeviceId, 0, answer.Result);
    break;
  case kRestartPreview: {
    AppMessage saved;
    bool found = false;
    {
      // The saved preview is taken out under the lock, so one answer restarts it once. The lock
      // ends before StartPreview, which may sleep in its window lookup.
      QMutexLocker lock(&m_savedMutex);
      auto it = m_savedPreviews.find(request.LinkId);
      if (it != m_savedPreviews.end()) {
        saved = it.value();
        m_savedPreviews.erase(it);
        found = true;
      }
    }
    // A saved message keeps the window in Param1 and the stream in Param7, the reverse of the open
    // request that StartPreview posts.
    if (found)
      StartPreview(saved.DeviceId, saved.Param0, saved.Param1, static_cast<int32_t>(saved.Param7), saved.Param2, 0,
                   0);
    break;
  }
  case kStartTalk:
    // A talk that failed to start gives the talk device up again, as StopTalk does.
    if (answer.Result != 0)
      context()->TalkDevice().store(0);
    break;
  default:
    break;
  }
}
