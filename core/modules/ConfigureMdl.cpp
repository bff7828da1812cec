/*
 * Serves requests from the app side by turning each message type into calls on a device and
 * posting the outcome back through the owning process. Requests reach a device by one of two
 * routes: a connector with the device's login handle (PTZ, fish-eye, decoder blocks), or the
 * per-device library session held in m_sessions (records, bit rates, channel names). OnRequest
 * picks the handler, and two request types pass through LoginFirst, which may park them until
 * OnResponse sees the login's answer. Order matters throughout: caches and tables are filled, and
 * copied records released, before a notification or reply tells anyone.
 */
#include "modules/ConfigureMdl.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "api/TarskRecords.h"
#include "connectors/ConnectorFactory.h"
#include "connectors/SocketInterFace.h"
#include "frame/ModuleCall.h"
#include "modules/ConfigRecordCopies.h"
#include "modules/ConfigTypeTable.h"
#include "modules/ConfigureRequests.h"
#include "modules/DeviceLogQuery.h"
#include "modules/DeviceUpgrade.h"
#include "modules/LanDeviceSearch.h"
#include "store/DataHub.h"
#include "store/DeviceInfoManager.h"
#include "store/PtzCache.h"
#include "store/SearchedDeviceCache.h"

namespace {

// Named one by one: in a unit of several files a using-directive would open
// the whole namespace to the files compiled after this one.
using ConfigureRequests::kSetPreset, ConfigureRequests::kDeletePreset, ConfigureRequests::kGotoPreset,
      ConfigureRequests::kAddTourPoint, ConfigureRequests::kRemoveTourPoint, ConfigureRequests::kClearTour,
      ConfigureRequests::kPanTilt, ConfigureRequests::kZoomFocusIris, ConfigureRequests::kRunTour,
      ConfigureRequests::kReadConfig, ConfigureRequests::kSaveConfig, ConfigureRequests::kCodeStreamRates,
      ConfigureRequests::kFrameChangeRates, ConfigureRequests::kChannelNames, ConfigureRequests::kUpgrade,
      ConfigureRequests::kFishEyeMode, ConfigureRequests::kLanSearch, ConfigureRequests::kDeviceLog,
      ConfigureRequests::kDecoderChannelNames, ConfigureRequests::kDecoderReserved274,
      ConfigureRequests::kReadChannelTours, ConfigureRequests::kSaveChannelTours,
      ConfigureRequests::kDecoderReserved277, ConfigureRequests::kDecoderSetting,
      ConfigureRequests::kDecoderReserved279, ConfigureRequests::kDecoderChannelState,
      ConfigureRequests::kNoteLanSearchDone, ConfigureRequests::kNoteConfigRead, ConfigureRequests::kNoteConfigSaved,
      ConfigureRequests::kNoteStreamRates, ConfigureRequests::kNoteChannelNames, ConfigureRequests::kNoteQueryRates,
      ConfigureRequests::kNotePanTiltStarted, ConfigureRequests::kRateTableBytes;

constexpr int32_t kLogin = 202;
constexpr int32_t kLoginStateNone = 0;
// OnResponse takes this as success beside 0 and 1.
constexpr int32_t kLoggedInNow = 100;   // the login module's answer to a fresh login

constexpr int kPresetBytes = static_cast<int>(sizeof(PtzPresetRecord));
constexpr int kTourPointBytes = static_cast<int>(sizeof(PtzTourPointRequest));
constexpr int kTourClearBytes = 4;
// Sizes the one buffer PtzCall writes into, so the preset record and the four-byte tour record
// must never outgrow the tour point request.
constexpr int kExtraBytes = kTourPointBytes;

// At 64 bytes a name this makes 2048 / 64 = 32 names; a caller's buffer must hold the full 2048
// bytes.
constexpr int kChannelNamesBytes = 2048;   // SDK_ChannelNameConfigAll
constexpr int kChannelNameWidth = 64;    // 32 slots, slot i naming channel i

constexpr int32_t kFishEyeCommand = 224;
constexpr int32_t kFishEyeBytes = 40;
constexpr int32_t kMountingWall = 2;

constexpr int32_t kDecoderNamesCommand = 0;
constexpr int32_t kChannelToursCommand = 97;
constexpr int32_t kChannelToursBytes = 214660;
constexpr int32_t kDecoderSettingCommand = 98;
constexpr int32_t kDecoderSettingBytes = 2624;
// The value has its top bit set and does not fit an int32 as written; the cast keeps the bit
// pattern, giving -2147483237.
constexpr int32_t kChannelStateCommand = static_cast<int32_t>(0x8000019Bu);
constexpr int32_t kChannelStateBytes = 52;

constexpr int kLanSearchCapacity = 100;
constexpr int kLanSearchTimeoutMs = 3000;

// The two stream numbers also index the pair of tables in HandleRead, so they have to stay 0 and
// 1.
constexpr int kFirstStream = 0;
constexpr int kSecondStream = 1;

// Device 12, channel 3 gives "12:3". The colon keeps it apart from device 1, channel 23, which
// would otherwise share the key and so the cached presets and tours.
QByteArray channelKey(int32_t deviceId, int32_t channel)
{
  return QByteArray::number(deviceId) + ':' + QByteArray::number(channel);
}

// Copying the bytes avoids a misaligned or wrongly typed read through a cast pointer. The value is
// taken in the host's byte order, and the caller guarantees four bytes at the offset.
int32_t intAt(const uint8_t* bytes, int offset)
{
  int32_t value;
  std::memcpy(&value, bytes + offset, sizeof value);
  return value;
}

void putInt(uint8_t* bytes, int offset, int32_t value)
{
  std::memcpy(bytes + offset, &value, sizeof value);
}

// A device's texts arrive in fixed fields that need not end in a zero.
void terminateFields(char* block, int width, int count)
{
  // Overwrites the last byte of each field: with width 64 and count 32 these are bytes 63, 127 and
  // so on up to 2047. A text that filled its field loses its last byte; a shorter one is
  // unchanged. The block must hold width * count bytes.
  for (int i = 0; i < count; ++i)
    block[(i + 1) * width - 1] = '\0';
}

// Both numbers are cut to their low byte, so channel 1 with preset 300 gives bytes 1 and 44. The
// rest of the record stays zero.
PtzPresetRecord presetRecord(int32_t channel, int32_t number)
{
  PtzPresetRecord record{};
  record.Bytes[0] = static_cast<uint8_t>(channel & 0xFF);
  record.Bytes[1] = static_cast<uint8_t>(number & 0xFF);
  return record;
}

// The cached preset the point visits, or a record that carries only its number.
PtzTourPointRequest tourPointRequest(const QByteArray& key, int32_t tour, int32_t preset)
{
  PtzTourPointRequest request{};
  request.TourNumber = static_cast<uint8_t>(tour & 0xFF);
  // Byte 1 is where presetRecord puts the number too, so a preset missing from the cache can still
  // be named to the device.
  if (!CPtzCache::GetInstance()->FindPreset(key, preset, request.Point))
    request.Point.Bytes[1] = static_cast<uint8_t>(preset & 0xFF);
  return request;
}

// Turns the requested mode into the value HandleFishEye stores at offset 4 of the record. The
// mounting matters for mode 0 alone: 2 on a wall, 9 otherwise. A mode outside 0 to 4 gives back
// the value as read, so the record is written with its view unchanged.
int32_t fishEyeViewCode(int32_t mode, int32_t mounting, int32_t asRead)
{
  switch (mode) {
  case 0:
    return mounting == kMountingWall ? 2 : 9;
  case 1:
    return 10;
  case 2:
    return 6;
  case 3:
    return 0;
  case 4:
    return 3;
  default:
    return asRead;
  }
}

uint8_t* bufferOf(const AppMessage& message)
{
  return reinterpret_cast<uint8_t*>(message.Param4);
}

// The record a read or save names: the channel, type and caller's buffer.
SConfigRequest requestOf(const AppMessage& message)
{
  // The flag is not filled in here, because Param3 carries one for reads only; HandleRead adds it.
  // The buffer is borrowed from the message, not copied.
  SConfigRequest request;
  request.deviceId = message.DeviceId;
  request.channel = message.Param0;
  request.type = message.Param1;
  request.length = message.Param2;
  request.buffer = bufferOf(message);
  return request;
}

using RateTable = std::array<int32_t, kBitRateTableValues>;

// The caller's encoding record of a bit-rate query; the request itself holds
// the export's copy of it.
intptr_t callersRecordOf(const AppMessage& message)
{
  // Param6 is zero when no separate copy was made, and then Param4 already is the caller's own
  // record.
  return message.Param6 != 0 ? message.Param6 : message.Param4;
}

// The library as a request reaches it: through the device's session, or,
// when none could be made, through no function at all, so that the request
// still answers (the library's functions count as missing).
struct SLibrary {
  // Held by reference, so whatever it names must outlive the handler's use of it: the session's
  // table or the static empty one in libraryOf.
  const TuneboxApi& api;
  uint32_t id;
};

SLibrary libraryOf(const TuneboxSession* session, int32_t deviceId)
{
  // Static because the returned SLibrary refers to it; a local table would be gone by the time the
  // caller used it. Value-initialised, so its function pointers are null.
  static const TuneboxApi kNoLibrary{};
  if (session == nullptr)
    return {kNoLibrary, static_cast<uint32_t>(deviceId)};
  return {session->Api(), session->LibraryId()};
}

// The table of one stream of the encoding record just read into the caller's
// buffer. The library reads a whole record; a shorter buffer is read from a
// copy of the record's size.
void loadedStreamRates(const AppMessage& m, const SLibrary& library, int32_t stream, RateTable& table)
{
  // The encoding type must keep its row in the type table: the result is used without a null
  // check.
  const CConfigTypeTable::SRow* row = CConfigTypeTable::Find(CFG_TYPE_ENCODE);
  std::vector<uint8_t> whole;
  uint8_t* record = bufferOf(m);
  // If the row's size were 1000 and the caller lent 400 bytes, the copy would hold those 400
  // followed by 600 zeros. A negative length counts as 0, since a cast to size_t would otherwise
  // turn it into a huge one. The copy lives until the rates are worked out.
  if (m.Param2 < row->size) {
    whole.assign(static_cast<size_t>(row->size), 0);
    std::memcpy(whole.data(), record, static_cast<size_t>(std::max(m.Param2, 0)));
    record = whole.data();
  }
  CConfigTypeTable::LoadedStreamRates(library.api, library.id, record, m.Param0, stream, table.data());
}

}  // namespace

