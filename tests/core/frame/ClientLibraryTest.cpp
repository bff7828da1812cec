// The library entry and the dispatcher, through the exports and real threads.
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "FrameTestSupport.h"
#include "TarskClient.h"
#include "frame/AppThread.h"
#include "frame/ClientContext.h"
#include "frame/ClientLibrary.h"
#include "frame/FrameLog.h"
#include "frame/LogicMdl.h"

namespace {

// One callback invocation as the library made it. v[0] to v[5] hold the arguments after class and
// code, so v[k] is argument position k + 3 and v[3] is position 6. The thread is kept so that a
// test can tell who made the call.
struct Event {
  int32_t eventClass;
  int32_t code;
  intptr_t v[6];
  intptr_t user;
  QThread* thread;
  std::string text;  // the text position 6 points at, read during the call
};

// What the callbacks of a test saw; shared with the library's threads.
struct Recorder {
  QMutex mutex;
  std::vector<Event> events;
  QSemaphore arrived;
  // Starts at 1, a value none of the tests expects from UnInit, so 1 still standing afterwards
  // means UnInitInside never ran.
  std::atomic<int> unInitResult{1};
  std::atomic<int> count{0};
  std::atomic<int> sleepMs{0};
  bool readText = false;
};
// The callbacks are plain functions, and Record passes its user value on as data to be checked, so
// they reach the running test's recorder through this pointer. It has to be set for as long as the
// library can call back.
Recorder* g_recorder = nullptr;

// Only these events put a pointer into position 6; elsewhere it is an integer
// (an alarm's third value, an upgrade state) that must never be dereferenced.
bool CarriesTextAtPosition6(int32_t cls, int32_t code)
{
  return cls == 1 && (code == 10 || code == 11 || code == 12);
}

// Stores the event first, then counts it, sleeps if asked to and releases arrived last. A test
// that has acquired n permits therefore finds at least n events stored, and sleepMs slows the
// dispatcher itself, because the sleep happens inside its call.
int32_t TARSK_CALL Record(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3, intptr_t v4,
                          intptr_t v5, intptr_t v6, intptr_t user)
{
  Event e{cls, code, {v1, v2, v3, v4, v5, v6}, user, QThread::currentThread(), {}};
  // Text is copied only when a test asks for it, and a null pointer leaves it empty. The class and
  // code check must come before the cast, as v4 is a plain number in other events.
  if (g_recorder->readText && CarriesTextAtPosition6(cls, code) && v4)
    e.text = reinterpret_cast<const char*>(v4);
  {
    QMutexLocker lock(&g_recorder->mutex);
    g_recorder->events.push_back(e);
  }
  ++g_recorder->count;
  if (g_recorder->sleepMs)
    QThread::msleep(g_recorder->sleepMs);
  g_recorder->arrived.release();
  return 0;
}

// Calls UnInit from the library's own thread and stores the result before releasing arrived, so a
// test that waited for the permit reads the final value.
int32_t TARSK_CALL UnInitInside(int32_t, int32_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t, intptr_t)
{
  g_recorder->unInitResult = Tarsk_Client_UnInit();
  g_recorder->arrived.release();
  return 0;
}

class LibraryTest : public FrameTest {
protected:
  void SetUp() override
  {
    FrameTest::SetUp();
    g_recorder = &m_recorder;
  }
  void TearDown() override
  {
    // The base class stops the library first. Clearing the pointer before that would let a
    // callback still under way dereference null.
    FrameTest::TearDown();
    g_recorder = nullptr;
  }
  // Sends a message from the live-view module to the app side, as a module does.
  static void SendToApp(const AppMessage& m)
  {
    // The message goes through the router's queue and not straight to the dispatcher, so it takes
    // the same path as a real module's answer. The memset leaves every field not set here at zero.
    ModuleMessage wrapped;
    std::memset(&wrapped, 0, sizeof wrapped);
    wrapped.App = m;
    wrapped.Source = ModuleId_Monitor;
    wrapped.Destination = ModuleId_App;
    CClientContext::GetInstance()->GetLogicMdl()->Post(wrapped);
  }
  Recorder m_recorder;
};

// Phase 0 asks before Init, phase 1 while the library runs and phase 2 after UnInit. The same 15
// and 3 must come back each time, so a caller may ask before it starts the library.
TEST_F(LibraryTest, CapabilitiesAreFixedBeforeDuringAndAfterInit)
{
  for (int phase = 0; phase < 3; ++phase) {
    if (phase == 1)
      Tarsk_Client_Init(0, &Record, 5);
    if (phase == 2)
      Tarsk_Client_UnInit();
    EXPECT_EQ(Tarsk_Client_GetVendorCap(), 15) << "phase " << phase;
    EXPECT_EQ(Tarsk_Client_GetPlatformCap(), 3) << "phase " << phase;
  }
}

// The capture-record and arming exports exist for callers that probe them;
// the devices keep that data themselves, so nothing is stored or sent.
TEST_F(LibraryTest, CaptureRecordAndArmingExportsAnswerWithoutActing)
{
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 5), 0);
  EXPECT_EQ(Tarsk_Client_SaveCaptureInfo(1), -25);
  EXPECT_EQ(Tarsk_Client_QueryCaptureInfo(1, 2, 3, 4, 5, 6), -25);
  EXPECT_EQ(Tarsk_Client_GetAlarmArmConfig(1, 2, 3, 4), 0);
  EXPECT_EQ(Tarsk_Client_SetAlarmArmConfig(1, 2, 3, 4), 0);
  Tarsk_Client_UnInit();
}

