#include "PlayerPort.h"

#include "AnnexBSplitter.h"
#include "AudioOutput.h"
#include "BmpWriter.h"
#include "FrameConverter.h"
#include "G711.h"
#include "RenderBridge.h"
#include "VideoDecoder.h"

extern "C" {
#include <libavutil/frame.h>
#include <libavutil/pixdesc.h>
}

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMinSpeed = -4;
constexpr int kMaxSpeed = 4;
constexpr int kDefaultFrameRate = 25;
// Paced streams decode this many pictures ahead at most; the rest stays in
// the input queue, so a full queue tells the sender to wait.
constexpr size_t kPacedLookahead = 8;
// Paced streams keep this many GOPs behind the shown picture for steps back.
constexpr size_t kKeptGops = 2;
constexpr size_t kMaxFileBytes = size_t(1) << 30;

int64_t WallClockMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

// Outside the anonymous namespace, since the port's private class holds them.
struct SPlayerPortQueued {
    std::vector<uint8_t> bytes;
    SInputInfo info;
};

enum class EPlayerPortPresent { Show, Drop, Intermediate };

class CPlayerPortPrivate {
public:
    explicit CPlayerPortPrivate(int n) : number(n) {}

    void Run(unsigned runGeneration);
    bool StopThread();
    void Ingest(SPlayerPortQueued& input);
    void IngestAudio(const SPlayerPortQueued& input);
    void IngestVideo(SPlayerPortQueued& input);
    void AppendPaced(std::vector<SVideoUnit>& units);
    void RecordUnit(const SVideoUnit& unit);
    void ShowIndex(int target, std::unique_lock<std::mutex>& lock);
    void MoveTo(WId newWindow);
    // Where the next step starts: a step still waiting, else the picture
    // being shown, so steps asked during a decode are never lost.
    int StepOrigin() const { return target >= 0 ? target : showingIndex >= 0 ? showingIndex : current; }
    void Present(const AVFrame* frame, int64_t timeMs, EPlayerPortPresent how);
    void Draw(const AVFrame* frame, WId drawTo, const SColour& drawColour, const SDisplayRegion& drawRegion);
    void Redraw(std::unique_lock<std::mutex>& lock);
    bool DecodeUnit(const SVideoUnit& unit, EVideoCodec codec, int64_t timeMs, EPlayerPortPresent how);
    bool Paced() const { return fileOpen || mode == EPlayMode::Paced; }
    Clock::duration FrameInterval() const;
    int64_t UnitTime(int index) const;
    void ResetContent();
    void ForgetPicture();
    void DropUnitsAhead();
    bool LoadUnits(const std::vector<std::vector<uint8_t>>& parts, const std::vector<int64_t>& times);

    const int number;                   // port number
    // Lock order: mutex only; the render bridge's and the audio sink's locks are taken inside it.
    mutable std::mutex mutex;           // guards everything below except the thread-only members
    std::condition_variable wake;       // new input, a request, or stop
    std::condition_variable idle;       // a picture in progress was shown
    bool showing = false;               // the thread decodes a picture to show, unlocked

    bool streamOpen = false;            // OpenStream succeeded
    bool fileOpen = false;              // OpenFile/OpenUnits succeeded
    size_t queueLimit = 0;              // bytes the input queue may hold
    size_t queuedBytes = 0;             // bytes it holds
    size_t inFlightBytes = 0;           // bytes the thread took and is still working on
    std::deque<SPlayerPortQueued> queue;          // input not yet taken by the thread
    EPlayMode mode = EPlayMode::RealTime;

    std::vector<SVideoUnit> units;      // paced content: the file, or the stream's recent GOPs
    std::vector<int> keys;              // indexes of key units in units
    EVideoCodec codec = EVideoCodec::H264;
    int current = -1;                   // index of the shown unit
    int decodedUpTo = -1;               // last unit fed to the decoder in order
    int frameRate = 0;                  // from the input; 0 = ask the stream
    int64_t fileBaseMs = 0;             // absolute time of a file's first picture
    int64_t streamSequence = 0;         // units of a paced stream so far (time when none given)
    int64_t streamBaseMs = 0;           // wall clock at its first unit
    bool fileEndReported = false;
    FileEndCallback fileEnd;