CConfigureMdl::CConfigureMdl(CProcessBase* owner) : CProcessBase(owner, false)
{
  setObjectName(QStringLiteral("CConfigureMdl"));
}

CConfigureMdl::~CConfigureMdl() = default;

// Works on a copy of the device record, so the login handle is the one held at this moment and can
// go stale during a long call. A handle of zero or below means not logged in. The connector is
// cleared first, so it is null on every failure.
bool CConfigureMdl::LoggedInDevice(int32_t deviceId, Tarsk_DeviceInfo& device, ISocketInterFace*& connector)
{
  connector = nullptr;
  if (!CDeviceInfoManager::GetInstance()->CopyDevice(deviceId, device) || device.LoginHandle <= 0)
    return false;
  connector = GetConnector(device.DeviceType, device.Vendor);
  return connector != nullptr;
}

// Handlers call this themselves, mostly on success, and hand failures back as their return value.
// The message is zeroed first so that fields MakeReply leaves alone do not carry stack bytes.
void CConfigureMdl::Reply(const ModuleMessage& request, int32_t result)
{
  ModuleMessage reply;
  std::memset(&reply, 0, sizeof reply);
  MakeReply(request, reply, result);
  PostWithId(reply, Owner());
}

// Completes a note whose type and parameters the caller has set. Its source is given as
// ModuleId_Logic, not as this module, so receivers cannot tell the sender from that field.
void CConfigureMdl::PostToApp(ModuleMessage& note)
{
  note.App.Kind = MessageKind_Notification;
  note.Source = ModuleId_Logic;
  note.Destination = ModuleId_App;
  PostWithId(note, Owner());
}