TEST_F(LibraryTest, UnInitWithoutInitReturnsZeroAndDoesNothing)
{
  EXPECT_EQ(Tarsk_Client_UnInit(), 0);
  EXPECT_EQ(CClientLibrary::AppThread(), nullptr);
}

// The two Init calls differ in both callback and user value. One alarm then shows which pair is in
// force: the recorder must hold user value 2, and unInitResult must be untouched. The unchanged
// thread pointer shows that the running dispatcher was kept, and one UnInit is enough to end it
// despite two Inits.
TEST_F(LibraryTest, SecondInitReplacesTheCallbackAndStartsNothingNew)
{
  ASSERT_EQ(Tarsk_Client_Init(0, &UnInitInside, 1), 0);
  CAppThread* first = CClientLibrary::AppThread();
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 2), 0);
  EXPECT_EQ(CClientLibrary::AppThread(), first);

  AppMessage alarm = MakeAppMessage(5, MessageKind_Notification);
  SendToApp(alarm);
  ASSERT_TRUE(m_recorder.arrived.tryAcquire(1, 30000));
  EXPECT_EQ(m_recorder.unInitResult, 1) << "the first callback was not called";
  EXPECT_EQ(m_recorder.events.at(0).user, 2);
  EXPECT_EQ(Tarsk_Client_UnInit(), 0);
  EXPECT_EQ(CClientLibrary::AppThread(), nullptr);
}

struct EventCase {
  const char* name;
  AppMessage note;
  Event expected;
};

// Builds a notification from six parameters: the first four go to Param0 to Param3, narrowed to 32
// bits, and the last two to Param6 and Param7. A shorter list throws from at(). The text is cut to
// fit Data, and since the message starts zeroed, the last byte stays as its terminator.
AppMessage Note(int32_t type, int32_t result, int32_t deviceId, std::vector<intptr_t> params, const char* data)
{
  AppMessage m = MakeAppMessage(type, MessageKind_Notification);
  m.Result = result;
  m.DeviceId = deviceId;
  m.Param0 = static_cast<int32_t>(params.at(0));
  m.Param1 = static_cast<int32_t>(params.at(1));
  m.Param2 = static_cast<int32_t>(params.at(2));
  m.Param3 = static_cast<int32_t>(params.at(3));
  m.Param6 = params.at(4);
  m.Param7 = params.at(5);
  std::strncpy(m.Data, data, sizeof m.Data - 1);
  return m;
}

