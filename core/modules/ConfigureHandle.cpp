/*
 * Turns configuration calls into messages for the configuration module and turns what comes back
 * into events and signals. Each posting operation fills a zeroed message and hands it to the
 * dispatcher. Reads and bit-rate queries are first entered in the waiting list, whose link number
 * travels in the message. Notifications return through OnConfigNotify, which raises the event and
 * then settles that entry; AnswerWaiting raises failures for the entries left at the end.
 * Responses to decoder and channel-tour requests become Qt signals instead. The V2 calls skip the
 * queue and use the module's library session on the caller's thread.
 */
#include "modules/ConfigureHandle.h"

#include <QMutex>

#include <cstring>
#include <vector>

#include "TarskEvents.h"
#include "connectors/ConnectorFactory.h"
#include "connectors/ConnectorRecords.h"
#include "connectors/SocketInterFace.h"
#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "frame/LogicMdl.h"
#include "modules/ConfigRecordCopies.h"
#include "modules/ConfigTypeTable.h"
#include "modules/ConfigureMdl.h"
#include "modules/ConfigureRequests.h"
#include "modules/LanDeviceSearch.h"
#include "modules/TuneboxSession.h"
#include "store/DataHub.h"
#include "util/TimeHelpers.h"

namespace {

// Named one by one: in a unit of several files a using-directive would open
// the whole namespace to the files compiled after this one.
using ConfigureRequests::kReadConfig, ConfigureRequests::kSaveConfig, ConfigureRequests::kCodeStreamRates,
      ConfigureRequests::kFrameChangeRates, ConfigureRequests::kChannelNames, ConfigureRequests::kFishEyeMode,
      ConfigureRequests::kDecoderChannelNames, ConfigureRequests::kReadChannelTours,
      ConfigureRequests::kSaveChannelTours, ConfigureRequests::kDecoderReserved277,
      ConfigureRequests::kDecoderSetting, ConfigureRequests::kNoteConfigRead, ConfigureRequests::kNoteConfigSaved,
      ConfigureRequests::kNoteStreamRates, ConfigureRequests::kNoteChannelNames, ConfigureRequests::kNoteQueryRates;

// A notification no sender of this library raises; passed on as it comes.
constexpr int32_t kNoteOtherResult = 20;

// The module sends the bit-rate tables inside the notification itself, so
// that they outlive the handler that filled them; the event hands out the
// dispatcher's copy.
intptr_t tableIn(const AppMessage& note)
{
  // The address points into the note itself, so it is good only while that note lives. For a
  // failed answer the note is a local of AnswerWaiting, gone after its loop.
  return reinterpret_cast<intptr_t>(note.Data);
}

// Message fields and event values are integers, so addresses travel as such. The conversion passes
// no ownership and keeps nothing alive.
intptr_t pointerValue(const void* p)
{
  return reinterpret_cast<intptr_t>(p);
}

void raise(int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4, intptr_t v5, intptr_t v6)
{
  CClientContext::GetInstance()->CallCallback(TARSK_EVENT_CLASS_CONFIG, code, v1, v2, v3, v4, v5, v6);
}

// 32 values of 4 bytes: 128 bytes, the amount copied from the caller's table for a type 48 query.
constexpr int32_t kTableBytes = kBitRateTableValues * static_cast<int32_t>(sizeof(int32_t));
constexpr int32_t kFormatBytes = static_cast<int32_t>(sizeof(TuneboxVideoFormat));
constexpr int32_t kFailed = TARSK_CLIENT_ERROR_INVALID_PARAM;

// Relies on the type table having a row for the encoding record: Find gives null for a type
// without one, and the result is used unchecked.
int32_t encodeRecordBytes()
{
  return CConfigTypeTable::Find(CFG_TYPE_ENCODE)->size;
}

// Fills only what both kinds of failed answer share. Param1 onward is left to the caller, since a
// rates note holds the stream in Param1 where a read note holds the type.
AppMessage noteFor(int32_t type, const CConfigPendingAnswers::SRequest& request)
{
  AppMessage n;
  std::memset(&n, 0, sizeof n);
  n.Type = type;
  n.Kind = MessageKind_Notification;
  n.DeviceId = request.deviceId;
  n.Param0 = request.channel;
  return n;
}

// The notifications the module would have sent for a request that failed.
std::vector<AppMessage> failedAnswers(const CConfigPendingAnswers::SRequest& request)
{
  std::vector<AppMessage> notes;
  // Type 48 gets a rates note alone, type 49 a rates note and then a read note, and other types a
  // read note alone.
  if (CConfigTypeTable::IsRateQuery(request.type)) {
    AppMessage rates = noteFor(kNoteQueryRates, request);
    // For a rate query the length field holds the stream number, put there by PostRateQuery.
    rates.Param1 = request.length;
    rates.Param2 = kFailed;
    // The table is written into the note's own data, so push_back copies it along with the note.
    CConfigTypeTable::NoRates(reinterpret_cast<int32_t*>(rates.Data));
    notes.push_back(rates);
  }
  if (request.type != CFG_TYPE_CODE_STREAM_VALUE) {
    AppMessage read = noteFor(kNoteConfigRead, request);
    read.Param1 = request.type;
    read.Param2 = request.length;
    read.Param3 = kFailed;
    // For type 49 this is the caller's own record, not the copy made for the module, which must
    // not reach the event.
    read.Param4 = request.buffer;
    notes.push_back(read);
  }
  return notes;
}

// Guards the first use: an export and the dispatcher may ask at once.
QMutex g_configureHandleMutex;

}  // namespace