// p0 to p4 land in Param0 to Param4, and their meaning depends on the type: a read's result
// travels in Param3, a save's in Param2 and that of channel names in Param0. Param4 passes on a
// pointer without copying what it points to.
void CConfigureMdl::Notify(int32_t type, int32_t deviceId, int32_t p0, int32_t p1, int32_t p2, int32_t p3,
                           intptr_t p4, int32_t linkId)
{
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = type;
  note.App.LinkId = linkId;
  note.App.DeviceId = deviceId;
  note.App.Param0 = p0;
  note.App.Param1 = p1;
  note.App.Param2 = p2;
  note.App.Param3 = p3;
  note.App.Param4 = p4;
  PostToApp(note);
}

// Like Notify, but the 32 values, 32 * 4 = 128 bytes, travel inside the message. The table must
// hold all 32, as the copy has a fixed size.
void CConfigureMdl::NotifyRateTable(int32_t type, int32_t deviceId, int32_t p0, int32_t p1, int32_t p2,
                                    const int32_t* table, int32_t linkId)
{
  static_assert(kRateTableBytes == kBitRateTableValues * sizeof(int32_t), "a rate table is 32 int32");
  static_assert(kRateTableBytes <= kAppMessageDataSize, "a rate table fits the message's data");
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = type;
  note.App.LinkId = linkId;
  note.App.DeviceId = deviceId;
  note.App.Param0 = p0;
  note.App.Param1 = p1;
  note.App.Param2 = p2;
  // The table is the handler's; the app side reads it later, from the copy.
  std::memcpy(note.App.Data, table, kRateTableBytes);
  PostToApp(note);
}

// ---- Requests ------------------------------------------------------------