    std::thread thread;                 // decode thread while playing
    bool playing = false;
    bool stopRequested = false;
    unsigned generation = 0;            // counts Play/Stop, so a thread left running by a
                                        // stop from its own callback never outlives its turn
    bool resetSplitter = false;         // ResetBuffer asked the thread to drop partial input
    WId window = 0;
    bool redraw = false;                // the kept picture is to be shown again (the window changed)
    int speed = 0;
    bool paused = false;
    int target = -1;                    // a step or seek the thread is to show next
    int showingIndex = -1;              // the unit the thread is showing now, or -1
    Clock::time_point due;              // when the next paced picture is due
    int64_t playedTimeMs = 0;

    AVFrame* last = nullptr;            // last decoded picture, for captures
    int width = 0, height = 0;
    SColour colour;
    SDisplayRegion region;

    bool soundOn = false;
    CAudioOutput audio;

    FILE* record = nullptr;             // local recording
    bool recordWaitsForKey = false;

    SPortCounters counters;

    // Thread-only (or touched by callers only while no thread runs).
    CAnnexBSplitter splitter;
    CVideoDecoder decoder;
    CFrameConverter converter;
};

Clock::duration CPlayerPortPrivate::FrameInterval() const {
    int fps = frameRate > 0 ? frameRate : decoder.StreamFrameRate();
    if (fps <= 0) fps = kDefaultFrameRate;
    const double factor = speed >= 0 ? 1.0 / double(1 << speed) : double(1 << -speed);
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(factor / fps));
}

int64_t CPlayerPortPrivate::UnitTime(int index) const {
    if (units[size_t(index)].timeMs != 0) return units[size_t(index)].timeMs;
    int fps = frameRate > 0 ? frameRate : decoder.StreamFrameRate();
    if (fps <= 0) fps = kDefaultFrameRate;
    return fileBaseMs + int64_t(index) * 1000 / fps;
}

// A port opened for new content has shown nothing of it yet: the picture of
// what it played before is no capture, size or redraw of the new content.
void CPlayerPortPrivate::ForgetPicture() {
    av_frame_unref(last);
    width = height = 0;
}

void CPlayerPortPrivate::ResetContent() {
    units.clear();
    keys.clear();
    current = decodedUpTo = target = -1;
    streamSequence = 0;
    streamBaseMs = 0;
    fileEndReported = false;
    playedTimeMs = 0;
}

// Pictures not yet shown belong to the position a seek left behind.
void CPlayerPortPrivate::DropUnitsAhead() {
    if (current + 1 >= int(units.size())) return;
    units.resize(size_t(current + 1));
    while (!keys.empty() && keys.back() > current) keys.pop_back();
    if (target > current) target = -1;
}

void CPlayerPortPrivate::Present(const AVFrame* frame, int64_t timeMs, EPlayerPortPresent how) {
    SPictureMarker marker;
    const bool planar = frame->data[0] && frame->format != AV_PIX_FMT_NONE &&
                        !(av_pix_fmt_desc_get(AVPixelFormat(frame->format))->flags & AV_PIX_FMT_FLAG_RGB);
    const bool markerOk = planar && CPictureMarker::ReadLuma(frame->data[0], frame->linesize[0],
                                                              frame->width, frame->height, marker);
    WId drawTo = 0;
    SColour drawColour;
    SDisplayRegion drawRegion;
    {
        std::lock_guard<std::mutex> lock(mutex);
        ++counters.picturesDecoded;
        counters.markerValid = markerOk;
        if (markerOk) counters.lastMarker = marker;
        width = frame->width;
        height = frame->height;
        if (how == EPlayerPortPresent::Intermediate) return;
        av_frame_unref(last);
        av_frame_ref(last, frame);
        if (how == EPlayerPortPresent::Drop) {
            ++counters.picturesDropped;
            return;
        }
        ++counters.picturesShown;
        playedTimeMs = timeMs;
        drawTo = window;
        drawColour = colour;
        drawRegion = region;
    }
    Draw(frame, drawTo, drawColour, drawRegion);
}