CConfigureHandle* CConfigureHandle::s_instance = nullptr;

CConfigureHandle* CConfigureHandle::GetInstance()
{
  // The lock covers making the object, not its use: the returned pointer outlives it, so Release
  // must come after the last use on any thread.
  QMutexLocker lock(&g_configureHandleMutex);
  if (!s_instance)
    s_instance = new CConfigureHandle;
  return s_instance;
}

// Does not answer waiting requests itself, so AnswerWaiting has to run before it.
void CConfigureHandle::Release()
{
  QMutexLocker lock(&g_configureHandleMutex);
  delete s_instance;
  s_instance = nullptr;
}

AppMessage CConfigureHandle::NewRequest(int32_t type, int32_t device)
{
  AppMessage m;
  // Zeroing gives unset parameters the value 0 and leaves LinkId 0 for requests that are not
  // awaited.
  std::memset(&m, 0, sizeof m);
  m.Type = type;
  m.Kind = MessageKind_Request;
  m.DeviceId = device;
  return m;
}

// On false the message went nowhere, and the caller still owns any copies whose addresses it
// holds. On true they are the module's to free.
bool CConfigureHandle::Post(AppMessage& message)
{
  CAppThread* dispatcher = CClientLibrary::AppThread();
  if (dispatcher == nullptr)
    return false;
  dispatcher->PostMessage(message);
  return true;
}

bool CConfigureHandle::PostAwaited(AppMessage& message, const CConfigPendingAnswers::SRequest& awaited)
{
  // Noted before the post: the answer may be raised before Post returns.
  message.LinkId = m_waiting.Add(awaited);
  if (Post(message))
    return true;
  // Without this the entry would stay, and AnswerWaiting would later raise a failure for a request
  // that was never posted.
  m_waiting.Forget(message.LinkId);
  return false;
}

// ---- Posting operations -------------------------------------------------

void CConfigureHandle::GetDeviceConfig(int32_t device, int32_t channel, int32_t type, void* buffer,
                                       int32_t length, int32_t flag)
{
  AppMessage m = NewRequest(kReadConfig, device);
  m.Param0 = channel;
  m.Param1 = type;
  m.Param2 = length;
  m.Param3 = flag;
  m.Param4 = pointerValue(buffer);
  // Without a buffer nothing is lent; the module refuses the read unanswered.
  if (buffer == nullptr) {
    Post(m);
    return;
  }
  SConfigRequest read;
  read.type = type;
  read.length = length;
  read.flag = flag;
  // The entry stores the length the real answer would report, so a failure matches it too: a type
  // 61 search with flag -1 is stored with -1, while an ordinary read of 500 bytes keeps 500. The
  // buffer is lent, not copied, and must live until the answer is raised.
  PostAwaited(m, {device, channel, type, CConfigTypeTable::AnsweredLength(read), m.Param4});
}

