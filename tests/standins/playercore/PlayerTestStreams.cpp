/*
 * Supplies the player tests with encoded streams, a way to feed them, a polling wait, a folder and
 * a file reader. A typical test builds settings with SmallStream, hands them to CachedStream and
 * feeds the units to a port or opens them as a file. The stream cache and the temporary root are
 * function statics, shared by the tests of one program. Loading this code also turns the codec
 * library's log down to fatal messages.
 */
#include "PlayerTestStreams.h"

extern "C" {
#include <libavutil/log.h>
}

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <thread>
#include <tuple>

namespace {
// Joining a stream between I-frames makes the decoder complain; the tests do that on purpose.
const bool gQuietCodecs = [] {
    av_log_set_level(AV_LOG_FATAL);
    return true;
}();
}  // namespace

const std::vector<SAccessUnit>& CachedStream(const SStreamSettings& s) {
    using Key = std::tuple<int, int, int, int, int, int, uint32_t, uint32_t, uint32_t>;
    // std::map leaves its entries where they are when others are added, so a reference returned
    // for one stream stays good after later ones are encoded.
    static std::map<Key, std::vector<SAccessUnit>> cache;
    const Key key{int(s.codec), s.width, s.height, s.fps, s.gop, s.frameCount,
                  s.marker.device, s.marker.channel, s.marker.stream};
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::vector<SAccessUnit> units;
        std::string error;
        EXPECT_TRUE(CStreamGenerator::Encode(s, units, &error)) << error;
        it = cache.emplace(key, std::move(units)).first;
    }
    return it->second;
}

SStreamSettings SmallStream(EVideoCodec codec, uint32_t device, uint32_t channel, uint32_t stream) {
    SStreamSettings s;
    s.codec = codec;
    s.width = 352;
    s.height = 288;
    s.fps = 25;
    s.gop = 10;
    s.frameCount = 30;
    s.marker.device = device;
    s.marker.channel = channel;
    s.marker.stream = stream;
    return s;
}

bool FeedUnits(CPlayerPort& port, const std::vector<SAccessUnit>& units, size_t first) {
    SInputInfo info;
    info.completeUnit = true;
    for (size_t i = first; i < units.size(); ++i)
        if (!port.InputData(units[i].bytes.data(), units[i].bytes.size(), info)) return false;
    return true;
}

bool WaitFor(const std::function<bool()>& condition) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The condition is tried before the clock, so one that already holds returns at once, even
    // without a Qt application.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit) return false;
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string TestFolder() {
    static std::unique_ptr<QTemporaryDir> root(new QTemporaryDir);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    QString name = QString::fromStdString(std::string(info->test_suite_name()) + "_" + info->name());
    // A parameterised suite has a name such as Places/EveryPlace; without the replacement its
    // slash would make nested folders. Repeated calls in one test give the same folder.
    name.replace('/', '_');
    QDir(root->path()).mkpath(name);
    return (root->path() + "/" + name).toStdString();
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    return bytes;
}

// libx265 keeps some encoder tables until the process ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }
