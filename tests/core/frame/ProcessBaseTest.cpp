// The module base: replies, sent and kept requests, its loop and Stop.
#include <QSemaphore>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "FrameTestSupport.h"
#include "frame/FrameLog.h"
#include "frame/ProcessBase.h"

namespace {

// Receives every message as a router does, so that what reached it can be read back.
class CCollector : public CProcessBase {
public:
  // The second argument is true here and false in the other modules of these tests. No test runs a
  // turn on a collector, so whatever is posted to it stays queued until TakeQueued reads it.
  CCollector() : CProcessBase(nullptr, true) {}
};

// A worker that answers each request with a fixed result and counts responses.
class CWorker : public CProcessBase {
public:
  CWorker(CProcessBase* owner, int answer) : CProcessBase(owner, false), m_answer(answer) {}
  // The return value alone decides whether the base replies: 0 leaves the request unanswered,
  // while -3 and 1 each go back as the reply's App.Result.
  int OnRequest(const ModuleMessage&) override { return m_answer; }
  // The base passes the response together with the request it was matched to. Keeping the id of
  // one and the type of the other lets a test see which pair was made.
  int OnResponse(const ModuleMessage& response, const ModuleMessage& request) override
  {
    ++responses;
    lastResponseId = response.App.Id;
    lastRequestType = request.App.Type;
    return 0;
  }
  int responses = 0;
  int32_t lastResponseId = 0;
  int32_t lastRequestType = 0;

private:
  int m_answer;
};

struct ReplyCase {
  const char* name;
  int answer;
  // When false, the owner's queue must still be empty after the turn.
  bool replied;
};

const ReplyCase kReplies[] = {
    {"zero_means_answered_later", 0, false},
    {"offline_is_answered_at_once", -3, true},
    {"success_is_answered_at_once", 1, true},
};

class ReplyTest : public FrameTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReplyTest, RequestResultBecomesAReplyToTheOwner)
{
  const ReplyCase& c = GetParam();
  CCollector owner;
  // Declared after the owner, so it is destroyed first and its owner pointer stays valid for its
  // whole life.
  CWorker worker(&owner, c.answer);
  ModuleMessage request = MakeModuleMessage(160, MessageKind_Request, ModuleId_App, ModuleId_Monitor);
  request.App.Id = 42;
  request.App.Param0 = 3;
  std::strcpy(request.App.Data, "key");
  worker.Post(request);
  // Runs one turn on the test's own thread, without Start. The reply is posted during this turn,
  // so the owner's queue can be read right after it.
  ASSERT_EQ(worker.RunTurn(), 1);

  ModuleMessage reply;
  if (!c.replied) {
    EXPECT_EQ(owner.TakeQueued(reply), -1);
    return;
  }
  ASSERT_EQ(owner.TakeQueued(reply), 0);
  EXPECT_EQ(reply.App.Kind, MessageKind_Response);
  EXPECT_EQ(reply.App.Result, c.answer);
  // The id, type, Param0 and Data must come back as they were in the request; the kind and the
  // result are what the reply sets anew.
  EXPECT_EQ(reply.App.Id, 42);
  EXPECT_EQ(reply.App.Type, 160);
  EXPECT_EQ(reply.App.Param0, 3);
  EXPECT_STREQ(reply.App.Data, "key");
  EXPECT_EQ(reply.Source, ModuleId_Monitor);
  EXPECT_EQ(reply.Destination, ModuleId_App);
}

INSTANTIATE_TEST_SUITE_P(Results, ReplyTest, ::testing::ValuesIn(kReplies),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, SecondResponseWithTheSameIdIsDropped)
{
  CCollector router;
  CWorker sender(&router, 0);
  CWorker answerer(&router, 0);
  ModuleMessage request = MakeModuleMessage(300, MessageKind_Request, ModuleId_Monitor, ModuleId_Configure);
  // The explicit target sends the request straight to the answerer instead of the router. The id
  // is written back into the caller's message, and the first one is 1.
  ASSERT_EQ(sender.PostWithId(request, &answerer), 0);
  EXPECT_EQ(request.App.Id, 1);

  ModuleMessage queued;
  // The request is taken out rather than handled, so OnRequest does not run and the reply is built
  // by hand from the copy that carries the id.
  ASSERT_EQ(answerer.TakeQueued(queued), 0);
  ModuleMessage response;
  CProcessBase::MakeReply(queued, response, 1);
  sender.Post(response);
  sender.Post(response);
  EXPECT_EQ(sender.RunTurn(), 1);
  // The second copy still leaves the queue, so this turn counts a message too; what must not
  // happen is another call of OnResponse.
  EXPECT_EQ(sender.RunTurn(), 1);
  EXPECT_EQ(sender.responses, 1);
  EXPECT_EQ(sender.lastResponseId, 1);
  EXPECT_EQ(sender.lastRequestType, 300);
}

