// The library brought up with a logged-in user over a real devices.db, the
// fake maker's connector and a reachability check that answers for the
// loopback addresses the test lists.
#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSet>

#include "FakeConnector.h"
#include "ModuleTestSupport.h"
#include "util/Reachability.h"

class CListedReachability : public IReachability {
public:
  bool PingHost(const char* host, int, uint16_t) override;
  void SetReachable(const QByteArray& host, bool on);

private:
  QMutex m_mutex;
  QSet<QByteArray> m_reachable;
};

class LiveViewTest : public ModuleTest {
protected:
  void SetUp() override;
  void TearDown() override;
  // Adds a maker's device at address through the hub (which queues its login).
  int32_t AddDevice(const char* address);
  // Adds it to the store only, so that nothing logs it in by itself.
  int32_t AddDeviceQuietly(const char* address);
  void RegisterWindows(int count);
  bool WaitLoggedIn(int32_t device, int ms);
  bool WaitLoginResult(int32_t device, intptr_t result, int ms);

  CListedReachability m_reachability;
};