int CConfigureMdl::OnRequest(const ModuleMessage& message)
{
  // Each type listed here has a handler that may still refuse it; types not listed get -1. A LAN
  // search is absent because it comes as a notification, through OnNotify.
  switch (message.App.Type) {
  case kSetPreset:
  case kDeletePreset:
  case kGotoPreset:
  case kAddTourPoint:
  case kRemoveTourPoint:
  case kClearTour:
  case kPanTilt:
  case kZoomFocusIris:
    return HandlePtz(message);
  case kRunTour:
  case kDecoderChannelState:
    return LoginFirst(message);
  case kReadConfig:
  case kCodeStreamRates:
  case kFrameChangeRates:
    return HandleRead(message);
  case kSaveConfig:
    return HandleSave(message);
  case kChannelNames:
    return HandleChannelNames(message);
  case kUpgrade:
    return HandleUpgrade(message);
  case kFishEyeMode:
    return HandleFishEye(message);
  case kDeviceLog:
    return HandleDeviceLog(message);
  case kDecoderChannelNames:
  case kDecoderReserved274:
  case kReadChannelTours:
  case kSaveChannelTours:
  case kDecoderReserved277:
  case kDecoderSetting:
  case kDecoderReserved279:
    return HandleDecoderRequest(message);
  default:
    return -1;
  }
}

// Handlers use raw session pointers from Lookup while they serve a message. Clearing on the
// module's own thread places it between two messages, so a handler does not lose its session
// halfway.
void CConfigureMdl::EndUserSessions()
{
  CModuleCall::Run(this, ModuleId_Configure, [this] {
    m_sessions.Clear();
    m_logQuery.Forget();
  });
}

// A LAN search belongs to no device and gets no reply; its outcome goes out as kNoteLanSearchDone.
int CConfigureMdl::OnNotify(const ModuleMessage& message)
{
  if (message.App.Type == kLanSearch)
    return HandleLanSearch();
  return -1;
}

int CConfigureMdl::OnResponse(const ModuleMessage& response, const ModuleMessage& request)
{
  if (request.App.Type != kLogin)
    return 0;
  // The link id is the one LoginFirst gave the login message, and it finds the request parked
  // under it. Taking it removes the entry's claim on a second answer; when nothing is found there
  // is nobody to reply to.
  ModuleMessage kept;
  if (TakeSentRequest(request.App.LinkId, kept) != 0)
    return -1;
  // A login that has just succeeded counts too, or the request that waited
  // for it would fail on every first use of the device.
  const int32_t login = response.App.Result;
  if (login != 0 && login != 1 && login != kLoggedInNow) {
    Reply(kept, -1);
    return 0;
  }
  // The resumed handlers reply themselves only when they succeed, so a nonzero result has to be
  // replied here or the request would stay unanswered.
  const int32_t result = ResumeLoggedIn(kept);
  if (result != 0)
    Reply(kept, result);
  return 0;
}

// ---- PTZ -----------------------------------------------------------------

bool CConfigureMdl::PtzCall(const ModuleMessage& message, PtzParameters& parameters, uint8_t* extra,
                            int32_t& extraSize)
{
  // Translates the message into the connector's parameter block and, for presets and tours, a
  // record in extra, which must have room for kExtraBytes. Nothing is sent or cached here. False
  // means the type is not a PTZ command.
  const AppMessage& m = message.App;
  const QByteArray key = channelKey(m.DeviceId, m.Param0);
  const int32_t preset = static_cast<int32_t>(m.Param6);
  const uint8_t stop = m.Param7 != 0 ? 1 : 0;
  parameters = PtzParameters{};
  extraSize = 0;
  switch (m.Type) {
  case kSetPreset:
  case kDeletePreset:
  case kGotoPreset: {
    // Setting preset 5 on channel 1 gives the parameters 5, 2, 3, 0 and a record starting with the
    // bytes 1 and 5.
    parameters = {preset, 2, 3, 0, {}};
    const PtzPresetRecord record = presetRecord(m.Param0, preset);
    std::memcpy(extra, &record, kPresetBytes);
    extraSize = kPresetBytes;
    return true;
  }
  case kAddTourPoint:
  case kRemoveTourPoint: {
    // The preset the point visits is Param3, which also goes into the record. Param6 is a separate
    // value that only an added point carries, in the third parameter; a removal puts 3 there.
    const int32_t third = m.Type == kAddTourPoint ? preset : 3;
    parameters = {m.Param2, m.Param3, third, 0, {}};
    const PtzTourPointRequest request = tourPointRequest(key, m.Param2, m.Param3);
    std::memcpy(extra, &request, kTourPointBytes);
    extraSize = kTourPointBytes;
    return true;
  }
  case kClearTour: {
    parameters = {m.Param2, 2, 3, 0, {}};
    // Two 16-bit values side by side, channel then tour, make up the four bytes of
    // kTourClearBytes.
    const uint16_t record[2] = {static_cast<uint16_t>(m.Param0), static_cast<uint16_t>(m.Param2)};
    std::memcpy(extra, record, kTourClearBytes);
    extraSize = kTourClearBytes;
    return true;
  }
  case kPanTilt:
    // Movements need no record, so extraSize stays 0 and HandlePtz passes a null pointer. Param2
    // fills both of the first two parameters here, but only the second for zoom, focus and iris.
    // Any nonzero Param7 becomes a stop of 1.
    parameters = {m.Param2, m.Param2, 0, stop, {}};
    return true;
  case kZoomFocusIris:
    parameters = {0, m.Param2, 0, stop, {}};
    return true;
  default:
    return false;
  }
}

