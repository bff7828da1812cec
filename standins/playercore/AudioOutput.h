#pragma once
// Sound output of one port: 8 kHz mono 16-bit samples to the default output
// device through QAudioSink, or to a null sink that only counts them when no
// device (or no Qt application) exists.

#include <QObject>

#include <atomic>
#include <cstdint>
#include <memory>

class QThread;
class CAudioSinkWorker;

class CAudioOutput {
public:
    CAudioOutput();
    ~CAudioOutput();
    CAudioOutput(const CAudioOutput&) = delete;
    CAudioOutput& operator=(const CAudioOutput&) = delete;

    static bool DeviceExists();
    bool Start();
    void Stop();
    bool IsStarted() const { return started_; }
    void Write(const int16_t* samples, size_t count);
    void SetVolume(int volume);   // 0..65535
    int Volume() const { return volume_; }
    uint64_t SamplesWritten() const { return samples_; }

private:
    std::atomic<bool> started_{false};
    std::atomic<int> volume_{65535};
    std::atomic<uint64_t> samples_{0};
    QThread* thread_ = nullptr;            // runs the sink, null for the null sink
    CAudioSinkWorker* worker_ = nullptr;   // lives on thread_
};
