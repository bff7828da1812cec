/*
 * Builds a Korrin function table whose entries write calls down as text, keep some of the
 * arguments and give back answers that a test sets beforehand. One shared instance holds the
 * answers, the call list and the recorded arguments. A test resets it, sets the answers it cares
 * about, hands Table() to the code under test, and afterwards reads Calls, Called or the recorded
 * fields. Device events do not happen by themselves: disconnect, message and stream callbacks are
 * stored for the test to call, while file and LAN searches answer within the call.
 */
#include "RecordingKorrin.h"

#include <cstring>

namespace {

// The table's lambdas capture nothing and so have no object of their own; this is their way to the
// recorder's state.
RecordingKorrin& rec()
{
  return RecordingKorrin::Instance();
}

// Joins the numbers with commas and no spaces, which fixes the text that tests compare with:
// args({7, 2}) gives "7,2". A bool widens to 1 or 0.
QString args(std::initializer_list<long long> values)
{
  QStringList parts;
  for (long long value : values)
    parts << QString::number(value);
  return parts.join(QLatin1Char(','));
}

}  // namespace

RecordingKorrin& RecordingKorrin::Instance()
{
  // Built on the first call, and only once even if several threads arrive together, so the test
  // and the table's entries see the same object.
  static RecordingKorrin instance;
  return instance;
}

// Repeats the header's initial values by hand. A new field, or a changed default, has to be
// entered in both places, or one test's state carries over into the next.
void RecordingKorrin::Reset()
{
  std::lock_guard<std::mutex> lock(mutex);
  m_calls.clear();
  loginAnswer = 7;
  loginError = 0;
  loginInfo = KorrinDeviceInfo{};
  lastError = 0;
  startRealPlayAnswer = 21;
  getConfigAnswer = 0;
  getConfigReturned = 0;
  setConfigAnswer = 0;
  specialAnswer = 1;
  setConfigWithoutLoginAnswer = 0;
  queryLogAnswer = 1;
  downloadByTimeAnswer = 31;
  downloadByTimeName.clear();
  lanDevices.clear();
  findFile = nullptr;
  logins.clear();
  findConditions.clear();
  lastConfigWithoutLogin.clear();
  disconnectCallback = nullptr;
  disconnectUser = nullptr;
  messageCallback = nullptr;
  messageUser = nullptr;
  dataCallback = nullptr;
  dataUser = nullptr;
}

// Locks the mutex itself, so the caller must not hold it: std::mutex cannot be taken twice by one
// thread. That is why the table's entries log first and lock afterwards.
void RecordingKorrin::Log(const QString& call)
{
  std::lock_guard<std::mutex> lock(mutex);
  m_calls << call;
}

// Returns a copy made under the lock, so calls recorded later do not change the list a test is
// looking at.
QStringList RecordingKorrin::Calls() const
{
  std::lock_guard<std::mutex> lock(mutex);
  return m_calls;
}

// Matches the start of the text only, so a short prefix can match more than one function:
// "SetConfig" also finds "SetConfigWithoutLogin(...)". Ending the name with "(" keeps them apart,
// and "Logout(7)" with its closing bracket does not match "Logout(70)".
bool RecordingKorrin::Called(const QString& prefix) const
{
  std::lock_guard<std::mutex> lock(mutex);
  for (const QString& call : m_calls) {
    if (call.startsWith(prefix))
      return true;
  }
  return false;
}

