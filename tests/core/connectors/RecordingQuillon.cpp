/*
 * Provides a set of free functions that log calls, store arguments and return the answers a test
 * has set, and gathers them into a Quillon function table. State lives in one shared instance,
 * which the functions reach through quillonRec(). A test resets it, sets answers, passes Table()
 * on and then inspects the call list and the stored records. Log takes the instance's mutex for
 * itself, so functions that also touch shared fields log first and lock afterwards.
 */
#include "RecordingQuillon.h"

#include <algorithm>
#include <cstring>
#include <future>

namespace {

RecordingQuillon& quillonRec()
{
  return RecordingQuillon::Instance();
}

// Copies no more than the smaller of the two sizes and leaves the rest alone: 3 bytes into a
// buffer of 8 keep its last 5 as they were. A null buffer or an empty answer copies nothing.
void copyInto(void* buffer, int32_t size, const std::vector<uint8_t>& bytes)
{
  if (buffer && size > 0 && !bytes.empty())
    std::memcpy(buffer, bytes.data(), std::min(bytes.size(), static_cast<size_t>(size)));
}

int Init()
{
  quillonRec().Log("Init");
  return 1;
}

int CleanUp()
{
  quillonRec().Log("CleanUp");
  return 1;
}

int SetConnectParam(int32_t timeoutMs, int32_t tries)
{
  quillonRec().Log(QString("SetConnectParam %1 %2").arg(timeoutMs).arg(tries));
  return 1;
}

int SetDisconnectCB(QuillonDisconnectCallback callback, intptr_t user)
{
  quillonRec().Log("SetDisconnectCB");
  std::lock_guard<std::mutex> lock(quillonRec().mutex);
  quillonRec().disconnectCallback = callback;
  quillonRec().disconnectUser = user;
  return 1;
}

int Login(const char* address, int32_t port, const char* user, const char* password, int32_t, int32_t deviceType,
          int32_t, int32_t*)
{
  quillonRec().Log("Login");
  std::lock_guard<std::mutex> lock(quillonRec().mutex);
  // The strings are copied into std::string, which cannot be built from null, so address, user and
  // password must all be given.
  quillonRec().logins.push_back({address, port, user, password, deviceType});
  return quillonRec().loginAnswer;
}

int Logout(int32_t login)
{
  quillonRec().Log(QString("Logout %1").arg(login));
  return 1;
}

int AttachAlarm(int32_t login)
{
  quillonRec().Log(QString("AttachAlarm %1").arg(login));
  return 0;
}

int DetachAlarm(int32_t login)
{
  quillonRec().Log(QString("DetachAlarm %1").arg(login));
  return 1;
}

int GetDevAbility(int32_t, int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t)
{
  quillonRec().Log(QString("GetDevAbility %1 %2 %3").arg(command).arg(channel).arg(size));
  std::lock_guard<std::mutex> lock(quillonRec().mutex);
  // Other commands also return 1 but leave the buffer untouched, so the caller sees whatever it
  // had put there.
  if (command == 11)
    copyInto(buffer, size, quillonRec().channelCounts);
  return 1;
}

int GetDevConfig(int32_t, int32_t command, int32_t channel, void* buffer, int32_t size, intptr_t)
{
  quillonRec().Log(QString("GetDevConfig %1 %2 %3").arg(command).arg(channel).arg(size));
  std::lock_guard<std::mutex> lock(quillonRec().mutex);
  // The index is written only into a buffer of exactly 4 bytes; with another size the call still
  // returns 1 and writes nothing.
  if (command == 46 && buffer && size == 4)
    std::memcpy(buffer, &quillonRec().entryIndex, sizeof(int32_t));
  return 1;
}

int QueryDevInfo(int32_t, int32_t, int32_t, void* buffer, int32_t size, intptr_t)
{
  quillonRec().Log(QString("QueryDevInfo %1").arg(size));
  std::lock_guard<std::mutex> lock(quillonRec().mutex);
  copyInto(buffer, size, quillonRec().deviceInfo);
  return 1;
}

int DevProc(int32_t login, int32_t operation, void* buffer, int32_t size)
{
  quillonRec().Log(QString("DevProc %1").arg(operation));
  std::lock_guard<std::mutex> lock(quillonRec().mutex);
  RecordedDevProc call{login, operation, size, buffer != nullptr, {}};
  // The clock is taken only when the size matches the time structure. Otherwise it stays zeroed,
  // and withBuffer still tells whether a buffer was passed.
  if (buffer && size == static_cast<int32_t>(sizeof(QuillonTimeParam)))
    std::memcpy(&call.clock, buffer, sizeof call.clock);
  quillonRec().devProcs.push_back(call);
  return quillonRec().devProcAnswer;
}

int ForceIFrame(int32_t, int32_t, int32_t)
{
  quillonRec().Log("ForceIFrame");
  return 1;
}

int PTZ_Control(int32_t login, int32_t channel, int32_t command, int32_t speed, int32_t parameter, intptr_t,
                intptr_t, int32_t stop)
{
  quillonRec().Log("PTZ_Control");
  std::lock_guard<std::mutex> lock(quillonRec().mutex);
  quillonRec().ptz.push_back({login, channel, command, speed, parameter, stop});
  return quillonRec().ptzAnswer;
}

int StartRealPlay(int32_t, QuillonRealPlayParam param, QuillonRealDataCallback callback, intptr_t user)
{
  quillonRec().Log("StartRealPlay");
  std::lock_guard<std::mutex> lock(quillonRec().mutex);
  quillonRec().playParam = param;
  quillonRec().dataCallback = callback;
  quillonRec().dataUser = user;
  const int handle = quillonRec().startRealPlayAnswer;
  // The frame may reach the callback before the caller has received the handle, which is the case
  // this option tests. It needs a callback that is not null.
  if (quillonRec().frameDuringStart) {
    std::promise<void> begun;
    std::future<void> started = begun.get_future();
    // The previous thread must be joined before this assignment, since replacing a joinable
    // std::thread ends the program. The mutex is still held here, so a callback that uses the
    // recorder waits until StartRealPlay returns.
    quillonRec().earlyFrame = std::thread([callback, user, handle, &begun] {
      QuillonFrameInfo frame{};
      frame.Type = QuillonFrameI;
      frame.Width = 1920;
      frame.Height = 1080;
      unsigned char bytes[4] = {};
      begun.set_value();
      callback(handle, &frame, bytes, sizeof bytes, user);
    });
    // Waiting keeps the promise, which the thread uses by reference, alive until it is set. It
    // guarantees that the thread has begun, not that the callback has run.
    started.wait();
  }
  return handle;
}

int StopRealPlay(int32_t handle)
{
  quillonRec().Log(QString("StopRealPlay %1").arg(handle));
  return quillonRec().stopRealPlayAnswer;
}

int SearchDevice(QuillonSearchRecord* records, int32_t capacity, int32_t* found, intptr_t)
{
  quillonRec().Log("SearchDevice");
  std::lock_guard<std::mutex> lock(quillonRec().mutex);
  quillonRec().searchCapacities.push_back(capacity);
  // Never writes past the caller's capacity. The count is added to what found already holds, and
  // may differ from the records written: with three answers, room for 16 and searchCount 20, three
  // records are filled but found grows by 20. With -1 it grows by 3.
  const int32_t filled = std::min(capacity, static_cast<int32_t>(quillonRec().searchAnswers.size()));
  for (int32_t i = 0; i < filled; ++i)
    records[i] = quillonRec().searchAnswers[static_cast<size_t>(i)];
  *found += quillonRec().searchCount >= 0 || quillonRec().searchCount < -1 ? quillonRec().searchCount : filled;
  return quillonRec().searchAnswer;
}

}  // namespace