// Runs only after the device accepted the command, and takes the very bytes that were sent, so
// cache and device agree. Going to a preset and moving the camera change nothing stored and fall
// through to the default.
void CConfigureMdl::UpdatePtzCache(const ModuleMessage& message, const uint8_t* extra)
{
  const AppMessage& m = message.App;
  const QByteArray key = channelKey(m.DeviceId, m.Param0);
  CPtzCache* cache = CPtzCache::GetInstance();
  PtzPresetRecord preset;
  PtzTourPointRequest point;
  switch (m.Type) {
  case kSetPreset:
    std::memcpy(&preset, extra, kPresetBytes);
    cache->AddPreset(key, preset);
    break;
  case kDeletePreset:
    std::memcpy(&preset, extra, kPresetBytes);
    cache->RemovePreset(key, preset);
    // A tour may still visit the deleted preset; its points go as well, or the cached tours would
    // name a preset that no longer exists.
    cache->RemovePresetFromTours(key, preset);
    break;
  case kAddTourPoint:
    std::memcpy(&point, extra, kTourPointBytes);
    cache->AddTourPoint(key, point);
    break;
  case kRemoveTourPoint:
    std::memcpy(&point, extra, kTourPointBytes);
    cache->RemoveTourPoint(key, point, -1);
    break;
  case kClearTour:
    cache->ClearTour(key, m.Param2);
    break;
  default:
    break;
  }
}

int CConfigureMdl::HandlePtz(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  Tarsk_DeviceInfo device{};
  ISocketInterFace* connector = nullptr;
  if (!LoggedInDevice(m.DeviceId, device, connector))
    return -1;
  PtzParameters parameters{};
  uint8_t extra[kExtraBytes] = {};
  int32_t extraSize = 0;
  if (!PtzCall(message, parameters, extra, extraSize))
    return -1;
  const bool done = connector->PTZControl(device.LoginHandle, m.Param1, m.Param0, &parameters,
                                          extraSize > 0 ? extra : nullptr, extraSize, extraSize > 0 ? 1 : 0) != 0;
  // A movement that starts is reported whether or not the device took it;
  // a stop is not.
  if (m.Type == kPanTilt && m.Param7 == 0)
    Notify(kNotePanTiltStarted, m.DeviceId, m.Param0, m.Param1, done ? 0 : -1, 0, 0);
  if (!done)
    return -1;
  // The cache is brought up to date before the reply, so whoever reacts to the reply already finds
  // the change.
  UpdatePtzCache(message, extra);
  Reply(message, 0);
  return 0;
}

// Returns 0 once the login is on its way, with no reply yet; the reply comes after OnResponse. A
// device with any login state other than none skips the detour, and its handler then checks the
// login handle for itself.
int CConfigureMdl::LoginFirst(const ModuleMessage& message)
{
  if (CDataHub::GetInstance()->GetDevice(message.App.DeviceId) == nullptr)
    return -1;
  if (CDataHub::GetInstance()->GetDeviceLoginState(message.App.DeviceId) != kLoginStateNone)
    return ResumeLoggedIn(message);
  // The login is a copy of the request, which keeps the device id while the type, link id and
  // addresses are replaced. The original goes to NextRequestId unchanged, so it can later be
  // resumed under its own type.
  ModuleMessage login = message;
  login.App.Type = kLogin;
  login.App.Kind = MessageKind_Request;
  login.App.LinkId = NextRequestId(message);
  login.Source = ModuleId_Configure;
  login.Destination = ModuleId_LoginDevice;
  PostWithId(login, Owner());
  return 0;
}

int CConfigureMdl::ResumeLoggedIn(const ModuleMessage& message)
{
  if (message.App.Type == kRunTour)
    return HandleRunTour(message);
  if (message.App.Type == kDecoderChannelState)
    return HandleDecoderChannelState(message);
  return -1;
}

