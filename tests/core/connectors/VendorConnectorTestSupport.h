// A world of Hikvision, Dahua and Jovision devices in the device emulator, with waits a
// hundred times shorter, and recorders for what the connectors' callbacks
// deliver. The connectors talk to the real SDK stand-ins beside the test.
#pragma once

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "TarskRecords.h"
#include "connectors/SocketInterFace.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

// Devices of the world: id, address 127.0.0.<id>.
enum VendorDevice : int {
  HikCamera = 61,      // 1 channel, 2 alarm inputs
  HikRecorder = 62,    // 4 channels
  DahuaCamera = 71,    // 1 channel, 3 alarm inputs
  DahuaRecorder = 72,  // 4 channels, a record every hour, kinds R M A H in turn
  DahuaOther = 73,     // answers LAN searches only
  JovCamera = 81,      // 2 channels, port 9101
};

struct SStreamData {
  int32_t handle;
  int32_t kind;
  std::vector<uint8_t> bytes;
};

// Collects values from callbacks on the SDK's threads.
template <typename T>
class CCollector {
public:
  void Add(T value)
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_values.push_back(std::move(value));
    m_changed.notify_all();
  }
  bool WaitUntil(const std::function<bool(const std::vector<T>&)>& done, int seconds = 30)
  {
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::seconds(seconds), [&] { return done(m_values); });
  }
  bool WaitFor(size_t count, int seconds = 30)
  {
    return WaitUntil([count](const std::vector<T>& values) { return values.size() >= count; }, seconds);
  }
  std::vector<T> Values()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values;
  }
  size_t Count()
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_values.size();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<T> m_values;
};

using CStreamCollector = CCollector<SStreamData>;

// A stream data callback that adds to the CStreamCollector given as user value.
void collectStreamData(int32_t handle, int32_t kind, const unsigned char* buffer, int32_t length, void* user);

class VendorConnectorTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;
  static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }
  // Emulator streams now open on the device.
  static int OpenStreamsOf(int deviceId);
  static int OpenLoginsOf(int deviceId);

private:
  QTemporaryDir m_home;
  QByteArray m_savedHome;
};

// The device's record as the login module hands it over: admin / admin.
Tarsk_DeviceInfo vendorRecord(int deviceId, int32_t vendor, const char* password = "admin");
// True when the H.264 Annex-B block holds an IDR picture.
bool isKeyPicture(const std::vector<uint8_t>& bytes);
