// Shared pieces of the module and handle tests: a program directory of their
// own, the library brought up through its exports, and a recorder of events
// that a test can wait on.
#pragma once

#include <QMutex>
#include <QTemporaryDir>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "TarskClient.h"

// How long a test waits for the device emulator and the library to answer;
// a bound, not a pause: the waits end as soon as the answer is there.
constexpr int kEmulatorWaitMs = 60000;

struct SeenEvent {
  int32_t eventClass;
  int32_t code;
  intptr_t v[6];
  std::string text;  // the text at value 6 of a capture event, read during the call
};

class CEventLog {
public:
  void Add(const SeenEvent& e);
  std::vector<SeenEvent> Snapshot();
  // Waits up to ms for the log to hold an event that matches; true when it does.
  bool WaitFor(const std::function<bool(const SeenEvent&)>& match, int ms);
  // Waits up to ms for count events of the class and code.
  bool WaitForCount(int32_t eventClass, int32_t code, int count, int ms);
  // Waits up to ms for count events of the class, any code.
  bool WaitForClassCount(int32_t eventClass, int count, int ms);
  int Count(int32_t eventClass, int32_t code);
  void Clear();

private:
  QMutex m_mutex;
  QWaitCondition m_added;
  std::vector<SeenEvent> m_events;
};

// Polls condition every 10 ms for up to ms; true once it holds.
bool WaitUntil(const std::function<bool()>& condition, int ms);

// Every test runs with its own AMBREL_HOME and its own library start.
class ModuleTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  // Tarsk_Client_Init with the recording callback.
  void InitLibrary();
  // Signs the admin user in over the home's devices.db and loads its groups
  // and devices, as the program does before the library starts.
  void SignInAdmin();
  // Ends the library and lets go of the hub, the device list and the decode
  // channels it left behind, and of the installed reachability check.
  void ReleaseLibrary();
  QString Home() const { return m_home.path(); }

  static int32_t TARSK_CALL RecordEvent(int32_t cls, int32_t code, intptr_t v1, intptr_t v2, intptr_t v3,
                                        intptr_t v4, intptr_t v5, intptr_t v6, intptr_t user);
  static CEventLog* s_log;

  CEventLog m_log;
  QTemporaryDir m_home;
};
