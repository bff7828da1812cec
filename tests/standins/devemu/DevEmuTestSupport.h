/*
 * Gives each test a fresh emulated world and a record of the frames it sends. The fixture shortens
 * the waits, loads the demo world and offers a login; a test then hands a collector's callback to
 * a stream or transfer and waits for pictures or reads copies. Frames may arrive on another
 * thread, so the collector locks around its list. The callback points at its collector, so end the
 * stream, transfer or session before the collector is destroyed.
 */
#pragma once
// Small helpers shared by the emulator's tests: a world with fast waits and
// a frame collector that a test can wait on.

#include "DevEmuTimescale.h"
#include "DevEmuWorld.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

struct SCollectedFrame {
    EDevEmuFrameKind kind;
    uint32_t sequence;
    int64_t ptsMs;
    EDevEmuCodec codec;
    std::vector<uint8_t> bytes;
};

class CFrameCollector {
public:
    DevEmuFrameCallback Callback() {
        return [this](const SDevEmuFrame& frame) {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Copies the bytes, so a stored frame does not depend on the sender's buffer after the
            // callback returns.
            m_frames.push_back({frame.kind, frame.sequence, frame.ptsMs, frame.codec,
                                std::vector<uint8_t>(frame.data, frame.data + frame.size)});
            m_changed.notify_all();
        };
    }
    // Waits (generously) until count video pictures arrived.
    bool WaitForPictures(size_t count, int seconds = 20) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition is tested before the first wait, so pictures that arrived earlier count as
        // well. False when the time runs out.
        return m_changed.wait_for(lock, std::chrono::seconds(seconds),
                                  [&] { return PicturesLocked().size() >= count; });
    }
    std::vector<SCollectedFrame> Pictures() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return PicturesLocked();
    }
    std::vector<SCollectedFrame> All() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    size_t Count() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames.size();
    }

private:
    // The caller must hold m_mutex. It can't be locked twice by one thread, so calling Pictures()
    // from within the wait would hang.
    std::vector<SCollectedFrame> PicturesLocked() const {
        std::vector<SCollectedFrame> pictures;
        for (const SCollectedFrame& f : m_frames)
            if (f.kind != EDevEmuFrameKind::Audio) pictures.push_back(f);
        return pictures;
    }
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<SCollectedFrame> m_frames;
};

// Every test runs its own world with waits a hundred times shorter.
class CDevEmuTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the world exists, so its waits are short from the start.
        CDevEmuTimescale::SetFactor(0.01);
        world = std::make_unique<CDevEmuWorld>();
        world->Load(CDevEmuWorldFile::Demo());
    }
    void TearDown() override {
        // The world goes first, so nothing in it is running when the factor changes.
        world.reset();
        CDevEmuTimescale::SetFactor(0);
    }
    int LoginAdmin(int deviceId = 1) {
        SDevEmuDeviceConfig device;
        // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
        // After a failed login the test therefore goes on.
        EXPECT_TRUE(world->Device(deviceId, device));
        SDevEmuLoginRequest request;
        request.address = device.address;
        request.port = device.port;
        request.user = QStringLiteral("admin");
        request.password = QStringLiteral("admin");
        int session = 0;
        SDevEmuLoginInfo info;
        EXPECT_EQ(world->Login(request, session, info), EDevEmuError::Ok);
        return session;
    }
    std::unique_ptr<CDevEmuWorld> world;
};