// The module saves later on its own thread, while the caller may already be
// editing or have freed its buffer: the save carries a copy of the record.
void CConfigureHandle::SetDeviceConfig(int32_t device, int32_t channel, int32_t type, void* buffer,
                                       int32_t length)
{
  AppMessage m = NewRequest(kSaveConfig, device);
  m.Param0 = channel;
  m.Param1 = type;
  m.Param2 = length;
  void* copy = CConfigRecordCopies::Keep(buffer, length);
  m.Param4 = pointerValue(copy);
  // Once posted, the copy belongs to the module. A save is not entered in the waiting list, so
  // AnswerWaiting raises nothing for it.
  if (!Post(m))
    CConfigRecordCopies::Release(copy);
}

// The page goes on writing its record at every change while the module
// reads it later on its own thread: the queries carry copies of their inputs
// as they are at the call, which the module frees once it has used them.
void CConfigureHandle::PostRateQuery(int32_t message, int32_t type, int32_t device, void* record, int32_t channel,
                                     int32_t stream, const void* input, int32_t inputBytes)
{
  AppMessage m = NewRequest(message, device);
  m.Param0 = channel;
  m.Param1 = type;
  m.Param2 = stream;
  // The full encoding record is copied and there is no length to check against, so the caller's
  // record must be at least that big.
  m.Param4 = pointerValue(CConfigRecordCopies::Keep(record, encodeRecordBytes()));
  m.Param5 = pointerValue(CConfigRecordCopies::Keep(input, inputBytes));
  // The caller's own address goes along beside the copy, because the read answer of type 49 names
  // it as its buffer.
  m.Param6 = pointerValue(record);
  // The stream takes the place of the length in the waiting entry; failedAnswers reads it back
  // from there.
  if (PostAwaited(m, {device, channel, type, stream, m.Param6}))
    return;
  CConfigRecordCopies::Release(reinterpret_cast<const void*>(m.Param4));
  CConfigRecordCopies::Release(reinterpret_cast<const void*>(m.Param5));
}

// The table is input only: its address is not sent, just a copy of its 128 bytes. The new rates
// arrive in the event's table.
void CConfigureHandle::GetEncodeBitRateValue(int32_t device, void* record, int32_t channel, int32_t stream,
                                             int32_t* table)
{
  PostRateQuery(kCodeStreamRates, CFG_TYPE_CODE_STREAM_VALUE, device, record, channel, stream, table, kTableBytes);
}

// One call leads to two events, the rates and then a read that names the caller's record. The last
// parameter is not used.
void CConfigureHandle::GetEncodeBitRateValueByFrameChanged(int32_t device, void* record, int32_t channel,
                                                           void* format, int32_t stream, int32_t)
{
  PostRateQuery(kFrameChangeRates, CFG_TYPE_FRAME_CHANGE, device, record, channel, stream, format, kFormatBytes);
}

// An ordinary awaited read with a fixed length: the buffer must hold 4484 bytes until the read
// event comes.
void CConfigureHandle::SearchWifiDevices(int32_t device, int32_t channel, void* buffer)
{
  GetDeviceConfig(device, channel, CFG_TYPE_WIFI_SEARCH, buffer, kWifiSearchBytes, 0);
}

// Posted without a waiting entry, so AnswerWaiting raises nothing for it. The buffer's address
// itself is sent and must stay valid until the names event.
void CConfigureHandle::GetChannelName(int32_t device, void* buffer)
{
  AppMessage m = NewRequest(kChannelNames, device);
  m.Param4 = pointerValue(buffer);
  Post(m);
}

// The 1 does not tell that the mode was applied; the module handles the message later.
int32_t CConfigureHandle::SetFishEyeMode(int32_t device, int32_t channel, int32_t mode)
{
  AppMessage m = NewRequest(kFishEyeMode, device);
  m.Param0 = channel;
  m.Param1 = mode;
  Post(m);
  return 1;
}