constexpr intptr_t kData = -99;  // stands for "a pointer to the message's Data"

// Each row pairs a message with the event it must become. In the alarm row, Param1 = 4 becomes the
// code, while device 11, Param0 = 2, Param6 = 1700000000 and Param7 = 9 fill positions 3 to 6. The
// two rows of type 402 differ by Result: with 0 a pointer to the text is passed, with -3 position
// 4 carries Param6 = 6, position 5 the result, and position 6 is 0 although Data holds text.
std::vector<EventCase> EventCases()
{
  return {
      {"alarm_5_is_class_8_with_kind_as_code", Note(5, 0, 11, {2, 4, 0, 0, 1700000000, 9}, ""),
       {8, 4, {11, 2, 1700000000, 9, 0, 0}, 77, nullptr, {}}},
      {"ptz_25_is_3_18", Note(25, 0, 12, {1, 6, 0, 0, 0, 0}, ""), {3, 18, {12, 1, 6, 0, 0, 0}, 77, nullptr, {}}},
      {"sound_26_is_3_19", Note(26, 0, 13, {2, 1, 0, 0, 0, 0}, ""), {3, 19, {13, 2, 1, 0, 0, 0}, 77, nullptr, {}}},
      {"colour_27_is_3_20", Note(27, 0, 14, {3, -1, 0, 0, 0, 0}, ""), {3, 20, {14, 3, -1, 0, 0, 0}, 77, nullptr, {}}},
      {"upgrade_28_is_4_6", Note(28, 0, 15, {1, 50, 2, -4, 321, 0}, ""), {4, 6, {15, 1, 50, 2, -4, 321}, 77, nullptr, {}}},
      {"log_record_271_is_1_10", Note(271, 0, 16, {8, 0, 0, 0, 0, 0}, "log text"),
       {1, 10, {16, 0, 8, kData, 0, 0}, 77, nullptr, "log text"}},
      {"log_paging_272_is_1_11", Note(272, 0, 17, {1, 0, 0, 0, 0, 0}, "page"),
       {1, 11, {17, 1, 0, kData, 0, 0}, 77, nullptr, "page"}},
      {"record_found_402_is_1_12_with_record", Note(402, 0, 18, {4, 0, 0, 0, 0, 0}, "file"),
       {1, 12, {18, 0, 4, kData, 0, 0}, 77, nullptr, "file"}},
      {"record_search_failed_402_is_1_12_without_record", Note(402, -3, 19, {4, 0, 0, 0, 6, 0}, "file"),
       {1, 12, {19, 6, -3, 0, 0, 0}, 77, nullptr, {}}},
  };
}

// All messages are posted before any is checked, so the comparison by index also proves that
// events come out in the order the messages went in.
TEST_F(LibraryTest, NotificationsBecomeEventsOnTheDispatcherThreadWithTheirValues)
{
  m_recorder.readText = true;
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 77), 0);
  const std::vector<EventCase> cases = EventCases();
  for (const EventCase& c : cases)
    SendToApp(c.note);
  // Waiting for as many permits as there are cases means the list is complete before its size is
  // compared.
  ASSERT_TRUE(m_recorder.arrived.tryAcquire(static_cast<int>(cases.size()), 30000));

  QMutexLocker lock(&m_recorder.mutex);
  ASSERT_EQ(m_recorder.events.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    const Event& got = m_recorder.events[i];
    const Event& want = cases[i].expected;
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(got.eventClass, want.eventClass);
    EXPECT_EQ(got.code, want.code);
    for (int k = 0; k < 6; ++k) {
      // The address of the message's Data can't be known beforehand, so only its presence is
      // checked here; the copied text is compared below.
      if (want.v[k] == kData)
        EXPECT_NE(got.v[k], 0) << "position " << k + 3;
      else
        EXPECT_EQ(got.v[k], want.v[k]) << "position " << k + 3;
    }
    EXPECT_EQ(got.text, want.text);
    EXPECT_EQ(got.user, 77);
    EXPECT_EQ(got.thread, static_cast<QThread*>(CClientLibrary::AppThread()));
  }
}