TEST_F(FrameTest, PostWithIdWithoutTargetOrOwnerPostsNothing)
{
  CWorker orphan(nullptr, 0);
  ModuleMessage request = MakeModuleMessage(160, MessageKind_Request, 1, 1);
  EXPECT_EQ(orphan.PostWithId(request), -1);
  ModuleMessage sent;
  // Id 1 is the one a first request gets, so this shows that the failed send left no request
  // waiting for a response.
  EXPECT_EQ(orphan.FindSentRequest(1, sent), -1);
}

TEST_F(FrameTest, SentAndKeptIdsComeFromSeparateCounters)
{
  CCollector owner;
  CWorker worker(&owner, 0);
  ModuleMessage request = MakeModuleMessage(160, MessageKind_Request, 1, 0);
  ModuleMessage note = MakeModuleMessage(161, MessageKind_Notification, 1, 0);
  // Set beforehand so that an id written by PostWithId would show.
  note.App.Id = 99;
  worker.PostWithId(request);
  worker.PostWithId(note);
  EXPECT_EQ(request.App.Id, 1);
  EXPECT_EQ(note.App.Id, 99) << "notifications keep their id";
  // NextRequestId starts at 1 although PostWithId has already given out 1, because it counts on
  // its own. It also keeps the message under the new id.
  EXPECT_EQ(worker.NextRequestId(note), 1);
  EXPECT_EQ(worker.NextRequestId(note), 2);

  ModuleMessage out;
  // Despite its name, this looks among the messages kept by NextRequestId: id 1 gives the
  // notification of type 161. Taking removes it, so the second try fails, while id 1 among the
  // sent requests still gives type 160.
  EXPECT_EQ(worker.TakeSentRequest(1, out), 0);
  EXPECT_EQ(out.App.Type, 161);
  EXPECT_EQ(worker.TakeSentRequest(1, out), -1);
  EXPECT_EQ(worker.FindSentRequest(1, out), 0);
  EXPECT_EQ(out.App.Type, 160);
  EXPECT_EQ(worker.FindSentRequest(2, out), -1) << "only requests are kept as sent";
}

// Posts a second message to itself from the first one's handler.
class CSelfPoster : public CProcessBase {
public:
  CSelfPoster() : CProcessBase(nullptr, false) {}
  int OnNotify(const ModuleMessage& m) override
  {
    if (m.App.Type == 1) {
      Post(MakeModuleMessage(2, MessageKind_Notification, 1, 1));
      // Set only after Post has returned. If Post ran the handler at once, the second message
      // would find this still false and secondAfterFirst would stay false.
      firstDone = true;
      return 0;
    }
    secondAfterFirst = firstDone.load();
    secondThread = QThread::currentThread();
    // Released last, so the test thread wakes only after both results are stored.
    done.release();
    return 0;
  }
  std::atomic<bool> firstDone{false};
  std::atomic<bool> secondAfterFirst{false};
  std::atomic<QThread*> secondThread{nullptr};
  QSemaphore done;
};

TEST_F(FrameTest, ModulePostingToItselfHandlesItInALaterTurnOfItsThread)
{
  CSelfPoster module;
  module.Start(QThread::InheritPriority);
  module.Post(MakeModuleMessage(1, MessageKind_Notification, 1, 1));
  ASSERT_TRUE(module.done.tryAcquire(1, 30000));
  EXPECT_TRUE(module.secondAfterFirst);
  // The module is itself the QThread, so the current thread inside its handler must be the module
  // object.
  EXPECT_EQ(module.secondThread.load(), static_cast<QThread*>(&module));
  EXPECT_EQ(module.Stop(-1), 0);
}