// The entries look up their answers when they are called, not when the table is built, so a test
// may change an answer after handing the table over.
KorrinApi RecordingKorrin::Table() const
{
  KorrinApi t;
  t.Init = [](KorrinDisconnectCallback callback, void* user) -> int32_t {
    rec().Log("Init");
    std::lock_guard<std::mutex> lock(rec().mutex);
    rec().disconnectCallback = callback;
    rec().disconnectUser = user;
    return 1;
  };
  t.Cleanup = []() -> int32_t {
    rec().Log("Cleanup");
    return 1;
  };
  // Leaves no entry in the call list, so a comparison of the whole list does not depend on how
  // often the error is asked for.
  t.GetLastError = []() -> int32_t {
    std::lock_guard<std::mutex> lock(rec().mutex);
    return rec().lastError;
  };
  t.SetConnectTime = [](int32_t waitMs, int32_t tries) -> int32_t {
    rec().Log("SetConnectTime(" + args({waitMs, tries}) + ")");
    return 1;
  };
  t.SetMessageCallback = [](KorrinMessageCallback callback, void* user) -> int32_t {
    rec().Log("SetMessageCallback");
    std::lock_guard<std::mutex> lock(rec().mutex);
    rec().messageCallback = callback;
    rec().messageUser = user;
    return 1;
  };
  // The callback is dropped and just the registration is logged, so a test cannot report
  // connection states through this recorder.
  t.SetConnectionStateCallback = [](KorrinConnectionStateCallback, void*) -> int32_t {
    rec().Log("SetConnectionStateCallback");
    return 1;
  };
  t.Login = [](const char* address, int32_t port, const char* user, const char* password, KorrinDeviceInfo* info,
               int32_t* error, int32_t kind) -> int32_t {
    rec().Log("Login");
    std::lock_guard<std::mutex> lock(rec().mutex);
    // The byte arrays copy the strings, so the record stays valid after the caller's buffers are
    // gone. The call list says just "Login"; the arguments are found here.
    rec().logins.push_back(RecordedLogin{address, port, user, password, kind});
    // Info and error are filled in whatever loginAnswer says, so a test can pair any result with
    // any error code.
    if (info)
      *info = rec().loginInfo;
    if (error)
      *error = rec().loginError;
    return rec().loginAnswer;
  };
  t.Logout = [](int32_t login) -> int32_t {
    rec().Log("Logout(" + args({login}) + ")");
    return 1;
  };
  t.StartAlarm = [](int32_t login) -> int32_t {
    rec().Log("StartAlarm(" + args({login}) + ")");
    return 1;
  };
  t.StopAlarm = [](int32_t login) -> int32_t {
    rec().Log("StopAlarm(" + args({login}) + ")");
    return 1;
  };
  t.GetConfig = [](int32_t login, int32_t command, int32_t channel, void*, int32_t size, int32_t* returned,
                   int32_t waitMs) -> int32_t {
    // The output buffer is never written. Setting getConfigReturned changes the size reported, not
    // the contents the caller sees.
    rec().Log("GetConfig(" + args({login, command, channel, size, waitMs}) + ")");
    std::lock_guard<std::mutex> lock(rec().mutex);
    if (returned)
      *returned = rec().getConfigReturned;
    return rec().getConfigAnswer;
  };
  t.SetConfig = [](int32_t login, int32_t command, int32_t channel, const void*, int32_t size,
                   int32_t waitMs) -> int32_t {
    rec().Log("SetConfig(" + args({login, command, channel, size, waitMs}) + ")");
    std::lock_guard<std::mutex> lock(rec().mutex);
    return rec().setConfigAnswer;
  };
  t.SetConfigWithoutLogin = [](int32_t command, int32_t channel, const void* buffer, int32_t size,
                               int32_t waitMs) -> int32_t {
    rec().Log("SetConfigWithoutLogin(" + args({command, channel, size, waitMs}) + ")");
    std::lock_guard<std::mutex> lock(rec().mutex);
    // Keeps the bytes themselves, unlike SetConfig, which logs only their size, so a test can
    // check the structure that was sent.
    rec().lastConfigWithoutLogin = QByteArray(static_cast<const char*>(buffer), size);
    return rec().setConfigWithoutLoginAnswer;
  };
  t.GetSpecialConfig = [](int32_t login, void*, int32_t kind, int32_t waitMs) -> int32_t {
    rec().Log("GetSpecialConfig(" + args({login, kind, waitMs}) + ")");
    std::lock_guard<std::mutex> lock(rec().mutex);
    return rec().specialAnswer;
  };
  t.QueryLog = [](int32_t login, const void*, void*, int32_t size, int32_t waitMs) -> int32_t {
    rec().Log("QueryLog(" + args({login, size, waitMs}) + ")");
    std::lock_guard<std::mutex> lock(rec().mutex);
    return rec().queryLogAnswer;
  };
  t.StartRealPlay = [](int32_t login, const KorrinClientInfo* client) -> int32_t {
    // The client structure is read without a null check, so callers have to pass one.
    rec().Log("StartRealPlay(" + args({login, client->Channel, client->StreamKind, client->LinkMode}) + ")");
    std::lock_guard<std::mutex> lock(rec().mutex);
    return rec().startRealPlayAnswer;
  };
  t.StopRealPlay = [](int32_t stream, int32_t reserved) -> int32_t {
    rec().Log("StopRealPlay(" + args({stream, reserved}) + ")");
    return 1;
  };
  t.SetRealDataCallback = [](int32_t stream, KorrinRealDataCallback callback, void* user) -> int32_t {
    // The log shows 1 for a callback and 0 for null, so removing a callback can be told from
    // setting one. There is a single slot for all streams: the latest call replaces what an
    // earlier stream registered.
    rec().Log("SetRealDataCallback(" + args({stream, callback != nullptr}) + ")");
    std::lock_guard<std::mutex> lock(rec().mutex);
    rec().dataCallback = callback;
    rec().dataUser = user;
    return 1;
  };
  t.MakeKeyFrame = [](int32_t login, int32_t channel, int32_t stream) -> int32_t {
    rec().Log("MakeKeyFrame(" + args({login, channel, stream}) + ")");
    return 1;
  };
  t.FindFile = [](int32_t login, const KorrinFindCondition* condition, KorrinFileRecord* buffer, int32_t bytes,
                  int32_t* found, int32_t waitMs) -> int32_t {
    rec().Log("FindFile(" + args({login, bytes, waitMs}) + ")");
    // The test's function is copied under the lock but called after it is released, so it may
    // itself use Log or Calls without blocking on the mutex.
    std::function<int32_t(const KorrinFindCondition&, KorrinFileRecord*, int32_t, int32_t*)> find;
    {
      std::lock_guard<std::mutex> lock(rec().mutex);
      rec().findConditions.push_back(*condition);
      find = rec().findFile;
    }
    *found = 0;
    // The size arrives in bytes and is turned into whole records: a buffer of 20 records gives a
    // capacity of 20, and a partial record at the end is not counted. With no function set, the
    // search answers 1 with nothing found.
    return find ? find(*condition, buffer, bytes / static_cast<int32_t>(sizeof(KorrinFileRecord)), found) : 1;
  };
  t.PlayBackByFile = [](int32_t login, const KorrinFileRecord* file, KorrinPositionCallback, KorrinPlayDataCallback,
                        void*) -> int32_t {
    rec().Log("PlayBackByFile(" + args({login, file->Channel, file->FileSize}) + "," + file->FileName + ")");
    // Handles are fixed and differ by kind: 41 and 42 for playback, 43 for a download by file, 51
    // for talk, next to the defaults 21 and 31. A later "StopDownload(43)" therefore shows which
    // start it belongs to.
    return 41;
  };
  t.PlayBackByTime = [](int32_t login, const KorrinTimeCondition* condition, KorrinPlayDataCallback, void*,
                        KorrinPositionCallback, void*) -> int32_t {
    // Of the time range only the two years are logged, so a wrong month or hour does not show up
    // here.
    rec().Log("PlayBackByTime(" + args({login, condition->Channel, condition->Begin.Year, condition->End.Year}) + ")");
    return 42;
  };
  t.StopPlayBack = [](int32_t playback) -> int32_t {
    rec().Log("StopPlayBack(" + args({playback}) + ")");
    return 1;
  };
  t.PlayBackControl = [](int32_t playback, int32_t action, int32_t value) -> int32_t {
    rec().Log("PlayBackControl(" + args({playback, action, value}) + ")");
    return 1;
  };
  t.DownloadByFile = [](int32_t login, const KorrinFileRecord* file, const char* path, KorrinPositionCallback, void*,
                        int32_t reserved) -> int32_t {
    rec().Log("DownloadByFile(" + args({login, file->Channel, reserved}) + "," + path + ")");
    return 43;
  };
  t.DownloadByTime = [](int32_t login, KorrinTimeCondition* condition, const char* folder, int32_t nameFile,
                        KorrinPositionCallback, void*, int32_t reserved) -> int32_t {
    rec().Log("DownloadByTime(" + args({login, condition->Channel, nameFile, reserved}) + "," + folder + ")");
    std::lock_guard<std::mutex> lock(rec().mutex);
    // The name goes back through the caller's own condition, cut to the size of its field. Only
    // the name's bytes are copied; the rest of the field keeps what the caller put there.
    std::memcpy(condition->FileName, rec().downloadByTimeName.constData(),
                std::min<size_t>(static_cast<size_t>(rec().downloadByTimeName.size()), sizeof condition->FileName));
    return rec().downloadByTimeAnswer;
  };
  t.StopDownload = [](int32_t download) -> int32_t {
    rec().Log("StopDownload(" + args({download}) + ")");
    return 1;
  };
  t.PTZControl = [](int32_t login, int32_t channel, int32_t command, int32_t stop, int32_t speed) -> int32_t {
    rec().Log("PTZControl(" + args({login, channel, command, stop, speed}) + ")");
    return 1;
  };
  t.PTZControlEx = [](int32_t login, int32_t channel, int32_t command, int32_t p1, int32_t p2, int32_t p3,
                      int32_t stop) -> int32_t {
    rec().Log("PTZControlEx(" + args({login, channel, command, p1, p2, p3, stop}) + ")");
    return 1;
  };
  t.PTZControlWithParams = [](int32_t login, int32_t channel, const int32_t* p) -> int32_t {
    // Reads exactly four values, so the caller's array must hold at least that many.
    rec().Log("PTZControlWithParams(" + args({login, channel, p[0], p[1], p[2], p[3]}) + ")");
    return 1;
  };
  t.Reboot = [](int32_t login, int32_t reserved, int32_t waitMs) -> int32_t {
    rec().Log("Reboot(" + args({login, reserved, waitMs}) + ")");
    return 1;
  };
  t.SetDeviceTime = [](int32_t login, const KorrinTime* time) -> int32_t {
    // Only the weekday is logged, so the other time fields cannot be checked through the call
    // list.
    rec().Log("SetDeviceTime(" + args({login, time->WeekDay}) + ")");
    return 1;
  };
  t.SearchDevice = [](char* buffer, int32_t size, int32_t* returned, int32_t waitMs) -> int32_t {
    rec().Log("SearchDevice(" + args({size, waitMs}) + ")");
    std::lock_guard<std::mutex> lock(rec().mutex);
    // The result is reported in bytes, not devices: two devices give twice the size of
    // KorrinLanDevice, and the caller has to divide.
    const size_t bytes = rec().lanDevices.size() * sizeof(KorrinLanDevice);
    if (!rec().lanDevices.empty())
      std::memcpy(buffer, rec().lanDevices.data(), bytes);
    *returned = static_cast<int32_t>(bytes);
    return 1;
  };
  t.SearchDeviceEach = [](KorrinLanDeviceCallback callback, void* user, int32_t waitMs) -> int32_t {
    rec().Log("SearchDeviceEach(" + args({waitMs}) + ")");
    // Works on a copy so that the lock is free during the callbacks, which may then call back into
    // the table.
    std::vector<KorrinLanDevice> devices;
    {
      std::lock_guard<std::mutex> lock(rec().mutex);
      devices = rec().lanDevices;
    }
    // The first callback carries no device, so a receiver has to accept null. Two devices make
    // three callbacks: null, the first, the second, all on the calling thread before this returns.
    callback(nullptr, user);
    for (const KorrinLanDevice& device : devices)
      callback(&device, user);
    return 1;
  };
  t.StartTalk = [](int32_t login, KorrinTalkDataCallback, void*) -> int32_t {
    rec().Log("StartTalk(" + args({login}) + ")");
    return 51;
  };
  t.SendTalkData = [](int32_t talk, const char*, int32_t length) -> int32_t {
    // Only the length is logged; the audio bytes are not kept.
    rec().Log("SendTalkData(" + args({talk, length}) + ")");
    return 1;
  };
  t.StopTalk = [](int32_t talk) -> int32_t {
    rec().Log("StopTalk(" + args({talk}) + ")");
    return 1;
  };
  return t;
}