// Converts straight to the size the window's widget has, so a small cell
// costs a small conversion.
void CPlayerPortPrivate::Draw(const AVFrame* frame, WId drawTo, const SColour& drawColour,
                              const SDisplayRegion& drawRegion) {
    if (!drawTo) return;
    CRenderBridge* bridge = CRenderBridge::Instance();
    if (!bridge) return;
    const QImage image = converter.ToRgb32(frame, drawColour, drawRegion, bridge->WindowSize(drawTo));
    if (image.isNull()) return;
    // A picture for a window the port has left since is not shown there.
    std::lock_guard<std::mutex> lock(mutex);
    if (window == drawTo) bridge->Submit(this, drawTo, image);
}

// Shows the kept picture again, in the window the port draws into now.
void CPlayerPortPrivate::Redraw(std::unique_lock<std::mutex>& lock) {
    redraw = false;
    if (!window || !last->data[0]) return;
    AVFrame* copy = av_frame_clone(last);
    const WId drawTo = window;
    const SColour drawColour = colour;
    const SDisplayRegion drawRegion = region;
    lock.unlock();
    if (copy) Draw(copy, drawTo, drawColour, drawRegion);
    av_frame_free(&copy);
    lock.lock();
}

bool CPlayerPortPrivate::DecodeUnit(const SVideoUnit& unit, EVideoCodec unitCodec, int64_t timeMs,
                                    EPlayerPortPresent how) {
    if (!decoder.IsOpen() || decoder.Codec() != unitCodec) {
        if (!decoder.Open(unitCodec)) return false;
    }
    return decoder.Decode(unit.bytes.data(), unit.bytes.size(),
                          [&](const AVFrame* frame) { Present(frame, timeMs, how); });
}

void CPlayerPortPrivate::RecordUnit(const SVideoUnit& unit) {
    std::lock_guard<std::mutex> lock(mutex);
    if (!record) return;
    if (recordWaitsForKey && !unit.keyFrame) return;
    recordWaitsForKey = false;
    std::fwrite(unit.bytes.data(), 1, unit.bytes.size(), record);
}

void CPlayerPortPrivate::IngestAudio(const SPlayerPortQueued& input) {
    std::vector<int16_t> samples(input.bytes.size());
    const bool alaw = input.info.kind == EInputKind::AudioAlaw;
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = alaw ? CG711::AlawToLinear(input.bytes[i]) : CG711::UlawToLinear(input.bytes[i]);
    std::lock_guard<std::mutex> lock(mutex);
    if (soundOn) audio.Write(samples.data(), samples.size());
}

void CPlayerPortPrivate::AppendPaced(std::vector<SVideoUnit>& fresh) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& unit : fresh) {
        if (unit.timeMs == 0) {
            if (streamBaseMs == 0) streamBaseMs = WallClockMs();
            int fps = frameRate > 0 ? frameRate : decoder.StreamFrameRate();
            if (fps <= 0) fps = kDefaultFrameRate;
            unit.timeMs = streamBaseMs + streamSequence * 1000 / fps;
        }
        ++streamSequence;
        if (unit.keyFrame) keys.push_back(int(units.size()));
        units.push_back(std::move(unit));
    }
    // Drop GOPs that lie wholly behind the kept ones.
    while (keys.size() > kKeptGops && keys[1] <= current && keys[keys.size() - kKeptGops] <= current) {
        const int cut = keys[1];
        units.erase(units.begin(), units.begin() + cut);
        keys.erase(keys.begin());
        for (int& k : keys) k -= cut;
        current -= cut;
        decodedUpTo -= cut;
        if (target >= 0) target = std::max(0, target - cut);
    }
}