// What the dispatch tap saw. Notifications add to messages only, while an answered request also
// adds its copy to requests and its id to answeredIds. The set hides repeated ids, so a check for
// duplicate answers needs the size of requests too.
struct TapLog {
  QMutex mutex;
  std::vector<AppMessage> messages;
  std::vector<AppMessage> requests;
  QSet<int32_t> answeredIds;
  QSemaphore seen;
};

// The request is null when the message answers none. It is copied under the lock, and the permit
// is released after the lock is given up, so a woken test doesn't have to wait for the mutex.
void Tap(const AppMessage& m, const AppMessage* request, intptr_t user)
{
  auto* log = reinterpret_cast<TapLog*>(user);
  {
    QMutexLocker lock(&log->mutex);
    log->messages.push_back(m);
    if (request) {
      log->requests.push_back(*request);
      log->answeredIds.insert(request->Id);
    }
  }
  log->seen.release();
}

// Silence alone would prove nothing, since the messages might still be queued. The tap shows that
// all five were dispatched, which gives the zero count of callbacks its meaning.
TEST_F(LibraryTest, NotificationsWithoutAnEventCauseNothing)
{
  TapLog log;
  CClientContext::GetInstance()->SetDispatchTap(&Tap, reinterpret_cast<intptr_t>(&log));
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 1), 0);
  for (int32_t type : {9, 13, 14, 15, 600})
    SendToApp(MakeAppMessage(type, MessageKind_Notification));
  ASSERT_TRUE(log.seen.tryAcquire(5, 30000));
  EXPECT_EQ(m_recorder.count, 0);
}

TEST_F(LibraryTest, RequestAnsweredOfflineComesBackToTheAppSideWithItsId)
{
  // The factory has to be in place before Init, because it affects only a router built after it.
  UseAnsweringMonitor(-3);
  TapLog log;
  CClientContext::GetInstance()->SetDispatchTap(&Tap, reinterpret_cast<intptr_t>(&log));
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 1), 0);
  AppMessage request = MakeAppMessage(160, MessageKind_Request);
  request.Param0 = 2;
  // PostMessage writes the new id into the caller's own message, which lets the test match the
  // response to it below. Type 160 lies in the live-view range 152 to 199, so the answering module
  // gets it and returns -3.
  CClientLibrary::AppThread()->PostMessage(request);
  EXPECT_GT(request.Id, 0) << "the caller's message got its id";
  ASSERT_TRUE(log.seen.tryAcquire(1, 30000));

  QMutexLocker lock(&log.mutex);
  ASSERT_EQ(log.requests.size(), 1u);
  const AppMessage& response = log.messages.at(0);
  EXPECT_EQ(response.Kind, MessageKind_Response);
  EXPECT_EQ(response.Result, -3);
  EXPECT_EQ(response.Id, request.Id);
  EXPECT_EQ(response.Param0, 2);
  EXPECT_EQ(log.requests.at(0).Id, request.Id);
  // Once the response is dispatched, the kept copy of the request must be gone.
  EXPECT_EQ(CClientContext::GetInstance()->PendingRequestCount(), 0);
}

// Both messages take the same queue, so when the tap reports type 9 the stray response has already
// been handled. A single entry in the log then proves that it was dropped and not just late.
TEST_F(LibraryTest, ResponseWhoseRequestIsNotPendingIsDropped)
{
  TapLog log;
  CClientContext::GetInstance()->SetDispatchTap(&Tap, reinterpret_cast<intptr_t>(&log));
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 1), 0);
  AppMessage stray = MakeAppMessage(152, MessageKind_Response);
  stray.Id = 12345;
  SendToApp(stray);
  SendToApp(MakeAppMessage(9, MessageKind_Notification));  // marks the end
  ASSERT_TRUE(log.seen.tryAcquire(1, 30000));
  QMutexLocker lock(&log.mutex);
  ASSERT_EQ(log.messages.size(), 1u);
  EXPECT_EQ(log.messages[0].Type, 9);
}