int CConfigureMdl::HandleRunTour(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  Tarsk_DeviceInfo device{};
  ISocketInterFace* connector = nullptr;
  if (!LoggedInDevice(m.DeviceId, device, connector))
    return -1;
  const PtzParameters parameters{m.Param2, 1, 3, 0, {}};
  if (connector->PTZControl(device.LoginHandle, m.Param1, m.Param0, &parameters, nullptr, 0, 0) == 0)
    return -1;
  const QByteArray key = channelKey(m.DeviceId, m.Param0);
  PtzTourState state{};
  // Read, changed in one element and written back, so the other elements of a stored state
  // survive. The zeroed start covers a channel that has none.
  CPtzCache::GetInstance()->GetTourState(key, state);
  state[2] = m.DeviceId;
  CPtzCache::GetInstance()->SetTourState(key, state);
  Reply(message, 0);
  return 0;
}

int CConfigureMdl::HandleDecoderChannelState(const ModuleMessage& message)
{
  Tarsk_DeviceInfo device{};
  ISocketInterFace* connector = nullptr;
  if (!LoggedInDevice(message.App.DeviceId, device, connector))
    return -1;
  uint8_t block[kChannelStateBytes] = {};
  int32_t length = 0;
  connector->GetDevConfig(device.LoginHandle, 0, kChannelStateCommand, message.App.Param0, block,
                          kChannelStateBytes, &length);
  return -1;
}

// ---- Configuration records ----------------------------------------------

int CConfigureMdl::HandleRead(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  // Rate queries also arrive as read requests but use their parameters differently, with the
  // stream in Param2 and a second pointer in Param5, so they are sorted out before anything reads
  // Param2 as a length.
  if (CConfigTypeTable::IsRateQuery(m.Param1))
    return HandleRateQuery(message);
  if (m.Param4 == 0)
    return -1;
  SConfigRequest request = requestOf(m);
  request.flag = m.Param3;
  // With no session the empty library takes its place and the read goes on to its normal
  // notification and reply instead of returning early.
  const SLibrary library = libraryOf(m_sessions.Lookup(QString(), m.DeviceId), m.DeviceId);
  const int32_t result = CConfigTypeTable::Read(library.api, library.id, request);
  // The page edits its record as soon as it has heard of it: its tables come
  // from the record as read, worked out before anyone hears.
  const bool encode = m.Param1 == CFG_TYPE_ENCODE;
  RateTable tables[2] = {};
  if (encode) {
    for (int32_t stream : {kFirstStream, kSecondStream})
      loadedStreamRates(m, library, stream, tables[stream]);
  }
  // The link id ties this note to the request. The read's own result is in Param3; the reply
  // further down is 0 even when the read failed.
  Notify(kNoteConfigRead, m.DeviceId, m.Param0, m.Param1, CConfigTypeTable::AnsweredLength(request), result, m.Param4,
         m.LinkId);
  if (encode) {
    for (int32_t stream : {kFirstStream, kSecondStream})
      NotifyRateTable(kNoteStreamRates, m.DeviceId, m.Param0, CFG_TYPE_ENCODE, stream, tables[stream].data());
  }
  Reply(message, 0);
  return result;
}

// The record and the table or format are the export's copies (or a caller's
// own buffers handed to the module directly, which this leaves alone); they
// go once the library has read them, before anyone hears.
int CConfigureMdl::HandleRateQuery(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  const int32_t stream = m.Param2;
  const SLibrary library = libraryOf(m_sessions.Lookup(QString(), m.DeviceId), m.DeviceId);
  // Zeroed, so entries the library does not write go out as 0 and not as stack bytes.
  RateTable table = {};
  // Param5 is a table of integers for a code stream query and an untyped format for a frame
  // change. The two calls also take the stream in different places: before Param5 in the first,
  // after it in the second.
  const int32_t result =
      m.Param1 == CFG_TYPE_CODE_STREAM_VALUE
          ? CConfigTypeTable::CodeStreamRates(library.api, library.id, bufferOf(m), m.Param0, stream,
                                              reinterpret_cast<const int32_t*>(m.Param5), table.data())
          : CConfigTypeTable::FrameChangeRates(library.api, library.id, bufferOf(m), m.Param0,
                                               reinterpret_cast<const void*>(m.Param5), stream, table.data());
  CConfigRecordCopies::Release(bufferOf(m));
  CConfigRecordCopies::Release(reinterpret_cast<const void*>(m.Param5));
  NotifyRateTable(kNoteQueryRates, m.DeviceId, m.Param0, stream, result, table.data(), m.LinkId);
  // The read's answer names the caller's own record, which the caller
  // passes on; the export keeps it beside the copy.
  if (m.Param1 == CFG_TYPE_FRAME_CHANGE)
    Notify(kNoteConfigRead, m.DeviceId, m.Param0, m.Param1, stream, result, callersRecordOf(m), m.LinkId);
  Reply(message, 0);
  return result;
}