void CPlayerPortPrivate::IngestVideo(SPlayerPortQueued& input) {
    std::vector<SVideoUnit> fresh;
    splitter.Feed(input.bytes.data(), input.bytes.size(), input.info.absoluteTimeMs, fresh);
    if (input.info.completeUnit) splitter.Flush(fresh);
    if (fresh.empty()) return;
    const EVideoCodec unitCodec = splitter.Codec();
    for (const auto& unit : fresh) RecordUnit(unit);
    bool paced;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (input.info.frameRate > 0) frameRate = input.info.frameRate;
        codec = unitCodec;
        paced = Paced();
    }
    if (paced) {
        AppendPaced(fresh);
        return;
    }
    for (size_t i = 0; i < fresh.size(); ++i) {
        bool late;
        {
            std::lock_guard<std::mutex> lock(mutex);
            late = i + 1 < fresh.size() ||
                   std::any_of(queue.begin(), queue.end(),
                               [](const SPlayerPortQueued& q) { return q.info.kind == EInputKind::Video; });
        }
        const int64_t timeMs = fresh[i].timeMs != 0 ? fresh[i].timeMs : WallClockMs();
        DecodeUnit(fresh[i], unitCodec, timeMs, late ? EPlayerPortPresent::Drop : EPlayerPortPresent::Show);
    }
}

void CPlayerPortPrivate::Ingest(SPlayerPortQueued& input) {
    if (input.info.kind == EInputKind::Video) IngestVideo(input);
    else IngestAudio(input);
}

// Shows one unit of the paced content: the next in order is simply decoded,
// any other is reached by decoding from the I-frame at or before it.
void CPlayerPortPrivate::ShowIndex(int index, std::unique_lock<std::mutex>& lock) {
    if (index < 0 || index >= int(units.size())) return;
    int from = index;
    if (index != decodedUpTo + 1) {
        auto key = std::upper_bound(keys.begin(), keys.end(), index);
        from = key == keys.begin() ? 0 : *(key - 1);
    }
    const EVideoCodec unitCodec = codec;
    const int64_t timeMs = UnitTime(index);
    // Units change only on this thread, so they may be read unlocked.
    showing = true;
    showingIndex = index;
    lock.unlock();
    if (from != index || decodedUpTo < 0) decoder.Flush();
    for (int i = from; i <= index; ++i)
        DecodeUnit(units[size_t(i)], unitCodec, timeMs, i == index ? EPlayerPortPresent::Show : EPlayerPortPresent::Intermediate);
    lock.lock();
    decodedUpTo = index;
    current = index;
    showing = false;
    showingIndex = -1;
    idle.notify_all();
}

void CPlayerPortPrivate::Run(unsigned runGeneration) {
    std::unique_lock<std::mutex> lock(mutex);
    due = Clock::now();
    while (!stopRequested && runGeneration == generation) {
        if (resetSplitter) {
            resetSplitter = false;
            DropUnitsAhead();
            lock.unlock();
            splitter.Reset();
            lock.lock();
            continue;
        }
        if (redraw) {
            Redraw(lock);
            continue;
        }
        const bool paced = Paced();
        if (paced && target >= 0) {
            const int index = target;
            target = -1;
            ShowIndex(index, lock);
            due = Clock::now() + FrameInterval();
            continue;
        }
        const bool wantsInput =
            !paced || fileOpen || units.size() < size_t(current + 1) + kPacedLookahead;
        if (!queue.empty() && wantsInput) {
            SPlayerPortQueued input = std::move(queue.front());
            queue.pop_front();
            queuedBytes -= input.bytes.size();
            inFlightBytes = input.bytes.size();
            lock.unlock();
            Ingest(input);
            lock.lock();
            inFlightBytes = 0;
            continue;
        }
        if (paced && !paused && current + 1 < int(units.size())) {
            const auto now = Clock::now();
            if (now < due) {
                wake.wait_until(lock, due);
                continue;
            }
            ShowIndex(current + 1, lock);
            // Late pictures are not made up by running fast afterwards.
            due = std::max(due + FrameInterval(), Clock::now() - FrameInterval());
            continue;
        }
        if (fileOpen && !paused && !units.empty() && current + 1 >= int(units.size()) && !fileEndReported) {
            fileEndReported = true;
            FileEndCallback callback = fileEnd;
            lock.unlock();
            if (callback) callback();
            lock.lock();
            continue;
        }
        wake.wait(lock);
    }
}

// The picture follows the port into another window: what waits for the old
// one goes to the new one, the old one stops showing it, and a playing port
// shows its kept picture there (a paused one has no other to show).
void CPlayerPortPrivate::MoveTo(WId newWindow) {
    const WId oldWindow = window;
    window = newWindow;
    CRenderBridge* bridge = CRenderBridge::Instance();
    if (!bridge) return;
    bridge->Watch(newWindow);
    if (!playing || newWindow == oldWindow) return;
    if (newWindow) bridge->Move(this, newWindow);
    else bridge->Forget(this);
    redraw = newWindow != 0;
    wake.notify_all();
}