// Types 200 and 500 belong to no module, so the router keeps them and sends no answer. The count
// is read without waiting, which works only because the copy is registered before PostMessage
// returns.
TEST_F(LibraryTest, RequestOfARouterTypeStaysPendingWithoutReply)
{
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 1), 0);
  for (int32_t type : {200, 500}) {
    AppMessage request = MakeAppMessage(type, MessageKind_Request);
    CClientLibrary::AppThread()->PostMessage(request);
  }
  EXPECT_EQ(CClientContext::GetInstance()->PendingRequestCount(), 2);
}

// Nobody waits for the result of an alarm recording's marking or of a capture
// into a file the caller names, yet the app side keeps a copy of each request
// until its answer: the live-view module answers them, so that the copies do
// not pile up with every alarm and every automatic snapshot.
TEST_F(LibraryTest, RequestsWhoseResultNobodyWaitsForLeaveNothingPending)
{
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 1), 0);
  for (int n = 0; n < 100; ++n)
    EXPECT_EQ(Tarsk_Client_StartAlarmRecord(5, n % 2, 2, 100, 115), 1);
  // Of a device that is not there, so the capture waits for a login that fails.
  AppMessage capture = MakeAppMessage(167, MessageKind_Request);
  capture.DeviceId = 5;
  capture.Param3 = 1;
  const QByteArray path = QDir::temp().filePath(QStringLiteral("never-written.bmp")).toLocal8Bit();
  std::strncpy(capture.Data, path.constData(), sizeof capture.Data - 1);
  CClientLibrary::AppThread()->PostMessage(capture);
  CClientContext* context = CClientContext::GetInstance();
  // The answers come from other threads at their own pace, so the count is polled every 10 ms, for
  // about 30 seconds of sleep at most, and the loop ends as soon as nothing is pending.
  for (int waited = 0; waited < 30000 && context->PendingRequestCount() > 0; waited += 10)
    QThread::msleep(10);
  EXPECT_EQ(context->PendingRequestCount(), 0);
  QMutexLocker lock(&m_recorder.mutex);
  for (const Event& e : m_recorder.events)
    EXPECT_FALSE(e.eventClass == 3 && e.code == 2) << "no capture event for the caller's file";
}

// Ids are assigned while two threads compete, so a lost update would show up as a duplicate and
// make the set smaller than 20000. The replies are then checked twice: the answered ids must equal
// the posted ones, and the number of answers must also be 20000, which rules out a second answer
// for the same id.
TEST_F(LibraryTest, TwoThreadsPosting10kRequestsEachGetDistinctIdsAndEveryReply)
{
  constexpr int kPerThread = 10000;
  UseAnsweringMonitor(1);
  TapLog log;
  CClientContext::GetInstance()->SetDispatchTap(&Tap, reinterpret_cast<intptr_t>(&log));
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 1), 0);
  CAppThread* app = CClientLibrary::AppThread();
  std::vector<int32_t> ids[2];
  auto poster = [app](std::vector<int32_t>* out) {
    for (int i = 0; i < kPerThread; ++i) {
      // The types run through the whole live-view range: i = 47 gives 199 and i = 48 starts again
      // at 152.
      AppMessage request = MakeAppMessage(152 + i % 48, MessageKind_Request);
      app->PostMessage(request);
      // The id is valid only after PostMessage has returned. Each thread fills its own list, so
      // the lists need no lock, and they are read after both joins.
      out->push_back(request.Id);
    }
  };
  std::thread a(poster, &ids[0]);
  std::thread b(poster, &ids[1]);
  a.join();
  b.join();

  QSet<int32_t> posted;
  for (const auto& list : ids)
    for (int32_t id : list)
      posted.insert(id);
  EXPECT_EQ(posted.size(), 2 * kPerThread);
  ASSERT_TRUE(log.seen.tryAcquire(2 * kPerThread, 120000));
  QMutexLocker lock(&log.mutex);
  EXPECT_EQ(log.answeredIds, posted);
  EXPECT_EQ(log.requests.size(), static_cast<size_t>(2 * kPerThread));
}