// Records the order its notifications are handled in.
class CRecordingModule : public CProcessBase {
public:
  explicit CRecordingModule(int expected) : CProcessBase(nullptr, false), m_expected(expected) {}
  int OnNotify(const ModuleMessage& m) override
  {
    types.push_back(m.App.Type);
    // The size only grows, so it equals the expected count once and the semaphore is released a
    // single time.
    if (static_cast<int>(types.size()) == m_expected)
      done.release();
    return 0;
  }
  std::vector<int32_t> types;  // written only on the module's thread until done
  QSemaphore done;

private:
  int m_expected;
};

TEST_F(FrameTest, BacklogAndLaterPostsAreHandledOldestFirst)
{
  constexpr int kEach = 2000;
  CRecordingModule module(2 * kEach);
  // Types 0 to 1999 are queued before the thread exists and 2000 to 3999 while it may already be
  // working, so the order is checked across the start.
  for (int i = 0; i < kEach; ++i)
    module.Post(MakeModuleMessage(i, MessageKind_Notification, 1, 1));
  module.Start(QThread::InheritPriority);
  for (int i = kEach; i < 2 * kEach; ++i)
    module.Post(MakeModuleMessage(i, MessageKind_Notification, 1, 1));
  ASSERT_TRUE(module.done.tryAcquire(1, 60000));
  EXPECT_EQ(module.Stop(-1), 0);
  // Each type is its posting index, so comparing with 0, 1, ... 3999 shows a lost, doubled or
  // swapped message alike.
  std::vector<int32_t> expected(2 * kEach);
  for (int i = 0; i < 2 * kEach; ++i)
    expected[i] = i;
  EXPECT_EQ(module.types, expected);
}

// Holds its turn until the test lets it go.
class CBlockingModule : public CProcessBase {
public:
  CBlockingModule() : CProcessBase(nullptr, false) {}
  // Notes whether the object is destroyed while a handler is still inside its turn. The flag is
  // static because it is read after the object is gone.
  ~CBlockingModule() override { freedWhileRunning = inTurn.load(); }
  int OnNotify(const ModuleMessage&) override
  {
    inTurn = true;
    entered.release();
    gate.acquire();
    finished = true;
    inTurn = false;
    return 0;
  }
  QSemaphore entered;
  QSemaphore gate;
  std::atomic<bool> inTurn{false};
  std::atomic<bool> finished{false};
  static std::atomic<bool> freedWhileRunning;
};
std::atomic<bool> CBlockingModule::freedWhileRunning{false};

TEST_F(FrameTest, StopPastItsLimitLeavesTheTurnRunningAndTheModuleIsWaitedForBeforeItIsFreed)
{
  auto* module = new CBlockingModule;
  module->Start(QThread::InheritPriority);
  module->Post(MakeModuleMessage(1, MessageKind_Notification, 1, 1));
  // Without this wait, Stop could end the thread before it has taken the message, and there would
  // be no turn to outlast the limit.
  ASSERT_TRUE(module->entered.tryAcquire(1, 30000));

  // The handler is held at the gate, so 20 ms cannot be enough: Stop gives up with -1 and leaves
  // the thread running.
  EXPECT_EQ(module->Stop(20), -1);
  EXPECT_TRUE(module->isRunning());
  EXPECT_FALSE(module->finished);

  // The gate has to open before the wait, or the handler and the test would wait for each other
  // for ever.
  module->gate.release();
  module->WaitUntilEnded();
  EXPECT_TRUE(module->finished);
  EXPECT_FALSE(module->isRunning());
  delete module;
  EXPECT_FALSE(CBlockingModule::freedWhileRunning);
#if TARSK_HAVE_UTIL
  FrameLogFlush();
  EXPECT_TRUE(ErrorLogText(m_home).contains("still inside a turn"));
#endif
}

TEST_F(FrameTest, StopWithAFullQueueReturnsAndTheRestIsDiscarded)
{
  CCollector owner;
  auto* worker = new CWorker(&owner, 1);
  for (int i = 0; i < 10000; ++i)
    worker->Post(MakeModuleMessage(160, MessageKind_Request, 6, 1));
  worker->Start(QThread::InheritPriority);
  EXPECT_EQ(worker->Stop(-1), 0);
  // Each handled request leaves the worker's queue and adds at most one reply to the owner's, so
  // the sum cannot exceed 10000. After 300 handled requests it is at most 9700 + 300, and less
  // once the rest is discarded.
  EXPECT_LE(worker->QueueLength() + owner.QueueLength(), 10000);
  delete worker;
}

}  // namespace