bool CPlayerPortPrivate::StopThread() {
    std::unique_lock<std::mutex> lock(mutex);
    if (!playing) return false;
    stopRequested = true;
    playing = false;
    ++generation;
    wake.notify_all();
    std::thread worker = std::move(thread);
    lock.unlock();
    // A callback may stop its own port; it then ends after returning.
    if (worker.get_id() == std::this_thread::get_id()) worker.detach();
    else if (worker.joinable()) worker.join();
    if (CRenderBridge* bridge = CRenderBridge::Instance()) bridge->Forget(this);
    return true;
}

bool CPlayerPortPrivate::LoadUnits(const std::vector<std::vector<uint8_t>>& parts,
                                   const std::vector<int64_t>& times) {
    CAnnexBSplitter local;
    std::vector<SVideoUnit> loaded;
    for (size_t i = 0; i < parts.size(); ++i) {
        // Each part ends a picture (a whole file is one part).
        local.Feed(parts[i].data(), parts[i].size(), i < times.size() ? times[i] : 0, loaded);
        local.Flush(loaded);
    }
    if (loaded.empty()) return false;
    std::lock_guard<std::mutex> lock(mutex);
    ResetContent();
    ForgetPicture();
    units = std::move(loaded);
    for (size_t i = 0; i < units.size(); ++i)
        if (units[i].keyFrame) keys.push_back(int(i));
    codec = local.Codec();
    fileOpen = true;
    return true;
}

// ---------------------------------------------------------------------------

CPlayerPort::CPlayerPort(int number) : d(new CPlayerPortPrivate(number)) { d->last = av_frame_alloc(); }

CPlayerPort::~CPlayerPort() {
    Stop();
    StopRecord();
    SoundOff();
    av_frame_free(&d->last);
}

int CPlayerPort::Number() const { return d->number; }

bool CPlayerPort::OpenStream(size_t queueLimitBytes) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->streamOpen || d->fileOpen || queueLimitBytes == 0) return false;
    d->streamOpen = true;
    d->queueLimit = queueLimitBytes;
    d->ResetContent();
    d->ForgetPicture();
    return true;
}

bool CPlayerPort::CloseStream() {
    d->StopThread();
    std::lock_guard<std::mutex> lock(d->mutex);
    const bool wasOpen = d->streamOpen;
    d->streamOpen = false;
    d->queue.clear();
    d->queuedBytes = 0;
    d->ResetContent();
    d->splitter.Reset();
    return wasOpen;
}

bool CPlayerPort::SetPlayMode(EPlayMode mode) {
    std::lock_guard<std::mutex> lock(d->mutex);
    d->mode = mode;
    d->wake.notify_all();
    return true;
}

bool CPlayerPort::OpenFile(const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (d->streamOpen || d->fileOpen) return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0 && bytes.size() < kMaxFileBytes)
        bytes.insert(bytes.end(), chunk, chunk + n);
    std::fclose(f);
    if (!d->LoadUnits({bytes}, {})) return false;
    // A raw stream carries no clock: its pictures end at the file's change time.
    struct stat st {};
    const int64_t endMs = ::stat(path.c_str(), &st) == 0 ? int64_t(st.st_mtime) * 1000 : WallClockMs();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->fileBaseMs = endMs - int64_t(d->units.size()) * 1000 / kDefaultFrameRate;
    return true;
}

bool CPlayerPort::OpenUnits(const std::string& name, const std::vector<std::vector<uint8_t>>& videoUnits,
                            const std::vector<int64_t>& absoluteTimesMs, int frameRate) {
    (void)name;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (d->streamOpen || d->fileOpen) return false;
    }
    if (!d->LoadUnits(videoUnits, absoluteTimesMs)) return false;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->frameRate = frameRate;
    d->fileBaseMs = absoluteTimesMs.empty() ? 0 : absoluteTimesMs.front();
    return true;
}