int CConfigureMdl::HandleSave(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  if (m.Param4 == 0)
    return -1;
  TuneboxSession* session = m_sessions.Lookup(QString(), m.DeviceId);
  // The record is the export's copy (or a caller's own buffer, which this
  // leaves alone); it goes once the save has read it, before anyone hears.
  if (session == nullptr) {
    // The copy must be released on this path too, or each save without a session would leak one.
    CConfigRecordCopies::Release(bufferOf(m));
    Reply(message, 0);
    return TARSK_CLIENT_ERROR_NOT_SUPPORTED;
  }
  const SConfigRequest request = requestOf(m);
  const int32_t result = CConfigTypeTable::Save(session->Api(), session->LibraryId(), request);
  CConfigRecordCopies::Release(bufferOf(m));
  // Param4 stays 0 here: the record may already be freed, and a pointer to it would dangle.
  Notify(kNoteConfigSaved, m.DeviceId, m.Param0, m.Param1, result, 0, 0);
  Reply(message, 0);
  return result;
}

// The caller lends its buffer until the answer, so every request with a
// buffer is answered: a device that is unknown or not logged in gets a
// failure, and its buffer is not touched. A null buffer lends nothing.
int CConfigureMdl::HandleChannelNames(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  if (m.Param4 == 0)
    return -1;
  // The device is checked before the lookup because a lookup makes a session on first use; a
  // refused device therefore does not get one.
  const int32_t refusal = ChannelNamesRefusal(m.DeviceId);
  TuneboxSession* session = refusal == 0 ? m_sessions.Lookup(QString(), m.DeviceId) : nullptr;
  if (session == nullptr) {
    // A device that passed the check but has no session is reported as an invalid parameter. The
    // note still returns the buffer's pointer in Param4, so the caller can take its buffer back.
    const int32_t result = refusal != 0 ? refusal : TARSK_CLIENT_ERROR_INVALID_PARAM;
    Notify(kNoteChannelNames, m.DeviceId, result, 0, 0, 0, m.Param4);
    return result;
  }
  char* names = reinterpret_cast<char*>(m.Param4);
  std::memset(names, 0, kChannelNamesBytes);
  const TuneboxApi& api = session->Api();
  const int32_t result =
      api.GetChannelName ? api.GetChannelName(names, session->LibraryId()) : TARSK_CLIENT_ERROR_NOT_SUPPORTED;
  // Done whatever the result. After a failure that wrote nothing the block is all zeros and this
  // changes nothing.
  terminateFields(names, kChannelNameWidth, kChannelNamesBytes / kChannelNameWidth);
  Notify(kNoteChannelNames, m.DeviceId, result, 0, 0, 0, m.Param4);
  return result;
}

// Tests for an unknown device first, since there is no login handle to look at without a record.
// No connector is required, as the names come through the library.
int32_t CConfigureMdl::ChannelNamesRefusal(int32_t deviceId)
{
  Tarsk_DeviceInfo device{};
  if (!CDeviceInfoManager::GetInstance()->CopyDevice(deviceId, device))
    return TARSK_CLIENT_ERROR_DEVICE_NOTEXIST;
  if (device.LoginHandle <= 0)
    return TARSK_CLIENT_ERROR_DEVICE_OFFLINE;
  return 0;
}

// ---- Fish-eye, decoder and LAN search -----------------------------------

int CConfigureMdl::HandleFishEye(const ModuleMessage& message)
{
  Tarsk_DeviceInfo device{};
  // Devices this setting does not apply to are answered with 0, and no call is made to them.
  if (!CDeviceInfoManager::GetInstance()->CopyDevice(message.App.DeviceId, device) || device.LoginHandle <= 0 ||
      device.Vendor != DeviceVendorZent || GetConnector(device.DeviceType, DeviceVendorZent) == nullptr) {
    Reply(message, 0);
    return 0;
  }
  ISocketInterFace* connector = GetConnector(device.DeviceType, DeviceVendorZent);
  uint8_t record[kFishEyeBytes] = {};
  int32_t length = 0;
  // Written back without a read, the record's other values would be lost.
  if (connector->GetDevConfig(device.LoginHandle, device.ID, kFishEyeCommand, -1, record, kFishEyeBytes, &length) <=
      0)
    return -1;
  // The mounting is read at offset 0 and the view at offset 4, which alone is replaced. A record
  // starting 2, 9 with mode 0 requested goes back as 2, 2, its other 32 bytes unchanged.
  putInt(record, 4, fishEyeViewCode(message.App.Param1, intAt(record, 0), intAt(record, 4)));
  if (connector->SetDevConfig(device.LoginHandle, device.ID, kFishEyeCommand, -1, record, kFishEyeBytes) <= 0)
    return -1;
  Reply(message, 0);
  return 0;
}

