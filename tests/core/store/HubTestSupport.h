// A program directory of its own for each hub or SQLite test, and a recorder
// of the events the core raises.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "TarskClient.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// How long a test waits at most for the hub to start: its first start
// creates and fills the databases.
constexpr int kStartUpWaitMs = 60000;

// One event as the callback saw it; the text of value 6 copied when a test
// asks for it.
struct SeenEvent {
  int32_t eventClass;
  int32_t code;
  intptr_t values[6];
  QByteArray text;
};

class HubHomeTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  QString Home() const { return m_home.path(); }
  QList<SeenEvent> Events();
  // The callback in use while the test runs; records every event.
  static int TARSK_CALL RecordEvent(int32_t eventClass, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3,
                          intptr_t v4, intptr_t v5, intptr_t v6, intptr_t user);

private:
  QTemporaryDir m_home;
  QByteArray m_savedHome;
  bool m_hadHome = false;
  QMutex m_eventsMutex;
  QList<SeenEvent> m_events;
};

// Runs work over and over on a thread of its own until Stop() or the end of
// its scope: the start-up's loads racing a test's changes. The thread is
// joined even when an assertion leaves the test early.
class CRepeatOnThread {
public:
  explicit CRepeatOnThread(std::function<void()> work);
  ~CRepeatOnThread();
  CRepeatOnThread(const CRepeatOnThread&) = delete;
  CRepeatOnThread& operator=(const CRepeatOnThread&) = delete;
  void Stop();

private:
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};