bool CPlayerPort::CloseFile() {
    d->StopThread();
    std::lock_guard<std::mutex> lock(d->mutex);
    const bool wasOpen = d->fileOpen;
    d->fileOpen = false;
    d->frameRate = 0;
    d->ResetContent();
    return wasOpen;
}

bool CPlayerPort::IsOpen() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->streamOpen || d->fileOpen;
}

bool CPlayerPort::InputData(const uint8_t* data, size_t length, const SInputInfo& info) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->streamOpen || !data || length == 0) return false;
    const size_t used = d->queuedBytes + d->inFlightBytes;
    if (length > d->queueLimit - std::min(d->queueLimit, used)) {
        ++d->counters.inputRefused;
        return false;
    }
    d->queue.push_back(SPlayerPortQueued{std::vector<uint8_t>(data, data + length), info});
    d->queuedBytes += length;
    d->wake.notify_all();
    return true;
}

bool CPlayerPort::ResetBuffer() {
    std::lock_guard<std::mutex> lock(d->mutex);
    d->queue.clear();
    d->queuedBytes = 0;
    if (d->streamOpen) {
        // The thread reads the units unlocked, so it drops them itself.
        if (d->playing) {
            d->resetSplitter = true;
            d->wake.notify_all();
        } else {
            d->DropUnitsAhead();
            d->splitter.Reset();
        }
    }
    return true;
}

size_t CPlayerPort::QueuedBytes() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->queuedBytes + d->inFlightBytes;
}

bool CPlayerPort::Play(WId window) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->streamOpen && !d->fileOpen) return false;
    d->MoveTo(window);
    if (d->playing) return true;
    d->stopRequested = false;
    d->redraw = false;
    d->playing = true;
    d->thread = std::thread([p = d.get(), g = ++d->generation] { p->Run(g); });
    return true;
}

bool CPlayerPort::Stop() {
    const bool stopped = d->StopThread();
    std::lock_guard<std::mutex> lock(d->mutex);
    // The next play starts afresh: from the file's beginning, or from the next I-frame of the stream.
    d->current = d->decodedUpTo = d->target = -1;
    d->fileEndReported = false;
    d->paused = false;
    if (d->streamOpen) {
        d->units.clear();
        d->keys.clear();
    }
    d->decoder.Flush();
    return stopped || d->streamOpen || d->fileOpen;
}

bool CPlayerPort::IsPlaying() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->playing;
}

bool CPlayerPort::SetWindow(WId window) {
    std::lock_guard<std::mutex> lock(d->mutex);
    d->MoveTo(window);
    return true;
}

WId CPlayerPort::Window() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->window;
}

bool CPlayerPort::Faster() { return SetSpeedLevel(SpeedLevel() + 1); }
bool CPlayerPort::Slower() { return SetSpeedLevel(SpeedLevel() - 1); }

bool CPlayerPort::SetSpeedLevel(int level) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (level < kMinSpeed || level > kMaxSpeed || !d->Paced()) return false;
    d->speed = level;
    d->due = Clock::now();
    d->wake.notify_all();
    return true;
}

int CPlayerPort::SpeedLevel() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->speed;
}

bool CPlayerPort::Pause(bool pause) {
    std::unique_lock<std::mutex> lock(d->mutex);
    if (!d->Paced()) return false;
    // The picture being decoded when the pause arrives is the one that stays.
    if (pause && d->thread.get_id() != std::this_thread::get_id())
        d->idle.wait(lock, [this] { return !d->showing; });
    d->paused = pause;
    d->due = Clock::now();
    d->wake.notify_all();
    return true;
}

bool CPlayerPort::IsPaused() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->paused;
}

bool CPlayerPort::StepForward() {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->Paced()) return false;
    d->paused = true;
    const int from = d->StepOrigin();
    if (from + 1 >= int(d->units.size())) return false;
    d->target = from + 1;
    d->wake.notify_all();
    return true;
}

bool CPlayerPort::StepBack() {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->Paced()) return false;
    d->paused = true;
    const int from = d->StepOrigin();
    if (from <= 0) return false;
    d->target = from - 1;
    d->wake.notify_all();
    return true;
}