// ---- Synchronous operations ---------------------------------------------

TuneboxSession* CConfigureHandle::DeviceSession(int32_t device)
{
  // A running dispatcher stands for a running library. It is tested first because the chain below
  // uses the context and its logic module without null checks.
  if (CClientLibrary::AppThread() == nullptr)
    return nullptr;
  auto* module =
      static_cast<CConfigureMdl*>(CClientContext::GetInstance()->GetLogicMdl()->Module(ModuleId_Configure));
  return module ? module->Session(device) : nullptr;
}

int32_t CConfigureHandle::GetDeviceConfigV2(int32_t device, int32_t, int32_t type, void* record, int32_t,
                                            int32_t)
{
  // The length parameter is ignored, so the record must be as large as the library's
  // digital-channel record.
  if (type != CFG_TYPE_DIGITAL_CHANNEL || record == nullptr)
    return -1;
  TuneboxSession* session = DeviceSession(device);
  if (session == nullptr)
    return -1;
  const TuneboxApi& api = session->Api();
  // Both entry points are checked before either is called, since the second read depends on the
  // first.
  if (api.GetGeneralConfigInfo == nullptr || api.GetDigChannelInfo == nullptr)
    return -1;
  // The library answers the channel record from the general record it read
  // just before; that answer itself is not wanted.
  std::vector<uint8_t> general(kGeneralConfigBytes, 0);
  api.GetGeneralConfigInfo(general.data(), session->LibraryId());
  return api.GetDigChannelInfo(record, session->LibraryId());
}

int32_t CConfigureHandle::SetDeviceConfigV2(int32_t device, int32_t, int32_t type, void* record, int32_t)
{
  if (type != CFG_TYPE_DIGITAL_CHANNEL || record == nullptr)
    return -1;
  TuneboxSession* session = DeviceSession(device);
  // The session is tested first; the short circuit keeps Api() from being called on null.
  if (session == nullptr || session->Api().SaveDigChannelInfo == nullptr)
    return -1;
  return session->Api().SaveDigChannelInfo(record, session->LibraryId());
}

int32_t CConfigureHandle::ModifyIPWithoutLogin(const IpChangeRecord* change)
{
  ISocketInterFace* connector = GetConnector(0, DeviceVendorZent);
  if (connector == nullptr)
    return 0;
  return connector->ModifyIPWithoutLogin(change);
}

void CConfigureHandle::SearchDevice(Tarsk_LanDeviceInfo* devices, int32_t* count, bool includeListed,
                                    bool updateHub, int32_t timeoutMs)
{
  CLanDeviceSearch::Run(devices, count, includeListed, updateHub, timeoutMs);
}

// ---- Answers from the module --------------------------------------------

int32_t CConfigureHandle::OnConfigNotify(const AppMessage& note)
{
  // Both bounds are included: 16 and 21 pass, 15 and 22 are dropped without an event and without
  // touching the waiting list.
  if (note.Type < kFirstNotify || note.Type > kLastNotify)
    return 0;
  RaiseConfigEvent(note);
  // Settled only after the event, so WaitingAnswers does not drop before the caller has been told.
  // The type goes with the link because one type 49 query has two answers.
  m_waiting.Answered(note.LinkId, note.Type);
  return 0;
}

void CConfigureHandle::AnswerWaiting()
{
  // TakeAll hands over the entries, so the answers go straight to RaiseConfigEvent and need no
  // settling through OnConfigNotify.
  for (const CConfigPendingAnswers::SRequest& request : m_waiting.TakeAll()) {
    for (const AppMessage& answer : failedAnswers(request))
      RaiseConfigEvent(answer);
  }
}

