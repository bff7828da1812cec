#pragma once
// The shared engine behind the three player libraries: ports by number and
// the one talk capture. Process-wide; ports are created on first use.

#include "PlayerPort.h"
#include "PlayerTypes.h"

#include <memory>

class CPlayerCorePrivate;

class CPlayerCore {
public:
    static constexpr int kMaxPorts = 512;

    static CPlayerCore& Instance();

    // The port with this number, created on first use; null when out of range.
    CPlayerPort* Port(int number);
    // The port with this number if it was ever used; never creates one, so
    // counting over every number leaves the table as it was.
    CPlayerPort* FindPort(int number) const;
    // Stops and closes every port (tests and library clean-up).
    void Reset();

    // Talk capture: blocks of blockLength bytes of PCM (bits 8 or 16, mono) at
    // sampleRate from a tone generator, or the default microphone when asked
    // and present. The callback runs on the capture thread; StopAudioCapture
    // returns after it finished and none follows.
    bool StartAudioCapture(AudioCaptureCallback callback, int bits, int sampleRate, int blockLength,
                           ECaptureSource source = ECaptureSource::ToneGenerator);
    bool StopAudioCapture();
    bool IsCapturing() const;

    // Whether a real sound output device exists (else ports count samples only).
    static bool HasAudioOutput();

private:
    CPlayerCore();
    ~CPlayerCore();
    std::unique_ptr<CPlayerCorePrivate> d;
};
