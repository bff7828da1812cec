// Live view through the exports: the live-view handle, the live-view module
// and its sessions over the fake maker's connector and the player stand-in.
#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>
#include <memory>

#include "LiveViewTestSupport.h"
#include "frame/ClientContext.h"
#include "modules/RecordFileRegistry.h"
#include "store/DataHub.h"
#include "media/DecodeChannel.h"
#include "media/DecodeChannelManager.h"
#include "store/RecordPlanStore.h"
#include "modules/MonitorHandle.h"

namespace {

constexpr int kLiveViewWaitMs = 60000;

class MonitorLiveViewTest : public LiveViewTest {
protected:
  // Event 3/0 carries the device in v[0], the window in v[2] and 0 in v[5] on success. An open
  // that reports another v[5] is passed over, so a failed open shows up here as a timeout. An
  // earlier open still in the log matches too.
  bool WaitOpened(int32_t device, int32_t window, int ms)
  {
    return m_log.WaitFor(
        [=](const SeenEvent& e) {
          return e.eventClass == 3 && e.code == 0 && e.v[0] == device && e.v[2] == window && e.v[5] == 0;
        },
        ms);
  }
};

// The first preview asks for the one login and opens the video once it has
// succeeded; asking again for the window reopens it over the same login.
TEST_F(MonitorLiveViewTest, FirstPreviewOfADeviceNotLoggedInAsksForOneLoginAndOpensAfterIt)
{
  RegisterWindows(4);
  const int32_t id = AddDeviceQuietly("127.0.0.61");
  ASSERT_GT(id, 0);
  // The start answers 1 although the device isn't logged in yet; the login and the open follow as
  // events.
  ASSERT_EQ(Tarsk_Client_StartPreview(id, 2, 0, 1), 1);
  ASSERT_TRUE(WaitLoginResult(id, 1, kLiveViewWaitMs));
  ASSERT_TRUE(WaitOpened(id, 2, kLiveViewWaitMs));
  EXPECT_EQ(CFakeConnector::Instance().LoginAttempts("127.0.0.61"), 1);
  EXPECT_EQ(m_log.Count(2, 0), 1);
  EXPECT_EQ(CFakeConnector::Instance().OpenStreams(), 1);

  // Without this the wait below would be met at once by the first open's event.
  m_log.Clear();
  ASSERT_EQ(Tarsk_Client_StartPreview(id, 2, 0, 1), 1);
  ASSERT_TRUE(WaitOpened(id, 2, kLiveViewWaitMs));
  // The connector's own counter isn't touched by Clear, so 1 still means one login since the
  // device was added.
  EXPECT_EQ(CFakeConnector::Instance().LoginAttempts("127.0.0.61"), 1);
  EXPECT_EQ(m_log.Count(2, 0), 1);
  // One stream, not two: the second start replaced the first one's stream.
  EXPECT_EQ(CFakeConnector::Instance().OpenStreams(), 1);
  EXPECT_EQ(Tarsk_Client_IsWindowPlaying(2), 1);
  // Both start with values the checks below reject, so a call that leaves them unwritten fails the
  // test.
  int32_t device = 0, channel = -1;
  EXPECT_EQ(Tarsk_Client_GetWndChannelInfo(2, &device, &channel), 1);
  EXPECT_EQ(device, id);
  EXPECT_EQ(channel, 0);

  // The window now shows the second start's stream alone.
  m_log.Clear();
  Tarsk_Client_StopPreviewByWnd(2);
  ASSERT_TRUE(m_log.WaitForCount(3, 1, 1, kLiveViewWaitMs));
  EXPECT_EQ(m_log.Count(2, 1), 1);
  EXPECT_EQ(CFakeConnector::Instance().OpenStreams(), 0);
  EXPECT_EQ(Tarsk_Client_IsWindowPlaying(2), 0);
}

TEST_F(MonitorLiveViewTest, ADroppedConnectionClosesTheWindowsAndTheyReopenAfterTheNewLogin)
{
  RegisterWindows(2);
  const int32_t id = AddDevice("127.0.0.71");
  ASSERT_TRUE(WaitLoggedIn(id, kLiveViewWaitMs));
  Tarsk_Client_StartPreview(id, 0, 0, 0);
  Tarsk_Client_StartPreview(id, 1, 1, 1);
  ASSERT_TRUE(WaitOpened(id, 0, kLiveViewWaitMs));
  ASSERT_TRUE(WaitOpened(id, 1, kLiveViewWaitMs));
  // Baselines for the end of the test, where the reconnected device must hold as many logins and
  // streams as before the drop.
  const int logins = CFakeConnector::Instance().OpenLogins();
  const int streams = CFakeConnector::Instance().OpenStreams();
  ASSERT_EQ(streams, 2);
  // The counts of events 2/3 and 1/4 below must start from zero and cover just the drop.
  m_log.Clear();

  CFakeConnector::Instance().DropConnection(CFakeConnector::Instance().LoginOf("127.0.0.71"));
  // One 2/3 event for each of the two playing windows, with the window's number in v[2].
  ASSERT_TRUE(m_log.WaitForCount(2, 3, 2, kLiveViewWaitMs));
  ASSERT_TRUE(m_log.WaitForCount(1, 4, 1, kLiveViewWaitMs));
  ASSERT_TRUE(WaitLoginResult(id, 1, kLiveViewWaitMs));
  // Both windows were marked for reconnection; the caller reopens them.
  std::vector<int> marked;
  for (const SeenEvent& e : m_log.Snapshot())
    if (e.eventClass == 2 && e.code == 3)
      marked.push_back(static_cast<int>(e.v[2]));
  ASSERT_EQ(marked.size(), 2u);
  // The dropped streams must be gone before the windows reopen, or the final stream count could
  // include leftovers.
  EXPECT_TRUE(WaitUntil([] { return CFakeConnector::Instance().OpenStreams() == 0; }, kLiveViewWaitMs));
  EXPECT_TRUE(WaitLoggedIn(id, kLiveViewWaitMs));
  m_log.Clear();
  // The number fills all three places after the device, giving (0, 0, 0) and (1, 1, 1), the same
  // starts as at the top of the test.
  for (int window : marked)
    Tarsk_Client_StartPreview(id, window, window, window);
  ASSERT_TRUE(WaitOpened(id, 0, kLiveViewWaitMs));
  ASSERT_TRUE(WaitOpened(id, 1, kLiveViewWaitMs));
  EXPECT_EQ(CFakeConnector::Instance().OpenLogins(), logins);
  EXPECT_EQ(CFakeConnector::Instance().OpenStreams(), streams);
}

TEST_F(MonitorLiveViewTest, AManualRecordingWithoutPicturesLeavesNoFileAndNoEntry)
{
  // Static, so the lambda can reach it without a capture; set to zero separately because a static
  // keeps its value if the test runs again in the same process.
  static int registered = 0;
  registered = 0;
  // Counts each call and returns true for it, since the count is above zero after the increment.
  CRecordFileRegistry::Install([](const ClosedRecordFile&, intptr_t) { return ++registered > 0; }, 0);
  RegisterWindows(1);
  const int32_t id = AddDevice("127.0.0.81");
  ASSERT_TRUE(WaitLoggedIn(id, kLiveViewWaitMs));
  Tarsk_Client_StartPreview(id, 0, 0, 0);
  ASSERT_TRUE(WaitOpened(id, 0, kLiveViewWaitMs));
  const QString dir = Home() + QStringLiteral("/rec");
  ASSERT_EQ(Tarsk_Client_StartManualRecord(0, 0, dir.toLocal8Bit().constData()), 1);
  // The window's recording byte follows the answer.
  ASSERT_TRUE(WaitUntil([] { return CClientContext::GetInstance()->GetLiveWindow(0)->GetRecording() == 1; }, kLiveViewWaitMs));
  // A second start on a window that is already recording is refused with -1, which is why the
  // recording state is awaited first.
  EXPECT_EQ(Tarsk_Client_StartManualRecord(0, 0, dir.toLocal8Bit().constData()), -1);
  // Listing a missing folder also gives an empty list, so this check gives the later "no files"
  // check its meaning.
  EXPECT_TRUE(QDir(dir + QStringLiteral("/1")).exists());
  Tarsk_Client_StopManualRecord(0);
  ASSERT_TRUE(WaitUntil([] { return CClientContext::GetInstance()->GetLiveWindow(0)->GetRecording() == 0; }, kLiveViewWaitMs));
  // The recording that got no picture leaves no file behind, and none is
  // registered.
  EXPECT_TRUE(WaitUntil([&] { return QDir(dir + QStringLiteral("/1")).entryList(QDir::Files).isEmpty(); },
                        kLiveViewWaitMs));
  EXPECT_EQ(registered, 0);
  CRecordFileRegistry::Install(nullptr, 0);
}

TEST_F(MonitorLiveViewTest, UnInitWithSixteenWindowsPlayingReturnsAndNoCallbackFollows)
{
  RegisterWindows(16);
  const int32_t a = AddDevice("127.0.0.91");
  const int32_t b = AddDevice("127.0.0.92");
  ASSERT_TRUE(WaitLoggedIn(a, kLiveViewWaitMs));
  ASSERT_TRUE(WaitLoggedIn(b, kLiveViewWaitMs));
  // Windows 0 to 7 show channels 0 to 7 of a, and windows 8 to 15 the same channels of b; window
  // 11, for example, gets channel 3 of b.
  for (int w = 0; w < 16; ++w)
    Tarsk_Client_StartPreview(w < 8 ? a : b, w, w % 8, 1);
  ASSERT_TRUE(m_log.WaitForCount(3, 0, 16, kLiveViewWaitMs));
  ASSERT_EQ(Tarsk_Client_UnInit(), 0);
  // s_log stays set until TearDown, so a callback arriving after UnInit would still be logged and
  // change the size.
  const size_t seen = m_log.Snapshot().size();
  QThread::msleep(300);
  EXPECT_EQ(m_log.Snapshot().size(), seen);
  EXPECT_EQ(CFakeConnector::Instance().OpenStreams(), 0);
}

TEST_F(MonitorLiveViewTest, RemovingALoggedInPlayingDeviceClosesItsWindowsAndLogsItOutFirst)
{
  RegisterWindows(2);
  const int32_t id = AddDevice("127.0.0.95");
  ASSERT_TRUE(WaitLoggedIn(id, kLiveViewWaitMs));
  Tarsk_Client_StartPreview(id, 0, 0, 1);
  ASSERT_TRUE(WaitOpened(id, 0, kLiveViewWaitMs));
  // Written on the remover thread and read here. The starting value is negative, so it can't pass
  // for a successful removal.
  std::atomic<int32_t> result{-99};
  // The removal waits for the logout without a limit; the test waits for it with one.
  std::unique_ptr<QThread> remover(QThread::create([&result, id] { result = Tarsk_Client_RemoveDevice(id); }));
  remover->start();
  ASSERT_TRUE(remover->wait(kLiveViewWaitMs));
  EXPECT_GE(result.load(), 0);
  // Checked without waiting: the logout and the stream's close must be complete by the time the
  // removal returns.
  EXPECT_EQ(CFakeConnector::Instance().OpenLogins(), 0);
  EXPECT_EQ(CFakeConnector::Instance().OpenStreams(), 0);
  EXPECT_EQ(CDataHub::GetInstance()->GetDevice(id), nullptr);
  EXPECT_EQ(Tarsk_Client_IsWindowPlaying(0), 0);
}

TEST_F(MonitorLiveViewTest, AStreamTheConnectorRefusesLeavesTheWindowAndItsDecodeChannelClosed)
{
  RegisterWindows(3);
  const int32_t id = AddDevice("127.0.0.96");
  ASSERT_TRUE(WaitLoggedIn(id, kLiveViewWaitMs));
  // The connector drops the login while the library still counts the device as logged in, so the
  // start gets as far as the connector and is refused there.
  CFakeConnector::Instance().ForgetLogin(CFakeConnector::Instance().LoginOf("127.0.0.96"));
  Tarsk_Client_StartPreview(id, 2, 0, 1);
  // The refusal arrives as event 2/0 with -1 in v[5], the same event that reports a started
  // preview.
  ASSERT_TRUE(m_log.WaitFor(
      [=](const SeenEvent& e) { return e.eventClass == 2 && e.code == 0 && e.v[0] == id && e.v[5] == -1; }, kLiveViewWaitMs));
  EXPECT_EQ(m_log.Count(3, 0), 0);
  EXPECT_TRUE(WaitUntil([] { return Tarsk_Client_IsWindowPlaying(2) == 0; }, kLiveViewWaitMs));
  // The channel object exists even though its stream never opened, so its state can be asked.
  CDecodeChannel* channel = CDecodeChannelManager::GetInstance()->GetChannel(2);
  ASSERT_NE(channel, nullptr);
  EXPECT_FALSE(channel->IsOpen());
  EXPECT_EQ(CFakeConnector::Instance().OpenStreams(), 0);
}

// Answers the dispatcher saw, by request type.
QMutex g_answersMutex;
// Filled by the tap while the test polls it, so each access takes g_answersMutex.
QList<QPair<int32_t, int32_t>> g_answers;

void SeeAnswer(const AppMessage& message, const AppMessage* request, intptr_t)
{
  // A message without a request answers nothing and has no type to file it under.
  if (!request)
    return;
  QMutexLocker lock(&g_answersMutex);
  g_answers.append({request->Type, message.Result});
}

// Gives the first answer recorded for the type, so the list has to be emptied before a repeated
// request. 1000 means none yet and differs from the -1 and 0 the test expects.
int32_t AnswerTo(int32_t type)
{
  QMutexLocker lock(&g_answersMutex);
  for (const auto& answer : g_answers)
    if (answer.first == type)
      return answer.second;
  return 1000;
}

TEST_F(MonitorLiveViewTest, ScheduledRecordingNeedsARecordDiskWithRoom)
{
  {
    QMutexLocker lock(&g_answersMutex);
    g_answers.clear();
  }
  CClientContext::GetInstance()->SetDispatchTap(&SeeAnswer, 0);
  RegisterWindows(1);
  const int32_t id = AddDevice("127.0.0.97");
  ASSERT_TRUE(WaitLoggedIn(id, kLiveViewWaitMs));
  Tarsk_Client_StartPreview(id, 0, 0, 1);
  ASSERT_TRUE(WaitOpened(id, 0, kLiveViewWaitMs));
  const QByteArray dir = (Home() + QStringLiteral("/plan")).toLocal8Bit();

  CoreRecordSettings settings;
  settings.leaveSpace = 0;
  CRecordPlanStore::GetInstance()->SetRecordSettings(settings);  // no disks
  // True only says the request was taken on; the verdict is the later answer to request type 159,
  // here -1 for want of a disk.
  ASSERT_TRUE(CMonitorHandle::GetInstance()->StartPlanRecord(0, dir.constData()));
  ASSERT_TRUE(WaitUntil([] { return AnswerTo(159) != 1000; }, kLiveViewWaitMs));
  EXPECT_EQ(AnswerTo(159), -1);

  {
    QMutexLocker lock(&g_answersMutex);
    // Otherwise AnswerTo(159) would return the first start's -1 straight away.
    g_answers.clear();
  }
  // The test's home serves as the one disk; leaveSpace is still 0 from above.
  settings.disks = QStringList{Home()};
  CRecordPlanStore::GetInstance()->SetRecordSettings(settings);
  ASSERT_TRUE(CMonitorHandle::GetInstance()->StartPlanRecord(0, dir.constData()));
  ASSERT_TRUE(WaitUntil([] { return AnswerTo(159) != 1000; }, kLiveViewWaitMs));
  EXPECT_EQ(AnswerTo(159), 0);
  // Only the start that found a disk reports a scheduled recording.
  EXPECT_TRUE(m_log.WaitForCount(1, 13, 1, kLiveViewWaitMs));
  // The wait accepts one or more, so the exact count is what shows that the refused start raised
  // no 1/13.
  EXPECT_EQ(m_log.Count(1, 13), 1);
  EXPECT_EQ(Tarsk_Client_isRecording(0), 1);
  ASSERT_TRUE(CMonitorHandle::GetInstance()->StopPlanRecord(0));
  ASSERT_TRUE(m_log.WaitForCount(1, 14, 1, kLiveViewWaitMs));
  EXPECT_EQ(Tarsk_Client_isRecording(0), 0);
  // The tap and the record settings are not held by the fixture, so the test puts both back
  // itself.
  CClientContext::GetInstance()->SetDispatchTap(nullptr, 0);
  CRecordPlanStore::GetInstance()->SetRecordSettings(CoreRecordSettings{});
}

}  // namespace