TEST_F(LibraryTest, UnInitWithA10kBacklogReturnsAfterTheTurnAndDiscardsTheRest)
{
  // With at least 1 ms per callback, 10000 alarms need 10 seconds or more, so a large backlog is
  // certain to be left when UnInit is called.
  m_recorder.sleepMs = 1;
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 1), 0);
  CClientContext* context = CClientContext::GetInstance();
  for (int i = 0; i < 10000; ++i)
    context->PushAppMessage(MakeAppMessage(5, MessageKind_Notification));
  // A backlog at a module too: the requests of the live-view module.
  for (int i = 0; i < 10000; ++i) {
    AppMessage request = MakeAppMessage(152, MessageKind_Request);
    CClientLibrary::AppThread()->PostMessage(request);
  }
  // One finished callback shows that the dispatcher is already working through the backlog, so
  // UnInit has to interrupt it and not merely stop an idle thread.
  ASSERT_TRUE(m_recorder.arrived.tryAcquire(1, 30000));
  EXPECT_EQ(Tarsk_Client_UnInit(), 0);
  const int delivered = m_recorder.count;
  EXPECT_LT(delivered, 10000);
  EXPECT_EQ(CClientLibrary::AppThread(), nullptr);
  // Nothing arrives after UnInit, and the library starts again.
  EXPECT_EQ(m_recorder.count, delivered);
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 1), 0);
  EXPECT_NE(CClientLibrary::AppThread(), nullptr);
}

// The callback runs on the dispatcher thread, which can't wait for its own end. UnInit must refuse
// with -1 and leave everything running, so that the later call from the test's thread can still
// stop the library and get 0.
TEST_F(LibraryTest, UnInitFromInsideTheCallbackReturnsMinusOneAtOnce)
{
  ASSERT_EQ(Tarsk_Client_Init(0, &UnInitInside, 1), 0);
  SendToApp(MakeAppMessage(5, MessageKind_Notification));
  ASSERT_TRUE(m_recorder.arrived.tryAcquire(1, 30000));
  EXPECT_EQ(m_recorder.unInitResult, -1);
  EXPECT_NE(CClientLibrary::AppThread(), nullptr) << "the library still runs";
  EXPECT_EQ(Tarsk_Client_UnInit(), 0);
}

TEST_F(LibraryTest, WithoutACallbackEventsAreDroppedAndTheCoreWorks)
{
  UseAnsweringMonitor(1);
  TapLog log;
  CClientContext::GetInstance()->SetDispatchTap(&Tap, reinterpret_cast<intptr_t>(&log));
  ASSERT_EQ(Tarsk_Client_Init(0, nullptr, 0), 0);
  SendToApp(MakeAppMessage(5, MessageKind_Notification));
  AppMessage request = MakeAppMessage(160, MessageKind_Request);
  CClientLibrary::AppThread()->PostMessage(request);
  // Two permits are needed: one for the alarm, which no callback receives, and one for the
  // response to the request. Together they show that dispatching and answering don't depend on a
  // callback.
  ASSERT_TRUE(log.seen.tryAcquire(2, 30000));
  EXPECT_EQ(m_recorder.count, 0);
}

#if TARSK_HAVE_UTIL
// The lines are written by a queue of their own, so UnInit must empty it before it returns.
// Checking the first and the last of the 200 lines catches a loss at either end.
TEST_F(LibraryTest, UnInitLeavesEveryQueuedErrorLineInTheFile)
{
  ASSERT_EQ(Tarsk_Client_Init(0, &Record, 1), 0);
  for (int i = 0; i < 200; ++i)
    FrameLogError(QStringLiteral("frame test line %1").arg(i));
  ASSERT_EQ(Tarsk_Client_UnInit(), 0);

  const QByteArray text = ErrorLogText(m_home);
  EXPECT_TRUE(text.contains("frame test line 0"));
  EXPECT_TRUE(text.contains("frame test line 199"));
}
#endif

}  // namespace