RecordingQuillon& RecordingQuillon::Instance()
{
  static RecordingQuillon instance;
  return instance;
}

// Leaves earlyFrame alone, so the test has to join that thread itself. The defaults repeat the
// header's and must be kept in step with it.
void RecordingQuillon::Reset()
{
  std::lock_guard<std::mutex> lock(mutex);
  loginAnswer = 3;
  deviceInfo.clear();
  entryIndex = 0;
  channelCounts.clear();
  startRealPlayAnswer = 10001;
  frameDuringStart = false;
  stopRealPlayAnswer = 1;
  ptzAnswer = 1;
  devProcAnswer = 1;
  searchAnswers.clear();
  searchCount = -1;
  searchAnswer = -1;
  logins.clear();
  ptz.clear();
  devProcs.clear();
  searchCapacities.clear();
  dataCallback = nullptr;
  dataUser = 0;
  playParam = {};
  disconnectCallback = nullptr;
  disconnectUser = 0;
  m_calls.clear();
}

QuillonApi RecordingQuillon::Table() const
{
  QuillonApi table;
// Expands once for each function in the QUILLON_FUNCTIONS list and assigns the function of the
// same name. An entry added to that list does not compile until a matching function exists above.
#define FILL_MEMBER(result, member, params) table.member = &member;
  QUILLON_FUNCTIONS(FILL_MEMBER)
#undef FILL_MEMBER
  return table;
}

void RecordingQuillon::Log(const QString& call)
{
  std::lock_guard<std::mutex> lock(mutex);
  m_calls.append(call);
}

QStringList RecordingQuillon::Calls() const
{
  std::lock_guard<std::mutex> lock(mutex);
  return m_calls;
}

// Counts the bare name or the name followed by a space and arguments. "Logout" counts "Logout 3",
// while "Log" counts neither "Login" nor "Logout 3".
int RecordingQuillon::CallCount(const QString& name) const
{
  std::lock_guard<std::mutex> lock(mutex);
  int count = 0;
  for (const QString& call : m_calls)
    count += call == name || call.startsWith(name + ' ');
  return count;
}