void CConfigureHandle::RaiseConfigEvent(const AppMessage& n)
{
  // Each case maps the note's parameters to the event's own order, which differs by code. The
  // read, for example, moves the buffer ahead of the length and puts the result last.
  switch (n.Type) {
  case kNoteConfigRead:
    raise(TARSK_EVENT_CONFIG_READ, n.DeviceId, n.Param0, n.Param1, n.Param4, n.Param2, n.Param3);
    break;
  case kNoteConfigSaved:
    raise(TARSK_EVENT_CONFIG_SAVED, n.DeviceId, n.Param0, n.Param1, n.Param2, 0, 0);
    break;
  case kNoteStreamRates:
    raise(TARSK_EVENT_CONFIG_STREAM_BITRATES, n.DeviceId, n.Param0, n.Param1, tableIn(n), 0, n.Param2);
    break;
  case kNoteQueryRates:
    // Same layout as the stream rates above: Param1 is the stream, Param2 the result.
    raise(TARSK_EVENT_CONFIG_ENCODE_BITRATES, n.DeviceId, n.Param0, n.Param1, tableIn(n), 0, n.Param2);
    break;
  case kNoteChannelNames:
    raise(TARSK_EVENT_CONFIG_CHANNEL_NAMES, n.DeviceId, 0, n.Param0, n.Param4, 0, 0);
    break;
  case kNoteOtherResult:
    // Here the parameters change places: Param2 goes second, Param0 third and Param1 last.
    raise(TARSK_EVENT_CONFIG_OTHER_RESULT, n.DeviceId, n.Param2, n.Param0, 0, 0, n.Param1);
    break;
  default:
    break;
  }
}

// Runs on the dispatcher thread, so with Qt's automatic connections a receiver living in another
// thread gets the signal through its event loop.
int32_t CConfigureHandle::OnConfigResponse(const AppMessage& response, const AppMessage&)
{
  switch (response.Type) {
  case kDecoderChannelNames:
    // Names are refreshed only on a result of 0. The tour answers below signal either way, with 0
    // reported as false.
    if (response.Result == 0)
      emit sig_RefreshChannelName(response.DeviceId);
    break;
  case kReadChannelTours:
    emit updateDigiChTourCfg(response.Result != 0);
    break;
  case kSaveChannelTours:
    emit digiChTourSeted(response.Result != 0);
    break;
  case kDecoderReserved277:
  case kDecoderSetting:
    // A nonzero Param1 stores a division of 4, zero stores 1. It is stored before the signal so
    // that a slot reading the hub finds the new value.
    CDataHub::GetInstance()->SetScreenDivision(response.DeviceId, response.Param1 != 0 ? 4 : 1);
    emit refreshDecodeScreenDiv(static_cast<ulong>(response.DeviceId));
    break;
  default:
    break;
  }
  return 0;
}

// ---- Device maintenance --------------------------------------------------

int32_t CConfigureHandle::StartDeviceUpgrade(int32_t device, const char* path, int32_t length, int32_t mode)
{
  return m_upgrades.StartDeviceUpgrade(device, path, length, mode);
}

int32_t CConfigureHandle::StartDeviceBatchUpgrade(const char* path, int32_t length, const int32_t* devices,
                                                  int32_t count)
{
  return m_upgrades.StartDeviceBatchUpgrade(path, length, devices, count);
}

void CConfigureHandle::NextBatchUpgrade()
{
  m_upgrades.NextBatchUpgrade();
}

void CConfigureHandle::OnUpgradeProgress(const AppMessage& note)
{
  m_upgrades.OnUpgradeProgress(note);
}

void CConfigureHandle::QueryDeviceLogInfo(int32_t device, int32_t unused, int32_t logType, int32_t begin,
                                          int32_t beginHigh, int32_t end, int32_t endHigh, int32_t pageOperation)
{
  AppMessage m = NewRequest(ConfigureRequests::kDeviceLog, device);
  m.Param0 = unused;
  m.Param1 = logType;
  m.Param2 = pageOperation;
  // The whole time: from 2038 on the low half alone wraps to 1901.
  static_assert(sizeof m.Param6 >= sizeof(int64_t), "a message field holds a whole time");
  // Both halves are needed: second 2147483648 has a low half that reads as -2147483648 in an
  // int32. The assertion above stops a build whose message fields are too narrow for the joined
  // value.
  m.Param6 = static_cast<intptr_t>(joinTimeHalves(begin, beginHigh));
  m.Param7 = static_cast<intptr_t>(joinTimeHalves(end, endHigh));
  Post(m);
}