bool CPlayerPort::SetPosition(float position) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->fileOpen || d->units.empty() || !(position >= 0.0f && position <= 1.0f)) return false;
    const int index = int(position * float(d->units.size() - 1) + 0.5f);
    auto key = std::upper_bound(d->keys.begin(), d->keys.end(), index);
    d->target = key == d->keys.begin() ? 0 : *(key - 1);
    d->fileEndReported = false;
    d->wake.notify_all();
    return true;
}

float CPlayerPort::Position() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->fileOpen || d->units.size() < 2 || d->current < 0) return 0.0f;
    return float(d->current) / float(d->units.size() - 1);
}

bool CPlayerPort::SeekKeyFrame(int keyFrameIndex) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->Paced() || keyFrameIndex < 0 || keyFrameIndex >= int(d->keys.size())) return false;
    d->target = d->keys[size_t(keyFrameIndex)];
    d->fileEndReported = false;
    d->wake.notify_all();
    return true;
}

int CPlayerPort::KeyFrameCount() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return int(d->keys.size());
}

int CPlayerPort::CurrentFrameIndex() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->current;
}

int CPlayerPort::FrameCount() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return int(d->units.size());
}

int64_t CPlayerPort::PlayedTimeMs() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->playedTimeMs;
}

void CPlayerPort::SetFileEndCallback(FileEndCallback callback) {
    std::lock_guard<std::mutex> lock(d->mutex);
    d->fileEnd = std::move(callback);
}

bool CPlayerPort::PictureSize(int& width, int& height) const {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->width <= 0 || d->height <= 0) return false;
    width = d->width;
    height = d->height;
    return true;
}

bool CPlayerPort::CapturePicture(const std::string& path) const {
    AVFrame* copy = nullptr;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->last->data[0]) return false;
        copy = av_frame_clone(d->last);
    }
    std::vector<uint8_t> bgr;
    int stride = 0;
    const bool ok = CFrameConverter::ToBgr24(copy, bgr, stride) &&
                    CBmpWriter::Write(path, bgr.data(), stride, copy->width, copy->height);
    av_frame_free(&copy);
    return ok;
}

bool CPlayerPort::SetColour(const SColour& colour) {
    auto valid = [](int v) { return v >= 0 && v <= 255; };
    if (!valid(colour.brightness) || !valid(colour.contrast) || !valid(colour.saturation) || !valid(colour.hue))
        return false;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->colour = colour;
    return true;
}

SColour CPlayerPort::Colour() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->colour;
}

bool CPlayerPort::SetDisplayRegion(const SDisplayRegion& region) {
    if (region.enabled && (region.right <= region.left || region.bottom <= region.top)) return false;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->region = region;
    return true;
}

SDisplayRegion CPlayerPort::DisplayRegion() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->region;
}

bool CPlayerPort::SoundOn() {
    std::lock_guard<std::mutex> lock(d->mutex);
    d->soundOn = d->audio.Start();
    return d->soundOn;
}

bool CPlayerPort::SoundOff() {
    std::lock_guard<std::mutex> lock(d->mutex);
    d->audio.Stop();
    d->soundOn = false;
    return true;
}

bool CPlayerPort::IsSoundOn() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->soundOn;
}

bool CPlayerPort::SetVolume(int volume) {
    if (volume < 0 || volume > 65535) return false;
    d->audio.SetVolume(volume);
    return true;
}

int CPlayerPort::Volume() const { return d->audio.Volume(); }

bool CPlayerPort::StartRecord(const std::string& path) {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (d->record || path.empty()) return false;
    d->record = std::fopen(path.c_str(), "wb");
    d->recordWaitsForKey = true;
    return d->record != nullptr;
}

bool CPlayerPort::StopRecord() {
    std::lock_guard<std::mutex> lock(d->mutex);
    if (!d->record) return false;
    const bool ok = std::fclose(d->record) == 0;
    d->record = nullptr;
    return ok;
}

bool CPlayerPort::IsRecording() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->record != nullptr;
}

SPortCounters CPlayerPort::Counters() const {
    std::lock_guard<std::mutex> lock(d->mutex);
    SPortCounters c = d->counters;
    c.audioSamplesPlayed = d->audio.SamplesWritten();
    return c;
}
