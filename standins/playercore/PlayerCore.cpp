/*
 * Keeps the process-wide set of player ports and the single talk capture. Port creates a port on
 * first use, while FindPort only looks and returns null for one not yet created. Nothing here
 * destroys a port once it exists, so a returned pointer stays valid after Reset, which just brings
 * the ports back to idle. The lock covers the table, not the work done on a port.
 */
#include "PlayerCore.h"

#include "AudioCapture.h"
#include "AudioOutput.h"

#include <array>
#include <mutex>
#include <vector>

class CPlayerCorePrivate {
public:
    std::mutex mutex;                                               // guards ports
    std::array<std::unique_ptr<CPlayerPort>, CPlayerCore::kMaxPorts> ports;
    CAudioCapture capture;
};

CPlayerCore& CPlayerCore::Instance() {
    // Never destroyed: ports may still be stopped from other libraries' exit paths.
    static CPlayerCore* core = new CPlayerCore;
    return *core;
}

CPlayerCore::CPlayerCore() : d(new CPlayerCorePrivate) {}
CPlayerCore::~CPlayerCore() = default;

CPlayerPort* CPlayerCore::Port(int number) {
    if (number < 0 || number >= kMaxPorts) return nullptr;
    std::lock_guard<std::mutex> lock(d->mutex);
    auto& port = d->ports[size_t(number)];
    if (!port) port.reset(new CPlayerPort(number));
    return port.get();
}

CPlayerPort* CPlayerCore::FindPort(int number) const {
    if (number < 0 || number >= kMaxPorts) return nullptr;
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->ports[size_t(number)].get();
}

// Capture ends first, then each existing port is stopped and its recording, sound, stream and file
// are closed.
void CPlayerCore::Reset() {
    StopAudioCapture();
    // Ports are stopped outside the lock: a callback in flight may look a port up.
    std::vector<CPlayerPort*> ports;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        for (auto& port : d->ports)
            if (port) ports.push_back(port.get());
    }
    for (CPlayerPort* port : ports) {
        port->Stop();
        port->StopRecord();
        port->SoundOff();
        port->CloseStream();
        port->CloseFile();
    }
}

bool CPlayerCore::StartAudioCapture(AudioCaptureCallback callback, int bits, int sampleRate,
                                    int blockLength, ECaptureSource source) {
    // One capture serves all callers, so a second start is refused while the first runs.
    return d->capture.Start(std::move(callback), bits, sampleRate, blockLength, source);
}

bool CPlayerCore::StopAudioCapture() { return d->capture.Stop(); }

bool CPlayerCore::IsCapturing() const { return d->capture.IsRunning(); }

bool CPlayerCore::HasAudioOutput() { return CAudioOutput::DeviceExists(); }