int CConfigureMdl::HandleDecoderRequest(const ModuleMessage& message)
{
  const AppMessage& m = message.App;
  Tarsk_DeviceInfo device{};
  ISocketInterFace* connector = nullptr;
  if (!LoggedInDevice(m.DeviceId, device, connector))
    return -1;
  const int32_t login = device.LoginHandle;
  int32_t length = 0;
  // The login check above comes first for all decoder types, including the reserved ones, which
  // end in the default branch with -1.
  switch (m.Type) {
  case kDecoderChannelNames: {
    QByteArray block(CDataHub::kChannelNameBlockSize, '\0');
    if (connector->GetDevConfig(login, 0, kDecoderNamesCommand, -1, block.data(), CDataHub::kChannelNameBlockSize,
                                &length) <= 0)
      return -1;
    // Reached only after a successful read, so a failed one leaves the names stored earlier in
    // place.
    CDataHub::GetInstance()->SetChannelNames(m.DeviceId, block);
    Reply(message, 0);
    return 0;
  }
  case kReadChannelTours:
  case kSaveChannelTours: {
    // The caller's buffer is used directly and must hold all 214660 bytes of kChannelToursBytes;
    // no length from the message is consulted.
    if (m.Param4 == 0)
      return -1;
    const int32_t channel = static_cast<int32_t>(m.Param6);
    const bool done = m.Type == kReadChannelTours
                          ? connector->GetDevConfig(login, 0, kChannelToursCommand, channel, bufferOf(m),
                                                    kChannelToursBytes, &length) > 0
                          : connector->SetDevConfig(login, 0, kChannelToursCommand, channel, bufferOf(m),
                                                    kChannelToursBytes) != 0;
    if (!done)
      return -1;
    Reply(message, 1);
    return 0;
  }
  case kDecoderSetting: {
    std::vector<uint8_t> block(kDecoderSettingBytes, 0);
    if (connector->GetDevConfig(login, 0, kDecoderSettingCommand, -1, block.data(), kDecoderSettingBytes,
                                &length) <= 0)
      return -1;
    // The request is const, so the value found at offset 4 of the block is put into a copy, and
    // the reply is made from that.
    ModuleMessage answered = message;
    answered.App.Param1 = intAt(block.data(), 4);
    Reply(answered, 1);
    return 0;
  }
  default:
    return -1;
  }
}

int CConfigureMdl::HandleLanSearch()
{
  // Needs no device or login: the connector is chosen by vendor with device type 0.
  ISocketInterFace* connector = GetConnector(0, DeviceVendorZent);
  std::vector<Tarsk_LanDeviceInfo> records(kLanSearchCapacity);
  for (Tarsk_LanDeviceInfo& record : records)
    initLanDeviceInfo(&record);
  int32_t found = kLanSearchCapacity;
  const bool done = connector != nullptr &&
                    connector->SearchDevice(records.data(), kLanSearchCapacity, &found, kLanSearchTimeoutMs) != 0;
  if (done) {
    // The count comes from the connector and bounds the loop over 100 records, so 130 is cut to
    // 100 and -1 to 0.
    const int count = std::clamp(found, 0, kLanSearchCapacity);
    for (int i = 0; i < count; ++i) {
      // Texts get their ending zero before the cache takes the record. All results are in the
      // cache before the note goes out, so a listener can read them at once.
      CLanDeviceSearch::TerminateTexts(records[static_cast<size_t>(i)]);
      CSearchedDeviceCache::GetInstance()->AppendLanSearchResult(records[static_cast<size_t>(i)]);
    }
  }
  ModuleMessage note;
  std::memset(&note, 0, sizeof note);
  note.App.Type = kNoteLanSearchDone;
  note.App.Result = done ? 0 : -1;
  PostToApp(note);
  return done ? 0 : -1;
}

// ---- Firmware upgrade and device log query --------------------------------

int CConfigureMdl::HandleUpgrade(const ModuleMessage& message)
{
  return m_upgrade.HandleRequest(message);
}

int CConfigureMdl::HandleDeviceLog(const ModuleMessage& message)
{
  // Kinds 0, 1 and 2 pass; -1 or 3 is refused before the log query sees the message.
  if (message.App.Param2 < 0 || message.App.Param2 > 2)
    return -1;
  return m_logQuery.HandleRequest(message);
}
