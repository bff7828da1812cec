// The routine worker thread and the callback device.
#include <QSemaphore>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "FrameTestSupport.h"
#include "frame/MyThread.h"
#include "frame/QMyIODevice.h"

namespace {

// Lets a test hold a routine at a known point: the routine releases started when it is running and
// then blocks until the test releases release.
struct Gate {
  QSemaphore started;
  QSemaphore release;
  std::atomic<int> runs{0};
  std::atomic<int> finished{0};
};

void GatedRoutine(void* context)
{
  auto* gate = static_cast<Gate*>(context);
  ++gate->runs;
  gate->started.release();
  gate->release.acquire();
  ++gate->finished;
}

using MyThreadTest = FrameTest;

TEST_F(MyThreadTest, RunWithoutRoutineEndsAtOnce)
{
  CMyThread worker;
  worker.start();
  EXPECT_TRUE(worker.wait(30000));
}

// The second start comes while the routine is held at the gate, so the worker is certainly
// running. A run count of 1 after the wait shows that this start was neither carried out nor saved
// for later.
TEST_F(MyThreadTest, StartingARunningWorkerLeavesItsRoutineAlone)
{
  Gate gate;
  CMyThread worker;
  worker.SetRoutine(&GatedRoutine, &gate);
  worker.start(QThread::InheritPriority);
  ASSERT_TRUE(gate.started.tryAcquire(1, 30000));
  worker.start(QThread::InheritPriority);
  gate.release.release();
  ASSERT_TRUE(worker.wait(30000));
  EXPECT_EQ(gate.runs, 1);

  // After the routine returned it may run again.
  gate.release.release();
  worker.start(QThread::InheritPriority);
  ASSERT_TRUE(worker.wait(30000));
  EXPECT_EQ(gate.runs, 2);
}

TEST_F(MyThreadTest, WorkerDestroyedWhileItsRoutineRunsWaitsForIt)
{
  Gate gate;
  auto* worker = new CMyThread;
  worker->SetRoutine(&GatedRoutine, &gate);
  worker->start();
  ASSERT_TRUE(gate.started.tryAcquire(1, 30000));
  // The routine is still held when the delete begins (the pause only makes
  // that likely; the check below holds in either order).
  std::thread releaser([&gate] {
    QThread::msleep(50);
    gate.release.release();
  });
  delete worker;
  EXPECT_EQ(gate.finished, 1) << "the routine ran to its end before the worker was freed";
  releaser.join();
}

struct Received {
  int calls = 0;
  int32_t length = 0;
};

void TARSK_CALL Receive(const char*, int32_t length, intptr_t user)
{
  auto* r = reinterpret_cast<Received*>(user);
  ++r->calls;
  r->length = length;
}

// Both the receiver and a user value other than 0 are needed for delivery. Receive turns the user
// value into a pointer, so a call with 0 would dereference null. In every row write still reports
// all 320 bytes, so the writer can't tell whether anyone received them.
TEST_F(MyThreadTest, CallbackDeviceDeliversOnlyWithReceiverAndUserValue)
{
  Received received;
  struct Row {
    const char* name;
    MyIODeviceReceiver receiver;
    intptr_t user;
    int calls;
  };
  const Row rows[] = {
      {"receiver_and_user_value", &Receive, reinterpret_cast<intptr_t>(&received), 1},
      {"no_receiver", nullptr, reinterpret_cast<intptr_t>(&received), 0},
      {"user_value_0", &Receive, 0, 0},
  };
  const char audio[320] = {};
  for (const Row& r : rows) {
    received = Received{};
    QMyIODevice device;
    device.SetReceiver(r.receiver, r.user);
    ASSERT_TRUE(device.open(QIODevice::WriteOnly));
    EXPECT_EQ(device.write(audio, sizeof audio), static_cast<qint64>(sizeof audio)) << r.name;
    EXPECT_EQ(received.calls, r.calls) << r.name;
    if (r.calls) {
      EXPECT_EQ(received.length, 320) << r.name;
    }
    char back[4];
    // Nothing can be read back: a result of 0 or -1 is accepted, but no bytes.
    EXPECT_LE(device.read(back, sizeof back), 0) << r.name;
  }
}

}  // namespace
