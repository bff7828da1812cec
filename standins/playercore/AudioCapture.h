#pragma once
// Talk capture: fixed-size PCM blocks from a tone generator, or from the
// default microphone through QAudioSource, handed to a callback on a thread
// of the capture's own.

#include "PlayerTypes.h"

#include <atomic>
#include <mutex>
#include <thread>

class QThread;
class CMicrophoneWorker;

class CAudioCapture {
public:
    CAudioCapture() = default;
    ~CAudioCapture();
    CAudioCapture(const CAudioCapture&) = delete;
    CAudioCapture& operator=(const CAudioCapture&) = delete;

    bool Start(AudioCaptureCallback callback, int bits, int sampleRate, int blockLength,
               ECaptureSource source);
    // Returns after the callback in flight has finished; none follows.
    bool Stop();
    bool IsRunning() const { return running_; }

private:
    void RunTone();
    std::recursive_mutex mutex_;            // serialises Start and Stop
    std::atomic<bool> running_{false};
    std::atomic<bool> stop_{false};
    std::thread tone_;                      // tone generator thread
    QThread* micThread_ = nullptr;          // microphone thread
    CMicrophoneWorker* mic_ = nullptr;      // lives on micThread_
    AudioCaptureCallback callback_;
    int bits_ = 16;
    int sampleRate_ = 8000;
    int blockLength_ = 640;
};
