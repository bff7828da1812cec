/*
 * Gives the tests a fixture and a recorder for driving the library against an emulated device
 * world. CKorrinTest sets the time factor, loads the demo world and starts the library before each
 * test, then undoes this afterwards. Tests log in through LoginAdmin and hand a CCallRecorder to
 * the library as user pointer; callbacks add to it on their own threads while the test thread
 * waits. The world and the time factor are shared by the whole process, so tests using the fixture
 * cannot run side by side in one process.
 */
#pragma once
// The SDK started over the demo world with waits a hundred times shorter,
// and recorders for its callbacks that a test can wait on.

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"
#include "Korrin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Collects values from callbacks on the library's threads.
template <typename T>
class CCallRecorder {
public:
    void Add(const T& value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_values.push_back(value);
        m_changed.notify_all();
    }
    bool WaitFor(size_t count, int seconds = 20) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is checked before waiting, so values that came earlier count at once. A
        // timeout returns false.
        return m_changed.wait_for(lock, std::chrono::seconds(seconds), [&] { return m_values.size() >= count; });
    }
    bool WaitUntil(const std::function<bool(const std::vector<T>&)>& done, int seconds = 20) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The predicate runs with m_mutex held and must not call this recorder, whose mutex is not
        // recursive.
        return m_changed.wait_for(lock, std::chrono::seconds(seconds), [&] { return done(m_values); });
    }
    std::vector<T> Values() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_values;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<T> m_values;
};

struct SDisconnect {
    int32_t login;
    std::string address;
    int32_t port;
    std::thread::id thread;
};

class CKorrinTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDevEmuTimescale::SetFactor(Factor());
        World().Load(CDevEmuWorldFile::Demo());
        // A fatal failure here makes gtest skip the test body, but TearDown still runs.
        ASSERT_NE(Korrin_Init(&CKorrinTest::OnDisconnect, &disconnects), 0);
    }
    void TearDown() override {
        // The library goes first, so that it is no longer running when the world under it is
        // replaced.
        Korrin_Cleanup();
        World().Load(SDevEmuWorldSettings());
        CDevEmuTimescale::SetFactor(0);
    }
    virtual double Factor() const { return 0.01; }
    static CDevEmuWorld& World() { return CDevEmuWorld::Instance(); }

    // Logs in as admin to a demo device (1 camera, 2 recorder, 3 digital recorder).
    int32_t LoginAdmin(int deviceId = 2, KorrinDeviceInfo* info = nullptr) {
        // The last part of the address is 20 plus the device number, so device 2 ends in 22.
        const std::string address = "127.0.0." + std::to_string(20 + deviceId);
        KorrinDeviceInfo local {};
        int32_t error = 1;
        const int32_t login = Korrin_Login(address.c_str(), 9000, "admin", "admin", info ? info : &local, &error,
                                           KORRIN_CONNECT_ADDRESS);
        EXPECT_GT(login, 0);
        EXPECT_EQ(error, KORRIN_NOERROR);
        return login;
    }
    static void KORRIN_CALL OnDisconnect(int32_t login, const char* address, int32_t port, void* user) {
        static_cast<CCallRecorder<SDisconnect>*>(user)->Add({login, address ? address : "", port,
                                                             std::this_thread::get_id()});
    }

    // A member, so it still exists when TearDown cleans the library up and a late disconnect can
    // be recorded.
    CCallRecorder<SDisconnect> disconnects;
};
